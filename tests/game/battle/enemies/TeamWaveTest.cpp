// Wave levels fought by the battle's own hero chain: the wave process builds it, feeds it the
// stick, the enemies chase and hit its leader, and its death loses the level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Register.h"
#include "engine/core/Time.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "tests/fixtures/battle/EnemyFixture.h"

namespace EnemyTest {
namespace {

class TeamWave : public EnemyFixture {
protected:
    void SetUp() override {
        Engine::RegisterAudio(); // the heroes' skills play their sounds
        EnemyFixture::SetUp();
        wave->SetHeroSide(nullptr); // back to the battle's hero team
        battleModel = std::make_shared<BattleModel>();
        architecture->RegisterModel(battleModel);
        team = system->HeroTeamCtrl();
        team->SetSources(&sources);
        BattleHelper::s_NormalHeroMoveSpeed = 300;
    }
    BattleModel* model() const { return battleModel.get(); }
    BattleHero* Leader() const { return team->GetLeaderHero(); }
    // The heroes' strikes until their skills cast: each hero hurts the nearest enemy in reach.
    void Strike(float reach) {
        std::vector<BattleHero*> heroesNow = team->BattleHeroList();
        for (BattleHero* h : heroesNow) {
            std::vector<BattleEnemy*> list = Registry().EnemyList();
            for (BattleEnemy* e : list)
                if (e->IsAlive && Engine::Vector2::Distance(e->GetPos(), h->GetPos()) < reach) {
                    BattleHelper::DealDamage(e, h, 1000000, "", nullptr, nullptr, nullptr, true);
                    break;
                }
        }
    }

    DemoTeamSources sources{{{30001, 1}, {30002, 1}, {30003, 1}}};
    HeroTeamCtrl* team = nullptr;
    std::shared_ptr<BattleModel> battleModel;
};

TEST_F(TeamWave, TheChainIsTheHeroSideItsLeaderIsChasedAndSteeredAndClearingTheWavesPassesTheLevel) {
    Engine::Random::InitState(7);
    ASSERT_TRUE(EnterLevel(Level(1)));
    ASSERT_EQ(team->BattleHeroList().size(), 3u);
    ASSERT_NE(Leader(), nullptr);
    EXPECT_EQ(Registry().HeroSide()->GetLeader(), Leader());
    EXPECT_EQ(Registry().HeroSide()->GetRoleList(), &team->RoleList());

    // The stick held up turns the leader from its start heading (left) toward up.
    model()->JoystickDir = Engine::Vector2(0, 1);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_GT(std::sin(Leader()->GetMoveRadian()), 0.5f);
    model()->JoystickDir = Engine::Vector2();

    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Registry().EnemyList().size() == 6; }, 120));
    Engine::TestLoop::Seconds(0.5);
    int toward = 0;
    for (BattleEnemy* e : Registry().EnemyList()) {
        Engine::Vector2 v = e->GetSceneObject()->GetComponent<Engine::Rigidbody2D>()->Velocity();
        if (Engine::Vector2::Dot(v, Leader()->GetPos() - e->GetPos()) > 0) ++toward;
    }
    EXPECT_GE(toward, 5) << "the enemies head for the real leader";

    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            Strike(100);
            return !results.empty();
        },
        60 * 200));
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
    EXPECT_EQ(wave->KillEnemyCount(), 18);
}

TEST_F(TeamWave, TheChainsDeathLosesTheLevelAndLeavesTheEnemiesNoOneToChase) {
    Engine::Random::InitState(3);
    ASSERT_TRUE(EnterLevel(Level(1)));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !Registry().EnemyList().empty(); }, 120));
    while (BattleHero* h = Leader())
        h->GetHeroData()->AddHP(-1000000);
    EXPECT_EQ(Registry().HeroSide()->GetLeader(), nullptr);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !results.empty(); }, 60));
    EXPECT_EQ(results.back().LevelResult, LevelResult::Fail);
    EXPECT_EQ(passes, 0);
}

// The enemies' contacts hurt the real heroes, and the heroes' strikes clear the level: one seed
// gives one battle, another seed another.
TEST_F(TeamWave, AScriptedLevelWithTheRealChainRepeatsWithItsSeed) {
    auto run = [&](uint64_t seed) {
        Restart();
        Engine::Random::InitState(seed);
        Engine::RandomGenerator stick(seed + 99);
        EXPECT_TRUE(EnterLevel(Level(1)));
        for (int frame = 0; frame < 60 * 8 && results.empty(); ++frame) {
            if (frame % 30 == 0) {
                float a = stick.Range(0.0f, 6.2831853f);
                model()->JoystickDir = Engine::Vector2(std::cos(a), std::sin(a));
            }
            if (frame % 12 == 0) Strike(1.5f);
            Engine::TestLoop::Frames(1);
        }
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](const void* p, size_t n) {
            auto* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i)
                h = (h ^ b[i]) * 1099511628211ull;
        };
        for (BattleHero* hero : team->BattleHeroList()) {
            Engine::Vector2 p = hero->GetPos();
            mix(&p, sizeof p);
            mix(&hero->GetRoleData()->CurHP, sizeof(int64_t));
        }
        for (BattleEnemy* e : Registry().EnemyList()) {
            Engine::Vector2 p = e->GetPos();
            mix(&e->Id, sizeof e->Id);
            mix(&p, sizeof p);
        }
        int32_t kills = wave->KillEnemyCount();
        mix(&kills, sizeof kills);
        return h;
    };
    uint64_t a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace EnemyTest
