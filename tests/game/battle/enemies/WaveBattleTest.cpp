// Wave levels from entry to result on the demo content, with a scripted source of damage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "tests/fixtures/battle/EnemyFixture.h"
#include "tests/support/LogCapture.h"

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

} // namespace
} // namespace EnemyTest
