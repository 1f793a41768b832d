// Wave levels from entry to result on the demo content, with a scripted source of damage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillGenerate.h"
#include "tests/fixtures/battle/EnemyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Matchers.h"

namespace EnemyTest {
namespace {

class WaveBattle : public EnemyFixture {};

// A flyer shot down while still outside the field leaves the holding list as it is recycled, so
// leaving the level does not hand the pool the same object a second time.
TEST_F(WaveBattle, AFlyerKilledBeforeItEntersTheFieldIsRecycledOnce) {
    Engine::Random::InitState(7);
    ASSERT_TRUE(EnterLevel(Level(2)));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            Kill();
            return !Registry().TempSpawnEnemyList().empty();
        },
        60 * 60));
    std::vector<BattleEnemy*> held = Registry().TempSpawnEnemyList();
    for (BattleEnemy* e : held)
        BattleHelper::DealDamage(e, heroes.GetLeader(), e->GetRoleData()->CurHP * 100 + 1000000, "", nullptr,
                                 nullptr, nullptr, true);
    for (BattleEnemy* e : held)
        EXPECT_FALSE(e->IsAlive);
    EXPECT_TRUE(Registry().TempSpawnEnemyList().empty());
    Leave(true);
    Engine::TestLoop::Frames(5);
    EXPECT_FALSE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "No pool contains the object"));
}

TEST_F(WaveBattle, WavesComeAfterTheirWarningsChaseTheLeaderAndClearingThemAllPassesTheLevel) {
    Engine::Random::InitState(7);
    const cfg::EnemyLevelCfg* level = Level(1); // 3 waves, 2 points of 3 enemies
    ASSERT_TRUE(EnterLevel(level));
    EXPECT_EQ(wave->CurWave(), 1);
    EXPECT_EQ(Spawner().WarningCount(), 2u);
    EXPECT_EQ(Spawner().NeedSpawnEnemyCount(), 6);
    EXPECT_TRUE(Registry().EnemyList().empty()) << "nothing before the warnings have played";

    Engine::TestLoop::Seconds(0.9);
    EXPECT_TRUE(Registry().EnemyList().empty());
    Engine::TestLoop::Seconds(0.6);
    EXPECT_EQ(Registry().EnemyList().size(), 6u);
    EXPECT_EQ(Spawner().NeedSpawnEnemyCount(), 0);

    auto meanDistance = [&] {
        float sum = 0;
        for (BattleEnemy* e : Registry().EnemyList())
            sum += Engine::Vector2::Distance(e->GetPos(), heroes.GetLeader()->GetPos());
        return sum / static_cast<float>(Registry().EnemyList().size());
    };
    float before = meanDistance();
    Engine::TestLoop::Seconds(1.0);
    EXPECT_LT(meanDistance(), before - 0.5f) << "enemies close in on the leader";
    for (BattleEnemy* e : Registry().EnemyList()) {
        float speed = e->GetSceneObject()->GetComponent<Engine::Rigidbody2D>()->Velocity().Magnitude();
        EXPECT_LE(speed, e->GetRoleData()->MoveSpeed * 1.05f + 0.05f) << "never faster than its move speed";
    }

    // Killing a wave before its clock runs out starts the next at once; the last one passes.
    Kill();
    EXPECT_EQ(wave->CurWave(), 2);
    EXPECT_EQ(passes, 0);
    ASSERT_TRUE(PlayOutKilling());
    EXPECT_EQ(wave->CurWave(), 3);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
    EXPECT_EQ(wave->KillEnemyCount(), 18);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), std::vector<int32_t>(waves.begin() + 1, waves.end()));
}

TEST_F(WaveBattle, AKillWhileEnemiesAreStillQueuedNeitherStartsAWaveNorEndsTheLevel) {
    Engine::Random::InitState(3);
    ASSERT_TRUE(EnterLevel(Level(1)));
    // The first point's enemies come 0.1 s apart: kill them as they appear, before the rest exist.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !Registry().EnemyList().empty(); }, 300));
    Kill();
    EXPECT_GT(Spawner().NeedSpawnEnemyCount(), 0);
    EXPECT_EQ(wave->CurWave(), 1);
    EXPECT_EQ(passes, 0);
}

// Waves every 0.3 s while a warning plays 1 s: later waves start while earlier warnings still
// play. The count of enemies to come stays exact, so the level passes only once every enemy
// of every wave has come and died.
TEST_F(WaveBattle, ShortWaveIntervalsKeepTheCountOfEnemiesToComeExact) {
    Engine::Random::InitState(11);
    cfg::EnemyLevelCfg level = *Level(1);
    level.WaveInterval = 0.3f;
    level.WaveCount = 4;
    ASSERT_TRUE(EnterLevel(&level));
    int32_t created = 0;
    bool early = false;
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] {
            if (passes > 0 && (Spawner().NeedSpawnEnemyCount() > 0 || Spawner().WarningCount() > 0))
                early = true;
            EXPECT_GE(Spawner().NeedSpawnEnemyCount(), 0);
            created += static_cast<int32_t>(Registry().EnemyList().size());
            Kill();
            return !results.empty();
        },
        60 * 60));
    EXPECT_FALSE(early) << "passed while enemies were still to come";
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
    EXPECT_EQ(wave->CurWave(), 4);
    EXPECT_GT(created, 6);
}

TEST_F(WaveBattle, ATimedSweepLevelEndsByItsClock) {
    struct Case {
        int32_t target;
        int32_t earlier;
        LevelResult result;
    };
    for (Case c :
         {Case{40, 0, LevelResult::Fail}, Case{0, 0, LevelResult::Win}, Case{5, 5, LevelResult::Win}}) {
        SCOPED_TRACE(c.target);
        results.clear();
        wave->SweepInfoSource = [c] { return SweepLevelInfo{2, c.target, c.earlier}; };
        ASSERT_TRUE(EnterLevel(Level(1), LevelType::SweepEnemy));
        double start = Engine::Time::GameTime();
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !results.empty(); }, 60 * 10));
        EXPECT_EQ(results.back().LevelResult, c.result);
        EXPECT_EQ(results.back().LevelType, LevelType::SweepEnemy);
        EXPECT_NEAR(Engine::Time::GameTime() - start, 2.2, 0.1) << "the countdown, then the result's 200 ms";
        Leave(false);
        Engine::TestLoop::Frames(3);
    }
}

TEST_F(WaveBattle, ABossLevelIsWonByTheBossAloneAndABossThatCannotComeFallsBackToTheWaves) {
    Engine::Random::InitState(5);
    const cfg::EnemyLevelCfg* level = Level(3); // the first boss level: one point, one wave
    ASSERT_TRUE(level && level->IsBossLvl);
    ASSERT_TRUE(EnterLevel(level));
    Engine::TestLoop::Seconds(1.5);
    ASSERT_EQ(wave->BattleBossList().size(), 1u);
    EXPECT_EQ(wave->BattleBossList()[0]->Cfg()->ID, 100);
    Kill([](BattleEnemy* e) { return !e->IsBoss(); });
    Engine::TestLoop::Seconds(0.5);
    EXPECT_EQ(passes, 0) << "ordinary kills never win a boss level";
    Kill([](BattleEnemy* e) { return e->IsBoss(); });
    EXPECT_EQ(passes, 1);
    Engine::TestLoop::Seconds(0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
    Leave(false);
    Engine::TestLoop::Frames(3);

    // Six points taken by the wave leave none for the boss: the level ends by its waves.
    results.clear();
    passes = 0;
    wave->AddSpawnPointCount = 5;
    ASSERT_TRUE(EnterLevel(level));
    EXPECT_EQ(Spawner().PendingBossCount(), 0);
    ASSERT_TRUE(PlayOutKilling(60 * 30));
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
    EXPECT_TRUE(wave->BattleBossList().empty());
    wave->Clear();
    Leave(false);
    Engine::TestLoop::Frames(3);

    // A boss level whose chapter names no boss for it.
    results.clear();
    cfg::EnemyChapterCfg noBoss = *tables->EnemyChapter->GetOrDefault(1);
    noBoss.BossList.clear();
    ASSERT_TRUE(EnterLevel(level, LevelType::Normal, &noBoss));
    EXPECT_EQ(wave->GetBossId(), -1);
    ASSERT_TRUE(PlayOutKilling(60 * 30));
    EXPECT_EQ(results.back().LevelResult, LevelResult::Win);
}

// The HUD's progress events: the kill share is not capped at 1, and the bosses' share follows
// their HP down to 0 once the last is dead.
TEST_F(WaveBattle, TheKillShareMayPassOneAndTheBossShareFollowsTheBossesHP) {
    std::vector<float> kills, boss;
    architecture->RegisterEvent<KillEnemyProcessEvent>(Lumo::Action<const KillEnemyProcessEvent&>(
        [&](const KillEnemyProcessEvent& e) { kills.push_back(e.Per); }));
    architecture->RegisterEvent<BossTotalHPEvent>(
        Lumo::Action<const BossTotalHPEvent&>([&](const BossTotalHPEvent& e) { boss.push_back(e.Per); }));

    Engine::Random::InitState(7);
    ASSERT_TRUE(EnterLevel(Level(1)));
    ASSERT_EQ(wave->NeedKillEnemyCount(), 18);
    wave->SetKillEnemyCount(17);
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return Registry().EnemyList().size() == 6; }, 60 * 3));
    Kill();
    ASSERT_FALSE(kills.empty());
    EXPECT_FLOAT_EQ(kills.back(), 23.0f / 18.0f) << "kills past the planned total";
    EXPECT_TRUE(boss.empty()) << "a level without a boss sends no boss share";
    Leave(false);
    Engine::TestLoop::Frames(3);

    ASSERT_TRUE(EnterLevel(Level(3)));
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !wave->BattleBossList().empty(); }, 60 * 3));
    BattleEnemy* theBoss = wave->BattleBossList()[0];
    RoleData* data = theBoss->GetRoleData();
    data->AddHP(-(data->MaxHP / 4));
    Engine::TestLoop::Frames(1);
    ASSERT_FALSE(boss.empty());
    EXPECT_NEAR(boss.back(), 0.75f, 1e-3);
    Kill([](BattleEnemy* e) { return e->IsBoss(); });
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return !results.empty(); }, 60));
    EXPECT_FLOAT_EQ(boss.back(), 0.0f) << "a dead boss counts with no HP, not below it";
}

// The elite effect divides the level's wave interval by 1 + p / 100.
TEST_F(WaveBattle, AShortenedIntervalBringsTheNextWaveSooner) {
    cfg::EnemyLevelCfg level = *Level(1);
    level.WaveInterval = 30;
    for (auto [shortened, interval] : {std::pair{0.0f, 30.0}, std::pair{50.0f, 20.0}}) {
        SCOPED_TRACE(shortened);
        wave->ShortenedInterval = shortened;
        ASSERT_TRUE(EnterLevel(&level));
        EXPECT_FLOAT_EQ(wave->WaveInterval(), static_cast<float>(interval));
        const double start = Engine::Time::GameTime();
        ASSERT_EQ(wave->CurWave(), 1);
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return wave->CurWave() == 2; }, 60 * 40));
        EXPECT_NEAR(Engine::Time::GameTime() - start, interval, 0.1);
        wave->Clear();
        Leave(false);
        Engine::TestLoop::Frames(3);
    }
}

// An enemy a skill summoned is no kill toward a wave level's total; a sweep level counts every kill.
TEST_F(WaveBattle, ASummonedKillCountsInASweepLevelOnly) {
    wave->SweepInfoSource = [] { return SweepLevelInfo{600, 100, 0}; };
    for (auto [type, counted] : {std::pair{LevelType::Normal, 0}, std::pair{LevelType::SweepEnemy, 1}}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(EnterLevel(Level(1), type));
        BattleEnemy* summoned = Registry().CreateEnemy(AllEnemyCtrl::GetEnemyCfg(1), 3, 3, 0, true, false);
        ASSERT_NE(summoned, nullptr);
        summoned->IsCall = true;
        const int32_t before = wave->KillEnemyCount();
        Kill([&](BattleEnemy* e) { return e == summoned; });
        EXPECT_EQ(wave->KillEnemyCount() - before, counted);
        Leave(false);
        Engine::TestLoop::Frames(3);
    }
}

// The death component casts the enemy's own skill where it fell; an enemy without it casts nothing.
TEST_F(WaveBattle, AnEnemyWithTheDeathComponentCastsItsSkillWhereItDies) {
    std::vector<std::pair<int32_t, Engine::Vector2>> shots;
    struct Unhook {
        ~Unhook() { SkillGenerateBase::s_OnGenerateObject = nullptr; }
    } unhook;
    SkillGenerateBase::s_OnGenerateObject = [&](int32_t genId, const SkillData& d, RoleData*, float) {
        shots.emplace_back(genId, d.Pos);
    };
    ASSERT_TRUE(EnterLevel(Level(1))); // its archers bring their skill 2001 (object 105)
    cfg::EnemyCfg plain = *AllEnemyCtrl::GetEnemyCfg(1);
    plain.SkillId = 2001;
    cfg::EnemyCfg dying = plain;
    cfg::Skill::Comp death;
    death.Type = "EnemyDieDeploySkillCtrl";
    dying.Comps.push_back(death);
    for (auto [row, casts] : {std::pair{&plain, false}, std::pair{&dying, true}}) {
        SCOPED_TRACE(casts);
        shots.clear();
        BattleEnemy* e = Registry().CreateEnemy(row, 2.5f, 1.5f, 0, true, false);
        ASSERT_NE(e, nullptr);
        const Engine::Vector2 at = e->GetPos();
        Kill([&](BattleEnemy* x) { return x == e; });
        EXPECT_EQ(!shots.empty(), casts);
        for (auto [genId, pos] : shots) {
            EXPECT_EQ(genId, 105);
            EXPECT_THAT(pos, TestSupport::VecNear(at, 0.7f)) << "the fire pattern spreads around the spot";
        }
        Engine::TestLoop::Frames(2);
    }
}

// What a level warms before its fight, per kind of level (a sweep level multiplies enemies by 2,
// texts and effects by 3): the enemies of its waves and their death effect, every hit effect and
// every popup style.
TEST_F(WaveBattle, ALevelWarmsItsPoolsByTheMultiplesOfItsKind) {
    // Idle copies of a template: the children of its pool's root.
    auto idle = [](const std::string& name) {
        Engine::SceneObject* root = Engine::SceneObject::Find("[Pool] " + name);
        return root ? root->GetTransform()->ChildCount() : 0;
    };
    struct Case {
        LevelType type;
        int monsters, texts, effects;
    };
    for (Case c : {Case{LevelType::Normal, 1, 1, 1}, Case{LevelType::SweepEnemy, 2, 3, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Restart();
        ASSERT_TRUE(EnterLevel(Level(1), c.type)); // 2 points of 3 enemies per wave
        // Six a wave, shared between the chapter's enemies by their weights.
        int planned = 0;
        for (auto [id, n] :
             cfg::ShareByWeight(tables->EnemyChapter->GetOrDefault(1)->EnemyInfo, 6 * c.monsters))
            planned += n;
        EXPECT_GE(planned, 5 * c.monsters);
        EXPECT_EQ(idle("Enemy_Bandit") + idle("Enemy_Archer"), planned);
        EXPECT_EQ(idle("BattleFX_dead"), planned) << "one death effect for each";
        for (const char* hit : BattleHelper::s_CommonHitEffNames)
            EXPECT_EQ(idle(hit), 100 * c.effects) << hit;
        EXPECT_EQ(idle("TextFontCommon"), 100 * c.texts);
        EXPECT_EQ(idle("TextFontHeroHit"), 30 * c.texts);
        EXPECT_EQ(idle("TextFontDodge"), 20 * c.texts);
    }
}

} // namespace
} // namespace EnemyTest
