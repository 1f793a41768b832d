/*
 * Implements impacts that change values shared by a hero team and impacts that put state bits on
 * single targets. Init reads the row's parameters, and the add and remove steps then work on the
 * current target list. Team values are undone by applying the negated amount, while states are
 * undone by cancelling the bit under the sign made in Init. Subclasses change what is applied by
 * overriding DoEffect or the state action hooks.
 */
#include "game/battle/skills/impacts/StateImpacts.h"

#include "config/tables/skills/SkillTables.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/visuals/RoleAnimCtrl.h"

namespace Game::Battle {

namespace {
// The loops work on a snapshot because setting or clearing a state can run other code, and a
// change to the target list would invalidate the iterators. Only the pointers are copied, and a
// null list becomes an empty one.
std::vector<BattleRole*> Copy(const std::vector<BattleRole*>* targets) {
    return targets ? *targets : std::vector<BattleRole*>{};
}
} // namespace

// ---- team values -------------------------------------------------------------------------------

void ImpactAddMonkBallCount::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    // Reset first, so that an object initialised again with a short row keeps nothing from its
    // earlier row.
    _addNum = 0;
    _hasParams = HasParams(1, "team-value impact");
    if (_hasParams) _addNum = cfg->Params[0];
}

HeroGlobalAttrCtrl* ImpactAddMonkBallCount::Global() const {
    return SkillHelper::GetHeroGlobalAttrCtrl(_beHiters);
}

void ImpactAddMonkBallCount::DoAdd() {
    if (_hasParams) DoEffect(_addNum);
}

void ImpactAddMonkBallCount::DoRemove() {
    // Must mirror DoAdd exactly: a row value of 3 adds 3 and later adds -3, leaving the team value
    // where it was.
    if (_hasParams) DoEffect(-_addNum);
}

void ImpactAddMonkBallCount::DoEffect(int32_t value) {
    if (HeroGlobalAttrCtrl* g = Global()) g->AddMonkBallCount(value);
}

void ImpactAddMonkHurtPer::DoEffect(int32_t value) {
    // The row holds whole percent: 25 becomes 0.25 on add and -0.25 on remove.
    if (HeroGlobalAttrCtrl* g = Global()) g->AddMonkHurtPer(static_cast<float>(value) / 100.0f);
}

void ImpactAddMonkMoveSpeed::DoEffect(int32_t value) {
    if (HeroGlobalAttrCtrl* g = Global()) g->AddMonkMoveSpeed(static_cast<float>(value) / 100.0f);
}

void ImpactAddFlyinSwordExtraTimes::DoEffect(int32_t value) {
    if (HeroGlobalAttrCtrl* g = Global()) g->AddFlyinSwordExtraTimes(value);
}

void ImpactAddMissileAddHurtPer::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAddPro::Init(cfg, owner);
    _addHurtPer = 0;
    _hasParams = HasParams(1, "ImpactAddMissileAddHurtPer");
    // Converted once here, so add and remove pass the same fraction with opposite signs; 15 is
    // stored as 0.15.
    if (_hasParams) _addHurtPer = static_cast<float>(cfg->Params[0]) / 100.0f;
}

void ImpactAddMissileAddHurtPer::DoAdd() {
    if (_hasParams) DoEffect(_addHurtPer);
}

void ImpactAddMissileAddHurtPer::DoRemove() {
    if (_hasParams) DoEffect(-_addHurtPer);
}

void ImpactAddMissileAddHurtPer::DoEffect(float value) {
    if (HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters)) g->AddMissileAddHurtPer(value);
}

void ImpactCurseAddExtraImpactID::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _extraImpactID = -1;
    if (HasParams(1, "ImpactCurseAddExtraImpactID")) _extraImpactID = cfg->Params[0];
}

void ImpactCurseAddExtraImpactID::DoAdd() {
    // -1 means that no impact was configured, so a row that holds -1 has no effect either.
    if (_extraImpactID == -1) return;
    if (HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters))
        g->SetCurseExtraImpactID(_extraImpactID);
}

// ---- states ------------------------------------------------------------------------------------

void ImpactAddState::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _sign = Impacts::MakeSign(owner, cfg ? cfg->ID : 0);
    _roleState = 0;
    _hasParams = HasParams(1, "ImpactAddState");
    if (_hasParams) _roleState = cfg->Params[0];
}

void ImpactAddState::DoEffect() {
    if (!_hasParams) return;
    for (BattleRole* target : Copy(_beHiters)) {
        if (!target) continue;
        target->AddStateBit(_roleState, _sign);
        // The hook runs after the bit is set, so it already sees the role in its new state.
        AddStateAction(target);
    }
}

void ImpactAddState::DoRemove() {
    if (!_hasParams) return;
    for (BattleRole* target : Copy(_beHiters)) {
        if (!target) continue;
        target->CancelStateBit(_roleState, _sign);
        CancelStateAction(target);
    }
}

void ImpactAddStateDieSkill::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    // The base reads entry 0 as the state. A row of {5, 301, 2, 50} gives state 5, skill 301,
    // group 2 and a damage factor of 0.5. A row with one to three entries still applies its state,
    // with zeros for the rest.
    ImpactAddState::Init(cfg, owner);
    _skillId = _groupSeting = 0;
    _hurtPer = 0;
    // Fewer than four entries record skill 0, damage 0 and group 0.
    if (!cfg || cfg->Params.size() < 4) return;
    _skillId = cfg->Params[1];
    _groupSeting = cfg->Params[2];
    _hurtPer = static_cast<float>(cfg->Params[3]) / 100.0f;
}

void ImpactAddStateDieSkill::AddPreLoadRes() {
    if (SkillSystem* skills = SkillSystem::Active()) skills->AddPreLoadRes(_skillId);
}

void ImpactAddStateDieSkill::DoEffect() {
    if (!_hasParams || !_beHiters || _beHiters->empty() || !_attacker) return;
    auto* caster = dynamic_cast<BattleRole*>(_attacker);
    if (!caster) return;
    const RoleData* data = caster->GetRoleData();
    // Damage is fixed when the state is applied, so later changes to the caster's attack don't
    // alter it. Attack 230 with factor 0.25 gives 57.5, stored as 57.
    const int64_t damage = Impacts::ToInt64(_hurtPer * static_cast<float>(data ? data->CurAttack : 0));
    for (BattleRole* target : Copy(_beHiters))
        if (target) target->AddStateBit(_roleState, _sign, {caster->Id, _skillId, damage, _groupSeting});
}

// Halts the role in three ways: movement, animation and the running skill. A part that the role
// lacks is skipped, and CancelStateAction starts things again.
void ImpactAddStateDizziness::AddStateAction(BattleRole* role) {
    if (auto* body = role->GetSceneObject()->GetComponent<Engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    if (RoleAnimCtrl* anim = role->GetAnimCtrl()) anim->PlayAnimation(AnimState::Idle, true, 0);
    if (auto* skills = dynamic_cast<SkillCtrl*>(role->SkillCtrl)) skills->End();
}

void ImpactAddStateDizziness::CancelStateAction(BattleRole* role) {
    if (RoleAnimCtrl* anim = role->GetAnimCtrl()) anim->PlayAnimation(AnimState::Move, true, 0);
    if (auto* skills = dynamic_cast<SkillCtrl*>(role->SkillCtrl)) skills->Resume();
    if (auto* phys = role->GetBattleComponent<BattleEnemyPhyX>()) phys->SetState(EnemyPhyXState::Normal);
}

void ImpactAddStateDizziness::DoRemove() {
    if (!_hasParams) return;
    for (BattleRole* target : Copy(_beHiters)) {
        if (!target) continue;
        // Cancel before testing, or this impact's own bit would count as another holder. With two
        // stuns on a role, removing the first leaves IsState true and the role idle; removing the
        // second lets it move again.
        target->CancelStateBit(_roleState, _sign);
        // Another source may still hold the stun: the role stays stunned until the last one goes.
        if (!target->IsState(_roleState)) CancelStateAction(target);
    }
}

} // namespace Game::Battle
