// Wave levels fought by the battle's own hero chain: the wave process builds it, feeds it the
// stick, the enemies chase and hit its leader, and its death loses the level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Register.h"
#include "engine/core/Time.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/AICtrl.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillHelper.h"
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
        auto note = [this](std::string_view m) { debugNotes.emplace_back(m); };
        BattleHelper::DebugLogHook = note;
        SkillHelper::DebugLogHook = note;
    }
    void TearDown() override {
        for (auto& sub : hitSubs)
            sub->Unregister();
        hitSubs.clear();
        BattleHelper::DebugLogHook = nullptr;
        SkillHelper::DebugLogHook = nullptr;
        EnemyFixture::TearDown();
    }
    // Records each hit a hero takes from an object an enemy spawned: the object's row and its caster.
    void WatchShots() {
        for (BattleHero* h : team->BattleHeroList())
            hitSubs.push_back(
                h->GetHeroData()->HPChangeEvent.Register(Lumo::Action<int64_t>([this, h](int64_t d) {
                    const DealDamageData& hit = BattleHelper::s_dealDamageData;
                    auto* shot = dynamic_cast<BattleGenerateObject*>(hit.Attacker);
                    if (d >= 0 || hit.Behiter != h || !shot || !shot->Cfg() || !shot->RefRoleData) return;
                    if (BattleRole* caster = shot->RefRoleData->BattleRole; caster && caster->IsEnemy)
                        shots.push_back({shot->Cfg()->ID, caster});
                })));
    }
    int ShotsBy(const std::function<bool(BattleRole*)>& pick) const {
        return static_cast<int>(
            std::count_if(shots.begin(), shots.end(), [&](auto& s) { return pick(s.second); }));
    }
    // Frames until `done`.
    static bool Until(const std::function<bool()>& done, int maxFrames) {
        return Engine::TestLoop::FramesUntil(done, maxFrames);
    }
    // The battle's notes of a template, object or pool it could not find.
    std::vector<std::string> MissingNotes() const {
        std::vector<std::string> out;
        for (const std::string& n : debugNotes)
            if (n.find("template") != std::string::npos || n.find("spawn") != std::string::npos)
                out.push_back(n);
        return out;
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
    std::vector<std::string> debugNotes;
    std::vector<Engine::UnregisterPtr> hitSubs;
    std::vector<std::pair<int32_t, BattleRole*>> shots;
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

// The archers' skill, its spawned object and that object's template are loaded with the level:
// their shots spawn and hurt the heroes, and no template is missing.
TEST_F(TeamWave, AnArchersShotsSpawnAndHurtTheHeroes) {
    Engine::Random::InitState(8);
    ASSERT_TRUE(EnterLevel(Level(1)));
    EXPECT_NE(system->GetObjectFromCached("Bullet_Enemy"), nullptr);
    WatchShots();
    auto isArcher = [](BattleRole* r) {
        auto* e = dynamic_cast<BattleEnemy*>(r);
        return e && e->Cfg() && e->Cfg()->ID == 2;
    };
    // Enemies that nothing hurts keep the archers alive and shooting.
    Until(
        [&] {
            for (BattleEnemy* e : Registry().EnemyList())
                e->AddStateBit(RoleState::Invinci, "test", {});
            return ShotsBy(isArcher) > 0 || !results.empty();
        },
        60 * 40);
    EXPECT_GT(ShotsBy(isArcher), 0);
    EXPECT_TRUE(std::all_of(shots.begin(), shots.end(), [](auto& s) { return s.first == 105; }));
    EXPECT_THAT(MissingNotes(), testing::IsEmpty());
}

// The demo boss against the real team: its volleys hurt the heroes, a stun from the blade passes,
// and it goes normal, then defends at the centre behind a shield of 0.3 x its maximum HP, then is
// normal again, moving, with the shield gone.
TEST_F(TeamWave, TheDemoBossShootsDefendsAndComesBack) {
    Engine::Random::InitState(7);
    ASSERT_TRUE(EnterLevel(Level(3)));
    WatchShots();
    ASSERT_TRUE(Until([&] { return !wave->BattleBossList().empty(); }, 60 * 10));
    BattleEnemy* boss = wave->BattleBossList().front();
    auto* data = dynamic_cast<BOSSData*>(boss->GetRoleData());
    auto* ai = boss->GetSceneObject()->GetComponent<AICtrl>();
    auto* body = boss->GetSceneObject()->GetComponent<Engine::Rigidbody2D>();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(body, nullptr);
    const int64_t shield = static_cast<int64_t>(0.3 * static_cast<double>(data->MaxHP));
    auto defending = [&] {
        auto* b = dynamic_cast<BossDefenseAIBehavior*>(ai->Current());
        return b && b->IsDefensing();
    };
    bool stunned = false;
    // Normal first; then the shield.
    ASSERT_TRUE(Until(
        [&] {
            stunned = stunned || boss->IsState(RoleState::Dizziness);
            return defending() || !boss->IsAlive;
        },
        60 * 30));
    ASSERT_TRUE(boss->IsAlive);
    EXPECT_EQ(data->Defense(), shield);
    EXPECT_LT(Engine::Vector2::Distance(body->Position(), {0, 0}), 1.5f) << "it defends at the centre";
    // Then normal again: the next behaviour, no shield, the body free.
    ASSERT_TRUE(Until([&] { return !defending() || !boss->IsAlive; }, 60 * 30));
    ASSERT_TRUE(boss->IsAlive);
    EXPECT_EQ(data->Defense(), 0);
    Engine::TestLoop::Frames(2);
    EXPECT_TRUE(body->Simulated());
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(stunned) << "the blade's stun reached the boss and passed";
    auto isBoss = [boss](BattleRole* r) { return r == boss; };
    EXPECT_GT(ShotsBy(isBoss), 0);
    EXPECT_THAT(MissingNotes(), testing::IsEmpty());
}

} // namespace
} // namespace EnemyTest
