/*
 * Turns a wave into enemies on the field in two stages. SpawnWaveEnemy and SpawnBoss draw points
 * and queue a warning for each; Update, run by the battle's update pump, later takes the warnings
 * that have finished and either creates the boss or starts a timer that creates one enemy per
 * tick. A point drawn for a wave leaves the temporary list, and the boss draws from what remains,
 * so SpawnBoss has to follow SpawnWaveEnemy. Failures and the last enemy of a point are reported
 * to the process controller, which relies on them to end the level.
 */
#include "game/battle/enemies/EnemySpawnCtrl.h"

#include <algorithm>
#include <cmath>

#include "config/tables/Rules.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"

namespace Game::Battle {

namespace {

// A uniform integer in [lo, hi], both inclusive, from the battle's one random source.
int32_t RollInclusive(int32_t lo, int32_t hi) {
    // The engine's integer range leaves out its upper bound, hence the + 1. DrawEnemy and
    // DrawsElite take this function as their dice.
    return Engine::Random::Range(lo, hi + 1);
}

// The rectangle is centred on the scene's origin, not on the camera.
Engine::Rect Centred(float w, float h) {
    return Engine::Rect{-w / 2, -h / 2, w, h};
}

} // namespace

EnemySpawnCtrl::EnemySpawnCtrl() = default;

// The pump's listener and the timers hold this object's address, so they must be gone before it
// is. OnEnd may run twice: the second call finds nothing left to undo.
EnemySpawnCtrl::~EnemySpawnCtrl() {
    OnEnd();
}

void EnemySpawnCtrl::Init(BattleSystem* battleSystem, EnemyBattleProcessCtrl* processCtrl) {
    _bindSystem = battleSystem;
    _processCtrl = processCtrl;
    const float w = BattleSystem::s_SceneInitWidth, h = BattleSystem::s_SceneInitHeight;
    // Half the size of the core area. With a width of 10, hx is 5 - 1.25 = 3.75, and the points
    // below sit one cell further in, at x = -3.35, 0 and 3.35.
    const float hx = w / 2 - s_coreXOffset * w / 2, hy = h / 2 - s_coreYOffset * h / 2;
    _spawnPoints = {
        {-hx + _cell, -hy + _cell, 0}, {-hx + _cell, hy - _cell, 0}, {hx - _cell, -hy + _cell, 0},
        {hx - _cell, hy - _cell, 0},   {0, hy - _cell, 0},           {0, -hy + _cell, 0},
    };
    const float d = _offset;
    _spawnOffsets = {{-d, -d}, {d, -d}, {d, d}, {-d, d}, {-d, 0}, {d, 0}, {0, -d}, {0, d}, {0, 0}};
}

// The three sizes must keep their order. At a scene width of 10, the battle rectangle is 9 wide,
// the outer one 11.5 and the birth one 13, so a formation starts beyond both and flies inwards.
void EnemySpawnCtrl::OnEnterFlyMonster() {
    float w = _bindSystem ? _bindSystem->SceneRealWidth() : 0,
          h = _bindSystem ? _bindSystem->SceneRealHeight() : 0;
    _flyOutMonsterRect = Centred(w * _flyMonsterMulti, h * _flyMonsterMulti);
    _flyMonsterBirthRect = Centred(w * _flyMonsterBirthMulti, h * _flyMonsterBirthMulti);
    _flyMonsterBattleRect = Centred(w * _flyMonsterBattleMulti, h * _flyMonsterBattleMulti);
    const Engine::Rect& b = _flyMonsterBirthRect;
    _flyBrithPosList = {
        {b.xMin(), b.yMin()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMin()}, {b.xMax(), b.yMax()}};
    FlyMoveStateCtrl::SetRect(_flyMonsterBattleRect, _flyOutMonsterRect);
}

void EnemySpawnCtrl::OnStart() {
    _isSpawningEnemy = false;
    // The guard keeps a repeated start from adding the listener twice, which would run Update
    // twice a frame.
    if (!_updating)
        if (auto* pump = BattleUpdateManager::Get()) {
            pump->AddUpdateListener(Lumo::Action<>(this, &EnemySpawnCtrl::Update));
            _updating = true;
        }
}

void EnemySpawnCtrl::OnEnd() {
    if (_updating) {
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(Lumo::Action<>(this, &EnemySpawnCtrl::Update));
        _updating = false;
    }
    StopRunning();
    _timerSpawn.Cancel();
    _timerSpawn = {};
    // Warnings still playing are dropped without releasing their enemies, which is why the count
    // is set to zero afterwards instead of being worked down.
    for (Warning& w : _warnings)
        RecycleWarning(w);
    _warnings.clear();
    _needSpawnEnemyCount = 0;
    _isSpawningEnemy = false;
}

int32_t EnemySpawnCtrl::GetSpawnCount() const {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    // Added in 64 bits so that a large modifier cannot overflow before the clamp; a negative sum
    // gives no points.
    int64_t count = static_cast<int64_t>(level ? level->SpawnCount : 0) +
                    (_processCtrl ? _processCtrl->AddSpawnPointCount : 0);
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, BattleHelper::s_MaxSpawnEnemyCount));
}

int32_t EnemySpawnCtrl::GetSpawnEnemyCount() const {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    float per = _processCtrl ? _processCtrl->PointAddEnemyCountPer : 0.0f;
    // The modifier is a percentage and the result is rounded down: 7 enemies with 25 gives 8.75,
    // so 8 per point. The cap of an eighth of the int32 range lets six points add up without
    // overflow.
    float n = std::floor((1 + per / 100) * static_cast<float>(level ? level->EnemyCount : 0));
    return static_cast<int32_t>(std::clamp<int64_t>(cfg::TruncateToInt64(n), 0, INT32_MAX / 8));
}

// Bosses are not part of _needSpawnEnemyCount, so the queue itself is searched for them.
int32_t EnemySpawnCtrl::PendingBossCount() const {
    int32_t n = 0;
    for (const Warning& w : _warnings)
        if (w.info.IsBoss) ++n;
    return n;
}

const cfg::EnemyCfg* EnemySpawnCtrl::GetRandomEnemyCfg(const std::vector<cfg::EnemyRandom>* list) {
    if (!list) return nullptr;
    const cfg::EnemyRandom* e = cfg::DrawEnemy(*list, RollInclusive);
    return e ? e->Id_Ref.Get() : nullptr;
}

// ---- waves ---------------------------------------------------------------------------------------

void EnemySpawnCtrl::StopRunning() {
    for (auto& r : _timerCtrls) {
        r->timer->StopTimer();
        // Enemies this timer has not created yet will not come, so they leave the total. Setting
        // remaining to zero also turns a late tick into a no-op in DoSpawnEnemy.
        _needSpawnEnemyCount = std::max(0, _needSpawnEnemyCount - r->remaining);
        r->remaining = 0;
        // A timer may be the one whose tick led here: it goes at the next update.
        _finished.push_back(std::move(r));
    }
    _timerCtrls.clear();
}

// The controller's current wave must be set before this call, because SpawnFlyEnemy compares
// against it. Running timers of the previous wave are stopped, but its warnings stay queued and
// keep their share of the count.
void EnemySpawnCtrl::SpawnWaveEnemy() {
    StopRunning();
    // Otherwise the previous wave's timer could clear the spawning flag that is raised below.
    _timerSpawn.Cancel();
    _timerSpawn = {};
    SpawnFlyEnemy();
    _isSpawningEnemy = true;
    _tempSpawnPoints = _spawnPoints;
    const Engine::Vector2 camera = _bindSystem ? _bindSystem->CurSceneCameraPos() : Engine::Vector2();
    const int32_t points = GetSpawnCount();
    const int32_t n = GetSpawnEnemyCount();
    for (int32_t i = 0; i < points && !_tempSpawnPoints.empty(); ++i) {
        int32_t index = Engine::Random::Range(0, static_cast<int>(_tempSpawnPoints.size()));
        SpawnPoint point = _tempSpawnPoints[static_cast<size_t>(index)];
        // The position is fixed here, so the enemies appear where the warning was shown even if
        // the camera has moved on since.
        point.Update(camera);
        _tempSpawnPoints.erase(_tempSpawnPoints.begin() + index);
        _needSpawnEnemyCount += n;
        ShowWarning(SpawnEnemyInfo{point, n, s_enemyInterval, false});
    }
}

bool EnemySpawnCtrl::SpawnBoss() {
    // True before the first wave and after a wave that took all six points. A wave that took four
    // leaves two to choose from.
    if (_tempSpawnPoints.empty()) return false;
    _isSpawningEnemy = true;
    int32_t index = Engine::Random::Range(0, static_cast<int>(_tempSpawnPoints.size()));
    SpawnPoint point = _tempSpawnPoints[static_cast<size_t>(index)];
    _tempSpawnPoints.erase(_tempSpawnPoints.begin() + index);
    point.Update(_bindSystem ? _bindSystem->CurSceneCameraPos() : Engine::Vector2());
    ShowWarning(SpawnEnemyInfo{point, 1, 0, true});
    return true;
}

void EnemySpawnCtrl::ShowWarning(const SpawnEnemyInfo& info) {
    Warning w;
    w.info = info;
    // The flag lives on the heap because the entry moves when the vector grows or is erased from,
    // so the animation callback cannot point into the entry.
    w.done = std::make_shared<bool>(false);
    Engine::SceneObject* tmpl =
        _bindSystem ? _bindSystem->GetObjectFromCached(s_warningSkeletonName) : nullptr;
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    if (!tmpl || !pools) {
        // Without its warning the entry comes at once: it must not wait for another one.
        std::string line = "ShowWarning: no cached template '";
        line.append(s_warningSkeletonName).append("'");
        BattleHelper::DebugLog(line);
        *w.done = true;
        _warnings.push_back(std::move(w));
        return;
    }
    w.object = pools->Spawn(tmpl, _bindSystem->HighSceneParent());
    auto* anim = w.object ? w.object->GetComponent<Engine::SkeletonAnimation>() : nullptr;
    Engine::TrackEntry* entry = nullptr;
    if (anim) {
        w.object->GetTransform()->SetPosition(Engine::Vector3(info.SpawnPoint.PosX, info.SpawnPoint.PosY, 0));
        anim->Initialize(true);
        entry = anim->PlayAnimation(0, s_warningAnimName, false);
    }
    // The entry is still queued with its object, if there is one, so the object goes back to the
    // pool on release.
    if (!entry) {
        BattleHelper::DebugLog("ShowWarning GetComponent SkeletonAnimComp Fail");
        *w.done = true;
    } else {
        // A weak reference makes a late completion harmless: once the warning is recycled the flag
        // is gone and the callback does nothing.
        std::weak_ptr<bool> done = w.done;
        entry->Complete.Add(Lumo::Action<Engine::TrackEntry*>([done](Engine::TrackEntry*) {
            if (auto d = done.lock()) *d = true;
        }));
    }
    _warnings.push_back(std::move(w));
}

void EnemySpawnCtrl::RecycleWarning(Warning& w) {
    if (w.done) *w.done = false;
    w.done.reset();
    if (w.object)
        if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(w.object);
    w.object = nullptr;
}

void EnemySpawnCtrl::Update() {
    _finished.clear();
    // Release in the order shown; a release may queue more (it never does today), so index.
    for (size_t i = 0; i < _warnings.size();) {
        if (!_warnings[i].done || !*_warnings[i].done) {
            ++i;
            continue;
        }
        // The entry is taken out before its release. PendingBossCount then no longer counts a boss
        // being created when the controller is called back, and the empty check in
        // DoSpawnWaveEnemy is true for the last warning.
        Warning w = std::move(_warnings[i]);
        _warnings.erase(_warnings.begin() + static_cast<std::ptrdiff_t>(i));
        RecycleWarning(w);
        DoSpawnWaveEnemy(w.info);
    }
}

void EnemySpawnCtrl::RestartSpawnFlag(float interval) {
    _timerSpawn.Cancel();
    _timerSpawn = Engine::Timers::Once(nullptr, interval + 0.1, [this] { _isSpawningEnemy = false; });
}

void EnemySpawnCtrl::DoSpawnWaveEnemy(const SpawnEnemyInfo& info) {
    if (info.IsBoss) {
        int32_t id = _processCtrl ? _processCtrl->GetBossId() : -1;
        const cfg::EnemyCfg* cfg = id > 0 ? AllEnemyCtrl::GetEnemyCfg(id) : nullptr;
        AllEnemyCtrl* reg = _processCtrl ? _processCtrl->GetAllEnemyCtrl() : nullptr;
        BattleEnemy* boss = cfg && reg ? reg->CreateEnemy(cfg, info.SpawnPoint.PosX, info.SpawnPoint.PosY,
                                                          info.SpawnPoint.Angle, true, true)
                                       : nullptr;
        if (id > 0 && !cfg) BattleHelper::DebugLog("Can not find the cfg of id: " + std::to_string(id));
        if (boss) {
            _processCtrl->AddBossToList(boss);
        } else if (_processCtrl) {
            // Covers a missing id, a missing row and a refused creation alike, so the controller
            // does not wait for a boss that will never come.
            _processCtrl->OnBossSpawnFailed();
            return;
        }
    } else if (info.EnemyCount > 0) {
        auto running = std::make_unique<Running>();
        running->point = info.SpawnPoint;
        running->remaining = info.EnemyCount;
        // The timer keeps this raw pointer. It stays valid when the owner moves between
        // _timerCtrls and _finished, since only the unique_ptr moves.
        Running* raw = running.get();
        running->timer = std::make_unique<TimerCtrl<Running*>>(
            raw, [this](Running* const& r) { DoSpawnEnemy(r); }, info.EnemyCount, info.Interval);
        _timerCtrls.push_back(std::move(running));
    }
    // Only the last queued warning starts the countdown that lowers the flag; while others still
    // play, the field is still being filled.
    if (_warnings.empty()) RestartSpawnFlag(info.Interval);
}

void EnemySpawnCtrl::DoSpawnEnemy(Running* running) {
    if (running->remaining <= 0) return;
    // Counted down before the creation is tried, so an empty list or a refused enemy still uses up
    // its turn and the point always reaches zero.
    --running->remaining;
    _needSpawnEnemyCount = std::max(0, _needSpawnEnemyCount - 1);
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    int64_t rate =
        static_cast<int64_t>(level ? level->EliteRate : 0) + (_processCtrl ? _processCtrl->AddEliteRate : 0);
    bool elite =
        cfg::DrawsElite(static_cast<int32_t>(std::clamp<int64_t>(rate, INT32_MIN, INT32_MAX)), RollInclusive);
    const cfg::EnemyCfg* cfg =
        chapter ? GetRandomEnemyCfg(elite ? &chapter->EliteInfo : &chapter->EnemyInfo) : nullptr;
    if (cfg) {
        Engine::Vector2 off = _spawnOffsets[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int>(_spawnOffsets.size())))];
        if (AllEnemyCtrl* reg = _processCtrl ? _processCtrl->GetAllEnemyCtrl() : nullptr)
            reg->CreateEnemy(cfg, running->point.PosX + off.x, running->point.PosY + off.y,
                             running->point.Angle, true, false);
    }
    // Kept last because the controller may react by starting another wave, which stops this very
    // timer; nothing here touches the entry afterwards.
    if (running->remaining == 0 && _processCtrl) _processCtrl->OnWaveSpawnDrained();
}

// ---- flying formation ----------------------------------------------------------------------------

void EnemySpawnCtrl::SpawnFlyEnemy() {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    // Three values are read: the wave that brings the formation, its depth along the flight
    // direction and its width across it.
    if (!level || !chapter || level->FlyEnemyInfo.size() <= 2 || !_processCtrl) return;
    const std::vector<int32_t>& f = level->FlyEnemyInfo;
    if (f[0] != _processCtrl->CurWave()) return;
    const cfg::EnemyCfg* cfg = GetRandomEnemyCfg(&chapter->FlyEnemyInfo);
    if (!cfg) return;
    Engine::Vector2 birth;
    if (!_flyBrithPosList.empty())
        birth = _flyBrithPosList[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int>(_flyBrithPosList.size())))];
    AllEnemyCtrl* reg = _processCtrl->GetAllEnemyCtrl();
    BattleRole* leader = reg && reg->HeroSide() ? reg->HeroSide()->GetLeader() : nullptr;
    if (!leader || !reg) return;
    Engine::Vector2 to = leader->GetPos() - birth;
    float m = to.Magnitude();
    // A leader standing exactly on the birth point would mean dividing by zero; the direction is
    // then zero and the angle below becomes 0.
    Engine::Vector2 dir = m > 1e-5f ? to / m : Engine::Vector2();
    // The direction is shared by the whole formation and is set before the first enemy is created.
    FlyMoveStateCtrl::TempFlyDir = dir;
    float a = std::atan2(dir.y, dir.x);
    // Cap the formation: a huge table value must not stall the frame.
    const int32_t c = std::clamp(f[1], 0, 64), r = std::clamp(f[2], 0, 64);
    // Corners are thinned out only in a block of at least 4 by 2 or 2 by 4. There each of the four
    // corner places stays empty about half the time; a 3 by 3 block is always full.
    bool corners = (c >= 4 && r >= 2) || (c >= 2 && r >= 4);
    if (!corners && c < 1) return;
    for (int32_t i = 0; i < c; ++i) {
        // One random sideways shift per line, shared by its members, so the lines are staggered
        // but keep their spacing.
        float j = Engine::Random::Range(-1.5f, 1.5f);
        for (int32_t k = 0; k < r; ++k) {
            bool isCorner = (i == 0 || i == c - 1) && (k == 0 || k == r - 1);
            if (corners && isCorner && Engine::Random::Value() > 0.5f) continue;
            // Centres the block on the birth point: with c = 3, u runs -1, 0, 1. The offset is
            // then turned by the flight angle through polar coordinates, so u lies along the
            // flight and v across it.
            float u = static_cast<float>(i) + 0.5f - static_cast<float>(c) / 2;
            float v = static_cast<float>(k) + 0.5f - static_cast<float>(r) / 2 + j;
            float dist = std::sqrt(u * u + v * v), ang = a + std::atan2(v, u);
            reg->CreateEnemy(cfg, birth.x + dist * std::cos(ang), birth.y + dist * std::sin(ang), 0, false,
                             false);
        }
    }
}

} // namespace Game::Battle
