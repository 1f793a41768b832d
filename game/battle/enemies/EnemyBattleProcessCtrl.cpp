/*
 * Runs an enemy level from setup to its result: it starts waves by a clock or as soon as the field
 * is clear, counts kills and sends the progress and end events. Init builds the hero side, the
 * enemy list and the spawner; OnEnter resets the counters, OnStart subscribes and starts the first
 * wave, and OnEnd undoes the subscriptions. Deaths arrive over the global event bus, while Update
 * drives the wave clock. Wins by waves or bosses go through PassLevelOnce, whose _passed flag lets
 * just one through. Sweep levels use their own death handler and are decided by a countdown
 * instead.
 */
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"

#include <cmath>

#include "config/ConfigManager.h"
#include "config/tables/Rules.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemySpawnCtrl.h"
#include "game/battle/enemies/HeroTeamSide.h"

namespace Game::Battle {

namespace {

// One instance of each event is refilled for every send, so a new send overwrites the previous
// value.
KillEnemyCountChangeEvent s_killEnemyCountChangeEvent;
KillEnemyProcessEvent s_killEnemyProcessEvent;
BossTotalHPEvent s_bossTotalHPEvent;

} // namespace

EnemyBattleProcessCtrl::EnemyBattleProcessCtrl() = default;

// A level destroyed while running still removes its listeners, which point at this object; after a
// normal end the call returns at once.
EnemyBattleProcessCtrl::~EnemyBattleProcessCtrl() {
    OnEnd();
}

// Parts are created only when missing, so a second call keeps them, and a hero side given through
// SetHeroSide beforehand is kept as well.
void EnemyBattleProcessCtrl::Init(BattleSystem& battleSystem) {
    _bindSystem = &battleSystem;
    _bindModel = battleSystem.GetModel<BattleModel>();
    if (!_teamSide) _teamSide = std::make_unique<HeroTeamSide>(battleSystem);
    if (!_heroSide) _heroSide = _teamSide.get();
    if (!_allEnemyCtrl) {
        _allEnemyCtrl = std::make_unique<Game::Battle::AllEnemyCtrl>();
        _allEnemyCtrl->Init(&battleSystem);
        _allEnemyCtrl->SetHeroSide(_heroSide);
    }
    if (!_enemySpawnCtrl) {
        _enemySpawnCtrl = std::make_unique<Game::Battle::EnemySpawnCtrl>();
        _enemySpawnCtrl->Init(&battleSystem, this);
    }
}

// Null goes back to the built-in team side. Before Init there is no enemy controller to tell; Init
// hands the side over when it creates one.
void EnemyBattleProcessCtrl::SetHeroSide(IHeroSide* heroSide) {
    _heroSide = heroSide ? heroSide : _teamSide.get();
    if (_allEnemyCtrl) _allEnemyCtrl->SetHeroSide(_heroSide);
}

// OnEnter reads AddSpawnBossCount and OnStart reads ShortenedInterval, so clearing between setting
// these bonuses and starting the level loses them.
void EnemyBattleProcessCtrl::Clear() {
    AddEliteRate = 0;
    PointAddEnemyCountPer = 0;
    ShortenedInterval = 0;
    AddSpawnPointCount = 0;
    AddSpawnBossCount = 0;
}

// ---- queries -------------------------------------------------------------------------------------

bool EnemyBattleProcessCtrl::IsBossLvl() const {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    return level && level->IsBossLvl;
}

bool EnemyBattleProcessCtrl::IsSweep() const {
    return _bindSystem && _bindSystem->LevelType() == LevelType::SweepEnemy;
}

int32_t EnemyBattleProcessCtrl::GetCurLevel() const {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    return level ? level->Level : 1;
}

// Returns -1 when no boss can be determined. A boss challenge takes the first entry of the
// chapter's list; other level types ask the level table.
int32_t EnemyBattleProcessCtrl::GetBossId() const {
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    if (!chapter) return -1;
    bool challenge = _bindSystem->LevelType() == LevelType::BossChallenge;
    if (challenge) return chapter->BossList.empty() ? -1 : chapter->BossList.front();
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->EnemyLevel) return -1;
    std::optional<int32_t> id = tables->EnemyLevel->BossId(*chapter, _bindSystem->EnemyLevelCfg(), false);
    return id ? *id : -1;
}

std::string EnemyBattleProcessCtrl::GetBGMapName() const {
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    return chapter ? chapter->ChapterMap : std::string();
}

const std::vector<BattleRole*>* EnemyBattleProcessCtrl::GetEnemyList() const {
    return _allEnemyCtrl ? &_allEnemyCtrl->RoleList() : nullptr;
}

// ---- entry ---------------------------------------------------------------------------------------

void EnemyBattleProcessCtrl::AddLoadRes() {
    if (_allEnemyCtrl) _allEnemyCtrl->AddLoadRes();
    if (_bindSystem)
        _bindSystem->AddPreLoadResKey(EnemySpawnCtrl::s_warningSkeletonName, PreResType::ObjectTemplate);
    // The registry's preload reserved each enemy's skill once; each further enemy made ahead may
    // cast at the same time. Reserved here, while the load pass is still being gathered, so that
    // whatever the reservation asks for is loaded with the rest.
    ForEachPreCreated([this](int32_t id, int32_t count) {
        // Starts at 1 because the first cast is already reserved: a count of 4 adds three more.
        const cfg::EnemyCfg* cfg = AllEnemyCtrl::GetEnemyCfg(id);
        for (int32_t i = 1; cfg && i < count; ++i)
            _bindSystem->SkillSystem().AddPreLoadRes(cfg->SkillId);
    });
}

Engine::Task<> EnemyBattleProcessCtrl::MakeHeroTeam() {
    if (!_heroSide) return BattleProcessCtrl::MakeHeroTeam();
    return _heroSide->MakeTeam(s_HeroStartPos, 0);
}

// Feeds both AddLoadRes and PreCreate, so skills are reserved for the same numbers of enemies as
// the pools are warmed with. An id that occurs in several lists is reported once for each, so
// callers have to add up.
void EnemyBattleProcessCtrl::ForEachPreCreated(const std::function<void(int32_t id, int32_t count)>& each) {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    if (!level || !chapter) return;
    // Counts below 1 are dropped, and large ones are capped in 64 bits before the cast, which
    // therefore cannot overflow.
    auto one = [&](int32_t id, int64_t count) {
        if (count >= 1)
            each(id, static_cast<int32_t>(std::min<int64_t>(count, AllEnemyCtrl::s_EnemyCountLimit + 1)));
    };
    auto list = [&](const std::vector<cfg::EnemyRandom>& rows, int64_t count) {
        for (const auto& [id, c] : cfg::ShareByWeight(rows, count))
            one(id, c);
    };
    // With SpawnCount 3, m 2 and EnemyCount 5, n is 30. An EliteRate of 25 then gives 7.5, rounded
    // up to 8, and times m makes 16 elites to share out by weight.
    int64_t m = _bindSystem->GetPreCreateMultiData().Monster;
    int64_t n = static_cast<int64_t>(level->SpawnCount) * m * level->EnemyCount;
    list(chapter->EnemyInfo, n);
    list(chapter->EliteInfo, m * cfg::TruncateToInt64(std::ceil(static_cast<double>(level->EliteRate) /
                                                                100.0 * static_cast<double>(n))));
    // Entries 1 and 2 are read, so a shorter list means no flying enemies are made ahead.
    if (level->FlyEnemyInfo.size() > 2)
        list(chapter->FlyEnemyInfo, static_cast<int64_t>(level->FlyEnemyInfo[1]) * level->FlyEnemyInfo[2]);
    if (level->IsBossLvl) one(GetBossId(), 1);
}

// The template must already be in the cache, so this belongs after loading; an enemy without one
// is skipped together with its death effect.
void EnemyBattleProcessCtrl::PreCreateId(int32_t id, int32_t count) {
    const cfg::EnemyCfg* cfg = AllEnemyCtrl::GetEnemyCfg(id);
    if (!cfg) return;
    Engine::SceneObject* tmpl = _bindSystem->GetObjectFromCached(cfg->Res);
    if (!tmpl) return;
    // Summed, because enemies can share an effect: counts of 4 and 6 ask for 10.
    if (!cfg->DeadEff.empty()) _deadEffectMap[cfg->DeadEff] += count;
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->WarmPool(tmpl, count);
}

void EnemyBattleProcessCtrl::PreCreate() {
    if (!_bindSystem || !_bindSystem->EnemyLevelCfg() || !_bindSystem->EnemyChapterCfg()) return;
    // Cleared first, or a second run would add to the old sums.
    _deadEffectMap.clear();
    ForEachPreCreated([this](int32_t id, int32_t count) { PreCreateId(id, count); });
    if (HitEffectCtrl* effects = _bindSystem->HitEffectCtrl()) effects->PreCreate(_deadEffectMap);
}

// Uses the same centre that LateFollow tracks later, so the camera and mask do not jump when
// following starts.
void EnemyBattleProcessCtrl::BeforeEnter() {
    if (!_bindSystem) return;
    Engine::Vector2 c = _heroSide ? _heroSide->GetTeamCenterPos() : s_HeroStartPos;
    _bindSystem->InitCameraParentPos(c.x, c.y);
    _bindSystem->InitSceneMaskParent(c.x, c.y);
}

void EnemyBattleProcessCtrl::OnEnter() {
    _battleBossList.clear();
    BattleHelper::s_CurEnemyLayerMask = BattleHelper::s_EnemyLayerMask | BattleHelper::s_FlyEnemyLayerMask;
    if (_enemySpawnCtrl) _enemySpawnCtrl->OnEnterFlyMonster();
    if (_allEnemyCtrl) _allEnemyCtrl->OnEnter();
    SetCurWave(0);
    _killEnemyCount = 0;
    // One boss is the base, so a bonus of 2 makes three.
    _spawnBossNum = AddSpawnBossCount + 1;
    _bossSpawnFailed = false;
    _passed = false;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    if (level && _enemySpawnCtrl) {
        // A boss level counts its own waves too: the progress bar never reads an older level's total.
        int64_t total = static_cast<int64_t>(_enemySpawnCtrl->GetSpawnCount()) *
                        _enemySpawnCtrl->GetSpawnEnemyCount() * level->WaveCount;
        // For example, 3 spawns of 5 enemies over 4 waves need 60 kills. The product is formed in
        // 64 bits and clamped to fit the counter.
        _needKillEnemyCount = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
        _fNeedKillEnemyCount = static_cast<float>(_needKillEnemyCount);
    }
    // Stays false when no sweep data is available; OnStart then leaves the countdown out.
    _hasSweepClock = false;
    if (IsSweep() && SweepInfoSource)
        if (std::optional<SweepLevelInfo> info = SweepInfoSource()) {
            SetCurLvlLeftTime(static_cast<float>(info->DurationTime));
            // Earlier kills count towards the target: 100 wanted with 30 already made leaves 70
            // for this run.
            _sweepNeedKillEnemyCount = info->DefeatTargetEnemyCount - info->TotalKillEnemyCount;
            _hasSweepClock = true;
        }
    // SetCurWave is silent when the wave was already 0, so the starting numbers are sent here in
    // any case.
    SendWaveChange();
}

void EnemyBattleProcessCtrl::OnStart() {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    // The model that holds the stick may have been registered after this battle was set up.
    if (_bindSystem && !_bindModel) _bindModel = _bindSystem->GetModel<BattleModel>();
    float interval = level ? level->WaveInterval : 30.0f;
    // A bonus of 100 doubles the divisor and turns 30 seconds into 15. At -100 or below the
    // divisor is no longer positive, and the plain interval is used.
    float divisor = 1 + ShortenedInterval / 100;
    _waveInterval = divisor > 0 ? interval / divisor : interval;
    if (_heroSide) {
        _heroSide->DeploySkill();
        _heroSide->AfterInitData();
    }
    if (_allEnemyCtrl) _allEnemyCtrl->OnStart();
    if (_enemySpawnCtrl) _enemySpawnCtrl->OnStart();
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    // Just one of the two death handlers is registered; OnEnd unregisters both without having to
    // know which.
    if (IsSweep())
        bus.Register<EnemyDieEvent>(
            Lumo::Action<const EnemyDieEvent&>(this, &EnemyBattleProcessCtrl::OnSweepLevelEnemyDie));
    else
        bus.Register<EnemyDieEvent>(
            Lumo::Action<const EnemyDieEvent&>(this, &EnemyBattleProcessCtrl::OnEnemyDie));
    bus.Register<BossDieEvent>(Lumo::Action<const BossDieEvent&>(this, &EnemyBattleProcessCtrl::OnBossDie));
    // Must be set before anything spawns: a failed boss below can lead to PassLevelOnce, which
    // ignores calls while the level is not running.
    _running = true;
    _curSpeedTime = 0;
    if (_curWave != 0) SetCurWave(0);
    // The first wave comes at once; the interval counts from here.
    SpawnWaveEnemy();
    // Bosses follow the first wave, so a failure is judged with that wave already counted.
    if (IsBossLvl())
        for (int32_t i = 0; i < _spawnBossNum; ++i)
            if (!_enemySpawnCtrl || !_enemySpawnCtrl->SpawnBoss()) {
                BattleHelper::DebugLog("EnemyBattleProcessCtrl: no free point for a boss");
                OnBossSpawnFailed();
            }
    if (auto* pump = BattleUpdateManager::Get()) {
        pump->AddUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::Update));
        pump->AddLateUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::LateFollow));
        if (IsSweep() && _hasSweepClock)
            pump->AddUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::SweepLevelUpdate));
    }
}

// The flag makes the end happen once, though OnLeave and the destructor call this too.
void EnemyBattleProcessCtrl::OnEnd() {
    if (!_running) return;
    _running = false;
    // A last report of the bosses' health, as Update will not run again.
    UpdateBossTotalHPPer();
    if (auto* pump = BattleUpdateManager::Get()) {
        pump->RemoveLateUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::LateFollow));
        pump->RemoveUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::Update));
        pump->RemoveUpdateListener(Lumo::Action<>(this, &EnemyBattleProcessCtrl::SweepLevelUpdate));
    }
    if (_allEnemyCtrl) _allEnemyCtrl->OnEnd();
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    bus.Unregister<EnemyDieEvent>(
        Lumo::Action<const EnemyDieEvent&>(this, &EnemyBattleProcessCtrl::OnEnemyDie));
    bus.Unregister<EnemyDieEvent>(
        Lumo::Action<const EnemyDieEvent&>(this, &EnemyBattleProcessCtrl::OnSweepLevelEnemyDie));
    bus.Unregister<BossDieEvent>(Lumo::Action<const BossDieEvent&>(this, &EnemyBattleProcessCtrl::OnBossDie));
    if (_enemySpawnCtrl) _enemySpawnCtrl->OnEnd();
}

// The boss list is emptied before the enemies are let go, so if OnEnd has not run yet, its health
// report finds no boss to read.
void EnemyBattleProcessCtrl::OnLeave() {
    _battleBossList.clear();
    if (_allEnemyCtrl) _allEnemyCtrl->OnLeave();
    OnEnd();
}

// ---- per frame -----------------------------------------------------------------------------------

void EnemyBattleProcessCtrl::Update() {
    // Without a model the stick reads as a zero vector.
    if (_heroSide) _heroSide->UpdateInput(_bindModel ? _bindModel->JoystickDir : Engine::Vector2());
    _curSpeedTime += Engine::Time::DeltaTime();
    // SpawnWaveEnemy resets the clock even when no wave is left, so this branch keeps returning
    // once per interval after the last wave.
    if (_waveInterval < _curSpeedTime) {
        SpawnWaveEnemy();
        // Once every wave has started, the clock also looks at the field: a level whose last
        // enemies never came is won here instead of waiting for a death that cannot happen.
        if (!IsSweep()) CheckWaveClear();
    }
    UpdateBossTotalHPPer();
}

// Registered as a late listener, so the centre is read after this frame's regular updates.
void EnemyBattleProcessCtrl::LateFollow() {
    if (!_bindSystem || !_heroSide) return;
    Engine::Vector2 c = _heroSide->GetTeamCenterPos();
    _bindSystem->CameraParentFollowPlayer(c.x, c.y);
    _bindSystem->SceneMaskParentFollowPlayer(c.x, c.y);
}

// Decides a sweep level once the time has dropped below zero. With 70 kills needed, 70 send
// PassLevel, while 69 send AllHeroDieEvent even if heroes are still alive. _passed is set before
// sending, so later frames send nothing more.
void EnemyBattleProcessCtrl::SweepLevelUpdate() {
    SetCurLvlLeftTime(_curLvlLeftTime - Engine::Time::DeltaTime());
    if (_curLvlLeftTime >= 0 || _passed) return;
    SetCurLvlLeftTime(0);
    _passed = true;
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    if (_killEnemyCount < _sweepNeedKillEnemyCount)
        bus.Send(AllHeroDieEvent{});
    else
        bus.Send(PassLevel{});
}

// Resets the clock first, so a wave started early by a cleared field gets a full interval before
// the next. Without level data there are zero waves and nothing starts.
void EnemyBattleProcessCtrl::SpawnWaveEnemy() {
    _curSpeedTime = 0;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    int32_t waves = level ? level->WaveCount : 0;
    if (_curWave >= waves) return;
    // Counted before spawning, so whatever asks for the wave during the spawn sees the new number.
    SetCurWave(_curWave + 1);
    if (_enemySpawnCtrl) _enemySpawnCtrl->SpawnWaveEnemy();
}

// Dead bosses stay in the list until the next OnEnter or OnLeave. The health total needs their
// maximum, and OnBossSpawnFailed reads a filled list as proof that a boss has appeared.
void EnemyBattleProcessCtrl::AddBossToList(BattleEnemy* boss) {
    if (boss) _battleBossList.push_back(boss);
}

// ---- the end of a level --------------------------------------------------------------------------

bool EnemyBattleProcessCtrl::HasWaveEnemy() const {
    if (!_allEnemyCtrl) return false;
    // Bosses and enemies outside the board are passed over, so they do not hold back the next
    // wave.
    for (const BattleEnemy* e : _allEnemyCtrl->EnemyList())
        if (!e->IsBoss() && e->IsInBoard) return true;
    return false;
}

bool EnemyBattleProcessCtrl::HasBossAliveOrComing() const {
    // A boss still waiting to spawn is not in the enemy list yet but has to count, or the level
    // could end before it appears.
    if (_enemySpawnCtrl && _enemySpawnCtrl->PendingBossCount() > 0) return true;
    if (!_allEnemyCtrl) return false;
    for (const BattleEnemy* e : _allEnemyCtrl->EnemyList())
        if (e->IsBoss()) return true;
    return false;
}

void EnemyBattleProcessCtrl::PassLevelOnce() {
    if (_passed || !_running) return;
    // Set before the send, so a listener that leads back here cannot cause a second win.
    _passed = true;
    Lumo::Event::TypeEventSystem::Global().Send(PassLevel{});
}

// Wins by waves once every wave has started, nothing is left to spawn and no ordinary enemy is on
// the board. It may be called at any moment, since it returns while one of these is not met.
void EnemyBattleProcessCtrl::CheckWaveClear() {
    if (!_running || IsSweep() || HasWaveEnemy()) return;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    int32_t waves = level ? level->WaveCount : 0;
    int32_t need = _enemySpawnCtrl ? _enemySpawnCtrl->NeedSpawnEnemyCount() : 0;
    if (_curWave < waves) return;
    if (need > 0) return;
    // A boss level normally ends in OnBossDie; it ends here only after a boss failed to spawn, and
    // then not while another is alive or pending.
    if (IsBossLvl() && !_bossSpawnFailed) return;
    if (IsBossLvl() && HasBossAliveOrComing()) return;
    PassLevelOnce();
}

void EnemyBattleProcessCtrl::OnEnemyDie(const EnemyDieEvent& e) {
    // Enemies marked IsCall do not count towards the target, but they still keep the field
    // occupied in the test below.
    if (e.BattleEnemy && !e.BattleEnemy->IsCall) SetKillEnemyCount(_killEnemyCount + 1);
    if (HasWaveEnemy()) return;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    int32_t waves = level ? level->WaveCount : 0;
    int32_t need = _enemySpawnCtrl ? _enemySpawnCtrl->NeedSpawnEnemyCount() : 0;
    // Clearing the field brings the next wave early, but only when the current one has nothing
    // left to spawn; otherwise an empty field is just a gap between its enemies.
    if (_curWave < waves && need < 1) {
        SpawnWaveEnemy();
        return;
    }
    BattleHelper::DebugLog("isbossLvl: " + std::string(IsBossLvl() ? "True" : "False") +
                           ", needSpawnEnemyCount: " + std::to_string(need));
    CheckWaveClear();
}

// Unlike OnEnemyDie, this counts IsCall enemies too and never checks for a win, which is left to
// the countdown.
void EnemyBattleProcessCtrl::OnSweepLevelEnemyDie(const EnemyDieEvent&) {
    SetKillEnemyCount(_killEnemyCount + 1);
    if (HasWaveEnemy()) return;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    int32_t waves = level ? level->WaveCount : 0;
    if (_curWave < waves && _enemySpawnCtrl && _enemySpawnCtrl->NeedSpawnEnemyCount() < 1) SpawnWaveEnemy();
}

// The last boss wins the level even with ordinary enemies left. The dying boss must be out of the
// enemy list before its event arrives, or the loop finds it and returns.
void EnemyBattleProcessCtrl::OnBossDie(const BossDieEvent&) {
    if (!_allEnemyCtrl) return;
    for (const BattleEnemy* e : _allEnemyCtrl->EnemyList())
        if (e->IsBoss()) return;
    if (_enemySpawnCtrl && _enemySpawnCtrl->PendingBossCount() > 0) return;
    PassLevelOnce();
}

void EnemyBattleProcessCtrl::OnBossSpawnFailed() {
    BattleHelper::DebugLog(
        "EnemyBattleProcessCtrl: a boss could not be spawned; the level ends by its waves");
    if (!IsBossLvl()) return;
    // With two bosses and one failure, the survivor's death still decides the level through
    // OnBossDie.
    if (HasBossAliveOrComing()) return;
    // Bosses already killed count: the last of them decides as usual.
    if (!_battleBossList.empty()) {
        PassLevelOnce();
        return;
    }
    // No boss ever appeared, so CheckWaveClear may now end this boss level by its waves. It is
    // called at once because the field may already be clear.
    _bossSpawnFailed = true;
    CheckWaveClear();
}

// Covers spawning that finishes with no enemy on the field, when no death would follow to trigger
// the check.
void EnemyBattleProcessCtrl::OnWaveSpawnDrained() {
    CheckWaveClear();
}

// ---- numbers and their events --------------------------------------------------------------------

void EnemyBattleProcessCtrl::SendWaveChange() {
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    if (!level) return;
    WaveChange e;
    e.CurWave = _curWave;
    e.MaxWave = level->WaveCount;
    Lumo::Event::TypeEventSystem::Global().Send(e);
}

void EnemyBattleProcessCtrl::SetCurWave(int32_t wave) {
    if (wave == _curWave) return;
    _curWave = wave;
    SendWaveChange();
}

void EnemyBattleProcessCtrl::SetKillEnemyCount(int32_t count) {
    _killEnemyCount = count;
    if (!_bindSystem) return;
    _bindSystem->SendEvent(s_killEnemyCountChangeEvent.Set(count));
    // 15 kills of 60 send 0.25. A target of zero sends no progress, which also avoids dividing by
    // it.
    if (_fNeedKillEnemyCount > 0)
        _bindSystem->SendEvent(s_killEnemyProcessEvent.Set(static_cast<float>(count) / _fNeedKillEnemyCount));
}

void EnemyBattleProcessCtrl::SetCurLvlLeftTime(float t) {
    _curLvlLeftTime = t;
    float whole = std::trunc(t);
    if (_battleLeftTime.Time == whole) return;
    _battleLeftTime.Time = t;
    if (_bindSystem) _bindSystem->SendEvent(_battleLeftTime);
}

// Dead bosses add nothing to the current sum but keep their maximum: of two bosses with 1000 HP,
// one dead and one at 500, the share is 0.25.
void EnemyBattleProcessCtrl::UpdateBossTotalHPPer() {
    if (!IsBossLvl()) return;
    BigNumber cur, max;
    for (const BattleEnemy* boss : _battleBossList) {
        const RoleData* data = boss->GetRoleData();
        if (!data) continue;
        // Negative health counts as zero, or overkill on one boss would eat into another's share.
        cur += std::max<int64_t>(data->CurHP, 0);
        max += data->MaxHP;
    }
    // Nothing is sent while the list is empty, as there is no maximum to divide by.
    if (max.IsPositive() && _bindSystem)
        _bindSystem->SendEvent(s_bossTotalHPEvent.Set(static_cast<float>(cur.Ratio(max))));
}

} // namespace Game::Battle
