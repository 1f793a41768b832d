/*
 * Takes whole battle levels through enter, start, end and leave, and checks what the battle system
 * sends, loads and keeps at each stage. The fixture supplies the system, a recorder of calls and
 * the list of results; a test enters with EnterAndWait, ends a fight by sending a global event,
 * and moves time on by hand through TestLoop. Results that are due later appear only once the loop
 * has been stepped. A level has to be left before another can be entered, so the tests with
 * several levels leave in between.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleUpdateManager.h"
#include "tests/fixtures/battle/BattleFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game::Battle;
using BattleTest::BattleFixture;

namespace {

void SendGlobal(const auto& e) {
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

class BattleLifecycleTest : public BattleFixture {};

TEST_F(BattleLifecycleTest, AWonLevelSendsOneResultTwoHundredMillisecondsOfGameTimeAfterTheEnd) {
    ASSERT_TRUE(EnterAndWait(LevelType::Elite));
    EXPECT_TRUE(SceneLoaded());
    EXPECT_EQ(Count("OnLeave"), 1u) << "every entry begins with the tidy-up";
    EXPECT_EQ(Count("OpenHud"), 1u);
    EXPECT_FALSE(system->IsBattle());

    Start();
    ASSERT_TRUE(system->IsBattle());
    Start(); // a second start while fighting is ignored
    EXPECT_EQ(Count("OnStart"), 1u);

    const double endedAt = Engine::Time::GameTime();
    SendGlobal(PassLevel{});
    SendGlobal(AllHeroDieEvent{}); // the first outcome of the frame wins
    EXPECT_FALSE(system->IsBattle());
    EXPECT_EQ(Count("OnEnd"), 1u);
    // Ten frames have to add up to less than 200 ms here, so the check relies on a test frame
    // shorter than 20 ms.
    Engine::TestLoop::Frames(10);
    EXPECT_TRUE(results.empty()) << "the result waits 200 ms of game time";
    Engine::TestLoop::Seconds(0.5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Win);
    EXPECT_EQ(results[0].LevelType, LevelType::Elite);
    // The wait can end only on a frame, so the result may come up to one frame later than 0.2 s;
    // 1e-9 absorbs rounding in the time sums.
    EXPECT_GE(resultTimes[0] - endedAt, 0.2 - 1e-9);
    EXPECT_LE(resultTimes[0] - endedAt, 0.2 + Engine::TestLoop::FrameTime() + 1e-9);
}

TEST_F(BattleLifecycleTest, TheResultWaitRunsOnTheScaledClock) {
    ASSERT_TRUE(EnterAndWait());
    Start();
    SendGlobal(AllHeroDieEvent{});
    // Pausing right after the end leaves the whole 200 ms to run; the 1.0 s that follows is five
    // times that and would expose a wait on real time.
    system->Pause();
    Engine::TestLoop::Seconds(1.0);
    EXPECT_TRUE(results.empty()) << "paused: no game time passes";
    system->Resume();
    Engine::TestLoop::Seconds(0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Fail);
}

TEST_F(BattleLifecycleTest, ASecondEnterBeforeTheLeaveIsIgnoredEvenAfterTheEnd) {
    ASSERT_TRUE(EnterAndWait(LevelType::Normal));
    Enter(LevelType::HeroBattle);
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(system->LevelType(), LevelType::Normal);
    Start();
    SendGlobal(PassLevel{});
    Engine::TestLoop::Seconds(0.5);
    // The fight is over and its result sent, but the level has not been left, so this request is
    // refused as well.
    Enter(LevelType::HeroBattle);
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(system->LevelType(), LevelType::Normal);
    EXPECT_EQ(Count("OnEnter"), 1u);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelType, LevelType::Normal);
}

TEST_F(BattleLifecycleTest, LeavingDuringTheFightOrTheWaitSendsNoResult) {
    ASSERT_TRUE(EnterAndWait());
    Start();
    Leave(false);
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(system->IsBattle());

    ASSERT_TRUE(EnterAndWait());
    Start();
    SendGlobal(PassLevel{});
    // 0.1 s is half of the 200 ms wait, so the leave lands inside it; the 0.5 s afterwards runs
    // well past the moment the result was due.
    Engine::TestLoop::Seconds(0.1);
    Leave(false);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_TRUE(results.empty()) << "a result for a level already left is dropped";
}

TEST_F(BattleLifecycleTest, LeavingForTheHomeScreenReleasesAwaitsTheActionThenUnloadsTheScene) {
    ASSERT_TRUE(EnterAndWait());
    Start();
    system->ImpactAddCoppers(7);
    bool sceneLoadedWhenActionRan = false;
    bool actionDone = false;
    // The action suspends for three frames and then writes to locals of this test through
    // references, so they must outlive it. The unload waited for below comes after the action,
    // which keeps them in scope long enough.
    Leave(true, [&]() -> Engine::Task<> {
        sceneLoadedWhenActionRan = SceneLoaded();
        co_await Engine::DelayFrame(3);
        actionDone = true;
    });
    EXPECT_EQ(Count("CloseHud"), 1u);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !SceneLoaded(); }, 120));
    EXPECT_TRUE(sceneLoadedWhenActionRan);
    EXPECT_TRUE(actionDone);
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(system->IsSceneLoaded());
    EXPECT_EQ(system->CoppersDroppedNum, 7) << "the level's count stays for the mode system";

    // The next level loads the scene again and enters.
    ASSERT_TRUE(EnterAndWait());
    EXPECT_TRUE(SceneLoaded());
}

TEST_F(BattleLifecycleTest, BetweenLevelsOfARunTheSceneStaysAndTheWallsAreScaledOnce) {
    ASSERT_TRUE(EnterAndWait());
    // Both pointers belong to the loaded scene. left is read again after the second entry, which
    // works only because Leave(false) keeps the scene.
    Engine::Transform* left = system->SceneParent()->Find("Wall/Left");
    Engine::Transform* top = system->SceneParent()->Find("Wall/Top");
    ASSERT_TRUE(left && top);
    // -5.4 * 1.3 is -7.02; scaling the kept scene again on the next entry would give -9.126, which
    // the last check would catch.
    EXPECT_NEAR(left->Position().x, -5.4f * 1.3f, 1e-4);
    EXPECT_NEAR(top->GetComponent<Engine::BoxCollider2D>()->Size().x, 10.8f * 1.3f, 1e-4);
    EXPECT_NEAR(system->SceneRealWidth(), 15.876f, 1e-4);
    EXPECT_NEAR(system->SceneRealHeight(), 26.784f, 1e-4);
    EXPECT_NEAR(system->ScenePhyXWidth(), 14.04f, 1e-4);

    Leave(false);
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(SceneLoaded());
    ASSERT_TRUE(EnterAndWait());
    EXPECT_NEAR(left->Position().x, -5.4f * 1.3f, 1e-4) << "not scaled a second time";
}

TEST_F(BattleLifecycleTest, ALeaveDuringTheEntryStopsItBeforeTheHud) {
    Enter();
    Leave(false); // before the scene has even started
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(Count("OpenHud"), 0u);
    EXPECT_EQ(Count("OnEnter"), 0u);
    // A new level after that enters normally.
    ASSERT_TRUE(EnterAndWait());
    EXPECT_EQ(Count("OpenHud"), 1u);
}

TEST_F(BattleLifecycleTest, AFailedPreloadCountsAsDoneAndTheEntryGoesOn) {
    TestSupport::ExpectLog("NoSuchTemplate");
    // An unknown key, a key listed twice and a blank one: none of them may hold up the entry.
    recorder->loadKeys = {{"NoSuchTemplate", PreResType::ObjectTemplate},
                          {"UIMask", PreResType::ObjectTemplate},
                          {"UIMask", PreResType::AudioClip}, // listed twice: loaded once, with its first kind
                          {"  ", PreResType::AudioClip}};
    ASSERT_TRUE(EnterAndWait());
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "NoSuchTemplate"));
    Engine::SceneObject* copy = system->GetObjectFromCached("UIMask");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "UIMask");
    EXPECT_FALSE(copy->ActiveSelf()) << "the cached copy only serves pools";
    EXPECT_EQ(system->GetObjectFromCached("NoSuchTemplate"), nullptr);

    // The next level of the run keeps what it still lists and drops the rest.
    Leave(false);
    recorder->loadKeys = {};
    ASSERT_TRUE(EnterAndWait());
    EXPECT_EQ(system->GetObjectFromCached("UIMask"), nullptr);
}

TEST_F(BattleLifecycleTest, GameSpeedAndPause) {
    // A request for 2 runs at 1.5, while 1 and 0.5 are applied unchanged.
    struct Case {
        float asked, applied;
    } cases[] = {{2, 1.5f}, {1, 1}, {0.5f, 0.5f}};
    std::vector<float> sent;
    architecture->RegisterEvent<TimeScaleChangeEvent>(Lumo::Action<const TimeScaleChangeEvent&>(
        [&](const TimeScaleChangeEvent& e) { sent.push_back(e.TimeScale); }));
    for (const Case& c : cases) {
        system->SetGameSpeed(c.asked);
        EXPECT_FLOAT_EQ(system->GetTimeScale(), c.applied) << c.asked;
        EXPECT_FLOAT_EQ(sent.back(), c.asked) << "the event carries the speed asked for";
    }
    system->Pause();
    EXPECT_FLOAT_EQ(system->GetTimeScale(), 0);
    EXPECT_TRUE(BattleUpdateManager::Get()->IsPause());
    // The last case left the speed at 0.5, yet resuming goes to 1: the speed from before the pause
    // is not restored.
    system->Resume();
    EXPECT_FLOAT_EQ(system->GetTimeScale(), 1);
    EXPECT_FALSE(BattleUpdateManager::Get()->IsPause());
}

TEST_F(BattleLifecycleTest, TheCameraStaysInsideTheModesBox) {
    // x and y are the position asked for. With Normal, 100 and -100 are pulled back to the edges
    // 2.538 and -2.592, and 1, 1 passes through; HeroBattle has no room to move, so 3, 4 becomes
    // 0, 0.
    struct Case {
        LevelType type;
        float x, y, wantX, wantY;
    } cases[] = {
        {LevelType::Normal, 100, -100, 2.538f, -2.592f},
        {LevelType::Normal, 1, 1, 1, 1},
        {LevelType::HeroBattle, 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(EnterAndWait(c.type));
        system->CameraParentFollowPlayer(c.x, c.y);
        EXPECT_NEAR(system->CurSceneCameraPos().x, c.wantX, 1e-4);
        EXPECT_NEAR(system->CurSceneCameraPos().y, c.wantY, 1e-4);
        Leave(true);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !system->IsSceneLoaded(); }, 120));
    }
}

TEST_F(BattleLifecycleTest, ArenaSwitchesTheModeAndItsMoveSpeed) {
    ArenaCtrl* arena = system->ArenaCtrl();
    // No mode has been set yet, so these queries must answer with neutral values and not reach
    // through the null Current().
    EXPECT_EQ(arena->Current(), nullptr);
    EXPECT_EQ(arena->GetBGMapName(), "");
    EXPECT_FALSE(arena->IsBossLvl());
    EXPECT_EQ(arena->GetBossId(), 0);
    EXPECT_EQ(arena->GetSceneSetting(), nullptr);
    EXPECT_EQ(arena->GetEnemyList(), nullptr);

    BattleHelper::s_NormalHeroMoveSpeed = 300;
    BattleHelper::s_KungFuHeroMoveSpeed = 450;
    arena->SetBattleCtrl(LevelType::HeroBattle);
    EXPECT_EQ(BattleHelper::s_HeroMoveSpeed, 450);
    EXPECT_EQ(arena->GetBossId(), 0);
    // Changing to another mode must bring the normal speed back: the 450 from the HeroBattle call
    // may not linger.
    arena->SetBattleCtrl(LevelType::SweepEnemy);
    EXPECT_EQ(BattleHelper::s_HeroMoveSpeed, 300);
    EXPECT_EQ(system->GetPreCreateMultiData().Impact, 1) << "the level type is the accepted one's";
}

TEST_F(BattleLifecycleTest, TheSharedHitColoursSetTheBlackProperty) {
    ASSERT_TRUE(EnterAndWait(LevelType::Normal));
    // The blocks are held by reference, so the shared objects themselves are examined. All three
    // use the same property and differ only in colour, with 160 / 255 about 0.627 and 180 / 255
    // about 0.706.
    const struct {
        const Engine::MaterialPropertyBlock& block;
        Engine::Color expected;
    } cases[] = {
        {BattleHelper::s_mpbWhiteColor, {160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f}},
        {BattleHelper::s_mpbRedColor, {180.0f / 255.0f, 0.0f, 0.0f, 1.0f}},
        {BattleHelper::s_mpbBlackColor, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.block.HasColor("_Black"));
        EXPECT_EQ(c.block.GetColor("_Black"), c.expected);
    }
}

} // namespace
