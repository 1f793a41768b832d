/*
 * Plays battles between the player's chain and an opposing chain of heroes, from entry to the
 * reported result. The opposing team must be given its data before the level is entered, because
 * its chain is built from that data. Time limit, map name and added attributes are static
 * settings, so the fixture resets them ahead of each case. Cases then step the test loop and
 * compare positions, headings and results with game time, leaving a short wait between the end of
 * a battle and the check of its result.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/team/HeroBattleProcessCtrl.h"
#include "tests/game/battle/team/TeamFixture.h"

using namespace Game::Battle;
using TeamTest::TeamFixture;

namespace {

constexpr float kPi = 3.14159265f;

// Adds a saved speed to the usual test data, which lets a case choose the value that is read at
// entry.
class SpeedSources : public TeamTest::TestSources {
public:
    float KungFuTimeScale() const override { return saved; }
    float saved = 1;
};

class HeroBattleTest : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        process = system->ArenaCtrl()->GetHeroBattleProcessCtrl();
        // A fatal failure here keeps the test body from running, so the cases can use the pointer
        // without checking it.
        ASSERT_NE(process, nullptr);
        enemy = process->EnemyHeroTeamCtrl();
        enemy->SetSources(&sources);
        HeroBattleProcessCtrl::s_KungFuLastTime = 3;
        HeroBattleProcessCtrl::s_KungFuMapName.clear();
        HeroBattleProcessCtrl::s_KungFuRoleAddAttrList.clear();
    }

    // The player's three heroes against two opposing heroes, entered and started.
    void EnterAndStart() {
        sources.AddHeroes(3);
        std::vector<MakeHeroDataV2> opponents;
        for (int32_t id : {1, 2}) {
            MakeHeroDataV2 r;
            r.ID = id;
            r.Star = 1;
            r.HP = 800;
            r.Attack = 90;
            opponents.push_back(r);
        }
        enemy->SetTeamData(opponents, {}, "Rival", "11002", 0);
        ASSERT_TRUE(EnterAndWait(LevelType::HeroBattle));
        Start();
    }

    HeroBattleProcessCtrl* process = nullptr;
    EnemyHeroTeamCtrl* enemy = nullptr;
};

TEST_F(HeroBattleTest, BothChainsAreBuiltFacingEachOtherAndTheOpponentsAreTheEnemyList) {
    EnterAndStart();
    ASSERT_EQ(team->BattleHeroList().size(), 3u);
    ASSERT_EQ(enemy->BattleHeroList().size(), 2u);
    EXPECT_EQ(enemy->skinId, BattleHelper::s_DefaultSkinID) << "skin 0 takes the default";
    EXPECT_EQ(enemy->Name, "Rival");

    BattleHero* rival = enemy->BattleHeroList()[1];
    EXPECT_TRUE(rival->IsEnemy);
    EXPECT_EQ(rival->Id, 20) << "an opposing hero's id is its row's ID x 10";
    // The second hero stands one gap of 0.6666 to the left of its leader: 1.8 - 0.6666 = 1.1334.
    EXPECT_NEAR(rival->GetPos().x, 1.8f - 0.6666f, 1e-5) << "the opposing row runs to the left";
    EXPECT_FLOAT_EQ(rival->GetPos().y, 4);
    EXPECT_FLOAT_EQ(enemy->GetLeaderHero()->GetMoveRadian(), 0) << "the opponent heads right";
    EXPECT_EQ(rival->GetSceneObject()->Layer(), BattleHelper::s_EnemyHeroLayer);
    // Addresses are compared, not contents: each side must look at the other team's own role list,
    // so that later changes to that list are seen.
    EXPECT_EQ(rival->GetEnemyRoleList(), &team->RoleList());
    EXPECT_EQ(team->GetLeaderHero()->GetEnemyRoleList(), &enemy->RoleList());
    EXPECT_NEAR(team->GetLeaderHero()->GetPos().x, -1.8f, 1e-5);
    EXPECT_TRUE(system->IsHasEnemy());
    // The factor 10 keeps the two sides apart in this lookup. Row 2 exists on both, yet id 20
    // finds the opponent and id 2 the player's hero.
    EXPECT_EQ(system->GetBattleRoleById(20), rival);
    EXPECT_EQ(system->GetBattleRoleById(2), team->BattleHeroList()[1]);
}

TEST_F(HeroBattleTest, ABattleWithoutDeathsEndsAtItsTimeLimitAsALoss) {
    std::vector<float> left;
    architecture->RegisterEvent<BattleLeftTime>(
        Lumo::Action<const BattleLeftTime&>([&](const BattleLeftTime& e) { left.push_back(e.Time); }));
    // The listener is registered before this call so that the first event, carrying the full 3
    // seconds, is not missed.
    EnterAndStart();
    const Engine::Vector2 start = team->GetLeaderHero()->GetPos();
    Engine::TestLoop::Seconds(2.9);
    EXPECT_TRUE(system->IsBattle());
    EXPECT_TRUE(results.empty());
    EXPECT_GT(Engine::Vector2::Distance(start, team->GetLeaderHero()->GetPos()), 1.0f) << "the chain runs";
    ASSERT_FALSE(left.empty());
    EXPECT_FLOAT_EQ(left.front(), 3);
    // This brings the total to 3.4 s, past the limit of 3 s.
    Engine::TestLoop::Seconds(0.5);
    EXPECT_FALSE(system->IsBattle());
    EXPECT_EQ(process->CurLvlLeftTime(), 0);
    Engine::TestLoop::Seconds(0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Fail);
    EXPECT_EQ(results[0].LevelType, LevelType::HeroBattle);
    EXPECT_EQ(team->BattleHeroList().size(), 3u) << "nobody died";
}

TEST_F(HeroBattleTest, WithNoTimeTheBattleIsLostOnItsFirstFrame) {
    HeroBattleProcessCtrl::s_KungFuLastTime = 0;
    EnterAndStart();
    Engine::TestLoop::Frames(1);
    EXPECT_FALSE(system->IsBattle());
    Engine::TestLoop::Seconds(0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Fail);
}

TEST_F(HeroBattleTest, TheOpposingChainsDeathWins) {
    EnterAndStart();
    Engine::TestLoop::Frames(5);
    // A dying hero leaves the list, which is what ends this loop. The front is fetched anew on
    // each pass because iterators into the shrinking list would not hold.
    while (!enemy->BattleHeroList().empty())
        enemy->BattleHeroList().front()->GetHeroData()->AddHP(-100000);
    EXPECT_FALSE(system->IsBattle());
    Engine::TestLoop::Seconds(0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].LevelResult, LevelResult::Win);
}

TEST_F(HeroBattleTest, EveryTwoSecondsBothChainsTurnForAThirdOfASecondThePlayersDirectionDrawnFirst) {
    // Ten seconds keep the time limit well away from the 2.8 s watched below.
    HeroBattleProcessCtrl::s_KungFuLastTime = 10;
    // The player's leader is sent up; the opponent, running along the x axis, is sent left: straight
    // ahead or straight back, so it does not turn.
    auto rolls = std::make_shared<Engine::ScriptedRandom>(std::initializer_list<double>{0.25, 0.5});
    // The script is installed before entry and holds just two rolls. That none remain at the end
    // shows both were drawn.
    Engine::Random::SetBackend(rolls);
    EnterAndStart();
    BattleHeroPhyX* player = team->GetLeaderHero()->BattleHeroPhyX;
    BattleHeroPhyX* rival = enemy->GetLeaderHero()->BattleHeroPhyX;
    const double begin = Engine::Time::GameTime();
    double turnedAt = -1, straightAt = -1;
    // The window covers the turn that starts after 2 s and ends about a third of a second later,
    // but closes before another one would be due at 4 s.
    while (Engine::Time::GameTime() - begin < 2.8) {
        Engine::TestLoop::Frames(1);
        if (turnedAt < 0 && player->AngleSpeed() != 0) {
            turnedAt = Engine::Time::GameTime() - begin;
            // Up (the first roll) from wherever the leader now heads.
            const float s = std::sin(kPi / 2 - player->CurAngle);
            // The sign of the sine picks the shorter way round. A leader heading left, at pi,
            // gives sin(-pi / 2) = -1 and therefore a speed of -2 pi.
            EXPECT_FLOAT_EQ(player->AngleSpeed(), (s > 0 ? 2 : -2) * kPi);
            EXPECT_EQ(rival->AngleSpeed(), 0) << "the second roll sends the opponent along its line";
        }
        if (turnedAt >= 0 && straightAt < 0 && player->AngleSpeed() == 0)
            straightAt = Engine::Time::GameTime() - begin;
    }
    // The backend is restored ahead of the fatal checks, since one of those would leave the test
    // early with the script still installed.
    Engine::Random::SetBackend(nullptr);
    EXPECT_EQ(rolls->Remaining(), 0u);
    ASSERT_GT(turnedAt, 0);
    EXPECT_GT(turnedAt, 2.0);
    EXPECT_LT(turnedAt, 2.1);
    ASSERT_GT(straightAt, 0);
    EXPECT_NEAR(straightAt - turnedAt, 0.3, 0.05);
}

TEST_F(HeroBattleTest, TheSavedSpeedIsAppliedAtEntryAndTheCameraStaysAtTheOrigin) {
    SpeedSources speed;
    speed.saved = 2;
    speed.AddHeroes(2);
    team->SetSources(&speed);
    enemy->SetSources(&speed);
    // No opponents are needed here. Skin 7 is kept as given, unlike skin 0, which is replaced by
    // the default.
    enemy->SetTeamData({}, {}, "Rival", "1", 7);
    ASSERT_TRUE(EnterAndWait(LevelType::HeroBattle));
    // Start() has not been called, so the scale must come from entry alone. The saved value is not
    // used directly: 2 results in 1.5.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.5f);
    EXPECT_EQ(enemy->skinId, 7);
    EXPECT_FLOAT_EQ(system->CurSceneCameraPos().x, 0);
    EXPECT_FLOAT_EQ(system->CurSceneCameraPos().y, 0);
    EXPECT_FLOAT_EQ(system->ScenePhyXWidth(), 10.8f * 0.96f);
    EXPECT_FLOAT_EQ(system->ScenePhyYHeight(), 21.6f * 0.72f);
    // The local sources end with this test body, while the teams are still there during tear-down,
    // so both must let go of the pointer first.
    team->SetSources(nullptr);
    enemy->SetSources(nullptr);
}

} // namespace
