#pragma once
// A skill-spawned object (bullet, bead, area, missile, coin, pellet): made from a row of the
// spawned-object table, given the cast context, the caster's sheet and a damage share, and driven
// each battle frame by the components its row names. It has no behaviour of its own beyond its
// lifetime. The scene object comes from the template pool and keeps its components between uses.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "framework/events/EasyEvent.h"
#include "game/battle/BattleSceneObject.h"
#include "game/battle/skills/SkillData.h"

namespace cfg {
struct SkillGenerateObjectCfg;
}

namespace Game::Battle {

class BattleComponent;
class AllBattleGenObjCtrl;

class BattleGenerateObject : public BattleSceneObject {
public:
    BattleGenerateObject();
    ~BattleGenerateObject() override;
    // Nothing is read from templates: a pooled copy starts fresh.
    template <class V> void Fields(V& /*v*/) {}

    const cfg::SkillGenerateObjectCfg* Cfg() const { return _cfg; }
    void SetCfg(const cfg::SkillGenerateObjectCfg* cfg) { _cfg = cfg; }
    const std::vector<BattleComponent*>& Components() const { return _components; }
    // Empties and drops the previous list, then keeps the new one.
    void SetComponents(std::vector<BattleComponent*> list);

    Engine::Vector2 Speed() const { return _speed; }
    // Also the rigid body's velocity when there is one.
    void SetSpeed(Engine::Vector2 speed);
    // Raised each time the object casts a skill.
    Lumo::Event::EasyEvent<>& DeploySkillEvent() { return *_deploySkillEvent; }
    // The cast context the object was spawned with; null once recycled.
    Game::Battle::SkillData* SkillData() { return _skillData ? &*_skillData : nullptr; }
    const Game::Battle::SkillData* SkillData() const { return _skillData ? &*_skillData : nullptr; }
    // The damage share of the caster's attack.
    float HurtPer = 0;
    float CurLiveTime() const { return _curLiveTime; }
    float LiveTime() const { return _liveTime; }

    using BattleSceneObject::Init;
    // Keeps the context, takes the side, sheet, damage share and lifetime, sets the physics layer
    // from the row and starts the frame step.
    void Init(const Game::Battle::SkillData& skillData, RoleData* roleData, float hurtPer);
    // OnInit on every component in order.
    void InitComps();
    // Velocity `speedValue` along `angle` degrees; a missile's speed takes the caster's multiplier.
    void SetInitSpeed(float speedValue, float angle);
    // HurtPer × the caster's attack, truncated toward zero; 0 without a sheet.
    int64_t CalculateDamage() const;
    // A limited lifetime grows by the caster's duration multiplier.
    void SetLiveTime();
    const std::vector<BattleRole*>* GetFriendRoleList() const override;
    const std::vector<BattleRole*>* GetEnemyRoleList() const override;
    // Casts from the object's position on its side; a negative id casts the row's own skill.
    void DeploySkill(int32_t skillId);
    // The frame step: lifetime first, then every component.
    void UpdateSelf();
    // Raises OverEvent, marks the object dead and recycles it; nothing once it is recycled.
    void Over();
    // Physics off, context dropped, frame step off, components recycled, back to the pool; the
    // controller's lists are left alone when `isRemoveList` is false (the battle-leave walk).
    void Recycle(bool isRemoveList);
    void Recycle() override { Recycle(true); }
    void End() override {}
    // Whether the object is between Init and Recycle.
    bool InUse() const { return _inUse; }

private:
    friend class AllBattleGenObjCtrl;
    // Only the frame step: the engine's own frame callbacks are not used.
    const cfg::SkillGenerateObjectCfg* _cfg = nullptr;
    std::vector<BattleComponent*> _components;
    float _curLiveTime = 0;
    float _liveTime = 0;
    Engine::Vector2 _speed;
    std::unique_ptr<Lumo::Event::EasyEvent<>> _deploySkillEvent;
    std::optional<Game::Battle::SkillData> _skillData;
    bool _inUse = false;
    // The controller's live list keeps the node, so leaving it costs no search.
    AllBattleGenObjCtrl* _ctrl = nullptr;
    std::list<BattleGenerateObject*>::iterator _liveNode;
    bool _inLiveList = false;
    bool _inAbsorbableList = false;
};

} // namespace Game::Battle
