/*
 * Drives a role's prepared skill from a cooldown clock. OnStart has the skill system prepare one
 * deploy, OnUpdate fills the clock, and DoDeploySkill casts that same deploy again when it is
 * full. The deploy's success callback comes back here to restart the clock, count the attack and
 * send the events. The deploy is held only by weak reference, so each use has to lock it or test
 * it first. The boss variant stops after a cast and lets go of the deploy once its spawning ends.
 */
#include "game/battle/skills/SkillCtrl.h"

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Time.h"
#include "framework/events/TypeEventSystem.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillSystem.h"

namespace Game::Battle {

namespace {
// The HUD's two shared events, refilled at every send.
HeroSkillProgressEvent g_progressEvent;
HeroDeploySkilEvent g_deployEvent;
} // namespace

SkillCtrl::SkillCtrl() : _coolTimePerChange(std::make_unique<Lumo::Event::EasyEvent<float>>()) {}

// Takes this object's callback off a deploy that may outlive the controller.
SkillCtrl::~SkillCtrl() {
    OnRecycle();
}

// Puts the hero id back to -1, so SetHeroSkill has to come after Init or the HUD events stay off.
void SkillCtrl::Init(BattleRole* battleRole, const std::vector<int32_t>*) {
    _battleRole = battleRole;
    _heroId = -1;
}

void SkillCtrl::OnStart() {
    _curSpendTime = 0;
    _isStop = false;
    DeploySkill();
}

void SkillCtrl::DeploySkill() {
    if (!_battleRole) return;
    const RoleData* data = _battleRole->GetRoleData();
    if (!data) return;
    if (const cfg::BattleSkillCfg* row = SkillSystem::GetSkillCfg(data->SkillId)) DeploySkill(row);
}

void SkillCtrl::DeploySkill(const cfg::BattleSkillCfg* skillCfg) {
    // While a prepared deploy is alive a second call does nothing; OnRecycle has to let go of it
    // before another skill can be prepared.
    if (!_skillDeploy.expired() || !skillCfg) return;
    if (_coolTime < 0.0001f && _battleRole) {
        // No cooldown: cast once, at once; the kept deploy is never deployed again from here.
        if (SkillDeploy* d = DeploySkillRightNow(skillCfg, true)) _skillDeploy = d->weak_from_this();
        return;
    }
    SkillSystem* system = SkillSystem::Active();
    if (!system) return;
    SkillDeploy* d = system->DeploySkill(skillCfg, _battleRole, false);
    if (!d) return;
    _skillDeploy = d->weak_from_this();
    // The member pointer names a virtual method, so a boss controller gets its own override
    // called.
    d->DeploySucCallBack.Add(Engine::Action<>(this, &SkillCtrl::DeploySucCallBack));
}

SkillDeploy* SkillCtrl::DeploySkillRightNow(const cfg::BattleSkillCfg* skillCfg, bool isTriggerEvent) {
    if (!_battleRole) return nullptr;
    // The event goes out before the skill system is asked, so listeners hear it even when no
    // deploy results.
    if (isTriggerEvent) _battleRole->DeploySkillEvent().Trigger(_battleRole);
    SkillSystem* system = SkillSystem::Active();
    return system ? system->DeploySkill(skillCfg, _battleRole, true) : nullptr;
}

SkillDeploy* SkillCtrl::DeploySkillRightNow(int32_t skillId, bool isTriggerEvent) {
    const cfg::BattleSkillCfg* row = SkillSystem::GetSkillCfg(skillId);
    return row ? DeploySkillRightNow(row, isTriggerEvent) : nullptr;
}

void SkillCtrl::OnUpdate() {
    // The lower bound on the cooldown also protects the division below from zero.
    if (_skillDeploy.expired() || !_battleRole || _isStop || _coolTime < 0.001f) return;
    if (_battleRole->IsState(RoleState::Dizziness)) return;
    const RoleData* data = _battleRole->GetRoleData();
    const float attackSpeed = data ? data->AttackSpeed : 1.0f;
    // Attack speed scales the clock: at speed 2 a cooldown of 3 fills in 1.5 seconds of game time.
    _curSpendTime += Engine::Time::DeltaTime() * attackSpeed;
    SetCoolTimePer(_curSpendTime / _coolTime);
    // The clock is not reset here but in the success callback. A silenced role, or a deploy that
    // finds no enemy, therefore stays full and tries again on the next update.
    if (_curSpendTime > _coolTime) {
        SetCoolTimePer(1);
        if (!_battleRole->IsState(RoleState::Silence)) DoDeploySkill(false);
    }
}

void SkillCtrl::DoDeploySkill(bool extraAttack) {
    // The locked pointer keeps the deploy alive through its own Deploy, even if the skill system
    // drops it meanwhile.
    std::shared_ptr<SkillDeploy> d = _skillDeploy.lock();
    if (!d) return;
    // Set before Deploy, because the success callback can run inside that call and reads it.
    _extraAttack = extraAttack;
    // The deploy was prepared earlier, so caster and position are refreshed for this cast.
    d->GetSkillData().Caster = _battleRole;
    if (_battleRole) d->GetSkillData().Pos = _battleRole->GetPos();
    d->Deploy();
    // Only the role family reports its casts; any other deploy has run by now, and without this the
    // full cooldown would cast it again every frame (and a boss would never finish its behaviour).
    if (!dynamic_cast<SkillDeployRole*>(d.get())) DeploySucCallBack();
}

void SkillCtrl::DeploySucCallBack() {
    // An extra attack leaves the cooldown and the attack count alone but still sends the cast
    // events.
    if (!_extraAttack) {
        _curSpendTime = 0;
        SetCoolTimePer(0);
        if (_battleRole && _battleRole->AttackTimes())
            _battleRole->AttackTimes()->Value(_battleRole->AttackTimes()->Value() + 1);
    }
    _extraAttack = false;
    if (!_battleRole) return;
    _battleRole->DeploySkillEvent().Trigger(_battleRole);
    if (_heroId > 0)
        Lumo::Event::TypeEventSystem::Global().Send(g_deployEvent.Set(_heroId, _battleRole->IsEnemy));
}

void SkillCtrl::SetCoolTimePer(float value) {
    _coolTimePer = value;
    _coolTimePerChange->Trigger(value);
    if (_heroId > 0 && _battleRole)
        Lumo::Event::TypeEventSystem::Global().Send(
            g_progressEvent.Set(_heroId, value, _battleRole->IsEnemy));
}

// Keeps both the spent time and the held deploy, which is what lets Resume continue.
void SkillCtrl::End() {
    if (auto d = _skillDeploy.lock()) d->End();
    _isStop = true;
}

void SkillCtrl::OnEnd() {
    End();
}

// Only detaches from the deploy; it neither ends nor recycles it.
void SkillCtrl::OnRecycle() {
    if (auto d = _skillDeploy.lock())
        d->DeploySucCallBack.Remove(Engine::Action<>(this, &SkillCtrl::DeploySucCallBack));
    _skillDeploy.reset();
}

void SkillCtrl::OnDispose() {
    OnRecycle();
    _battleRole = nullptr;
    // A fresh event drops the old listeners while CoolTimePerChange still has an object to return.
    _coolTimePerChange = std::make_unique<Lumo::Event::EasyEvent<float>>();
}

// ---- BossSkillCtrl -----------------------------------------------------------------------------

void BossSkillCtrl::DeploySkill(const cfg::BattleSkillCfg* skillCfg, float coolTime) {
    if (!skillCfg) return;
    // Must come first: the base DeploySkill refuses to prepare anything while an old deploy is
    // held. The cooldown is also set before that call, which picks the instant or the timed path
    // by it.
    OnRecycle();
    _coolTime = coolTime;
    _curSpendTime = 0;
    _isStop = false;
    SkillCtrl::DeploySkill(skillCfg);
}

void BossSkillCtrl::OnUpdate() {
    SkillCtrl::OnUpdate();
    // An instant cast (no cooldown) has no success callback: it is finished once its deploy stops
    // spawning, like any other, instead of holding the behaviour for ever.
    const bool instant = _coolTime < 0.0001f;
    if (auto d = _skillDeploy.lock(); d && (_isStop || instant) && !d->IsDeploying()) OnRecycle();
}

// Unlike the base, it stops the clock instead of restarting it and counts no attack; OnUpdate then
// waits for the spawning to end.
void BossSkillCtrl::DeploySucCallBack() {
    if (_battleRole) _battleRole->DeploySkillEvent().Trigger(_battleRole);
    SetCoolTimePer(0);
    _isStop = true;
}

// ---- effects -----------------------------------------------------------------------------------

void SkillEffectNameCtrl::Play() {
    if (!_owner || !_owner->Cfg()) return;
    BattleSystem* battle = BattleHelper::s_BattleSystem;
    if (!battle) return;
    PlaySkillName e;
    e.ResName = _owner->Cfg()->SkillEffect.SkeletonRes;
    battle->SendEvent(e);
}

} // namespace Game::Battle
