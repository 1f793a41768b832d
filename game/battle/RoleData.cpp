/*
 * Keeps a role's battle values in step with its attribute container and applies damage and
 * healing. BindAttrs ties each Cal method to the attribute types that rerun it, and SetInitValue
 * runs them all once for the starting values. HP takes a separate path through AddHP, which the
 * hero and elite sheets extend with a shield, a health share and a hook. Team-wide values live
 * apart in their own controller and return to defaults between battles.
 */
#include "game/battle/RoleData.h"

#include <algorithm>
#include <limits>

#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/skills/SkillBuff.h"

namespace Game::Battle {

using AT = cfg::Role::AttrType;

namespace {

// Values outside the 32-bit range stick at its ends instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A sum can overflow only when both numbers have the same sign, so the sign of b alone tells which
// end to return.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

} // namespace

RoleData::RoleData(const std::vector<const cfg::Role::AttrCfg*>& attrRows) {
    AllAttrsCtrl.Init(attrRows);
}

RoleData::~RoleData() = default;

void RoleData::Bind(Game::Battle::BattleRole* role, int32_t skillId) {
    BattleRole = role;
    SkillId = skillId;
}

// A float holds every whole number exactly only up to 16,777,216, so larger attributes may be
// rounded here.
float RoleData::F(AttrType type) const {
    return static_cast<float>(AllAttrsCtrl.GetFinalAttrValue(type));
}

// Turns a percentage bonus into a multiplier: 25 gives 1.25 and -100 gives 0. Lower values go
// negative; a caller that needs a floor sets its own.
float RoleData::PercentPlusOne(AttrType type) const {
    return F(type) / 100.0f + 1.0f;
}

void RoleData::CalMaxHP() {
    MaxHP = AllAttrsCtrl.GetFinalAttrValue(AT::HP);
}
void RoleData::CalAttack() {
    CurAttack = std::max<int64_t>(AllAttrsCtrl.GetFinalAttrValue(AT::Attack), 0);
}
void RoleData::CalDef() {
    CurDef = std::max<int64_t>(AllAttrsCtrl.GetFinalAttrValue(AT::Def), 0);
}
void RoleData::CalCritHurtP() {
    // A crit deals at least double.
    CritHurtP = std::max(F(AT::CritHurtP), 200.0f) / 100.0f + F(AT::CritHurtP2) / 100.0f;
}
void RoleData::CalCritHurtP2() {
    CritHurtP2 = F(AT::CritHurtP2) / 100.0f;
}
void RoleData::CalCritRate() {
    CritRate = SaturatingAdd(AllAttrsCtrl.GetFinalAttrValue(AT::CritRate),
                             AllAttrsCtrl.GetFinalAttrValue(AT::CritRate2));
}
void RoleData::CalCritRate2() {
    CritRate2 = AllAttrsCtrl.GetFinalAttrValue(AT::CritRate2);
}
void RoleData::CalMoveSpeed() {
    MoveSpeed = std::max(F(AT::MoveSpeed) / 100.0f, 0.0f);
    // Raised after the field is written, so listeners read the new speed.
    MoveSpeedChangeEvent.Trigger();
}
void RoleData::CalDurationP() {
    DurationP = PercentPlusOne(AT::DurationP);
}
void RoleData::CalKnockBackP() {
    KnockBackP = F(AT::KnockBackP) / 100.0f;
}
void RoleData::CalAddTargetNum() {
    AddTargetNum = ToInt32(AllAttrsCtrl.GetFinalAttrValue(AT::AddTargetNum));
}
void RoleData::CalMoreDeployOneP() {
    MoreDeployOneP = AllAttrsCtrl.GetFinalAttrValue(AT::MoreDeployOneP);
}
void RoleData::CalAddAttackRangeP() {
    AddAttackRangeP = PercentPlusOne(AT::AddAttackRangeP);
}
void RoleData::CalAddRangeAttackHurtP() {
    AddRangeAttackHurtP = PercentPlusOne(AT::AddRangeAttackHurtP);
}
void RoleData::CalAddSkillHurtP() {
    AddSkillHurtP = PercentPlusOne(AT::AddSkillHurtP);
}
void RoleData::CalDizzinessInjuryP() {
    DizzinessInjuryP = PercentPlusOne(AT::DizzinessInjuryP);
}
void RoleData::CalDefenseInjuryP() {
    DefenseInjuryP = PercentPlusOne(AT::DefenseInjuryP);
}
// Slowing past -100 percent stops at 0: -150 would otherwise give -0.5.
void RoleData::CalAttackSpeed() {
    AttackSpeed = std::max(PercentPlusOne(AT::AttSpeedP), 0.0f);
}
void RoleData::CalAddRecoverP() {
    AddRecoverP = PercentPlusOne(AT::AddRecoverP);
}
void RoleData::CalAddRangeEachAttHurtP() {
    AddRangeEachAttHurtP = F(AT::AddRangeEachAttHurtP) / 100.0f;
}
void RoleData::CalAddBuffLastTimeP() {
    AddBuffLastTimeP = PercentPlusOne(AT::AddBuffLastTimeP);
}
void RoleData::CalAddChainAttackTimes() {
    AddChainAttackTimes = ToInt32(AllAttrsCtrl.GetFinalAttrValue(AT::AddChainAttackTimes));
}
void RoleData::CalDodge() {
    Dodge = AllAttrsCtrl.GetFinalAttrValue(AT::Dodge);
}
void RoleData::CalAddHurtReductionP() {
    AddHurtReductionP = PercentPlusOne(AT::AddHurtReductionP);
}
void RoleData::CalAddMissileSpeedP() {
    AddMissileSpeedP = PercentPlusOne(AT::AddMissileSpeedP);
}

// A type that feeds two fields needs two entries, as CritRate2 does. HPP, AttackP, DefP and
// MoveSpeedP rerun a method that reads only the plain type, so a percentage change refreshes the
// field too. A new derived field needs a line here, its pair in UnBindAttrs and a call in
// SetInitValue.
void RoleData::BindAttrs() {
    auto on = [this](AT type, void (RoleData::*fn)()) {
        AllAttrsCtrl.RegisterOnValueChanged(type, Lumo::Action<>(this, fn));
    };
    on(AT::HP, &RoleData::CalMaxHP);
    on(AT::HPP, &RoleData::CalMaxHP);
    on(AT::Attack, &RoleData::CalAttack);
    on(AT::AttackP, &RoleData::CalAttack);
    on(AT::Def, &RoleData::CalDef);
    on(AT::DefP, &RoleData::CalDef);
    on(AT::CritHurtP, &RoleData::CalCritHurtP);
    on(AT::CritHurtP2, &RoleData::CalCritHurtP);
    on(AT::CritHurtP2, &RoleData::CalCritHurtP2);
    on(AT::CritRate, &RoleData::CalCritRate);
    on(AT::CritRate2, &RoleData::CalCritRate);
    on(AT::CritRate2, &RoleData::CalCritRate2);
    on(AT::MoveSpeed, &RoleData::CalMoveSpeed);
    on(AT::MoveSpeedP, &RoleData::CalMoveSpeed);
    on(AT::DurationP, &RoleData::CalDurationP);
    on(AT::KnockBackP, &RoleData::CalKnockBackP);
    on(AT::AddTargetNum, &RoleData::CalAddTargetNum);
    on(AT::MoreDeployOneP, &RoleData::CalMoreDeployOneP);
    on(AT::AddAttackRangeP, &RoleData::CalAddAttackRangeP);
    on(AT::AddRangeAttackHurtP, &RoleData::CalAddRangeAttackHurtP);
    on(AT::AddSkillHurtP, &RoleData::CalAddSkillHurtP);
    on(AT::DizzinessInjuryP, &RoleData::CalDizzinessInjuryP);
    on(AT::DefenseInjuryP, &RoleData::CalDefenseInjuryP);
    on(AT::AttSpeedP, &RoleData::CalAttackSpeed);
    on(AT::AddRecoverP, &RoleData::CalAddRecoverP);
    on(AT::AddRangeEachAttHurtP, &RoleData::CalAddRangeEachAttHurtP);
    on(AT::AddBuffLastTimeP, &RoleData::CalAddBuffLastTimeP);
    on(AT::AddChainAttackTimes, &RoleData::CalAddChainAttackTimes);
    on(AT::Dodge, &RoleData::CalDodge);
    on(AT::AddHurtReductionP, &RoleData::CalAddHurtReductionP);
    on(AT::AddMissileSpeedP, &RoleData::CalAddMissileSpeedP);
}

// Each Action is rebuilt from the same object and method as in BindAttrs, so the pairs in the two
// lists have to stay identical.
void RoleData::UnBindAttrs() {
    auto off = [this](AT type, void (RoleData::*fn)()) {
        AllAttrsCtrl.UnRegisterOnValueChanged(type, Lumo::Action<>(this, fn));
    };
    off(AT::HP, &RoleData::CalMaxHP);
    off(AT::HPP, &RoleData::CalMaxHP);
    off(AT::Attack, &RoleData::CalAttack);
    off(AT::AttackP, &RoleData::CalAttack);
    off(AT::Def, &RoleData::CalDef);
    off(AT::DefP, &RoleData::CalDef);
    off(AT::CritHurtP, &RoleData::CalCritHurtP);
    off(AT::CritHurtP2, &RoleData::CalCritHurtP);
    off(AT::CritHurtP2, &RoleData::CalCritHurtP2);
    off(AT::CritRate, &RoleData::CalCritRate);
    off(AT::CritRate2, &RoleData::CalCritRate);
    off(AT::CritRate2, &RoleData::CalCritRate2);
    off(AT::MoveSpeed, &RoleData::CalMoveSpeed);
    off(AT::MoveSpeedP, &RoleData::CalMoveSpeed);
    off(AT::DurationP, &RoleData::CalDurationP);
    off(AT::KnockBackP, &RoleData::CalKnockBackP);
    off(AT::AddTargetNum, &RoleData::CalAddTargetNum);
    off(AT::MoreDeployOneP, &RoleData::CalMoreDeployOneP);
    off(AT::AddAttackRangeP, &RoleData::CalAddAttackRangeP);
    off(AT::AddRangeAttackHurtP, &RoleData::CalAddRangeAttackHurtP);
    off(AT::AddSkillHurtP, &RoleData::CalAddSkillHurtP);
    off(AT::DizzinessInjuryP, &RoleData::CalDizzinessInjuryP);
    off(AT::DefenseInjuryP, &RoleData::CalDefenseInjuryP);
    off(AT::AttSpeedP, &RoleData::CalAttackSpeed);
    off(AT::AddRecoverP, &RoleData::CalAddRecoverP);
    off(AT::AddRangeEachAttHurtP, &RoleData::CalAddRangeEachAttHurtP);
    off(AT::AddBuffLastTimeP, &RoleData::CalAddBuffLastTimeP);
    off(AT::AddChainAttackTimes, &RoleData::CalAddChainAttackTimes);
    off(AT::Dodge, &RoleData::CalDodge);
    off(AT::AddHurtReductionP, &RoleData::CalAddHurtReductionP);
    off(AT::AddMissileSpeedP, &RoleData::CalAddMissileSpeedP);
}

// Contributions meant to count from the start must be in the container by now, since CurHP is
// filled from the maximum computed here.
void RoleData::SetInitValue() {
    CalMaxHP();
    CalAttack();
    CalDef();
    CalMoveSpeed();
    CalCritRate();
    CalCritHurtP();
    CalCritRate2();
    CalCritHurtP2();
    CalDurationP();
    CalKnockBackP();
    CalAddTargetNum();
    CalMoreDeployOneP();
    CalAddAttackRangeP();
    CalAddRangeAttackHurtP();
    CalAddSkillHurtP();
    CalDizzinessInjuryP();
    CalDefenseInjuryP();
    CalAttackSpeed();
    CalAddRecoverP();
    CalAddRangeEachAttHurtP();
    CalAddBuffLastTimeP();
    CalAddChainAttackTimes();
    CalDodge();
    CalAddHurtReductionP();
    CalAddMissileSpeedP();
    CurHP = MaxHP;
}

// CurHP is not touched here. The reset also drops the registrations, so a reused sheet needs
// BindAttrs again before changes reach its fields.
void RoleData::Clear() {
    MaxHP = 0;
    AllAttrsCtrl.Reset();
}

void RoleData::AddHP(int64_t delta) {
    // No lower bound: HP can go below 0.
    CurHP = std::min(SaturatingAdd(CurHP, delta), MaxHP);
    // Listeners get the requested delta, not the applied one: healing 30 at 90 of 100 HP stops at
    // 100 but reports 30. They also run before the death check below.
    HPChangeEvent.Trigger(delta);
    if (CurHP > 0 || !BattleRole) return;
    // AvoidDie is used up to survive a lethal change: 40 HP hit for 60 reaches -20, then becomes
    // 1, and OverEvent is not raised.
    if (BattleRole->IsState(RoleState::AvoidDie)) {
        if (SkillBuffCtrl* buffs = BattleRole->GetSkillBuffCtrl())
            buffs->RemoveBuffByCategory(RoleState::AvoidDie);
        CurHP = 1;
        return;
    }
    BattleRole->OverEvent().Trigger();
}

void RoleData::ResetHP() {
    CurHP = MaxHP;
    HPChangeEvent.Trigger(MaxHP);
}

// ---- heroes --------------------------------------------------------------------------------------

void HeroData::Bind(Game::Battle::BattleRole* hero, const cfg::Heros::HeroCfg* heroCfg, int32_t star,
                    int32_t skillId) {
    _battleHero = hero;
    _heroCfg = heroCfg;
    BattleRole = hero;
    Star = star;
    SkillId = skillId;
}

void HeroData::SetInitValue() {
    RoleData::SetInitValue();
    CurHPPer = 1;
}

void HeroData::Clear() {
    RoleData::Clear();
    HurtCount = BigNumber();
}

// A shielded hit returns before the base class runs, so HP, its event and the health share stay
// untouched. Healing passes through, since only a negative delta is checked.
void HeroData::AddHP(int64_t delta) {
    if (delta < 0 && _battleHero && _battleHero->IsState(RoleState::DefenseHurt)) {
        // The shield takes the whole hit and lasts one hit.
        if (SkillBuffCtrl* buffs = _battleHero->GetSkillBuffCtrl())
            buffs->RemoveBuffByCategory(RoleState::DefenseHurt);
        return;
    }
    // Must come before the share is computed, because it caps HP and may lift it to 1 through
    // AvoidDie; 1 of 100 then shows as 0.01.
    RoleData::AddHP(delta);
    // A sheet without maximum HP has no share to show: 0, not a NaN.
    SetCurHPPer(MaxHP > 0 ? static_cast<float>(CurHP) / static_cast<float>(MaxHP) : 0.0f);
}

void HeroData::SetCurHPPer(float per) {
    CurHPPer = per;
    if (!_battleHero) return;
    // One event object is refilled for every send, so its values last only until the next one.
    static HeroHPEvent s_event;
    Lumo::Event::TypeEventSystem::Global().Send(s_event.Set(_battleHero->Id, per, _battleHero->IsEnemy));
}

// ---- elites --------------------------------------------------------------------------------------

void EliteEnemyData::AddHP(int64_t delta) {
    // Runs first because it may raise the death, and IsAlive is read after that. The hook is
    // tested because calling an empty std::function throws.
    RoleData::AddHP(delta);
    if (BattleRole && BattleRole->IsAlive && EliteHPChangeAction) EliteHPChangeAction(BattleRole);
}

// ---- team values ---------------------------------------------------------------------------------

void HeroGlobalAttrCtrl::Init(BattleSystem& battleSystem, BattleModel* battleModel) {
    _bindSystem = &battleSystem;
    _battleModel = battleModel;
    // Later calls change the two pointers but keep the container, which OnEnd empties without
    // freeing.
    if (!EmenyAttrCtrl) {
        EmenyAttrCtrl = std::make_unique<Game::Battle::AllAttrsCtrl>();
        EmenyAttrCtrl->Init(battleSystem.AllEnemyBattleAttrCfgList());
    }
}

void HeroGlobalAttrCtrl::OnEnd() {
    if (EmenyAttrCtrl) EmenyAttrCtrl->Reset();
    ResetTeamValues();
}

// Multipliers rest at 1 because bonuses are added to them: two of 0.25 give 1.5. Both OnEnter and
// OnEnd come here, so one battle's bonuses don't carry into the next.
void HeroGlobalAttrCtrl::ResetTeamValues() {
    MonkBallCount = 1;
    MonkAddMoveSpeed = 1;
    MonkAddHurtPer = 1;
    FlyinSwordExtraTimes = 0;
    CurseExtraImpactID = -1;
    MissileAddHurtPer = 1;
}

} // namespace Game::Battle
