/*
 * Runs the enemy side of a fight from loading to clean-up. Resource keys are gathered first,
 * OnEnter builds the grid, OnStart hooks the per-frame grid rebuild and the death events, and
 * OnEnd and OnLeave undo this. CreateEnemy takes an object from the pool and puts it in the battle
 * lists or the waiting list; RecycleEnemy gives it back but touches no list, so removal is a
 * separate call. The lists and the grid hold plain pointers to pooled enemies and do not own them.
 */
#include "game/battle/enemies/AllEnemyCtrl.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/skills/SkillData.h"
#include "game/battle/skills/SkillSystem.h"

namespace Game::Battle {

namespace {

// The last registry passed through Init. The destructor clears it only if it still points to
// itself, so an older registry going away does not unset a newer one.
AllEnemyCtrl* g_current = nullptr;

template <class T> void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// As many cells of at least `minSize` as fit along `length`, never fewer than `fewest` and at most
// 16 times as many (a field beyond that gets larger cells, not a grid of unbounded size). The
// slack keeps the wave field's own 6 x 12 from losing a cell to rounding.
int32_t CellsAlong(float length, float minSize, int32_t fewest) {
    const int32_t most = 16 * fewest;
    // The wave field's width gives 14.04 / 2.34 + 0.001, about 6.001, so 6 cells; a width of 28.08
    // gives 12, and the cap is 96. NaN and too large values are caught before the cast to int,
    // which is undefined for them.
    float fit = length / minSize + 1e-3f;
    if (std::isnan(fit)) return fewest;
    if (fit >= static_cast<float>(most)) return most;
    return std::max(fewest, static_cast<int32_t>(fit));
}

int32_t ClampCell(float v, int32_t cells) {
    // NaN and infinities land in a cell too: the grid never indexes outside itself.
    if (!(v >= 0)) return 0;
    // A point on or past the far edge goes to the last cell: 6.0 of 6 cells gives 5. Testing
    // before the cast also keeps infinity out of it.
    if (v >= static_cast<float>(cells)) return cells - 1;
    return std::min(static_cast<int32_t>(v), cells - 1);
}

} // namespace

AllEnemyCtrl::AllEnemyCtrl() = default;

AllEnemyCtrl::~AllEnemyCtrl() {
    if (_started)
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(Lumo::Action<>(this, &AllEnemyCtrl::UpdateBoard));
    if (g_current == this) g_current = nullptr;
    // The static hook set in OnStart captures this object, so it must not outlive it.
    if (EliteEnemyData::EliteHPChangeAction) EliteEnemyData::EliteHPChangeAction = nullptr;
}

AllEnemyCtrl* AllEnemyCtrl::Current() {
    return g_current;
}

void AllEnemyCtrl::Init(BattleSystem* battleSystem) {
    _bindSystem = battleSystem;
    g_current = this;
}

const std::vector<const cfg::Role::AttrCfg*>& AllEnemyCtrl::EnemyAttrRows() const {
    return _bindSystem ? _bindSystem->EnemyBattleAttrCfgList() : FallbackAttrRows;
}

const std::vector<const cfg::Role::AttrCfg*>& AllEnemyCtrl::AllEnemyAttrRows() const {
    return _bindSystem ? _bindSystem->AllEnemyBattleAttrCfgList() : FallbackAttrRows;
}

float AllEnemyCtrl::GlobalCoppersPer() const {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    return tables && tables->Vertical ? tables->Vertical->Data().EnemyCoppersDroppedPer : 0.0f;
}

const cfg::EnemyCfg* AllEnemyCtrl::GetEnemyCfg(int32_t id) {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    return tables && tables->Enemy ? tables->Enemy->GetOrDefault(id) : nullptr;
}

// ---- preloading ----------------------------------------------------------------------------------

void AllEnemyCtrl::AddLoadRes() {
    if (!_bindSystem) return;
    if (const cfg::EnemyChapterCfg* chapter = _bindSystem->EnemyChapterCfg()) {
        for (const auto* list : {&chapter->EnemyInfo, &chapter->EliteInfo, &chapter->FlyEnemyInfo})
            for (const cfg::EnemyRandom& e : *list)
                AddEnemyResKey(e.Id);
    }
    ArenaCtrl* arena = _bindSystem->ArenaCtrl();
    int32_t bossId = arena && arena->Current() ? arena->GetBossId() : 0;
    if (bossId >= 0) AddEnemyResKey(bossId);
}

void AllEnemyCtrl::AddEnemyResKey(int32_t id) {
    const cfg::EnemyCfg* cfg = GetEnemyCfg(id);
    if (!cfg || !_bindSystem) return;
    _bindSystem->AddPreLoadResKey(cfg->Res, PreResType::ObjectTemplate);
    _bindSystem->AddPreLoadResKey(cfg->DeadEff, PreResType::ObjectTemplate);
    _bindSystem->SkillSystem().AddPreLoadRes(cfg->SkillId);
    // The resources depend on the component's type and on this enemy's params, so a prototype of
    // the type is asked; no role is needed for that.
    for (const cfg::Skill::Comp& comp : cfg->Comps)
        if (IBattleComponent* prototype = GetOrAddBattleComponent(comp.Type))
            prototype->PreLoadRes(&comp.Params);
}

IBattleComponent* AllEnemyCtrl::GetOrAddBattleComponent(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key(name);
    // The cached pointers belong to components on the holder object and are used only while it
    // exists. Once it is gone, a new holder is made below and the cache is emptied, since the old
    // pointers would dangle.
    Engine::SceneObject* holder = _battleComponentObject.Get();
    if (holder)
        if (auto it = _cachedBattleComponent.find(key); it != _cachedBattleComponent.end()) return it->second;
    const BattleCompType* type = BattleHelper::GetTypeByName(name);
    if (!type) return nullptr;
    if (!holder) {
        // Inactive: the prototypes never wake, they only answer what they need loaded.
        holder = Engine::SceneObject::Create("BattleComponent");
        holder->SetActive(false);
        Engine::SceneManager::DontDestroyOnLoad(holder);
        _battleComponentObject = holder;
        _cachedBattleComponent.clear();
    }
    auto* prototype = dynamic_cast<IBattleComponent*>(type->GetOrAdd(*holder));
    if (!prototype) return nullptr;
    _cachedBattleComponent.emplace(std::move(key), prototype);
    return prototype;
}

// ---- creation and removal ------------------------------------------------------------------------

BattleEnemy* AllEnemyCtrl::CreateEnemy(const cfg::EnemyCfg* cfg, float x, float y, float /*angle*/,
                                       bool addToBattle, bool isBoss) {
    if (!cfg) return nullptr;
    if (!isBoss && static_cast<int32_t>(_enemyList.size()) > EnemyCountLimit) return nullptr;
    Engine::SceneObject* tmpl = nullptr;
    if (TemplateSource)
        tmpl = TemplateSource(cfg->Res);
    else if (_bindSystem)
        tmpl = _bindSystem->GetObjectFromCached(cfg->Res);
    if (!tmpl) {
        BattleHelper::DebugLog("AllEnemyCtrl: no cached template '" + cfg->Res + "'");
        return nullptr;
    }
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    Engine::SceneObject* obj =
        pools ? pools->Spawn(tmpl, _bindSystem ? _bindSystem->EnemyParent() : nullptr) : nullptr;
    if (!obj) {
        BattleHelper::DebugLog("Can not spawn the object");
        return nullptr;
    }
    BattleEnemy* enemy = nullptr;
    // GetOrAdd, because a pooled object may still carry the component from an earlier use. A class
    // name outside these three leads to the recycle below, so the spawned object goes back to the
    // pool.
    if (cfg->MainComp == "BattleBoss")
        enemy = obj->GetOrAddComponent<BattleBoss>();
    else if (cfg->MainComp == "BattleFlyEnemy")
        enemy = obj->GetOrAddComponent<BattleFlyEnemy>();
    else if (cfg->MainComp == "BattleEnemy")
        enemy = obj->GetOrAddComponent<BattleEnemy>();
    if (!enemy) {
        BattleHelper::DebugLog("Get battleEnemy comp fail");
        if (pools) pools->Recycle(obj);
        return nullptr;
    }
    enemy->SetEnabled(true);
    const cfg::EnemyChapterCfg* chapter = _bindSystem ? _bindSystem->EnemyChapterCfg() : nullptr;
    const cfg::EnemyLevelCfg* level = _bindSystem ? _bindSystem->EnemyLevelCfg() : nullptr;
    // The serial number starts at 1 in each fight, since OnStart resets the counter to 0 and it is
    // raised before use.
    enemy->Init(cfg, chapter, level, ++_startIndex);
    enemy->SetPos(x, y);
    enemy->Begin();
    enemy->SetShadow();
    if (addToBattle) {
        _roleList.push_back(enemy);
        _enemyList.push_back(enemy);
    } else {
        // Waiting enemies are in neither battle list, so the grid skips them until
        // TempSpawnEnemyToBattle moves them over.
        _tempSpawnEnemyList.push_back(enemy);
    }
    if (_bindSystem) _bindSystem->AddRoleDataMap(enemy);
    return enemy;
}

void AllEnemyCtrl::TempSpawnEnemyToBattle(BattleEnemy* enemy) {
    auto it = std::find(_tempSpawnEnemyList.begin(), _tempSpawnEnemyList.end(), enemy);
    if (it == _tempSpawnEnemyList.end()) return;
    _tempSpawnEnemyList.erase(it);
    _enemyList.push_back(enemy);
    _roleList.push_back(enemy);
}

void AllEnemyCtrl::RemoveFromList(BattleEnemy* enemy) {
    Erase(_roleList, static_cast<BattleRole*>(enemy));
    Erase(_enemyList, enemy);
}

void AllEnemyCtrl::RemoveFromTempList(BattleEnemy* enemy) {
    Erase(_tempSpawnEnemyList, enemy);
}

// The enemy's own Recycle and the disabling come before the pool call, because after it the object
// may be handed out again. CreateEnemy enables the component on its next use.
void AllEnemyCtrl::RecycleEnemy(BattleEnemy* enemy) {
    if (!enemy) return;
    enemy->Recycle();
    enemy->SetEnabled(false);
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(enemy->GetSceneObject());
}

// ---- deaths --------------------------------------------------------------------------------------

void AllEnemyCtrl::OnEnemyDie(const EnemyDieEvent& e) {
    BattleEnemy* enemy = e.BattleEnemy;
    if (!enemy) return;
    // Read before RecycleEnemy, because the coin and the death effect both need the place of
    // death.
    Engine::Vector2 p = enemy->GetPos();
    // A chance of 0.25 drops a coin on draws up to 0.25. The chance starts at the global value and
    // AddCoppersDroppedPer adds to it.
    if (Engine::Random::Value() <= _coppersDroppedPer)
        if (AllBattleGenObjCtrl* objects = BattleHelper::s_AllBattleGenObjCtrl)
            objects->GenerateObject(objects->CoppersGenId(), SkillData::Spawn(nullptr, nullptr, false, p, 0),
                                    nullptr, 0);
    if (enemy->Cfg() && BattleHelper::s_HitEffectCtrl)
        BattleHelper::s_HitEffectCtrl->PlayHitEff(enemy->Cfg()->DeadEff, p.x, p.y, 0);
    RecycleEnemy(enemy);
}

void AllEnemyCtrl::OnBossDie(const BossDieEvent& e) {
    RecycleEnemy(e.BattleEnemy);
}

// ---- grid ----------------------------------------------------------------------------------------

void AllEnemyCtrl::InitBoard() {
    // The battle's field size is used only when above 0, else the fallback. The grid is built once
    // and kept, so the size must be known before the first OnEnter or UpdateBoard.
    float w = _bindSystem && _bindSystem->ScenePhyXWidth() > 0 ? _bindSystem->ScenePhyXWidth()
                                                               : FallbackFieldSize.x;
    float h = _bindSystem && _bindSystem->ScenePhyYHeight() > 0 ? _bindSystem->ScenePhyYHeight()
                                                                : FallbackFieldSize.y;
    _xCells = CellsAlong(w, s_WaveFieldWidth / s_XCellNum, s_XCellNum);
    _yCells = CellsAlong(h, s_WaveFieldHeight / s_YCellNum, s_YCellNum);
    // Cells are stretched to cover the field exactly: a width of 15 fits 6 cells of at least 2.34,
    // which become 2.5 wide.
    _fXCellSize = w / static_cast<float>(_xCells);
    _fYCellSize = h / static_cast<float>(_yCells);
    _leftBottomPoint = Engine::Vector2(-w / 2, -h / 2);
    const int32_t cells = _xCells * _yCells;
    _enemyBoard.assign(static_cast<size_t>(cells), {});
    _boardNearby.assign(static_cast<size_t>(cells), {});
    for (int32_t c = 0; c < cells; ++c) {
        // Cells are numbered row by row from the bottom left: with 6 columns, cell 8 is column 2
        // of row 1.
        int32_t x = c % _xCells, y = c / _xCells;
        static constexpr int32_t kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        // Neighbours outside the grid are left out, not wrapped: an inner cell lists 8, a corner
        // 3. The cell itself is added after them, so one list covers the whole search.
        for (auto& d : kAround) {
            int32_t nx = x + d[0], ny = y + d[1];
            if (nx >= 0 && nx < _xCells && ny >= 0 && ny < _yCells)
                _boardNearby[c].push_back(nx + _xCells * ny);
        }
        _boardNearby[c].push_back(c);
    }
    _isInitBoard = true;
}

// On the wave grid the point (1, 1) gives 8.02 / 2.34, column 3, and 11.8 / 1.8, row 6, so cell 3
// + 6 * 6 = 39. At x = 100 the column is clamped to 5 and the cell is 41.
int32_t AllEnemyCtrl::CellIndexOf(Engine::Vector2 p) const {
    int32_t cx = ClampCell((p.x - _leftBottomPoint.x) / _fXCellSize, _xCells);
    int32_t cy = ClampCell((p.y - _leftBottomPoint.y) / _fYCellSize, _yCells);
    return cx + _xCells * cy;
}

void AllEnemyCtrl::UpdateBoard() {
    if (!_isInitBoard) InitBoard();
    for (auto& cell : _enemyBoard)
        cell.clear();
    for (BattleEnemy* enemy : _enemyList) {
        if (!enemy->IsInBoard) continue;
        Engine::Vector2 p = enemy->GetPos();
        int32_t index = CellIndexOf(p);
        // The enemy gets the same index and position as its entry, so both describe one moment
        // even after the enemy has moved on.
        enemy->BoardIndex = index;
        enemy->CachedPos = p;
        _enemyBoard[index].push_back({p, enemy->Id, enemy});
    }
}

// ---- lifecycle -----------------------------------------------------------------------------------

void AllEnemyCtrl::OnEnter() {
    if (!_isInitBoard) InitBoard();
    _coppersDroppedPer = GlobalCoppersPer();
}

void AllEnemyCtrl::OnStart() {
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    bus.Register<EnemyDieEvent>(Lumo::Action<const EnemyDieEvent&>(this, &AllEnemyCtrl::OnEnemyDie));
    bus.Register<BossDieEvent>(Lumo::Action<const BossDieEvent&>(this, &AllEnemyCtrl::OnBossDie));
    _startIndex = 0;
    // The static hook forwards to the member, which is read at each call, so an impact may set or
    // replace its hook later in the fight.
    EliteEnemyData::EliteHPChangeAction = [this](BattleRole* role) {
        if (EliteHPChangeAction) EliteHPChangeAction(role);
    };
    if (auto* pump = BattleUpdateManager::Get())
        pump->AddUpdateListener(Lumo::Action<>(this, &AllEnemyCtrl::UpdateBoard));
    _started = true;
}

void AllEnemyCtrl::OnEnd() {
    if (_started) {
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(Lumo::Action<>(this, &AllEnemyCtrl::UpdateBoard));
        auto& bus = Lumo::Event::TypeEventSystem::Global();
        bus.Unregister<EnemyDieEvent>(Lumo::Action<const EnemyDieEvent&>(this, &AllEnemyCtrl::OnEnemyDie));
        bus.Unregister<BossDieEvent>(Lumo::Action<const BossDieEvent&>(this, &AllEnemyCtrl::OnBossDie));
        _started = false;
    }
    CollisionWallAction = nullptr;
    EliteHPChangeAction = nullptr;
    EliteEnemyData::EliteHPChangeAction = nullptr;
    // Back to the global chance, dropping what AddCoppersDroppedPer added in the fight.
    _coppersDroppedPer = GlobalCoppersPer();
    // End may change the list (an ending enemy's components): walk a copy.
    std::vector<BattleEnemy*> enemies = _enemyList;
    for (BattleEnemy* enemy : enemies)
        enemy->End();
}

void AllEnemyCtrl::OnLeave() {
    OnEnd();
    // The lists are copied and emptied before the recycling, so code run by Recycle no longer
    // finds these enemies in them. Waiting enemies are included because they came from the pool
    // too.
    std::vector<BattleEnemy*> all = _enemyList;
    all.insert(all.end(), _tempSpawnEnemyList.begin(), _tempSpawnEnemyList.end());
    _roleList.clear();
    _enemyList.clear();
    _tempSpawnEnemyList.clear();
    for (BattleEnemy* enemy : all)
        RecycleEnemy(enemy);
    // The entries would otherwise keep pointing to enemies that are back in the pool.
    for (auto& cell : _enemyBoard)
        cell.clear();
}

} // namespace Game::Battle
