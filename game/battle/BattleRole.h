#pragma once
// The base of the fighting objects (heroes, enemies, bosses). A role owns its role components in
// insertion order and forwards its lifecycle to them, keeps a bit set of combat states with the
// sources that hold each state, counts its attacks and raises the hit, kill and skill-deploy events.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/events/EasyEvent.h"
#include "game/battle/BattleProperty.h"
#include "game/battle/BattleSceneObject.h"
#include "game/battle/IBattleComponent.h"

namespace Engine {
class Transform;
}

namespace Game::Battle {

class SkillBuffCtrl;
class RoleAnimCtrl;
struct DealDamageData;
struct BattleCompType;

// Bit constants of a role's combat states.
struct RoleState {
    static constexpr int32_t Normal = 0;
    static constexpr int32_t Invinci = 1;       // takes no damage from hits
    static constexpr int32_t Silence = 2;       // the skill component does not deploy
    static constexpr int32_t Dizziness = 4;     // stunned
    static constexpr int32_t DieSkill = 8;      // deploys the attached skills when the role dies
    static constexpr int32_t AvoidDie = 16;     // survives one lethal hit at 1 HP
    static constexpr int32_t AvoidColHurt = 32; // no body-collision damage from enemies
    static constexpr int32_t DefenseHurt = 64;  // a hero absorbs one damaging hit
};

class BattleRole : public BattleSceneObject {
public:
    BattleRole();
    ~BattleRole() override;

    int32_t Id = 0;
    // The role's skill component, taken from the component map in Init; null when it has none.
    IBattleComponent* SkillCtrl = nullptr;
    Lumo::Event::EasyEvent<BattleRole*>& DeploySkillEvent() { return *_deploySkillEvent; }
    Lumo::Event::EasyEvent<DealDamageData*>& HitRoleEvent() { return *_hitRoleEvent; }
    Lumo::Event::EasyEvent<DealDamageData*>& KillRoleEvent() { return *_killRoleEvent; }
    BattleProperty<int32_t, BattleRole>* AttackTimes() const { return _attackTimes.get(); }

    void Init() override;
    Engine::Vector2 GetPos() const override;
    void End() override;
    void Recycle() override;
    void Dispose() override;

    // Finds the child "Shadow" once and sorts it at the shadow order.
    virtual void SetShadow();
    virtual void Begin();
    virtual void UpdateSelf();
    virtual RoleData* GetRoleData() const { return nullptr; }
    // The role's animation component, whichever kind of role it animates; null when it has none.
    virtual RoleAnimCtrl* GetAnimCtrl() const;
    virtual SkillBuffCtrl* GetSkillBuffCtrl();

    // By registry name; null for an unregistered name, and stored as null for a component that is
    // not a role component.
    IBattleComponent* AddBattleComponent(std::string_view typeName);
    template <class T> T* AddBattleComponent();
    template <class T> T* GetBattleComponent() const;
    size_t BattleComponentCount() const { return _battleComponentMap.size(); }

    // True when any of the bits is on.
    bool IsState(int32_t bits) const { return (_state & bits) != 0; }
    int32_t State() const { return _state; }
    // A source already holding the bit keeps its first data.
    void AddStateBit(int32_t bit, const std::string& key, std::vector<int64_t> info = {});
    // The bit goes off when its last source is cancelled.
    void CancelStateBit(int32_t bit, const std::string& key);
    // The sources of the bit with their data; null when none.
    const std::vector<std::pair<std::string, std::vector<int64_t>>>* GetStateInfoMap(int32_t bit) const;
    void ClearStateInfoMap();
    // Deploys the skills attached by DieSkill sources (caster id, skill id, damage, group).
    void DealStatusDieSkill();

protected:
    SkillBuffCtrl* _skillBuffCtrl = nullptr;
    Engine::Transform* _transShadow = nullptr;

private:
    struct Entry {
        std::type_index type;
        IBattleComponent* component;
    };
    IBattleComponent* StoreComponent(std::type_index type, Engine::Component* component,
                                     bool isRoleComponent);
    template <class F> void ForEachComponent(F&& fn) {
        for (size_t i = 0; i < _battleComponentMap.size(); ++i)
            if (IBattleComponent* c = _battleComponentMap[i].component) fn(*c);
    }

    std::unique_ptr<Lumo::Event::EasyEvent<BattleRole*>> _deploySkillEvent;
    std::unique_ptr<Lumo::Event::EasyEvent<DealDamageData*>> _hitRoleEvent;
    std::unique_ptr<Lumo::Event::EasyEvent<DealDamageData*>> _killRoleEvent;
    std::unique_ptr<BattleProperty<int32_t, BattleRole>> _attackTimes;
    std::vector<Entry> _battleComponentMap; // insertion order
    int32_t _state = 0;
    std::vector<std::pair<int32_t, std::vector<std::pair<std::string, std::vector<int64_t>>>>> _stateInfoMap;
};

template <class T> T* BattleRole::AddBattleComponent() {
    for (const Entry& e : _battleComponentMap)
        if (e.type == std::type_index(typeid(T))) return dynamic_cast<T*>(e.component);
    T* c = GetSceneObject()->template GetOrAddComponent<T>();
    return dynamic_cast<T*>(StoreComponent(typeid(T), c, std::is_base_of_v<IBattleComponent, T>));
}

template <class T> T* BattleRole::GetBattleComponent() const {
    for (const Entry& e : _battleComponentMap)
        if (e.type == std::type_index(typeid(T))) return dynamic_cast<T*>(e.component);
    return nullptr;
}

} // namespace Game::Battle
