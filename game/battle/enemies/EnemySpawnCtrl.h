#pragma once
// Puts the enemies of each wave into the field. A wave takes a few of six fixed points around the
// camera, shows a warning at each, and when a warning has played releases that point's enemies one
// by one. Bosses arrive the same way at a point the wave left free. One wave of a level may bring
// a formation of flying enemies that enters from a corner outside the field.
//
// Each queued entry belongs to the warning shown for it, and the count of enemies still to come
// is kept per entry: a warning that cannot be shown releases its own entry at once, and a new wave
// started while older warnings still play neither loses nor double-counts their enemies.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/timers/Timer.h"
#include "game/battle/TimerCtrl.h"

namespace cfg {
struct EnemyCfg;
struct EnemyRandom;
} // namespace cfg
namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleSystem;
class EnemyBattleProcessCtrl;

struct SpawnPoint {
    float InitPosX = 0, InitPosY = 0; // offset from the camera
    float Angle = 0;
    float PosX = 0, PosY = 0; // fixed when a wave takes the point
    void Update(Engine::Vector2 cameraPos) {
        PosX = InitPosX + cameraPos.x;
        PosY = InitPosY + cameraPos.y;
    }
};

struct SpawnEnemyInfo {
    Game::Battle::SpawnPoint SpawnPoint;
    int32_t EnemyCount = 0;
    float Interval = 0;
    bool IsBoss = false;
};

class EnemySpawnCtrl {
public:
    static constexpr float s_coreXOffset = 0.25f;
    static constexpr float s_coreYOffset = 0.35f;
    static constexpr const char* s_warningSkeletonName = "BattleFX_warning";
    static constexpr const char* s_warningAnimName = "animation";
    static constexpr float _flyMonsterMulti = 1.15f;
    static constexpr float _flyMonsterBirthMulti = 1.3f;
    static constexpr float _flyMonsterBattleMulti = 0.9f;
    static constexpr float s_enemyInterval = 0.1f;

    EnemySpawnCtrl();
    ~EnemySpawnCtrl();
    EnemySpawnCtrl(const EnemySpawnCtrl&) = delete;
    EnemySpawnCtrl& operator=(const EnemySpawnCtrl&) = delete;

    void Init(BattleSystem* battleSystem, EnemyBattleProcessCtrl* processCtrl);
    void OnEnterFlyMonster();
    void OnEnter() { OnEnterFlyMonster(); }
    void OnStart();
    void OnEnd();

    void SpawnWaveEnemy();
    // False when nothing was queued (no free point).
    bool SpawnBoss();

    int32_t GetSpawnCount() const;
    int32_t GetSpawnEnemyCount() const;
    int32_t NeedSpawnEnemyCount() const { return _needSpawnEnemyCount; }
    // Bosses queued behind their warnings and not yet created.
    int32_t PendingBossCount() const;
    bool IsSpawningEnemy() const { return _isSpawningEnemy; }
    size_t WarningCount() const { return _warnings.size(); }

    // Weighted pick: null for an empty list.
    static const cfg::EnemyCfg* GetRandomEnemyCfg(const std::vector<cfg::EnemyRandom>* list);

    const std::vector<SpawnPoint>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<Engine::Vector2>& SpawnOffsets() const { return _spawnOffsets; }
    Engine::Rect FlyBirthRect() const { return _flyMonsterBirthRect; }

    // Releases completed warnings and drops finished timers (each frame while a fight runs).
    void Update();

private:
    struct Warning {
        Engine::SceneObject* object = nullptr; // null: nothing shown, released at the next update
        SpawnEnemyInfo info;
        std::shared_ptr<bool> done;
    };
    struct Running {
        SpawnPoint point;
        int32_t remaining = 0;
        std::unique_ptr<TimerCtrl<Running*>> timer;
    };

    void ShowWarning(const SpawnEnemyInfo& info);
    void DoSpawnWaveEnemy(const SpawnEnemyInfo& info);
    void DoSpawnEnemy(Running* running);
    void StopRunning();
    void SpawnFlyEnemy();
    void RecycleWarning(Warning& w);
    void RestartSpawnFlag(float interval);

    BattleSystem* _bindSystem = nullptr;
    EnemyBattleProcessCtrl* _processCtrl = nullptr;
    float _cell = 0.4f;
    float _offset = 0.7f;
    std::vector<SpawnPoint> _spawnPoints;
    std::vector<Engine::Vector2> _spawnOffsets;
    std::vector<SpawnPoint> _tempSpawnPoints;
    std::vector<Warning> _warnings; // in the order shown
    std::vector<std::unique_ptr<Running>> _timerCtrls;
    std::vector<std::unique_ptr<Running>> _finished; // dropped outside their own tick
    int32_t _needSpawnEnemyCount = 0;
    bool _isSpawningEnemy = false;
    Engine::TimerHandle _timerSpawn;
    Engine::Rect _flyMonsterBirthRect, _flyOutMonsterRect, _flyMonsterBattleRect;
    std::vector<Engine::Vector2> _flyBrithPosList;
    bool _updating = false;
};

} // namespace Game::Battle
