/*
 * Runs a battle level from acceptance to leaving. An enter event stores the level and loads or
 * reuses the scene; DoEnter then tidies up, preloads, builds the team, opens the HUD and lets the
 * controllers enter. A start event opens the fight, a win or a loss ends it and sends the result
 * after a short wait, and a leave event takes it down. The long steps are coroutines, so the leave
 * count and the life token are tested after waits to stop work for a level already left.
 */
#include "game/battle/BattleSystem.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Waits.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/resources/ResManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

using Lumo::Manager::ResManager;

namespace {

// Set at the end of OnInit, so Active gives null until a system is ready.
BattleSystem* g_active = nullptr;

// An empty string counts as blank. The unsigned char parameter matters because isspace is
// undefined for negative values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Gives one entry per key, in the order of the keys, or an empty list when the attribute table is
// not there.
std::vector<const cfg::Role::AttrCfg*> AttrRows(const std::vector<cfg::Role::AttrType>& keys) {
    std::vector<const cfg::Role::AttrCfg*> rows;
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->Attr) return rows;
    rows.reserve(keys.size());
    for (cfg::Role::AttrType key : keys)
        rows.push_back(tables->Attr->FindByKey(key));
    return rows;
}

} // namespace

BattleSystem::BattleSystem()
    : _ownSkillSystem(std::make_unique<Game::Battle::SkillSystem>()), _skillSystem(_ownSkillSystem.get()) {
    PreCreateMultiDataMap[Game::Battle::LevelType::SweepEnemy] = PreCreateMultiData{2, 3, 3, 5};
}

BattleSystem::~BattleSystem() {
    // Cancelled first: loader callbacks and waiting coroutines hold this token and test it before
    // they touch the system.
    _life.Cancel();
    // The flag is still on when the system goes down in the middle of a fight, before End has
    // taken the two handlers off.
    if (_globalHandlersOn) {
        auto& bus = Lumo::Event::TypeEventSystem::Global();
        bus.Unregister<PassLevel>(Lumo::Action<const PassLevel&>(this, &BattleSystem::OnPassLevel));
        bus.Unregister<AllHeroDieEvent>(
            Lumo::Action<const AllHeroDieEvent&>(this, &BattleSystem::OnFailLevel));
    }
    for (auto& r : _busRegistrations)
        if (r) r->Unregister();
    // A newer system may have taken either place by now, so each is given up just when it still
    // points here.
    if (g_active == this) g_active = nullptr;
    if (BattleHelper::s_BattleSystem == this) BattleHelper::UnbindSystem();
}

BattleSystem* BattleSystem::Active() {
    return g_active;
}

// Null goes back to the system's own skill system, so the pointer can be used unchecked. A system
// passed in stays the caller's and must outlive its use here.
void BattleSystem::SetSkillSystem(Game::Battle::SkillSystem* skillSystem) {
    _skillSystem = skillSystem ? skillSystem : _ownSkillSystem.get();
}

void BattleSystem::SetViews(IBattleViews* views) {
    _views = views ? views : &_standInViews;
}

// Works before and after OnInit: the pointer is kept, and OnInit hands it to the team controller
// when it creates one.
void BattleSystem::SetHeroTeamSources(const IHeroTeamSources* sources) {
    _heroTeamSources = sources;
    if (_heroTeamCtrl) _heroTeamCtrl->SetSources(sources);
}

void BattleSystem::StartTask(Engine::Task<> task) {
    task.Forget();
}

// ---- initialisation ------------------------------------------------------------------------------

void BattleSystem::OnInit() {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (tables && tables->Vertical) {
        const cfg::VerticalDefine& v = tables->Vertical->Data();
        _herobattleAttrCfgList = AttrRows(v.HeroBattleAttrList);
        _enemyBattleAttrCfgList = AttrRows(v.EnemyBattleAttrList);
        _allEnemyBattleAttrCfgList = AttrRows(v.AllEnemyBattleAttrList);
    } else {
        BattleHelper::DebugLog("BattleSystem: no configuration; the attribute lists stay empty");
    }
    if (tables) {
        // try_emplace keeps the first row that names a resource. Enemies come before generated
        // objects, so for a resource named in both tables the enemy's component list holds.
        if (tables->Enemy)
            for (const cfg::EnemyCfg* row : tables->Enemy->DataList())
                _objectCompsMap.try_emplace(row->Res, row->Comps);
        if (tables->SkillGenerateObject)
            for (const cfg::SkillGenerateObjectCfg* row : tables->SkillGenerateObject->DataList())
                _objectCompsMap.try_emplace(row->Res, row->Comps);
    }
    // A controller that is already set is kept; the defaults fill the gaps.
    if (!_arenaCtrl) _arenaCtrl = RegisterBattleCtrl(std::make_unique<Game::Battle::ArenaCtrl>());
    if (!_heroTeamCtrl) {
        _heroTeamCtrl = RegisterBattleCtrl(std::make_unique<Game::Battle::HeroTeamCtrl>());
        if (_heroTeamSources) _heroTeamCtrl->SetSources(_heroTeamSources);
    }
    if (!_allBattleGenObjCtrl)
        _allBattleGenObjCtrl = RegisterBattleCtrl(std::make_unique<Game::Battle::AllBattleGenObjCtrl>());
    if (!_hitEffectCtrl) _hitEffectCtrl = RegisterBattleCtrl(std::make_unique<Game::Battle::HitEffectCtrl>());
    if (!_textEffectCtrl)
        _textEffectCtrl = RegisterBattleCtrl(std::make_unique<Game::Battle::TextEffectCtrl>());
    // Bound once the controllers exist; StoreBattleCtrl binds again when it swaps one.
    BattleHelper::BindSystem(*this);
    // The registrations are kept so the destructor can take them off the bus.
    _busRegistrations.push_back(RegisterEvent<EnterBattleEvent>(
        Lumo::Action<const EnterBattleEvent&>(this, &BattleSystem::LoadBattleScene)));
    _busRegistrations.push_back(
        RegisterEvent<StartBattleEvent>(Lumo::Action<const StartBattleEvent&>(this, &BattleSystem::Start)));
    _busRegistrations.push_back(RegisterEvent<LeaveBattleEvent>(
        Lumo::Action<const LeaveBattleEvent&>(this, &BattleSystem::OnLeaveBattle)));
    g_active = this;
}

// Keeps one controller per CtrlName. A second one under a known name takes the first one's place
// in the list and destroys it. The typed pointers are compared and moved before that, while the
// old object still exists; one becomes null if the new controller is not of its type.
void BattleSystem::StoreBattleCtrl(std::unique_ptr<IBattleCtrl> ctrl) {
    if (!ctrl) return;
    IBattleCtrl* raw = ctrl.get();
    std::string name(ctrl->CtrlName());
    auto it =
        std::find_if(_battleCtrlMap.begin(), _battleCtrlMap.end(), [&](auto& e) { return e.first == name; });
    if (it != _battleCtrlMap.end()) {
        // The typed reference follows the replacement; the old controller goes.
        if (_arenaCtrl == it->second.get()) _arenaCtrl = dynamic_cast<Game::Battle::ArenaCtrl*>(raw);
        if (_heroTeamCtrl == it->second.get()) _heroTeamCtrl = dynamic_cast<Game::Battle::HeroTeamCtrl*>(raw);
        if (_allBattleGenObjCtrl == it->second.get())
            _allBattleGenObjCtrl = dynamic_cast<Game::Battle::AllBattleGenObjCtrl*>(raw);
        if (_hitEffectCtrl == it->second.get())
            _hitEffectCtrl = dynamic_cast<Game::Battle::HitEffectCtrl*>(raw);
        if (_textEffectCtrl == it->second.get())
            _textEffectCtrl = dynamic_cast<Game::Battle::TextEffectCtrl*>(raw);
        it->second = std::move(ctrl);
        if (BattleHelper::s_BattleSystem == this) BattleHelper::BindSystem(*this);
    } else {
        _battleCtrlMap.emplace_back(std::move(name), std::move(ctrl));
    }
    // Comes last, so the controller is already stored when its own Init looks at the system.
    raw->Init(*this);
}

// ---- accepting, entering -------------------------------------------------------------------------

void BattleSystem::LoadBattleScene(const EnterBattleEvent& e) {
    // One level at a time: further enter events are ignored until a leave event clears the flag.
    if (_isReviceBattleEvent) return;
    _isReviceBattleEvent = true;
    // DoEnter compares this with the current leave count; after a leave the two differ until
    // another level is accepted.
    _acceptGeneration = _leaveGeneration;
    _enemyChapterCfg = e.EnemyChapterCfg;
    _enemyLevelCfg = e.EnemyLevelCfg;
    _levelType = e.LevelType;
    // The arena must know the level type before SetUpScene and DoEnter ask it for the scene
    // setting, the map and the team.
    _arenaCtrl->SetBattleCtrl(_levelType);
    _levelSkillList = e.LevelSkillList;
    // A level accepted while the last leave still unloads the scene goes on once it is gone.
    if (_leavingCount > 0) {
        StartTask(AcceptAfterLeave());
        return;
    }
    AcceptLevel();
}

Engine::Task<> BattleSystem::AcceptAfterLeave() {
    Engine::CancellationToken life = _life.Token();
    // The token is tested before _leavingCount, because the member is gone once the system is
    // destroyed.
    auto wait =
        Engine::WaitUntil([this, life] { return life.IsCancellationRequested() || _leavingCount == 0; },
                          Engine::FramePhase::Update, life);
    co_await wait;
    // A leave event during the wait has cleared the flag, and the level is dropped.
    if (_isReviceBattleEvent) AcceptLevel();
}

void BattleSystem::AcceptLevel() {
    // The scene stays loaded between levels unless a leave returns to the main screen. A later
    // level then starts at DoEnter and uses the transforms stored by the earlier Enter.
    if (_isSceneLoaded) {
        StartTask(DoEnter());
        return;
    }
    // Set when the load begins, not when it ends, so a level accepted meanwhile does not load the
    // scene a second time.
    _isSceneLoaded = true;
    // The scene's behaviour calls Enter when it starts.
    auto load = ResManager::LoadSceneAsync(s_SceneName, Engine::LoadSceneMode::Additive, true, 100);
    (void)load;
}

Engine::Task<> BattleSystem::Enter(Engine::Transform* sceneParent, Engine::Transform* sceneCamera,
                                   Engine::Transform* cameraParent, Engine::Transform* sceneMaskParent) {
    // With one transform missing the entry stops before anything is stored.
    if (!sceneParent || !sceneCamera || !cameraParent || !sceneMaskParent) co_return;
    _sceneMaskParent = sceneMaskParent;
    // Kept for its z, which SceneMaskParentFollowPlayer puts back whenever it moves the mask.
    _sceneMaskPos = sceneMaskParent->Position();
    _sceneParent = sceneParent;
    _sceneCamera = sceneCamera;
    _cameraParent = cameraParent;
    SetUpScene();
    auto enter = DoEnter();
    co_await enter;
}

void BattleSystem::SetUpScene() {
    Engine::Transform* parent = _sceneParent.Get();
    _playerParent = parent->Find("PlayerParent");
    _enemyParent = parent->Find("EnemyParent");
    _lowSceneParent = parent->Find("LowSceneParent");
    _highSceneParent = parent->Find("HighSceneParent");
    _loadingMask = parent->Find("LoadingMask");
    _debugHelper = parent->Find("DebugHelper");
    if (!_debugHelper.IsNull())
        if (auto* sprite = _debugHelper->GetComponent<Engine::SpriteRenderer>())
            sprite->sortingOrder = SpriteSortOrder::Debug;
    SetLoadingMask(true);
    // Must come before ScaleWalls, which reads the _sceneSetting filled in here.
    ComputeSceneBounds();
    ScaleWalls();
}

void BattleSystem::ComputeSceneBounds() {
    const SceneSetting* setting = _arenaCtrl->GetSceneSetting();
    if (!setting) BattleHelper::DebugLog("BattleSystem: the process controller has no scene setting");
    // Without a setting the defaults of SceneSetting apply and the entry goes on.
    _sceneSetting = setting ? *setting : SceneSetting{};
    _sceneRealWidth = s_SceneInitWidth * _sceneSetting.SceneXScale;
    _sceneRealHeight = s_SceneInitHeight * _sceneSetting.SceneYScale;
    _scenePhyXWidth = s_SceneInitWidth * _sceneSetting.PhyXXScale;
    _scenePhyYHeight = s_SceneInitHeight * _sceneSetting.PhyXYScale;
    // Half of what the field has beyond the initial view. With an initial width of 10 and an X
    // scale of 1.5 the field is 15 wide and the camera may go 2.5 to either side; at scale 1 it
    // stands still. Scales must not be below 1, or the lower bound would lie above the upper one,
    // which std::clamp does not allow.
    s_CameraBoundMaxX = (_sceneRealWidth - s_SceneInitWidth) / 2;
    s_CameraBoundMinX = -s_CameraBoundMaxX;
    s_CameraBoundMaxY = (_sceneRealHeight - s_SceneInitHeight) / 2;
    s_CameraBoundMinY = -s_CameraBoundMaxY;
}

// Moves the walls out from the origin and lengthens them to match. With an X scale of 2, a left
// wall at x = -5 goes to -10 and a top wall 10 wide becomes 20 wide, so the corners still meet. It
// works from the current positions and sizes, so a second call on the same scene would scale them
// again.
void BattleSystem::ScaleWalls() {
    Engine::Transform* parent = _sceneParent.Get();
    auto scale = [&](const char* path, float posScale, bool horizontal, float sizeScale) {
        Engine::Transform* wall = parent->Find(path);
        if (!wall) return;
        wall->SetPosition(wall->Position() * posScale);
        auto* box = wall->GetComponent<Engine::BoxCollider2D>();
        if (!box) return;
        Engine::Vector2 size = box->Size();
        if (horizontal)
            size.x *= sizeScale;
        else
            size.y *= sizeScale;
        box->SetSize(size);
    };
    scale("Wall/Top", _sceneSetting.PhyXYScale, true, _sceneSetting.PhyXXScale);
    scale("Wall/Bottom", _sceneSetting.PhyXYScale, true, _sceneSetting.PhyXXScale);
    scale("Wall/Left", _sceneSetting.PhyXXScale, false, _sceneSetting.PhyXYScale);
    scale("Wall/Right", _sceneSetting.PhyXXScale, false, _sceneSetting.PhyXYScale);
}

void BattleSystem::SetLoadingMask(bool visible) {
    if (!_loadingMask.IsNull()) _loadingMask->GetSceneObject()->SetActive(visible);
}

Engine::Task<> BattleSystem::DoEnter() {
    // The level this entry is for was left already (the scene started after the leave): nothing to do.
    if (!_isReviceBattleEvent || _acceptGeneration != _leaveGeneration) co_return;
    // OnLeaveBattle raises the count, so a different value after a wait means that this entry
    // belongs to a level already left.
    const uint64_t generation = _leaveGeneration;
    const Engine::CancellationToken life = _life.Token();
    auto stale = [&] { return life.IsCancellationRequested() || generation != _leaveGeneration; };

    {
        // Called directly and not through OnLeaveBattle: the leave count stays as it is, and the
        // entry does not make itself stale.
        auto tidy = Leave(_leaveBattleEvent);
        co_await tidy;
    }
    if (stale()) co_return;

    // Stores the new name before the load starts, so a leave to the main screen during the load
    // finds it and unloads that map.
    const std::string previousMap = std::exchange(_loadSceneMapKeyName, _arenaCtrl->GetBGMapName());
    if (!_loadSceneMapKeyName.empty()) {
        auto load = ResManager::LoadAssetAsync<Engine::Sprite>(_loadSceneMapKeyName);
        // The last level's map is let go once this one is held: a map both use stays loaded.
        if (!previousMap.empty()) ResManager::Unload(previousMap);
        Engine::Sprite* sprite = co_await load;
        if (stale()) co_return;
        if (sprite && !_sceneParent.IsNull())
            if (Engine::Transform* bg = _sceneParent->Find("BG"))
                if (auto* renderer = bg->GetComponent<Engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    } else if (!previousMap.empty()) {
        ResManager::Unload(previousMap);
    }

    _views->CloseAllViewButDeveloperPanel();

    PreLoad();
    {
        auto loads = AwaitLoadPass();
        co_await loads;
    }
    if (stale()) co_return;
    // Runs after the loads have ended, when the new list is complete; what both levels use stays
    // loaded throughout.
    DropUnneededRes();

    {
        auto team = _arenaCtrl->MakeHeroTeam();
        co_await team;
    }
    if (stale()) co_return;

    _arenaCtrl->PreCreate();
    _textEffectCtrl->PreCreate();
    _skillSystem->PreCreate();
    _arenaCtrl->BeforeEnter();
    // A full collection would go here: nothing to do where memory is not collected.

    _battleUIType = _levelType;
    {
        // _battleUIType was set before this call, so a leave while the HUD is still opening closes
        // it.
        auto hud = _views->OpenHud(_levelType);
        co_await hud;
    }
    if (stale()) co_return;
    SetLoadingMask(false);
    // The controllers enter last, when the resources, the team and the HUD are in place and the
    // mask is off.
    ForEachCtrl([](IBattleCtrl& c) { c.OnEnter(); });
}

// ---- preloading ----------------------------------------------------------------------------------

void BattleSystem::AddPreLoadResKey(const std::string& resName, const std::string& resType) {
    // Blank names are skipped, and so is a name already listed: the kind given first stays, even
    // when the second call names another.
    if (resName.empty() || IsBlank(resName)) return;
    for (const PreResData& e : _preLoadResKey)
        if (e.ResName == resName) return;
    _preLoadResKey.push_back(PreResData{resName, resType});
}

void BattleSystem::PreLoad() {
    _preLoadResKey.clear();
    // Must be 0 before RunLoadPass, since a loader that completes at once counts during that call.
    _hasLoadResCount = 0;
    ForEachCtrl([](IBattleCtrl& c) { c.AddLoadRes(); });
    BuildLoadPass();
    RunLoadPass();
}

// Picks what the last level does not hold yet. If that one had A and B and this one asks for B and
// C, just C is loaded here, and DropUnneededRes later lets A go.
void BattleSystem::BuildLoadPass() {
    // The new number shuts out late callbacks of an earlier pass: they neither cache a template
    // nor count.
    ++_loadPass;
    _realLoadResKey.clear();
    for (const PreResData& e : _preLoadResKey) {
        bool loaded = std::any_of(_lastLoadResKey.begin(), _lastLoadResKey.end(),
                                  [&](const PreResData& l) { return l.ResName == e.ResName; });
        if (!loaded) _realLoadResKey.push_back(e);
    }
}

void BattleSystem::RunLoadPass() {
    // A loader may complete at once: walk a copy.
    std::vector<PreResData> pass = _realLoadResKey;
    for (const PreResData& e : pass)
        LoadOne(e);
}

// Ends when the pass is complete or the system is going down; the caller has to test which.
Engine::Task<> BattleSystem::AwaitLoadPass() {
    Engine::CancellationToken life = _life.Token();
    auto wait =
        Engine::WaitUntil([this, life] { return life.IsCancellationRequested() || IsPreLoadFinish(); },
                          Engine::FramePhase::Update, life);
    co_await wait;
}

// The callbacks hold the pass, the name and the token by value, since they may run after a later
// pass has begun or after the system is gone. That is why the token is tested before a member is
// touched.
void BattleSystem::LoadOne(const PreResData& entry) {
    const uint64_t pass = _loadPass;
    const Engine::CancellationToken life = _life.Token();
    const std::string name = entry.ResName;
    if (entry.ResType == PreResType::ObjectTemplate) {
        ResManager::LoadAssetAsync<Engine::ObjectTemplate>(
            name, [this, life, pass, name](Engine::ObjectTemplate* t) {
                if (life.IsCancellationRequested()) return;
                // Cached before it is counted, so the copy is there when the waiting entry goes
                // on.
                if (t && pass == _loadPass) CacheTemplate(name, *t);
                CountLoaded(pass, name, t != nullptr);
            });
    } else if (entry.ResType == PreResType::SkeletonData) {
        ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
            name, [this, life, pass, name](Engine::SkeletonDataAsset* a) {
                if (!life.IsCancellationRequested()) CountLoaded(pass, name, a != nullptr);
            });
    } else if (entry.ResType == PreResType::AudioClip) {
        ResManager::LoadAssetAsync<Engine::AudioClip>(name, [this, life, pass, name](Engine::AudioClip* a) {
            if (!life.IsCancellationRequested()) CountLoaded(pass, name, a != nullptr);
        });
    } else {
        BattleHelper::DebugLog("BattleSystem: preload entry '" + name + "' has the unknown kind '" +
                               entry.ResType + "'");
        CountLoaded(pass, name, false);
    }
}

void BattleSystem::CountLoaded(uint64_t pass, const std::string& name, bool ok) {
    // A failed entry still counts, so the entry sequence does not wait for it for ever.
    if (!ok) Engine::Log::Warning("Battle preload of '" + name + "' failed; the battle goes on without it");
    if (pass == _loadPass) ++_hasLoadResCount;
}

// An empty pass is finished at once, as 0 >= 0.
bool BattleSystem::IsPreLoadFinish() const {
    return _hasLoadResCount >= static_cast<int32_t>(_realLoadResKey.size());
}

// Makes an inactive copy of the template and adds the components that the configuration lists for
// this resource, so GetObjectFromCached hands out an object already fitted with them. A name that
// has its copy keeps it, and an unknown component type is skipped.
void BattleSystem::CacheTemplate(const std::string& name, const Engine::ObjectTemplate& tmpl) {
    if (_cachedBindCompObjectMap.count(name)) return;
    _cachedResMap[name] = &tmpl;
    Engine::SceneObject* prototype = tmpl.Prototype();
    if (!prototype) return;
    Engine::SceneObject* copy = Engine::SceneObject::Instantiate(prototype, nullptr);
    if (!copy) return;
    copy->SetActive(false);
    copy->name = name;
    if (auto it = _objectCompsMap.find(name); it != _objectCompsMap.end()) {
        for (const cfg::Skill::Comp& comp : it->second) {
            const BattleCompType* type = BattleHelper::GetTypeByName(comp.Type);
            if (!type) continue;
            type->GetOrAdd(*copy);
        }
    }
    _cachedBindCompObjectMap[name] = copy;
}

Engine::SceneObject* BattleSystem::GetObjectFromCached(const std::string& resName) const {
    auto it = _cachedBindCompObjectMap.find(resName);
    return it == _cachedBindCompObjectMap.end() ? nullptr : it->second.Get();
}

// The pool is found by the copy, so it is removed before the copy is destroyed. A name without a
// copy is ignored.
void BattleSystem::ReleaseCachedCopy(const std::string& name) {
    auto it = _cachedBindCompObjectMap.find(name);
    if (it == _cachedBindCompObjectMap.end()) return;
    if (Engine::SceneObject* copy = it->second.Get()) {
        if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->RemovePool(copy);
        Engine::Object::Destroy(copy);
    }
    _cachedBindCompObjectMap.erase(it);
}

// Lets go of what the last list held and the current one lacks, then makes the current list the
// held one. It must follow BuildLoadPass, which still needs the old list for its comparison.
void BattleSystem::DropUnneededRes() {
    for (const PreResData& last : _lastLoadResKey) {
        bool still = std::any_of(_preLoadResKey.begin(), _preLoadResKey.end(),
                                 [&](const PreResData& e) { return e.ResName == last.ResName; });
        if (still) continue;
        ReleaseCachedCopy(last.ResName);
        _cachedResMap.erase(last.ResName);
        ResManager::Unload(last.ResName);
    }
    _lastLoadResKey = _preLoadResKey;
}

// Loads entries added after PreLoad. _preLoadResKey is not cleared here, so it holds old and new
// names together: the old ones are already held and skipped, and nothing is dropped as long as no
// name has left the list.
Engine::Task<> BattleSystem::LoadAddRes() {
    _hasLoadResCount = 0;
    BuildLoadPass();
    RunLoadPass();
    {
        auto loads = AwaitLoadPass();
        co_await loads;
    }
    if (_life.IsCancellationRequested()) co_return;
    DropUnneededRes();
}

const PreCreateMultiData& BattleSystem::GetPreCreateMultiData() const {
    // A level type without counts of its own gets the normal ones.
    auto it = PreCreateMultiDataMap.find(_levelType);
    return it == PreCreateMultiDataMap.end() ? NormalPreCreateMultiData : it->second;
}

// ---- start, end, leave ---------------------------------------------------------------------------

void BattleSystem::Start(const StartBattleEvent&) {
    // A repeated start event would otherwise register the two result handlers twice.
    if (_isBattle) return;
    _isBattle = true;
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    bus.Register<PassLevel>(Lumo::Action<const PassLevel&>(this, &BattleSystem::OnPassLevel));
    bus.Register<AllHeroDieEvent>(Lumo::Action<const AllHeroDieEvent&>(this, &BattleSystem::OnFailLevel));
    _globalHandlersOn = true;
    CoppersDroppedNum = 0;
    ForEachCtrl([](IBattleCtrl& c) { c.OnStart(); });
}

void BattleSystem::OnPassLevel(const PassLevel&) {
    End(LevelResult::Win);
}

void BattleSystem::OnFailLevel(const AllHeroDieEvent&) {
    End(LevelResult::Fail);
}

void BattleSystem::End(std::optional<LevelResult> result) {
    if (!_isBattle) return;
    // Cleared before the controllers are told, so a call to End from one of them returns at once.
    // The first result also wins: a loss that follows a win finds the battle over.
    _isBattle = false;
    ImpactAddCoppersExtraAction = nullptr;
    CalcateHurtSpeAction = nullptr;
    _skillSystem->End();
    if (_globalHandlersOn) {
        auto& bus = Lumo::Event::TypeEventSystem::Global();
        bus.Unregister<PassLevel>(Lumo::Action<const PassLevel&>(this, &BattleSystem::OnPassLevel));
        bus.Unregister<AllHeroDieEvent>(
            Lumo::Action<const AllHeroDieEvent&>(this, &BattleSystem::OnFailLevel));
        _globalHandlersOn = false;
    }
    _cameraSharkCtrl.Finish();
    ForEachCtrl([](IBattleCtrl& c) { c.OnEnd(); });
    // Without a result nothing would be sent after the wait.
    if (result) StartTask(SendResultLater(*result, _leaveGeneration));
}

Engine::Task<> BattleSystem::SendResultLater(LevelResult result, uint64_t leaveGeneration) {
    Engine::CancellationToken life = _life.Token();
    // Scaled time stands still at time scale 0, so a pause also holds back the result.
    auto wait = Engine::Delay(0.2, Engine::DelayType::Scaled, life);
    co_await wait;
    // The mode system left the level meanwhile: a result for a battle it has left is dropped.
    if (life.IsCancellationRequested() || leaveGeneration != _leaveGeneration) co_return;
    LevelResultEvent e;
    e.LevelResult = result;
    e.LevelType = _levelType;
    SendEvent(e);
}

// The flag and the count change before the coroutine starts. A running entry is therefore stale at
// its next test, and a new level can be accepted at once.
void BattleSystem::OnLeaveBattle(const LeaveBattleEvent& e) {
    _isReviceBattleEvent = false;
    ++_leaveGeneration;
    StartTask(LeaveFromEvent(e));
}

Engine::Task<> BattleSystem::LeaveFromEvent(LeaveBattleEvent e) {
    ++_leavingCount;
    // The destructor lowers the count on a normal end and on an exception alike; otherwise a level
    // waiting in AcceptAfterLeave would wait for ever. It tests the token first because the system
    // may be gone by then.
    struct Done {
        BattleSystem* self;
        Engine::CancellationToken life;
        ~Done() {
            if (!life.IsCancellationRequested()) --self->_leavingCount;
        }
    } done{this, _life.Token()};
    auto leave = Leave(std::move(e));
    co_await leave;
}

// The first half tidies up one level and also runs at the start of an entry, so it must work when
// no battle is on. With IsReturnMain the second half releases the cached resources and unloads the
// scene.
Engine::Task<> BattleSystem::Leave(LeaveBattleEvent e) {
    const Engine::CancellationToken life = _life.Token();
    // Without a result, so a fight that is still running ends and sends no result event.
    End(std::nullopt);
    ClearRoleDataMap();
    SkeletonHelper::Clear();
    BattleHelper::Clear();
    SetLoadingMask(true);
    _skillSystem->Leave();
    ForEachCtrl([](IBattleCtrl& c) { c.OnLeave(); });
    // A battle left while paused would otherwise keep the time scale at 0.
    Resume();
    if (_battleUIType) {
        _views->CloseHud(*_battleUIType);
        _battleUIType.reset();
    }
    // The caches stay for the next level, which then loads just what it lacks.
    if (!e.IsReturnMain) co_return;

    // The names are copied first because ReleaseCachedCopy erases from the map being walked.
    std::vector<std::string> copies;
    for (auto& [name, copy] : _cachedBindCompObjectMap)
        copies.push_back(name);
    for (const std::string& name : copies)
        ReleaseCachedCopy(name);
    _cachedBindCompObjectMap.clear();
    _cachedResMap.clear();
    for (const PreResData& last : _lastLoadResKey)
        ResManager::Unload(last.ResName);
    _lastLoadResKey.clear();
    _preLoadResKey.clear();
    _realLoadResKey.clear();
    if (!_loadSceneMapKeyName.empty()) {
        ResManager::Unload(_loadSceneMapKeyName);
        _loadSceneMapKeyName.clear();
    }
    _skillSystem->Clear();
    if (auto* wave = _arenaCtrl->GetEnemyBattleProcessCtrl()) wave->Clear();
    _hitEffectCtrl->Clear();

    if (e.AwaitableAction) {
        Engine::Task<> action;
        // Making the task and awaiting it can both throw. Either failure is logged and the leave
        // goes on, so a failed return action does not keep the scene loaded.
        try {
            action = e.AwaitableAction();
        } catch (const std::exception& ex) {
            Engine::Log::Warning(std::string("Battle leave: the return action failed: ") + ex.what());
        }
        if (action.IsValid()) {
            try {
                co_await action;
            } catch (const Engine::OperationCanceledException&) {
                // Cancellation is no failure of the action: it is passed on and ends the leave.
                throw;
            } catch (const std::exception& ex) {
                Engine::Log::Warning(std::string("Battle leave: the return action failed: ") + ex.what());
            }
        }
        if (life.IsCancellationRequested()) co_return;
    }
    if (_isSceneLoaded) {
        auto unload = Engine::Assets::UnloadSceneAsync(s_SceneName);
        co_await unload;
        if (life.IsCancellationRequested()) co_return;
        // Cleared after the unload has ended. A level accepted meanwhile waits in AcceptAfterLeave
        // and then loads the scene anew.
        _isSceneLoaded = false;
    }
}

// ---- camera, mask, marker ------------------------------------------------------------------------

void BattleSystem::CameraParentFollowPlayer(float x, float y) {
    // With bounds of -2.5 and 2.5 a player at x = 4 puts the camera at 2.5: it stops at the edge
    // while the player goes on. The stored position is the clamped one.
    x = std::clamp(x, s_CameraBoundMinX, s_CameraBoundMaxX);
    y = std::clamp(y, s_CameraBoundMinY, s_CameraBoundMaxY);
    _curSceneCameraPos = Engine::Vector2(x, y);
    if (!_cameraParent.IsNull()) _cameraParent->SetLocalPosition(Engine::Vector3(x, y, 0));
}

void BattleSystem::InitSceneMaskParent(float x, float y) {
    ActiveSceneMask(true);
    SceneMaskParentFollowPlayer(x, y);
}

void BattleSystem::ActiveSceneMask(bool active) {
    if (!_sceneMaskParent.IsNull()) _sceneMaskParent->GetSceneObject()->SetActive(active);
}

void BattleSystem::SceneMaskParentFollowPlayer(float x, float y) {
    if (!_sceneMaskParent.IsNull()) _sceneMaskParent->SetPosition(Engine::Vector3(x, y, _sceneMaskPos.z));
}

void BattleSystem::SetDebugHelperPos(float x, float y) {
    if (!_debugHelper.IsNull()) _debugHelper->SetPosition(Engine::Vector3(x, y, 0));
}

void BattleSystem::OnSharkCamera(const cfg::CameraSharkCfg* row) {
    // The shake works on the camera's own transform and the follow on its parent, so neither
    // overwrites the other.
    _cameraSharkCtrl.Start(row, _sceneCamera.Get());
}

// ---- roles ---------------------------------------------------------------------------------------

void BattleSystem::AddRoleDataMap(BattleRole* role) {
    if (!role) return;
    if (_cachedBattleRoleMap.count(role->Id)) return;
    // The map holds an index into _roleOrder, so an entry must not be taken out of the middle of
    // that list. The first role under an id stays.
    _cachedBattleRoleMap[role->Id] = _roleOrder.size();
    // The lifetime state is kept beside the pointer so that a destroyed role can be recognised
    // without reading it.
    _roleOrder.push_back(RoleEntry{role->Id, role, role->LifetimeState()});
}

BattleRole* BattleSystem::GetBattleRoleById(int32_t id) const {
    auto it = _cachedBattleRoleMap.find(id);
    if (it == _cachedBattleRoleMap.end()) return nullptr;
    const RoleEntry& e = _roleOrder[it->second];
    // A pooled role reused under another id is not the role that was added under this one.
    if (!e.life || !e.life->alive || e.role->Id != id) return nullptr;
    return e.role;
}

void BattleSystem::ClearRoleDataMap() {
    _cachedBattleRoleMap.clear();
    _roleOrder.clear();
}

std::optional<std::vector<HeroHurtInfo>> BattleSystem::GetHeroHurtInfo() const {
    // No value means that no role was added since the last clear; an empty list means that there
    // are roles but no hero to show.
    if (_roleOrder.empty()) return std::nullopt;
    std::vector<std::pair<const HeroData*, const BattleRole*>> heroes;
    BigNumber total;
    for (const RoleEntry& e : _roleOrder) {
        if (!e.life || !e.life->alive || e.role->IsEnemy) continue;
        const auto* hero = dynamic_cast<const HeroData*>(e.role->GetRoleData());
        if (!hero || !hero->BattleHero()) continue;
        heroes.emplace_back(hero, e.role);
        total += hero->HurtCount;
    }
    std::vector<HeroHurtInfo> out;
    out.reserve(heroes.size());
    for (auto& [hero, role] : heroes) {
        HeroHurtInfo info;
        info.Cfg = hero->HeroCfg();
        info.Star = hero->Star;
        // Damage of 30 and 10 gives shares of 0.75 and 0.25. Before any damage is done the total
        // is 0 and the shares are 0, which avoids a division by zero.
        info.HurtPer = total.IsPositive() ? hero->HurtCount.Ratio(total) : 0.0;
        out.push_back(info);
    }
    // Stable, so heroes with equal shares stay in the order they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const HeroHurtInfo& a, const HeroHurtInfo& b) { return a.HurtPer > b.HurtPer; });
    return out;
}

// ---- fight ---------------------------------------------------------------------------------------

void BattleSystem::ImpactAddCoppers(int32_t count) {
    // Summed in 64 bits and then clamped: 2147483647 + 5 stays at 2147483647 instead of
    // overflowing.
    int64_t sum = static_cast<int64_t>(CoppersDroppedNum) + count;
    CoppersDroppedNum = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    if (ImpactAddCoppersExtraAction) ImpactAddCoppersExtraAction();
}

bool BattleSystem::IsHasEnemy() const {
    const std::vector<BattleRole*>* list = _arenaCtrl->GetEnemyList();
    return list && !list->empty();
}

void BattleSystem::Pause() {
    // Scaled time and the battle pump are separate clocks, so both are stopped here and both
    // started again in Resume.
    Engine::Time::SetTimeScale(0);
    if (auto* pump = BattleUpdateManager::Get()) pump->Pause();
}

void BattleSystem::Resume() {
    // Goes back to 1 whatever the scale was before the pause, so a speed chosen with SetGameSpeed
    // has to be set again.
    Engine::Time::SetTimeScale(1);
    if (auto* pump = BattleUpdateManager::Get()) pump->Resume();
}

float BattleSystem::GetTimeScale() const {
    return Engine::Time::TimeScale();
}

void BattleSystem::SetGameSpeed(float t) {
    // Values above 1 run at 1.5, while the event carries the value asked for: with 2 the time
    // scale is 1.5 and the listeners get 2.
    Engine::Time::SetTimeScale(t > 1 ? 1.5f : t);
    SendEvent(_timeScaleChangeEvent.Set(t));
}

} // namespace Game::Battle
