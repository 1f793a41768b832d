#pragma once
// The process controller of every level fought against enemies: owns the enemy registry and the
// wave spawner, runs the wave clock, counts kills, tracks the bosses, runs the countdown of timed
// sweep levels and decides when the level is won.
//
// A level always ends: a boss level whose boss could not be spawned falls back to the wave rule,
// and once every wave has started the wave clock checks the field too, so a level whose last
// enemies were never created (or left without dying) is still won.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleProcessCtrl.h"
#include "game/battle/enemies/EnemyEvents.h"

namespace cfg {
struct EnemyRandom;
}

namespace Game::Battle {

class AllEnemyCtrl;
class BattleEnemy;
class BattleModel;
class EnemySpawnCtrl;

// Where the timed sweep level reads its time and target; none outside a sweep run.
struct SweepLevelInfo {
    int32_t DurationTime = 0;
    int32_t DefeatTargetEnemyCount = 0;
    int32_t TotalKillEnemyCount = 0;
};

class EnemyBattleProcessCtrl : public BattleProcessCtrl {
public:
    static constexpr Engine::Vector2 s_HeroStartPos{-1.8f, 0};

    EnemyBattleProcessCtrl();
    ~EnemyBattleProcessCtrl() override;

    void AddLoadRes() override;
    void Init(BattleSystem& battleSystem) override;
    void OnEnd() override;
    void BeforeEnter() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnStart() override;
    bool IsBossLvl() const override;
    int32_t GetBossId() const override;
    std::string GetBGMapName() const override;
    Engine::Task<> MakeHeroTeam() override;
    const SceneSetting* GetSceneSetting() const override { return &_sceneSetting; }
    void PreCreate() override;
    const std::vector<BattleRole*>* GetEnemyList() const override;

    // The chain the enemies chase; not owned. Null (and the default): the battle's hero team.
    void SetHeroSide(IHeroSide* heroSide);
    IHeroSide* HeroSide() const { return _heroSide; }
    // The sweep level's row and kills so far; without it a sweep level has no countdown.
    std::function<std::optional<SweepLevelInfo>()> SweepInfoSource;

    int32_t GetCurLevel() const;
    void SpawnWaveEnemy();
    void AddBossToList(BattleEnemy* boss);
    // A queued boss could not be created: the level goes on by the wave rule.
    void OnBossSpawnFailed();
    // A point's last enemy of a wave has been created (or refused).
    void OnWaveSpawnDrained();

    int32_t CurWave() const { return _curWave; }
    void SetCurWave(int32_t wave);
    int32_t KillEnemyCount() const { return _killEnemyCount; }
    void SetKillEnemyCount(int32_t count);
    int32_t NeedKillEnemyCount() const { return _needKillEnemyCount; }
    float CurLvlLeftTime() const { return _curLvlLeftTime; }
    void SetCurLvlLeftTime(float t);
    float WaveInterval() const { return _waveInterval; }
    const std::vector<BattleEnemy*>& BattleBossList() const { return _battleBossList; }
    Game::Battle::EnemySpawnCtrl* EnemySpawnCtrl() const { return _enemySpawnCtrl.get(); }
    Game::Battle::AllEnemyCtrl* GetAllEnemyCtrl() const { return _allEnemyCtrl.get(); }

    // Run-long modifiers set by elite effects; Clear resets them.
    int32_t AddEliteRate = 0;
    float PointAddEnemyCountPer = 0;
    float ShortenedInterval = 0;
    int32_t AddSpawnPointCount = 0;
    int32_t AddSpawnBossCount = 0;
    void Clear();

private:
    void Update();
    void SweepLevelUpdate();
    void LateFollow();
    void OnEnemyDie(const EnemyDieEvent& e);
    void OnSweepLevelEnemyDie(const EnemyDieEvent& e);
    void OnBossDie(const BossDieEvent& e);
    void UpdateBossTotalHPPer();
    bool IsSweep() const;
    bool HasWaveEnemy() const;
    bool HasBossAliveOrComing() const;
    // Sends PassLevel when no wave enemy is alive, every wave has started and none is queued.
    void CheckWaveClear();
    void PassLevelOnce();
    void SendWaveChange();
    // Each enemy id the level makes ahead with its count (at least 1, at most the registry's
    // limit + 1): the chapter's lists shared by weight, then the boss.
    void ForEachPreCreated(const std::function<void(int32_t id, int32_t count)>& each);
    void PreCreateId(int32_t id, int32_t count);

    BattleSystem* _bindSystem = nullptr;
    BattleModel* _bindModel = nullptr;
    IHeroSide* _heroSide = nullptr;
    std::unique_ptr<IHeroSide> _teamSide;
    std::unique_ptr<Game::Battle::EnemySpawnCtrl> _enemySpawnCtrl;
    std::unique_ptr<Game::Battle::AllEnemyCtrl> _allEnemyCtrl;
    SceneSetting _sceneSetting{1.47f, 1.24f, 1.3f, 1.0f};
    float _waveInterval = 30;
    int32_t _spawnBossNum = 1;
    int32_t _curWave = -1;
    float _curSpeedTime = 0;
    int32_t _needKillEnemyCount = 100;
    float _fNeedKillEnemyCount = 100;
    int32_t _killEnemyCount = 0;
    int32_t _sweepNeedKillEnemyCount = 100;
    BattleLeftTime _battleLeftTime;
    float _curLvlLeftTime = 0;
    bool _hasSweepClock = false;
    std::map<std::string, int32_t> _deadEffectMap;
    std::vector<BattleEnemy*> _battleBossList;
    bool _bossSpawnFailed = false;
    bool _running = false;
    bool _passed = false;
};

} // namespace Game::Battle
