// The battle HUD on the repository's content: opened by the battle at entry, its bars written in
// the late update, its texts, its start gate and the joystick, tapped and dragged where a finger
// would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/tables/enemies/EnemyTables.h"
#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioManager.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/Register.h"
#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/hud/BattleHudSource.h"
#include "game/battle/hud/BattleUIView.h"
#include "game/battle/hud/DamageStatisticsView.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/hud/RockerController.h"
#include "game/battle/hud/TeamItemBattleVariantShow.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "tests/fixtures/battle/BattleRoleFixture.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/Matchers.h"

namespace {

using namespace Game::Battle;

// A team controller whose content is three hero records. SetUp registers it with the battle, so
// the ids 7, 8 and 9 are the ones the tests use to look up hero bars and skill widgets.
class TeamOfThree final : public HeroTeamCtrl {
public:
    TeamOfThree() {
        for (int32_t id : {7, 8, 9}) {
            MakeHeroDataV2 r;
            r.ID = id;
            // The stars follow from the id, so the three heroes differ: 7 gets 2, 8 gets 3 and 9
            // gets 4. The bars test relies on this when it counts two children under hero 7's star
            // group.
            r.Star = id - 5;
            records.push_back(r);
        }
    }
    // Hands out the address of the controller's own member, so the pointer is good for as long as
    // the battle system keeps the controller it was given.
    const std::vector<MakeHeroDataV2>* GetMakeTeamData() override { return &records; }
    std::vector<MakeHeroDataV2> records;
};

// Stands in for the run behind the HUD: it answers with fixed values or with fields a test sets,
// and records what the HUD asks it to do. Values read while the HUD opens, such as chapter and
// firstScripted, must be set before Enter.
class Source final : public IBattleHudSource {
public:
    int32_t CurChapter() const override { return chapter; }
    std::string GetLevelTitle() const override { return "1-3"; }
    void BattleGiveUp() override { ++giveUps; }
    bool IsFirstScriptedBattle() const override { return firstScripted; }
    // Kills carried over from earlier levels. The HUD adds them to the count passed to
    // SetSweepSliderValue, so 5 becomes 17.
    int32_t SweepTotalKillEnemyCount() const override { return 12; }
    int32_t SweepDefeatTargetEnemyCount() const override { return target; }
    // Keeps the two roots as plain pointers for comparison with the panel's own objects. They
    // belong to the view and are not to be used once it is gone.
    void ShowPauseLists(Engine::Transform* careerRoot, Engine::Transform* genRoot) override {
        pauseLists.emplace_back(careerRoot, genRoot);
    }
    std::vector<std::pair<Engine::Transform*, Engine::Transform*>> pauseLists;
    // Starts at 2 because chapter 1 hides the pause button, which the pause test has to tap.
    int32_t chapter = 2;
    int32_t giveUps = 0;
    int32_t target = 30;
    bool firstScripted = false;
};

class HudTest : public TestSupport::UITest {
protected:
    // Builds the battle around the HUD: component types are registered first, then the source, the
    // model and the system with its views and team. Everything has to be in place before Enter
    // sends its event, since the battle opens the HUD by itself.
    void SetUp() override {
        UITest::SetUp();
        Engine::RegisterPhysics2D();
        Engine::RegisterRender();
        Engine::RegisterAnim();
        Engine::RegisterAudio();
        RegisterBattle();
        RegisterHud();
        // The source is set on the view class, not on an instance, so it outlives a single HUD. It
        // points at a fixture member, which is why TearDown sets it back to null.
        BattleUIView::SetSource(&source);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto model = std::make_shared<BattleModel>();
        // Plain pointers to the model, and below to the system, are kept for the tests, while the
        // architecture holds the shared ones. They are valid until the architecture is reset.
        battleModel = model.get();
        architecture->RegisterModel(model);
        auto made = std::make_shared<BattleSystem>();
        system = made.get();
        system->SetViews(&views);
        architecture->RegisterSystem(made);
        system->RegisterBattleCtrl(std::make_unique<TeamOfThree>());
        // Counts the start events, so that tests can tell a fight that started once from one that
        // started twice or not at all. The handler captures the fixture, and the handle is kept so
        // that TearDown can unregister it.
        starts = architecture->RegisterEvent<StartBattleEvent>(
            Lumo::Action<const StartBattleEvent&>([this](const StartBattleEvent&) { ++startEvents; }));
    }
    // Undoes SetUp from the outside in: the handler goes while its architecture still exists, and
    // the system pointer is cleared before the reset that ends the architecture's hold on it. The
    // base fixture is torn down last.
    void TearDown() override {
        starts->Unregister();
        BattleUIView::SetSource(nullptr);
        system = nullptr;
        architecture.reset();
        BattleHelper::ResetComponentClasses();
        UITest::TearDown();
    }
    // Enters a battle of the type; the battle opens the HUD before its entry hooks run.
    BattleUIView* Enter(LevelType type, const cfg::EnemyLevelCfg* level = nullptr) {
        EnterBattleEvent e;
        e.LevelType = type;
        e.EnemyLevelCfg = level;
        architecture->SendEvent(e);
        // Opening takes a number of frames, so the view is polled for, up to 600 frames. A timeout
        // is recorded but does not stop the test; null is then returned, which is why callers
        // assert on the result.
        EXPECT_TRUE(
            Engine::TestLoop::FramesUntil([&] { return Manager()->GetSingletonView<BattleUIView>(); }, 600));
        Engine::TestLoop::Frames(1);
        return Manager()->GetSingletonView<BattleUIView>();
    }
    // Finds an object by its path below the view's root. A path that leads nowhere is reported by
    // name here, before the caller gets null.
    static Engine::SceneObject* At(BattleUIView* view, const char* path) {
        Engine::Transform* t = view->ViewObject->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->GetSceneObject() : nullptr;
    }
    static std::string TextAt(BattleUIView* view, const char* path) {
        return At(view, path)->GetComponent<Engine::Text>()->GetText();
    }
    static float Fill(Engine::Image* image) { return image->FillAmount(); }
    // Hero events travel through the global event system, while kill progress and boss HP are sent
    // through the architecture. An event sent by the other route would not be the one these tests
    // mean to exercise.
    static void SendGlobal(const auto& e) { Lumo::Event::TypeEventSystem::Global().Send(e); }

    Source source;
    // Lent to the battle system by address in SetUp. It is declared before the architecture, so it
    // is destroyed after it.
    BattleHudViews views;
    TestSupport::TempDir data;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    BattleSystem* system = nullptr;
    BattleModel* battleModel = nullptr;
    Lumo::Event::UnregisterPtr starts;
    int startEvents = 0;
};

TEST_F(HudTest, TheBarsShowTheLastChangeOfEachHeroFromTheLateUpdate) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    TeamItemBattleVariantShow* seven = view->HeroShow(7);
    TeamItemBattleVariantShow* eight = view->HeroShow(8);
    ASSERT_TRUE(seven && eight && view->HeroShow(9));
    EXPECT_EQ(seven->Star.Get()->ChildCount(), 2);
    EXPECT_FALSE(seven->Shadow.Get()->ActiveSelf());

    // Three events arrive before a frame runs. The second replaces the first and the third is
    // ignored for its enemy flag, so the late update writes 0.25 and the bar does not pass through
    // 0.5.
    SendGlobal(HeroHPEvent{}.Set(7, 0.5f, false));
    SendGlobal(HeroHPEvent{}.Set(7, 0.25f, false));
    SendGlobal(HeroHPEvent{}.Set(7, 0.9f, true)); // an enemy hero of the same id: not ours
    SendGlobal(HeroSkillProgressEvent{}.Set(8, 0.4f, false));
    EXPECT_FLOAT_EQ(Fill(seven->HpSlider.Get()), 1.0f) << "written in the late update, not at once";
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(Fill(seven->HpSlider.Get()), 0.25f);
    EXPECT_FLOAT_EQ(Fill(eight->AttackSlider.Get()), 0.4f);

    // Down to nothing: both bars empty and the dead cover, which a later refill leaves on.
    SendGlobal(HeroHPEvent{}.Set(8, 0, false));
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(Fill(eight->HpSlider.Get()), 0.0f);
    // The attack bar stood at 0.4 and no skill event was sent since, so it is the drop to zero HP
    // that emptied it.
    EXPECT_FLOAT_EQ(Fill(eight->AttackSlider.Get()), 0.0f);
    EXPECT_TRUE(eight->Shadow.Get()->ActiveSelf());
    SendGlobal(HeroHPEvent{}.Set(8, 0.6f, false));
    Engine::TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(Fill(eight->HpSlider.Get()), 0.6f);
    EXPECT_TRUE(eight->Shadow.Get()->ActiveSelf());
}

TEST_F(HudTest, TheProgressBarEasesAFifthOfTheWayEachFrame) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    auto* slider = At(view, "Top/ProcessSlider")->GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // The event sets a target and the bar moves a fifth of the remaining distance per frame: 0 +
    // 0.5 / 5 = 0.1, then 0.1 + 0.4 / 5 = 0.18. Checking two frames tells this easing from a fixed
    // step, which would give 0.2.
    architecture->SendEvent(KillEnemyProcessEvent{}.Set(0.5f));
    Engine::TestLoop::Frames(1);
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-5);
    Engine::TestLoop::Frames(1);
    EXPECT_NEAR(slider->Value(), 0.18f, 1e-5);
    // Boss HP is not heard on a level without a boss.
    architecture->SendEvent(BossTotalHPEvent{}.Set(1.0f));
    // Reads the target, not the eased value, so no frame has to pass. It is still the 0.5 of the
    // kill event although the boss event carried 1.0.
    EXPECT_FLOAT_EQ(view->SliderTargetValue(), 0.5f);
}

TEST_F(HudTest, TitlesTimerAndSweepCount) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Top/TwoLevel"), "1-3");
    EXPECT_FALSE(At(view, "Top/OneTitle")->ActiveSelf());
    EXPECT_FALSE(At(view, "Top/ProcessSlider/NumText")->ActiveSelf());

    // The remaining time replaces the title in the same text. 125 seconds are 2 minutes and 5
    // seconds, both padded to two digits.
    view->RefreshLeftTime(125);
    EXPECT_EQ(TextAt(view, "Top/TwoLevel"), "02:05");
    view->RefreshLeftTime(0);
    EXPECT_EQ(TextAt(view, "Top/TwoLevel"), "00:00");
    view->SetSweepSliderValue(5); // 12 kills of the earlier levels, target 30
    EXPECT_EQ(TextAt(view, "Top/ProcessSlider/NumText"), "17/30");
    EXPECT_FLOAT_EQ(view->SliderTargetValue(), 17.0f / 30.0f);
    // A level without a target is shown done instead of dividing by zero.
    source.target = 0;
    // The same count is passed again, and the changed target takes effect because the source is
    // asked anew on this call.
    view->SetSweepSliderValue(5);
    EXPECT_FLOAT_EQ(view->SliderTargetValue(), 1.0f);
}

TEST_F(HudTest, TheFightStartsWhenTheStartAnimationEnds) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(At(view, "StartShield")->ActiveSelf());
    EXPECT_FALSE(At(view, "ObjNewComeTips")->ActiveSelf());
    // Half a second is short of the 1 s animation, and the 0.6 s that follow bring the total to
    // 1.1 s, just past it. The event is thereby pinned to the end of the animation and not to the
    // opening of the HUD.
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(startEvents, 0);
    Engine::TestLoop::Seconds(0.6); // the start animation lasts 1 s
    EXPECT_EQ(startEvents, 1);
    EXPECT_TRUE(system->IsBattle());
    EXPECT_FALSE(At(view, "StartShield")->ActiveSelf());
    // Two more seconds show that the gate sends its event once and does not repeat it.
    Engine::TestLoop::Seconds(2);
    EXPECT_EQ(startEvents, 1);
}

// The HUD brings the battle music; leaving for home leaves the music to the home side.
TEST_F(HudTest, TheHudPlaysTheBattleMusic) {
    // Gives an empty name when there is no audio manager or no current clip, so a silent game
    // fails the comparison instead of dereferencing null.
    auto music = [] {
        auto* audio = Lumo::Manager::AudioManager::Instance();
        Engine::AudioClip* clip = audio ? audio->CurrentBGMClip() : nullptr;
        return clip ? clip->name : std::string();
    };
    ASSERT_NE(Enter(LevelType::Normal), nullptr);
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(music(), "BGM_zhandou");
    LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    // Work the battle runs while leaving; here it starts the home track and waits for it. The
    // lambda captures nothing, so the coroutine does not depend on the closure object still
    // existing when it resumes.
    leave.AwaitableAction = []() -> Engine::Task<> {
        auto home = Lumo::Manager::AudioManager::Instance()->PlayBGM("BGM_zhujiemian",
                                                                     Lumo::Manager::AudioLoadType::AA);
        co_await home;
    };
    architecture->SendEvent(leave);
    // Leaving runs over several frames. The music is read after the scene is gone, plus half a
    // second, so a late change by the closing HUD would show up here.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !system->IsSceneLoaded(); }, 600));
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(music(), "BGM_zhujiemian");
}

// A view left open from outside the battle (here last battle's statistics) is closed, and not kept
// cached, when the next battle is entered.
TEST_F(HudTest, EnteringABattleClosesTheViewsOpenBeforeIt) {
    // Opened through the manager before any battle exists, so the battle did not open it itself.
    // The handle is polled because opening completes in a later frame.
    auto open = Manager()->OpenView<DamageStatisticsView>();
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return open.IsCompleted(); }, 600));
    ASSERT_NE(Manager()->GetSingletonView<DamageStatisticsView>(), nullptr);
    ASSERT_NE(Enter(LevelType::Normal), nullptr);
    // Closing alone could leave the view in the manager's cache of closed views, so both places
    // are checked: no open instance and no cached one.
    EXPECT_EQ(Manager()->GetSingletonView<DamageStatisticsView>(), nullptr);
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(DamageStatisticsView)).empty());
}

// The next battle, entered at once after the last one left, has a HUD of its own whose start gate
// starts it again.
TEST_F(HudTest, TheNextBattleStartsAgainRightAfterTheLastOneLeft) {
    ASSERT_NE(Enter(LevelType::Normal), nullptr);
    Engine::TestLoop::Seconds(1.1);
    ASSERT_EQ(startEvents, 1);
    LeaveBattleEvent leave;
    leave.IsReturnMain = true;
    architecture->SendEvent(leave);
    // Enter stops waiting at the first HUD it finds, so the old scene has to be unloaded before
    // the next battle is entered.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !system->IsSceneLoaded(); }, 600));
    BattleUIView* next = Enter(LevelType::Normal);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(At(next, "StartShield")->ActiveSelf());
    Engine::TestLoop::Seconds(1.1);
    // The counter is not reset between the battles, so 2 means one start for each of them.
    EXPECT_EQ(startEvents, 2);
    EXPECT_TRUE(system->IsBattle());
}

// The banner after the start animation: a boss level's before a level that hands out gens, and
// that before a crowded level's; a level that is none of these shows none.
TEST_F(HudTest, TheIntroBannerFollowsTheKindOfLevel) {
    // One kind of level: its three flags and the animation expected on the banner, empty for none.
    struct Case {
        const char* name;
        bool boss;
        int32_t gens, crowd;
        std::string banner;
    };
    // The flags overlap on purpose to prove the order. The boss case also sets gens and crowd, and
    // the gens case also sets crowd, so a wrong precedence would show another banner.
    for (const Case& c : {Case{"boss", true, 1, 1, "PGFX_211"}, Case{"gens", false, 1, 1, "PGFX_411"},
                          Case{"crowd", false, 0, 1, "PGFX_412"}, Case{"plain", false, 0, 0, ""}}) {
        SCOPED_TRACE(c.name);
        // The battle is given the address of this local. It is left and unloaded before the
        // iteration ends, so the level outlives the battle that uses it.
        cfg::EnemyLevelCfg level;
        level.ID = level.Level = 1;
        level.IsBossLvl = c.boss;
        level.IsGenRefresh = c.gens;
        level.IsCrowd = c.crowd;
        BattleUIView* view = Enter(LevelType::Normal, &level);
        ASSERT_NE(view, nullptr);
        auto* banner = At(view, "UIAnim")->GetComponent<Engine::SkeletonGraphic>();
        std::string shown;
        // Watches for up to 120 frames and stops at the first animation name on track 0. The
        // result is ignored because the plain case is expected to run out the frames with the name
        // still empty.
        Engine::TestLoop::FramesUntil(
            [&] {
                if (banner->GetSceneObject()->ActiveInHierarchy() && banner->GetAnimationState())
                    if (Engine::TrackEntry* e = banner->GetAnimationState()->GetCurrent(0))
                        shown = e->AnimationName();
                return !shown.empty();
            },
            60 * 2);
        EXPECT_EQ(startEvents, 1);
        EXPECT_EQ(shown, c.banner);
        LeaveBattleEvent leave;
        leave.IsReturnMain = true;
        architecture->SendEvent(leave);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !system->IsSceneLoaded(); }, 600));
        // The fixture's counter runs across the loop, so it is cleared for the next case, which
        // again expects exactly 1.
        startEvents = 0;
    }
}

TEST_F(HudTest, TheFirstScriptedBattleStartsOnlyWhenTheTipIsTapped) {
    // Has to be set before Enter, because the HUD chooses between the start animation and the tip
    // while it opens.
    source.firstScripted = true;
    BattleUIView* view = Enter(LevelType::Custom);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(At(view, "StartShield")->ActiveSelf());
    EXPECT_EQ(TextAt(view, "Top/OneTitle"), "1-3");
    // Three seconds are well beyond the 1 s after which a normal level starts, so it is the tap
    // below that starts this battle.
    Engine::TestLoop::Seconds(3);
    EXPECT_EQ(startEvents, 0);
    auto tap = Engine::UITestInput::Tap(*At(view, "ObjNewComeTips"));
    ASSERT_TRUE(tap) << tap.error;
    EXPECT_EQ(startEvents, 1);
    EXPECT_FALSE(At(view, "ObjNewComeTips")->ActiveSelf());
}

TEST_F(HudTest, PauseHoldsTheBattleUntilResumedAndGiveUpAsksTheRun) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    // Waits out the start animation, so that the shield is gone and the fight is running when the
    // pause button is tapped.
    Engine::TestLoop::Seconds(1.2);
    ASSERT_TRUE(At(view, "Top/PauseBtn")->ActiveSelf());
    ASSERT_TRUE(Engine::UITestInput::Tap(*At(view, "Top/PauseBtn")));
    EXPECT_TRUE(At(view, "PauseView")->ActiveSelf());
    // One entry per record of TeamOfThree. The hero list is filled by the HUD, while the career
    // and gen lists are left to the source.
    EXPECT_EQ(At(view, "PauseView/HeroList")->GetTransform()->ChildCount(), 3);
    ASSERT_EQ(source.pauseLists.size(), 1u) << "the run fills its lists on the panel";
    EXPECT_EQ(source.pauseLists[0].first, At(view, "PauseView/CareerList")->GetTransform());
    EXPECT_EQ(source.pauseLists[0].second, At(view, "PauseView/GenGrid")->GetTransform());
    EXPECT_FLOAT_EQ(system->GetTimeScale(), 0.0f);
    // Giving up is handed to the source, which merely counts it here. The panel stays open and the
    // battle paused, so the back button can still be tapped next.
    ASSERT_TRUE(Engine::UITestInput::Tap(*At(view, "PauseView/GiveUpBtn")));
    EXPECT_EQ(source.giveUps, 1);
    ASSERT_TRUE(Engine::UITestInput::Tap(*At(view, "PauseView/BackBtn")));
    EXPECT_FALSE(At(view, "PauseView")->ActiveSelf());
    EXPECT_FLOAT_EQ(system->GetTimeScale(), 1.0f);
}

TEST_F(HudTest, ThereIsNoPauseInChapterOne) {
    source.chapter = 1;
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(At(view, "Top/PauseBtn")->ActiveSelf());
}

TEST_F(HudTest, ACastFlashesTheHerosSkillWidget) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    TeamHeroSkill* skill = view->HeroSkillShow(9);
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->GetSceneObject()->ActiveSelf());
    // The flag decides whose cast it is: with true the widget for id 9 does not react, with false
    // it is shown and flashes once. Both effects are checked without a frame in between.
    SendGlobal(HeroDeploySkilEvent{}.Set(9, true));
    EXPECT_EQ(skill->FlashCount(), 0);
    SendGlobal(HeroDeploySkilEvent{}.Set(9, false));
    EXPECT_TRUE(skill->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(skill->FlashCount(), 1);
}

TEST_F(HudTest, TheJoystickFollowsOneFingerAndResetsWhenItLifts) {
    BattleUIView* view = Enter(LevelType::Normal);
    ASSERT_NE(view, nullptr);
    Engine::TestLoop::Seconds(1.2); // the start cover is gone with the start animation
    auto* rocker = At(view, "Rocker")->GetComponent<RockerController>();
    // The joystick writes its direction into the model. Passing in the fixture's model lets the
    // test read the result from there.
    rocker->SetBattleModel(battleModel);
    Engine::RectTransform* ring = rocker->joyConBG.Get();
    Engine::RectTransform* knob = rocker->joyCon.Get();
    const Engine::Vector2 rest = ring->AnchoredPosition();
    // The ring's radius, on which the knob's limit further down depends: 600 + 120 = 720.
    ASSERT_FLOAT_EQ(rocker->Radian(), 120.0f);

    const Engine::Vector2 down{300, 600};
    Engine::UITestInput::PointerDown(down, 3);
    EXPECT_EQ(rocker->CurPointerID(), 3);
    // The ring jumps to where the finger went down, so that point becomes the centre from which
    // the direction is measured.
    EXPECT_THAT(Engine::UITestInput::ScreenCenterOf(*ring), TestSupport::VecNear(down, 0.5f));

    // The offset is (40, 30), of length 50, which normalises to (0.8, 0.6). As 50 is less than the
    // radius of 120, the knob sits right under the finger.
    Engine::UITestInput::PointerMove({340, 630}, 3); // 50 units along (0.8, 0.6)
    EXPECT_THAT(battleModel->JoystickDir, TestSupport::VecNear({0.8f, 0.6f}));
    EXPECT_THAT(Engine::UITestInput::ScreenCenterOf(*knob), TestSupport::VecNear({340, 630}, 0.5f));

    // A second finger neither takes the stick nor turns it.
    Engine::UITestInput::PointerDown({800, 300}, 4);
    Engine::UITestInput::PointerMove({800, 100}, 4);
    // The stick belongs to the pointer id that took it, 3, until that finger lifts. Input from id
    // 4 changes neither the owner nor the direction.
    EXPECT_EQ(rocker->CurPointerID(), 3);
    EXPECT_THAT(battleModel->JoystickDir, TestSupport::VecNear({0.8f, 0.6f}));

    // Beyond the ring the knob stays on it while the direction follows the finger.
    Engine::UITestInput::PointerMove({300, 1000}, 3);
    // The finger is 400 units above the centre. The direction is still a unit vector, and the knob
    // is held at 120 units, at y = 720.
    EXPECT_THAT(battleModel->JoystickDir, TestSupport::VecNear({0, 1}));
    EXPECT_THAT(Engine::UITestInput::ScreenCenterOf(*knob), TestSupport::VecNear({300, 720}, 0.5f));

    // Back to where it went down: no direction.
    Engine::UITestInput::PointerMove({300.004f, 600.004f}, 3);
    // The finger is 0.004 off on both axes, about 0.006 in length. Plain normalising would turn
    // that into a full diagonal of about (0.71, 0.71), so such a small offset has to count as
    // none.
    EXPECT_THAT(battleModel->JoystickDir, TestSupport::VecNear({0, 0}));

    // Lifting the finger frees the stick, marked by id -1, clears the direction and puts ring and
    // knob back at the position noted before the touch.
    Engine::UITestInput::PointerUp({300, 600}, 3);
    EXPECT_EQ(rocker->CurPointerID(), -1);
    EXPECT_THAT(battleModel->JoystickDir, TestSupport::VecNear({0, 0}));
    EXPECT_THAT(ring->AnchoredPosition(), TestSupport::VecNear(rest));
    EXPECT_THAT(knob->AnchoredPosition(), TestSupport::VecNear(rest));
}

TEST_F(HudTest, TheDamageStatisticsListTheHeroesByTheirShare) {
    struct Hero {
        int32_t id;
        int32_t star;
        int64_t damage;
    };
    // The damages add up to 1000, so the shares are easy to read: 10%, 60% and 30%. The heroes are
    // added out of order, which makes the sorting by share visible.
    for (const Hero& h : {Hero{21, 2, 100}, Hero{22, 5, 600}, Hero{23, 1, 300}}) {
        BattleTest::TestRole* role = BattleTest::MakeRole("hero", false, 1000, h.id);
        role->sheet->Star = h.star;
        // The cast is unchecked, so the sheet made by MakeRole has to be a HeroData here. The
        // enemy below asks for a RoleData sheet instead.
        static_cast<HeroData&>(*role->sheet).AddHurtValue(h.damage);
        system->AddRoleDataMap(role);
    }
    // A fourth role, on the enemy side. The list still has three rows, so enemies are left out of
    // it.
    system->AddRoleDataMap(BattleTest::MakeRole<RoleData>("enemy", true, 1000, 99));
    DamageStatisticsView* view = Open<DamageStatisticsView>();
    ASSERT_NE(view, nullptr);
    Engine::Transform* content = view->ViewObject->GetTransform()->Find("Panel/Content");
    ASSERT_EQ(content->ChildCount(), 3);
    auto num = [&](int i) {
        return content->GetChild(i)->Find("ProgressBg/Num")->GetComponent<Engine::Text>()->GetText();
    };
    // Counts the active star images of a row. Counting children would not do, as a row holds six
    // images whatever the hero's star.
    auto stars = [&](int i) {
        int shown = 0;
        Engine::Transform* group = content->GetChild(i)->Find("QualityBg/StarGroup");
        for (Engine::Transform* s : group->Children())
            shown += s->GetSceneObject()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(num(0), "60%");
    EXPECT_EQ(num(1), "30%");
    EXPECT_EQ(num(2), "10%");
    EXPECT_EQ(stars(0), 5) << "five of the row's six star images";
    EXPECT_NEAR(content->GetChild(0)->Find("ProgressBg")->GetComponent<Engine::Slider>()->Value(), 0.6f,
                1e-6);

    // A shorter list later: the extra row is hidden, not removed.
    std::vector<HeroHurtInfo> two(2);
    // HurtPer is a fraction, so 1 reads as 100%. The 0.0009 of the second row is 0.09%, which is
    // cut to zero and shown as "0%".
    two[0].HurtPer = 1;
    two[0].Star = 1;
    two[1].HurtPer = 0.0009;
    view->Fill(two);
    EXPECT_EQ(content->ChildCount(), 3);
    EXPECT_FALSE(content->GetChild(2)->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(num(0), "100%");
    EXPECT_EQ(num(1), "0%");

    ASSERT_TRUE(Engine::UITestInput::Tap(
        *view->ViewObject->GetTransform()->Find("Panel/ConfirmBtn")->GetSceneObject()));
    // The tap asks for the close, and two frames are given for it to be carried out before the
    // manager is asked for the view.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<DamageStatisticsView>(), nullptr);
}

TEST(DamageShareTextTest, TheShareIsCutTowardZeroAtOneDecimal) {
    struct Case {
        double per;
        const char* text;
    };
    // 0.1299 tells cutting from rounding: 12.99% becomes 12.9%, where rounding would give 13%.
    // Whole results drop the decimal, so 0.5 reads "50%" and not "50.0%".
    for (const Case& c : {Case{0.12345, "12.3%"}, Case{1, "100%"}, Case{0.0009, "0%"}, Case{0.5, "50%"},
                          Case{0.1299, "12.9%"}, Case{0, "0%"}})
        EXPECT_EQ(DamageStatisticsView::PercentText(c.per), c.text) << c.per;
}

} // namespace
