/*
 * Creates skill-spawned objects from pooled templates and keeps track of them until they are
 * removed or the battle is left. Preloading follows a config row to its resources, impacts,
 * components and skill, so that creation can later find the template in the battle's cache. Each
 * object carries flags, and a list node for the live list, that mirror its membership in the two
 * tracking lists. Lists and flags have to change together, because removal trusts the flags.
 */
#include "game/battle/objects/AllBattleGenObjCtrl.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/objects/BattleComponent.h"
#include "game/battle/objects/BattleGenerateObject.h"

namespace Game::Battle {

namespace {

// A missing row is not absorbable; only copper and pellet rows are.
bool IsAbsorbable(const cfg::SkillGenerateObjectCfg* row) {
    return row && (row->Type == cfg::SceneObjectType::Copper || row->Type == cfg::SceneObjectType::Pellet);
}

} // namespace

AllBattleGenObjCtrl::AllBattleGenObjCtrl() = default;

// Objects may outlive the controller, so their back pointer and membership flags are cleared to
// stop them from reaching into destroyed lists. The prototype holder was marked to survive scene
// loads and has to be destroyed here.
AllBattleGenObjCtrl::~AllBattleGenObjCtrl() {
    for (BattleGenerateObject* o : _battleGenerateObjects) {
        o->_inLiveList = false;
        o->_inAbsorbableList = false;
        o->_ctrl = nullptr;
    }
    if (Engine::SceneObject* holder = _battleComponentObject.Get()) Engine::Object::Destroy(holder);
}

void AllBattleGenObjCtrl::Init(BattleSystem& bindSystem) {
    _bindSystem = &bindSystem;
}

void AllBattleGenObjCtrl::AddLoadRes() {
    AddPreLoadRes(_coppersGenId);
}

const cfg::SkillGenerateObjectCfg* AllBattleGenObjCtrl::GetCfg(int32_t genObjId) const {
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (!tables || !tables->SkillGenerateObject) return nullptr;
    return tables->SkillGenerateObject->GetOrDefault(genObjId);
}

void AllBattleGenObjCtrl::AddPreLoadRes(int32_t genObjId) {
    const cfg::SkillGenerateObjectCfg* row = GetCfg(genObjId);
    if (!row) return;
    // Before Init has bound a system, the global battle system is used instead.
    BattleSystem* system = _bindSystem ? _bindSystem : BattleHelper::s_BattleSystem;
    if (system) {
        system->AddPreLoadResKey(row->Res, PreResType::ObjectTemplate);
        if (!row->HitEffect.empty()) system->AddPreLoadResKey(row->HitEffect, PreResType::ObjectTemplate);
        system->SkillSystem().ImpactManger().AddPreLoadRes(row->AttImpacts_Ref);
    }
    // Each component class reads its own parameters, so a prototype of the class is asked to
    // preload what they name.
    for (const cfg::Skill::Comp& entry : row->Comps)
        if (BattleComponent* prototype = GetBattleComponent(entry.Type)) prototype->PreLoadRes(entry.Params);
    // A SkillID of zero or less means the object has no skill of its own.
    if (row->SkillID > 0 && system) system->SkillSystem().AddPreLoadRes(row->SkillID);
}

// Prototypes are made on first use and cached by name. They exist only to answer preload calls and
// are separate from the components that CreateComps puts on spawned objects.
BattleComponent* AllBattleGenObjCtrl::GetBattleComponent(std::string_view name) {
    const BattleCompType* type = BattleHelper::GetTypeByName(name);
    if (!type || type->IsRoleComponent) return nullptr;
    std::string key(name);
    if (auto it = _battleComponentMap.find(key); it != _battleComponentMap.end()) return it->second;
    Engine::SceneObject* holder = _battleComponentObject.Get();
    if (!holder) {
        holder = Engine::SceneObject::Create("BattleGenObj");
        // An inactive holder keeps the prototypes from being updated as live components.
        holder->SetActive(false);
        Engine::SceneManager::DontDestroyOnLoad(holder);
        _battleComponentObject = holder;
        // The cached prototypes sat on the previous holder, so once it is gone their pointers must
        // not be used again.
        _battleComponentMap.clear();
    }
    auto* prototype = dynamic_cast<BattleComponent*>(type->GetOrAdd(*holder));
    if (!prototype) return nullptr;
    _battleComponentMap.emplace(std::move(key), prototype);
    return prototype;
}

// Resolves each entry to a component on the object and gives it the entry's parameters. An unknown
// entry is logged and skipped, so three entries with one bad name yield two components in row
// order.
void AllBattleGenObjCtrl::CreateComps(BattleGenerateObject* object,
                                      const std::vector<cfg::Skill::Comp>& entries) {
    if (!object || entries.empty()) {
        BattleHelper::DebugLog("CreateComps parameter wrong");
        return;
    }
    std::vector<BattleComponent*> list;
    list.reserve(entries.size());
    for (const cfg::Skill::Comp& entry : entries) {
        const BattleCompType* type = BattleHelper::GetTypeByName(entry.Type);
        BattleComponent* comp = nullptr;
        // A role class named here is treated as an unknown name.
        if (type && !type->IsRoleComponent)
            comp = dynamic_cast<BattleComponent*>(type->GetOrAdd(*object->GetSceneObject()));
        if (!comp) {
            BattleHelper::DebugLog("TypeName is wrong: " + entry.Type + " (spawned object " +
                                   std::to_string(object->Cfg() ? object->Cfg()->ID : 0) + ")");
            continue;
        }
        comp->InitData(entry.Params);
        list.push_back(comp);
    }
    // Replaces the object's whole list at once; the early return above leaves the previous list in
    // place.
    object->SetComponents(std::move(list));
}

// Goes from row to cached template to pooled instance to component, logging the step that fails.
// The object returned is not yet tracked or initialised; GenerateObject does that.
BattleGenerateObject* AllBattleGenObjCtrl::CreateGenObj(int32_t genObjId) {
    const cfg::SkillGenerateObjectCfg* row = GetCfg(genObjId);
    if (!row) {
        BattleHelper::DebugLog("Can not find the cfg of id: " + std::to_string(genObjId));
        return nullptr;
    }
    BattleSystem* system = _bindSystem ? _bindSystem : BattleHelper::s_BattleSystem;
    Engine::SceneObject* tmpl = system ? system->GetObjectFromCached(row->Res) : nullptr;
    if (!tmpl) {
        BattleHelper::DebugLog("Can not find the cached template: " + row->Res);
        return nullptr;
    }
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    // The system cannot be null here, since a template was found through it. A nonzero Hierarchy
    // selects the high scene parent.
    Engine::Transform* parent = row->Hierarchy != 0 ? system->HighSceneParent() : system->lowSceneParent();
    Engine::SceneObject* instance = pools ? pools->Spawn(tmpl, parent) : nullptr;
    if (!instance) {
        BattleHelper::DebugLog("Spawn Object Fail: " + row->Res);
        return nullptr;
    }
    auto* object = instance->GetOrAddComponent<BattleGenerateObject>();
    if (!object) {
        BattleHelper::DebugLog("Find BattleGenerateObject Comp Fail");
        // The instance already came out of the pool, so it is handed back before giving up.
        pools->Recycle(instance);
        return nullptr;
    }
    object->SetCfg(row);
    CreateComps(object, row->Comps);
    return object;
}

BattleGenerateObject* AllBattleGenObjCtrl::GenerateObject(int32_t genObjId, const SkillData& skillData,
                                                          RoleData* roleData, float hurtPer) {
    BattleGenerateObject* object = CreateGenObj(genObjId);
    if (!object) return nullptr;
    // Set before the object is initialised, so the controller is already reachable from it during
    // the calls below.
    object->_ctrl = this;
    // A pooled instance can come back with its flag still set; the check prevents a second entry
    // in the list.
    if (!object->_inLiveList) {
        // The node is stored so RemoveList can erase without a search; list iterators stay valid
        // while other objects come and go.
        object->_liveNode = _battleGenerateObjects.insert(_battleGenerateObjects.end(), object);
        object->_inLiveList = true;
    }
    if (IsAbsorbable(object->Cfg()) && !object->_inAbsorbableList) {
        _absorbableObjects.push_back(object);
        object->_inAbsorbableList = true;
    }
    // The order matters: the object gets its skill data, then its position and angle, and only
    // then are its components started, so they begin with the object in place.
    object->Init(skillData, roleData, hurtPer);
    object->SetPos(skillData.Pos);
    object->SetRotation(skillData.Angle);
    object->InitComps();
    return object;
}

// Only returns the scene object to the pool; the tracking lists are the business of RemoveList.
void AllBattleGenObjCtrl::RecycleGenerateObject(Engine::SceneObject* sceneObject) {
    if (!sceneObject) return;
    if (auto* pools = Lumo::Pool::ObjectPoolManager::Instance()) pools->Recycle(sceneObject);
}

// Takes the object out of both lists and can be called twice, since the flags turn the second call
// into a no-op. While OnLeave runs it does nothing.
void AllBattleGenObjCtrl::RemoveList(BattleGenerateObject* object) {
    if (!object || _isLeaving) return;
    if (object->_inLiveList) {
        _battleGenerateObjects.erase(object->_liveNode);
        object->_inLiveList = false;
    }
    if (object->_inAbsorbableList) {
        auto it = std::find(_absorbableObjects.begin(), _absorbableObjects.end(), object);
        if (it != _absorbableObjects.end()) _absorbableObjects.erase(it);
        object->_inAbsorbableList = false;
    }
}

void AllBattleGenObjCtrl::RemoveAbsorbable(BattleGenerateObject* object) {
    if (!object || !object->_inAbsorbableList) return;
    std::erase(_absorbableObjects, object);
    object->_inAbsorbableList = false;
}

// Walks the live list without the leaving guard, so End must not lead to RemoveList for the object
// being visited.
void AllBattleGenObjCtrl::OnEnd() {
    for (BattleGenerateObject* o : _battleGenerateObjects)
        o->End();
}

void AllBattleGenObjCtrl::OnLeave() {
    // Makes RemoveList ignore calls during the loop below; erasing the current node would
    // invalidate the iterator the loop stands on.
    _isLeaving = true;
    for (BattleGenerateObject* o : _battleGenerateObjects)
        o->Recycle(false);
    _isLeaving = false;
    // RemoveList was held off, so the flags and back pointers are reset here before the lists are
    // emptied. A stale flag would keep a reused object from being listed again.
    for (BattleGenerateObject* o : _battleGenerateObjects) {
        o->_inLiveList = false;
        o->_inAbsorbableList = false;
        o->_ctrl = nullptr;
    }
    _battleGenerateObjects.clear();
    _absorbableObjects.clear();
}

} // namespace Game::Battle
