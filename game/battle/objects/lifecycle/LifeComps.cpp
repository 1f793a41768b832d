/*
 * Gives spawned objects follow-up casts, impacts and area hits, fired either by the run timer or
 * by the object's over event. Timed members do their work in ExeRun. End-of-life members share
 * OverEventComp, which registers one listener in OnInit and removes it in OnRecycle; the
 * subclasses only override OnOverEvent. Skills cast later are announced through PreLoadRes.
 */
#include "game/battle/objects/lifecycle/LifeComps.h"

#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/Action.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/PhysicsHelper.h"
#include "game/battle/skills/SkillSystem.h"

namespace Game::Battle {

namespace {
// A list too short to hold the index, or no running battle, means there is nothing to preload.
void PreloadSkill(const std::vector<int32_t>& arges, size_t index) {
    if (arges.size() <= index) return;
    if (BattleSystem* system = BattleHelper::s_BattleSystem)
        system->SkillSystem().AddPreLoadRes(arges[index]);
}
} // namespace

// ---- timed members -----------------------------------------------------------------------------

void DeploySkillComp::InitData(const std::vector<int32_t>& arges) {
    CycleRunComp::InitData(arges);
    // Entries 0 to 2 belong to the timer that the base call sets up, so the skill id comes fourth.
    if (arges.size() > 3) SkillId = arges[3];
}

void DeploySkillComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkill(arges, 3);
}

void DeploySkillComp::ExeRun() {
    if (_owner) _owner->DeploySkill(SkillId);
}

void HasTargetImpactComp::ExeRun() {
    if (!_owner || !_owner->Cfg() || !_owner->SkillData() || _owner->Cfg()->AttImpacts.empty()) return;
    BattleSystem* system = BattleHelper::s_BattleSystem;
    if (!system) return;
    // The impacts go straight to the target of the cast, with no collision test.
    system->SkillSystem().ExeOnceImpacts(_owner->Cfg()->AttImpacts, _owner, _owner->SkillData()->Target);
}

// ---- end-of-life members -----------------------------------------------------------------------

void OverEventComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner) return;
    // Bound to the base method, but the call is virtual, so the subclass's OnOverEvent runs.
    const Lumo::Action<> listener(this, &OverEventComp::OnOverEvent);
    // Removing before adding keeps a single registration when the object is started again without
    // a recycle; otherwise one end would act twice.
    _owner->OverEvent().Unregister(listener);
    _owner->OverEvent().Register(listener);
}

void OverEventComp::OnRecycle() {
    // Builds a new action from the same object and method; it matches the registered one by that
    // pair, so both places must name the same method.
    if (_owner) _owner->OverEvent().Unregister(Lumo::Action<>(this, &OverEventComp::OnOverEvent));
    IsEnable = false;
}

void OverDealCollisionComp::OnOverEvent() {
    if (!_owner || !_owner->SkillData()) return;
    const auto* size = _owner->GetComponent<BattleSize>();
    const Engine::Vector2 offset = size ? size->Offset : Engine::Vector2();
    // Half the width serves as the radius, so a width of 3 gives 1.5, and the range multiplier is
    // not applied here. Without a BattleSize the query shrinks to radius 0 at the object's
    // position.
    const float radius = size ? size->Size.x * 0.5f : 0.0f;
    const int32_t mask = _owner->IsEnemy ? BattleHelper::s_HeroLayerMask : BattleHelper::s_CurEnemyLayerMask;
    for (Engine::Collider2D* collider :
         PhysicsHelper::OverlapCircleAll(_owner->GetPos() + offset, radius, mask))
        DealCollision(collider);
}

void OverDealCollisionComp::DealCollision(Engine::Collider2D* collider) {
    // Checked for each collider, because an earlier hit of the same loop may have detached the
    // owner.
    if (!_owner) return;
    const RoleData* data = _owner->RefRoleData;
    const float attack = data ? static_cast<float>(data->CurAttack) : 0.0f;
    const int64_t damage = cfg::TruncateToInt64(_owner->HurtPer * attack);
    const cfg::SkillGenerateObjectCfg* row = _owner->Cfg();
    static const std::string kNoEffect;
    BattleHelper::DealDamage(BattleHelper::Collider2DGetRole(collider), _owner, damage,
                             BattleHelper::GetHitEffName(_owner, row ? row->HitEffect : kNoEffect),
                             row ? row->SharkLvl_Ref.Get() : nullptr, row ? &row->AttImpacts : nullptr,
                             nullptr, row && row->IsTriHitEvent);
}

void OverDeploySkillComp::InitData(const std::vector<int32_t>& arges) {
    // There is no timer in front here, so the skill id is entry 0 and not entry 3 as in
    // DeploySkillComp.
    if (!arges.empty()) SkillId = arges[0];
}

void OverDeploySkillComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkill(arges, 0);
}

void OverDeploySkillComp::OnOverEvent() {
    if (_owner) _owner->DeploySkill(SkillId);
}

} // namespace Game::Battle
