/*
 * Runs the life of a fighting object: Init prepares it, Begin starts its components and joins the
 * update pump, End stops them and leaves the pump, Recycle quiets it for reuse and Dispose drops
 * what it holds. From Begin on, these steps reach the components through one ordered list. Combat
 * states are kept in two places that must agree: a bit mask for quick tests and, per bit, the
 * keyed sources that hold it.
 */
#include "game/battle/BattleRole.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/visuals/RoleAnimCtrl.h"

namespace Game::Battle {

BattleRole::BattleRole()
    : _deploySkillEvent(std::make_unique<Lumo::Event::EasyEvent<BattleRole*>>()),
      _hitRoleEvent(std::make_unique<Lumo::Event::EasyEvent<DealDamageData*>>()),
      _killRoleEvent(std::make_unique<Lumo::Event::EasyEvent<DealDamageData*>>()) {}

BattleRole::~BattleRole() {
    // A role destroyed without End would leave the pump calling a dead object, so the listener
    // comes off here too, built from the same object and method as in Begin.
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &BattleRole::UpdateSelf));
}

RoleAnimCtrl* BattleRole::GetAnimCtrl() const {
    return GetComponent<RoleAnimCtrl>();
}

void BattleRole::Init() {
    BattleSceneObject::Init();
    // Looked up afresh in every Init. A skill component added later shows up here at the next
    // Init.
    SkillCtrl = nullptr;
    if (const BattleCompType* t = BattleHelper::GetTypeByName("SkillCtrl"); t && t->Type)
        for (const Entry& e : _battleComponentMap)
            if (e.type == *t->Type) SkillCtrl = e.component;
    // A reused role keeps its counter object, but Recycle has cleared the owner and left the old
    // count, so both are set again without calling callbacks.
    if (!_attackTimes)
        _attackTimes = std::make_unique<BattleProperty<int32_t, BattleRole>>(0, this);
    else
        _attackTimes->SetValueWithoutEvent(0, this);
    ClearStateInfoMap();
}

Engine::Vector2 BattleRole::GetPos() const {
    return BattleSceneObject::GetPos();
}

void BattleRole::SetShadow() {
    // A child once found is kept; a missing one is searched for again at the next call.
    if (_transShadow) return;
    _transShadow = GetTransform()->Find("Shadow");
    if (!_transShadow) return;
    if (auto* sprite = _transShadow->GetComponent<Engine::SpriteRenderer>())
        sprite->sortingOrder = SpriteSortOrder::Shadow;
}

void BattleRole::Begin() {
    ForEachComponent([](IBattleComponent& c) { c.OnStart(); });
    // Joined last, so the components have had OnStart before the first update comes.
    AddBattleUpdateListener(Lumo::Action<>(this, &BattleRole::UpdateSelf));
}

void BattleRole::UpdateSelf() {
    ForEachComponent([](IBattleComponent& c) { c.OnUpdate(); });
}

void BattleRole::End() {
    ForEachComponent([](IBattleComponent& c) { c.OnEnd(); });
    RemoveBattleUpdateListener(Lumo::Action<>(this, &BattleRole::UpdateSelf));
}

void BattleRole::Recycle() {
    // Cleared before OnRecycle, so the components already see a role with no state on. The
    // component list itself stays for the next use; Dispose is what empties it.
    ClearStateInfoMap();
    ForEachComponent([](IBattleComponent& c) { c.OnRecycle(); });
    if (_attackTimes) _attackTimes->Recycle();
    DeactivePhys();
}

// The components are told first, while the list and the events still exist. The events are
// replaced rather than reset to null because their accessors dereference them unchecked. The list
// holds plain pointers, so clearing it destroys no component.
void BattleRole::Dispose() {
    ForEachComponent([](IBattleComponent& c) { c.OnDispose(); });
    if (_attackTimes) _attackTimes->Dispose();
    _attackTimes.reset();
    _skillBuffCtrl = nullptr;
    SkillCtrl = nullptr;
    _transShadow = nullptr;
    _deploySkillEvent = std::make_unique<Lumo::Event::EasyEvent<BattleRole*>>();
    _hitRoleEvent = std::make_unique<Lumo::Event::EasyEvent<DealDamageData*>>();
    _killRoleEvent = std::make_unique<Lumo::Event::EasyEvent<DealDamageData*>>();
    _battleComponentMap.clear();
    ClearStateInfoMap();
    _stateInfoMap.clear();
    RefRoleData = nullptr;
    IsInitOK = false;
}

SkillBuffCtrl* BattleRole::GetSkillBuffCtrl() {
    if (!_skillBuffCtrl) _skillBuffCtrl = GetComponent<SkillBuffCtrl>();
    return _skillBuffCtrl;
}

IBattleComponent* BattleRole::StoreComponent(std::type_index type, Engine::Component* component,
                                             bool isRoleComponent) {
    // A component that is not a role component is still entered, with a null pointer: the entry
    // marks its type as added, and ForEachComponent passes over it.
    IBattleComponent* ic = isRoleComponent ? dynamic_cast<IBattleComponent*>(component) : nullptr;
    _battleComponentMap.push_back(Entry{type, ic});
    return ic;
}

IBattleComponent* BattleRole::AddBattleComponent(std::string_view typeName) {
    const BattleCompType* type = BattleHelper::GetTypeByName(typeName);
    if (!type || !type->Type) return nullptr;
    // A type already in the list gives back its stored pointer, so adding it twice does not double
    // its lifecycle calls.
    for (const Entry& e : _battleComponentMap)
        if (e.type == *type->Type) return e.component;
    Engine::Component* c = type->GetOrAdd(*GetSceneObject());
    if (!c) return nullptr;
    return StoreComponent(*type->Type, c, type->IsRoleComponent);
}

// With DieSkill held by keys "a" and "b", cancelling "a" leaves bit 8 on and cancelling "b" turns
// it off. Pass one flag at a time: entries are matched by the exact value, so 12 would be kept
// apart from 4 and 8, and cancelling it would clear both.
void BattleRole::AddStateBit(int32_t bit, const std::string& key, std::vector<int64_t> info) {
    auto it =
        std::find_if(_stateInfoMap.begin(), _stateInfoMap.end(), [&](auto& e) { return e.first == bit; });
    if (it == _stateInfoMap.end()) {
        _stateInfoMap.emplace_back(bit, std::vector<std::pair<std::string, std::vector<int64_t>>>{});
        it = std::prev(_stateInfoMap.end());
    }
    auto& sources = it->second;
    bool present = std::any_of(sources.begin(), sources.end(), [&](auto& s) { return s.first == key; });
    if (!present) sources.emplace_back(key, std::move(info));
    _state |= bit;
}

void BattleRole::CancelStateBit(int32_t bit, const std::string& key) {
    auto it =
        std::find_if(_stateInfoMap.begin(), _stateInfoMap.end(), [&](auto& e) { return e.first == bit; });
    if (it == _stateInfoMap.end()) return;
    auto& sources = it->second;
    auto s = std::find_if(sources.begin(), sources.end(), [&](auto& e) { return e.first == key; });
    if (s == sources.end()) return;
    sources.erase(s);
    if (sources.empty()) _state &= ~bit;
}

// A bit whose sources were all cancelled keeps its entry and gives an empty list, not null. The
// pointer holds until a new bit is added, which can move the entries.
const std::vector<std::pair<std::string, std::vector<int64_t>>>*
BattleRole::GetStateInfoMap(int32_t bit) const {
    for (auto& e : _stateInfoMap)
        if (e.first == bit) return &e.second;
    return nullptr;
}

void BattleRole::ClearStateInfoMap() {
    for (auto& e : _stateInfoMap)
        e.second.clear();
    _state = 0;
}

void BattleRole::DealStatusDieSkill() {
    if (!IsState(RoleState::DieSkill)) return;
    BattleSystem* system = BattleHelper::s_BattleSystem;
    if (!system) return;
    const auto* sources = GetStateInfoMap(RoleState::DieSkill);
    if (!sources) return;
    // The deploys may change this role's states: walk a copy.
    auto copy = *sources;
    // Read once, so the skills start from the same point even if a deploy moves the role.
    Engine::Vector2 pos = GetPos();
    for (auto& [key, data] : copy) {
        if (data.size() < 4) continue;
        // The numbers are stored in 64 bits; the cast below would turn an id outside the int32
        // range into some other id.
        if (data[0] < INT32_MIN || data[0] > INT32_MAX || data[1] < INT32_MIN || data[1] > INT32_MAX)
            continue;
        // The caster may be gone by the time this role dies; its skill is then skipped.
        BattleRole* caster = system->GetBattleRoleById(static_cast<int32_t>(data[0]));
        if (!caster) continue;
        system->SkillSystem().DeploySkill(caster, static_cast<int32_t>(data[1]), caster->IsEnemy, pos.x,
                                          pos.y);
    }
}

} // namespace Game::Battle
