#pragma once
// The battle-wide controller of skill-spawned objects: preloads their templates, components and
// follow-up skills, creates them from the template pool with their row's components, tracks the
// live ones (and, apart, the coins and pellets that pick-up impacts collect) and recycles them all
// when the battle is left. Creation failures are logged through the battle's hook and create nothing.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/IBattleCtrl.h"
#include "game/battle/skills/SkillData.h"

namespace cfg {
struct SkillGenerateObjectCfg;
namespace Skill {
struct Comp;
}
} // namespace cfg
namespace Engine {
class SceneObject;
}

namespace Game::Battle {

class BattleGenerateObject;
class BattleComponent;
class RoleData;

class AllBattleGenObjCtrl : public IBattleCtrl {
public:
    AllBattleGenObjCtrl();
    ~AllBattleGenObjCtrl() override;

    std::string_view CtrlName() const override { return "AllBattleGenObjCtrl"; }
    void Init(BattleSystem& bindSystem) override;
    // Every battle preloads the coin enemies drop.
    void AddLoadRes() override;
    void OnStart() override {}
    // End() on every live object (which does nothing for spawned objects).
    void OnEnd() override;
    void OnEnter() override {}
    // Every live object recycled without its over event, then both lists emptied.
    void OnLeave() override;

    // The row's template, hit effect, attack impacts, components and own skill.
    void AddPreLoadRes(int32_t genObjId);
    // Creates, places and starts one object; null (logged) when it cannot be made.
    BattleGenerateObject* GenerateObject(int32_t genObjId, const SkillData& skillData, RoleData* roleData,
                                         float hurtPer);
    const cfg::SkillGenerateObjectCfg* GetCfg(int32_t genObjId) const;
    // Builds the object's component list from the row's entries; an empty list keeps the old one.
    void CreateComps(BattleGenerateObject* object, const std::vector<cfg::Skill::Comp>& entries);
    // The preload prototype of a component class; null for a blank, unknown or role name.
    BattleComponent* GetBattleComponent(std::string_view name);
    void RecycleGenerateObject(Engine::SceneObject* sceneObject);
    void RemoveList(BattleGenerateObject* object);
    // Out of the absorbable list only (a magnet pulls it); the object stays live.
    void RemoveAbsorbable(BattleGenerateObject* object);

    const std::list<BattleGenerateObject*>& LiveObjects() const { return _battleGenerateObjects; }
    // The live coins and pellets, in creation order.
    const std::vector<BattleGenerateObject*>& AbsorbableObjects() const { return _absorbableObjects; }
    int32_t CoppersGenId() const { return _coppersGenId; }

private:
    BattleGenerateObject* CreateGenObj(int32_t genObjId);

    BattleSystem* _bindSystem = nullptr;
    std::list<BattleGenerateObject*> _battleGenerateObjects;
    std::vector<BattleGenerateObject*> _absorbableObjects;
    int32_t _coppersGenId = 10006;
    std::unordered_map<std::string, BattleComponent*> _battleComponentMap;
    Engine::Ref<Engine::SceneObject> _battleComponentObject;
    bool _isLeaving = false;
};

} // namespace Game::Battle
