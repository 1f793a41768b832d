/*
 * Casts skills or runs other impacts when something happens to the roles an impact targets: a
 * cast, kill, hit, HP loss, death, attack count or team-wide event. DoAdd registers a listener on
 * the targets or on a shared controller, and DoRemove unregisters it by building an equal listener
 * again. When the event fires, the handler checks its data, rolls the configured chance and passes
 * the cast to the role's skill controller, the skill system or the spawned object. The attack
 * counter impacts put a cancellable timer between event and cast. The rebound impact instead sums
 * up HP losses and pays a share of them out to the enemies from a per-frame update.
 */
#include "game/battle/skills/impacts/EventImpacts.h"

#include <algorithm>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Action.h"
#include "engine/core/Random.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleProperty.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/skills/ImpactManger.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/visuals/HitEffectCtrl.h"
#include "game/battle/visuals/SkeletonHelper.h"

namespace Game::Battle {

namespace {
// Callers loop over a copy, so a target list that changes during the calls does not disturb the
// loop. A null list gives an empty one.
std::vector<BattleRole*> Copy(const std::vector<BattleRole*>* targets) {
    return targets ? *targets : std::vector<BattleRole*>{};
}
// Gives null for a missing role and also for a controller of another type, so callers need just
// one check.
SkillCtrl* SkillsOf(BattleRole* role) {
    return role ? dynamic_cast<SkillCtrl*>(role->SkillCtrl) : nullptr;
}
// The skill system casts go through: the battle's when one runs.
SkillSystem* Skills() {
    if (BattleHelper::s_BattleSystem) return &BattleHelper::s_BattleSystem->SkillSystem();
    return SkillSystem::Active();
}
BattleRole* FirstTarget(const std::vector<BattleRole*>* targets) {
    return targets && !targets->empty() ? targets->front() : nullptr;
}

// Each target's event gets the listener once: an earlier registration of it goes first.
template <class Arg, class Listener>
void ListenOnTargets(const std::vector<BattleRole*>* targets,
                     Lumo::Event::EasyEvent<Arg>& (BattleRole::*event)(), const Listener& listener) {
    // The listener passed in is built anew for each DoAdd and DoRemove. Unregister can find the
    // earlier one only because listeners bound to the same object and method compare equal.
    for (BattleRole* target : Copy(targets)) {
        if (!target) continue;
        (target->*event)().Unregister(listener);
        (target->*event)().Register(listener);
    }
}
template <class Arg, class Listener>
void StopOnTargets(const std::vector<BattleRole*>* targets,
                   Lumo::Event::EasyEvent<Arg>& (BattleRole::*event)(), const Listener& listener) {
    for (BattleRole* target : Copy(targets))
        if (target) (target->*event)().Unregister(listener);
}
} // namespace

// ---- the common base ---------------------------------------------------------------------------

void ImpactEventDeploySkillBase::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    // The flag is shared by the derived impacts: their DoAdd returns without it, so a row with too
    // few parameters never registers a listener.
    ImpactBase::Init(cfg, owner);
    _chance = _skillId = 0;
    _hasParams = HasParams(2, "event impact");
    if (!_hasParams) return;
    _chance = cfg->Params[0];
    _skillId = cfg->Params[1];
}

void ImpactEventDeploySkillBase::AddPreLoadRes() {
    if (SkillSystem* skills = Skills(); skills && _hasParams) skills->AddPreLoadRes(_skillId);
}

void ImpactEventDeploySkillBase::OnDeploySkill(BattleRole* role) {
    SkillCtrl* skills = SkillsOf(role);
    // The roll comes last, so it is made only when there is a skill controller to cast with.
    if (!_hasParams || !skills || !BattleHelper::GetRandomResult(_chance)) return;
    skills->DeploySkillRightNow(_skillId, false);
}

// ---- cast, kill and hit listeners --------------------------------------------------------------

void ImpactRoleRegisterSkillEvent::DoAdd() {
    if (!_hasParams) return;
    // The listener is bound through the base class, where OnDeploySkill is declared. DoRemove has
    // to use the same cast and method, or its listener would not match this one.
    const auto listener = Engine::Bind(static_cast<ImpactEventDeploySkillBase*>(this),
                                       &ImpactEventDeploySkillBase::OnDeploySkill);
    ListenOnTargets(_beHiters, &BattleRole::DeploySkillEvent, listener);
}

void ImpactRoleRegisterSkillEvent::DoRemove() {
    const auto listener = Engine::Bind(static_cast<ImpactEventDeploySkillBase*>(this),
                                       &ImpactEventDeploySkillBase::OnDeploySkill);
    StopOnTargets(_beHiters, &BattleRole::DeploySkillEvent, listener);
}

void ImpactRoleRegisterKillEvent::DoAdd() {
    if (!_hasParams) return;
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterKillEvent::OnKill);
    ListenOnTargets(_beHiters, &BattleRole::KillRoleEvent, listener);
}

void ImpactRoleRegisterKillEvent::DoRemove() {
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterKillEvent::OnKill);
    StopOnTargets(_beHiters, &BattleRole::KillRoleEvent, listener);
}

void ImpactRoleRegisterKillEvent::OnKill(DealDamageData* data) {
    if (!data || !data->Attacker || !data->Attacker->RefRoleData) return;
    // The caster is the role behind the attacker's RefRoleData, not the Attacker pointer itself,
    // so the cast goes to whichever role that data belongs to.
    OnDeploySkill(data->Attacker->RefRoleData->BattleRole);
}

void ImpactRoleRegisterHitDeploySkillEvent::DoAdd() {
    if (!_hasParams) return;
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterHitDeploySkillEvent::OnHit);
    ListenOnTargets(_beHiters, &BattleRole::HitRoleEvent, listener);
}

void ImpactRoleRegisterHitDeploySkillEvent::DoRemove() {
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterHitDeploySkillEvent::OnHit);
    StopOnTargets(_beHiters, &BattleRole::HitRoleEvent, listener);
}

// Unlike OnKill, this goes through the skill system and not the role's controller, because the
// cast needs a position: the place of the role that was hit. The role's IsEnemy is passed along as
// the side.
void ImpactRoleRegisterHitDeploySkillEvent::OnHit(DealDamageData* data) {
    if (!data || !data->Attacker || !data->Behiter || !data->Attacker->RefRoleData) return;
    BattleRole* role = data->Attacker->RefRoleData->BattleRole;
    SkillSystem* skills = Skills();
    if (!role || !skills || !BattleHelper::GetRandomResult(_chance)) return;
    const Engine::Vector2 at = data->Behiter->GetPos();
    skills->DeploySkill(role, _skillId, role->IsEnemy, at.x, at.y);
}

// ---- HP loss and end of the first target -------------------------------------------------------

void ImpactRoleRegisterBeHitEvent::DoAdd() {
    BattleRole* first = FirstTarget(_beHiters);
    if (!_hasParams || !first) return;
    // This impact follows one role at a time. A repeated DoAdd may find another first target, so
    // the listener leaves the old role's data before the pointers are overwritten; afterwards the
    // old data could no longer be reached.
    if (_roleData)
        _roleData->HPChangeEvent.Unregister(
            Engine::Bind(this, &ImpactRoleRegisterBeHitEvent::DoHPChangeEvent));
    _battleRole = first;
    _roleData = first->GetRoleData();
    if (!_roleData) return;
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterBeHitEvent::DoHPChangeEvent);
    _roleData->HPChangeEvent.Unregister(listener);
    _roleData->HPChangeEvent.Register(listener);
}

void ImpactRoleRegisterBeHitEvent::DoRemove() {
    // The pointers stay set here, so a second DoRemove just unregisters again. Dispose clears them
    // after this call, since clearing them earlier would leave nothing to unregister from.
    if (_roleData)
        _roleData->HPChangeEvent.Unregister(
            Engine::Bind(this, &ImpactRoleRegisterBeHitEvent::DoHPChangeEvent));
}

void ImpactRoleRegisterBeHitEvent::Dispose() {
    DoRemove();
    _battleRole = nullptr;
    _roleData = nullptr;
    ImpactEventDeploySkillBase::Dispose();
}

void ImpactRoleRegisterBeHitEvent::DoHPChangeEvent(int64_t change) {
    // The event carries the signed HP change: -30 leads to a roll, while +30 from healing or a
    // change of 0 does not.
    if (change < 0) OnDeploySkill(_battleRole);
}

void ImpactRoleRegisterOverEvent::DoAdd() {
    BattleRole* first = FirstTarget(_beHiters);
    if (!_hasParams || !first) return;
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterOverEvent::OnOver);
    // As with the HP listener, the previously followed role is released before the new one is
    // stored. Unregistering on the new role as well covers a repeated DoAdd with the same target.
    if (_battleRole) _battleRole->OverEvent().Unregister(listener);
    _battleRole = first;
    first->OverEvent().Unregister(listener);
    first->OverEvent().Register(listener);
}

void ImpactRoleRegisterOverEvent::DoRemove() {
    if (_battleRole)
        _battleRole->OverEvent().Unregister(Engine::Bind(this, &ImpactRoleRegisterOverEvent::OnOver));
}

void ImpactRoleRegisterOverEvent::Dispose() {
    DoRemove();
    _battleRole = nullptr;
    ImpactEventDeploySkillBase::Dispose();
}

void ImpactRoleRegisterOverEvent::OnOver() {
    // The event has no arguments, so the role stored by DoAdd is the one that casts.
    OnDeploySkill(_battleRole);
}

// ---- team-wide events --------------------------------------------------------------------------

void ImpactGhostRegisterDisappearEvent::DoAdd() {
    // The event belongs to the controller found through the targets, not to a single role.
    // DoRemove looks the controller up again from _beHiters, so it relies on the targets still
    // leading to the same one.
    HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters);
    if (!_hasParams || !g) return;
    const auto listener = Engine::Bind(this, &ImpactGhostRegisterDisappearEvent::OnObject);
    g->GhostDisappearEvent.Unregister(listener);
    g->GhostDisappearEvent.Register(listener);
}

void ImpactGhostRegisterDisappearEvent::DoRemove() {
    if (HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters))
        g->GhostDisappearEvent.Unregister(Engine::Bind(this, &ImpactGhostRegisterDisappearEvent::OnObject));
}

// The object that raised the event casts the skill itself; no hero is involved. Scene objects of
// another type are ignored. _hasParams needs no check here, as DoAdd registers nothing without it.
void ImpactGhostRegisterDisappearEvent::OnObject(BattleSceneObject* object) {
    auto* spawned = dynamic_cast<BattleGenerateObject*>(object);
    if (!spawned || !BattleHelper::GetRandomResult(_chance)) return;
    spawned->DeploySkill(_skillId);
}

void ImpactRegisterPickupPelletEvent::DoAdd() {
    HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters);
    if (!_hasParams || !g) return;
    // Picked-up pellets use the same handler as vanishing ghosts; only the event differs. The cast
    // names the class that declares OnObject, and DoRemove repeats it to build an equal listener.
    const auto listener = Engine::Bind(static_cast<ImpactGhostRegisterDisappearEvent*>(this),
                                       &ImpactGhostRegisterDisappearEvent::OnObject);
    g->PickupPelletEvent.Unregister(listener);
    g->PickupPelletEvent.Register(listener);
}

void ImpactRegisterPickupPelletEvent::DoRemove() {
    if (HeroGlobalAttrCtrl* g = SkillHelper::GetHeroGlobalAttrCtrl(_beHiters))
        g->PickupPelletEvent.Unregister(Engine::Bind(static_cast<ImpactGhostRegisterDisappearEvent*>(this),
                                                     &ImpactGhostRegisterDisappearEvent::OnObject));
}

// ---- ImpactActivedCareerDeploySkill ------------------------------------------------------------

void ImpactActivedCareerDeploySkill::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactEventDeploySkillBase::Init(cfg, owner);
    _activedReq = _removeSkillId = 0;
    // The base is content with two parameters, so its _hasParams can be true while the last two
    // are absent. DoAdd therefore tests this separate flag, which asks for all four.
    _hasAllParams = HasParams(4, "ImpactActivedCareerDeploySkill");
    if (!_hasAllParams) return;
    _activedReq = cfg->Params[2];
    _removeSkillId = cfg->Params[3];
}

void ImpactActivedCareerDeploySkill::DoAdd() {
    BattleRole* first = FirstTarget(_beHiters);
    SkillSystem* skills = Skills();
    if (!_hasAllParams || !first || !skills) return;
    // A run without a list has no bond skills: a count of 0.
    const auto list = Impacts::GetCurFetterSkillIdList();
    const auto count = static_cast<int32_t>(list ? list->size() : 0);
    // The order of the conditions matters. With _activedReq 3 and two bond skills, RemoveSkill is
    // not called and the old skill stays. Once the count is reached, the old skill has to be
    // removed successfully before the new one gets its roll, and that roll may still fail after
    // the removal.
    if (count >= _activedReq && skills->RemoveSkill(_removeSkillId)) OnDeploySkill(first);
}

// ---- attack counter ----------------------------------------------------------------------------

ImpactAttackCounterBase::~ImpactAttackCounterBase() {
    // The pending casts belong to this impact: when it is destroyed, they are cancelled too.
    CancelTimers();
}

void ImpactAttackCounterBase::DoAdd() {
    const auto listener = Engine::Bind(this, &ImpactAttackCounterBase::OnAttackTimes);
    for (BattleRole* target : Copy(_beHiters)) {
        // A role may have no attack counter, and such a target is skipped. The derived classes
        // supply OnAttackTimes, which receives the new count and the role.
        if (!target || !target->AttackTimes()) continue;
        target->AttackTimes()->Unregister(listener);
        target->AttackTimes()->Register(listener);
    }
}

void ImpactAttackCounterBase::DoRemove() {
    const auto listener = Engine::Bind(this, &ImpactAttackCounterBase::OnAttackTimes);
    for (BattleRole* target : Copy(_beHiters))
        if (target && target->AttackTimes()) target->AttackTimes()->Unregister(listener);
    // Unregistering stops new timers only. Casts already waiting for their delay are cancelled
    // here, so none fires after the impact has been removed.
    CancelTimers();
}

void ImpactAttackCounterBase::Dispose() {
    CancelTimers();
    ImpactBase::Dispose();
}

size_t ImpactAttackCounterBase::PendingTimers() const {
    return static_cast<size_t>(std::count_if(_timerCtrlList.begin(), _timerCtrlList.end(),
                                             [](const Engine::TimerHandle& t) { return t.IsActive(); }));
}

void ImpactAttackCounterBase::StartTimer(BattleRole* role, std::function<void()> action) {
    // Handles of timers that have fired or been cancelled are dropped before a new one is stored;
    // otherwise the list would grow with each attack for as long as the impact lasts.
    std::erase_if(_timerCtrlList, [](const Engine::TimerHandle& t) { return !t.IsActive(); });
    // Owned by the role: a role that is gone fires nothing.
    _timerCtrlList.push_back(Engine::Timers::Once(role, _delayTime, std::move(action)));
}

void ImpactAttackCounterBase::CancelTimers() {
    for (const Engine::TimerHandle& t : _timerCtrlList)
        t.Cancel();
    _timerCtrlList.clear();
}

void ImpactAttackChanceDeploySkill::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAttackCounterBase::Init(cfg, owner);
    _chance = _skillId = 0;
    _hasParams = HasParams(2, "ImpactAttackChanceDeploySkill");
    if (!_hasParams) return;
    _chance = cfg->Params[0];
    _skillId = cfg->Params[1];
}

void ImpactAttackChanceDeploySkill::OnAttackTimes(int32_t, BattleRole* role) {
    // The count itself does not matter here: each change of the counter gets its own roll. With a
    // chance of 30, a roll of 30 passes and 31 does not.
    if (!_hasParams || !role || _chance < Engine::Random::Range(1, 101) || !role->AttackTimes()) return;
    const int32_t skillId = _skillId;
    // The lambda holds the role and a copy of the skill id, not this impact. The controller and
    // the counter are looked up again when it fires, because they may have changed during the
    // delay.
    StartTimer(role, [role, skillId] {
        if (SkillCtrl* skills = SkillsOf(role); skills && role->AttackTimes())
            skills->DeploySkillRightNow(skillId, false);
    });
}

void ImpactAddAttackAgain::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactAttackCounterBase::Init(cfg, owner);
    _attackTime = 0;
    _hasParams = HasParams(1, "ImpactAddAttackAgain");
    if (_hasParams) _attackTime = cfg->Params[0];
}

void ImpactAddAttackAgain::OnAttackTimes(int32_t value, BattleRole* role) {
    // With _attackTime 3, counts 1 and 2 return here and count 3 goes on. A count beyond the limit
    // passes as well, so a skipped value does not block the extra attack.
    if (!_hasParams || !role || value < _attackTime || !role->AttackTimes()) return;
    // The reset is silent because this code runs inside the counter's own event; a normal
    // assignment would call the listeners again with 0. It also happens before the delay, so
    // attacks made while the timer runs already count towards the next round.
    role->AttackTimes()->SetValueWithoutEvent(0);
    StartTimer(role, [role] {
        if (SkillCtrl* skills = SkillsOf(role)) skills->DoDeploySkill(true);
    });
}

// ---- ImpactDeploySkill -------------------------------------------------------------------------

void ImpactDeploySkill::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _skillId = 0;
    _isRegisterOverEvent = true;
    _hasParams = HasParams(1, "ImpactDeploySkill");
    if (!_hasParams) return;
    _skillId = cfg->Params[0];
    // The second parameter is optional. If it is missing or 0, the cast keeps its tie to the
    // caster's end; any other value makes DoAdd cut that tie.
    if (cfg->Params.size() > 1 && cfg->Params[1] != 0) _isRegisterOverEvent = false;
}

void ImpactDeploySkill::AddPreLoadRes() {
    if (SkillSystem* skills = Skills(); skills && _hasParams) skills->AddPreLoadRes(_skillId);
}

void ImpactDeploySkill::DoAdd() {
    if (!_hasParams) return;
    for (BattleRole* target : Copy(_beHiters)) {
        SkillCtrl* skills = SkillsOf(target);
        if (!skills) continue;
        // Each target casts for itself and there is no chance roll. A null result means there is
        // no cast to adjust, and the loop goes on with the next target.
        SkillDeploy* deploy = skills->DeploySkillRightNow(_skillId, false);
        if (!deploy || _isRegisterOverEvent || !deploy->Caster()) continue;
        // The cast outlives its caster.
        deploy->Caster()->RealOverEvent().Unregister(Lumo::Action<>(deploy, &SkillDeploy::End));
    }
}

// ---- ImpactRoleRegisterHitEvent ----------------------------------------------------------------

void ImpactRoleRegisterHitEvent::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _chance = _impactId = 0;
    _hasParams = HasParams(2, "ImpactRoleRegisterHitEvent");
    if (!_hasParams) return;
    _chance = cfg->Params[0];
    _impactId = cfg->Params[1];
}

void ImpactRoleRegisterHitEvent::AddPreLoadRes() {
    // The impact named by _impactId runs only when a hit lands, so its resources are requested
    // through the impact manager in advance.
    if (SkillSystem* skills = Skills(); skills && _hasParams)
        skills->ImpactManger().DoAddPreLoadRes(_impactId);
}

void ImpactRoleRegisterHitEvent::PreCreate(int32_t) {
    // The impact runs once per hit: a fixed stock, whatever the skill asks for.
    if (SkillSystem* skills = Skills(); skills && _hasParams)
        skills->ImpactManger().DoPreCreate(_impactId, 20);
}

void ImpactRoleRegisterHitEvent::DoAdd() {
    if (!_hasParams) return;
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterHitEvent::OnHit);
    ListenOnTargets(_beHiters, &BattleRole::HitRoleEvent, listener);
}

void ImpactRoleRegisterHitEvent::DoRemove() {
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterHitEvent::OnHit);
    StopOnTargets(_beHiters, &BattleRole::HitRoleEvent, listener);
}

void ImpactRoleRegisterHitEvent::OnHit(DealDamageData* data) {
    SkillSystem* skills = Skills();
    if (!data || !data->Behiter || !skills || !BattleHelper::GetRandomResult(_chance)) return;
    // This runs an impact and not a skill: the attacker is passed as its source and the role that
    // was hit as its target. Behiter is checked above because the impact is aimed at it.
    skills->ImpactManger().ExeOnceImpact(_impactId, data->Attacker, data->Behiter);
}

// ---- ImpactRoleDieEvent ------------------------------------------------------------------------

ImpactRoleDieEvent::ImpactRoleDieEvent() : _alive(std::make_shared<bool>(true)) {}

// The hook is not unregistered here. Destroying _alive expires the weak pointer held by the hook,
// which then answers false without touching this object.
ImpactRoleDieEvent::~ImpactRoleDieEvent() = default;

void ImpactRoleDieEvent::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _chance = 0;
    // Without a parameter the chance stays 0. The hook is registered all the same, and the roll in
    // OnHeroDie decides.
    if (HasParams(1, "ImpactRoleDieEvent")) _chance = cfg->Params[0];
}

void ImpactRoleDieEvent::AddPreLoadRes() {
    SkeletonHelper::AddPreLoadRes(_bindResName);
}

void ImpactRoleDieEvent::DoAdd() {
    BattleHero* hero = Impacts::AsHero(FirstTarget(_beHiters));
    if (!hero || !hero->HeroTeamCtrl) return;
    // Drops the hook of an earlier DoAdd, so one impact holds at most one. It must run before
    // _team is set, because it clears both _team and _handle.
    DoRemove();
    _team = hero->HeroTeamCtrl;
    // The hook may outlive this impact inside the team: it checks that the impact still exists.
    std::weak_ptr<bool> alive = _alive;
    // The token is tested before OnHeroDie, and the short circuit keeps a call on a destroyed
    // impact from happening. The returned bool tells the team whether the hero was revived.
    _handle = _team->RegisterHeroDie(
        [this, alive](BattleRole* dying) { return !alive.expired() && OnHeroDie(dying); });
}

void ImpactRoleDieEvent::DoRemove() {
    // Only handles above 0 count as registered. Resetting to -1 afterwards makes repeated calls
    // harmless, such as Dispose following DoRemove.
    if (_team && _handle > 0) _team->UnRegisterHeroDie(_handle);
    _team = nullptr;
    _handle = -1;
}

void ImpactRoleDieEvent::Dispose() {
    DoRemove();
    ImpactBase::Dispose();
}

bool ImpactRoleDieEvent::OnHeroDie(BattleRole* hero) {
    RoleData* data = hero ? hero->GetRoleData() : nullptr;
    // A failed roll returns false before anything has changed, so the death is left as it was.
    // True is returned only after the HP has been reset.
    if (!data || !BattleHelper::GetRandomResult(_chance)) return false;
    data->ResetHP();
    SkeletonHelper::PlayEft(_bindResName, "animation", false, hero->GetTransform(),
                            SpriteSortOrder::BuffEffect);
    return true;
}

// ---- ImpactRoleRegisterBeHitEventRebound -------------------------------------------------------

ImpactRoleRegisterBeHitEventRebound::~ImpactRoleRegisterBeHitEventRebound() {
    // The pump calls UpdateSelf every frame through this object's address, so the listener has to
    // go if DoRemove was not called before destruction.
    if (_registered)
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(
                Lumo::Action<>(this, &ImpactRoleRegisterBeHitEventRebound::UpdateSelf));
}

void ImpactRoleRegisterBeHitEventRebound::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    // The default share is 20 percent. A parameter replaces it as a percentage: 35 becomes 0.35.
    _reboundDamagePer = 0.2f;
    if (cfg && !cfg->Params.empty()) _reboundDamagePer = static_cast<float>(cfg->Params[0]) / 100.0f;
}

void ImpactRoleRegisterBeHitEventRebound::DoAdd() {
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterBeHitEventRebound::OnHPChange);
    for (BattleRole* target : Copy(_beHiters)) {
        RoleData* data = target ? target->GetRoleData() : nullptr;
        if (!data) continue;
        data->HPChangeEvent.Unregister(listener);
        data->HPChangeEvent.Register(listener);
        // The role data is remembered so that DoRemove can unregister from it without the target
        // list. The search keeps a role out of the list if DoAdd meets it twice.
        if (std::find(_roleDataList.begin(), _roleDataList.end(), data) == _roleDataList.end())
            _roleDataList.push_back(data);
    }
    _totalDamage = 0;
    if (auto* pump = BattleUpdateManager::Get()) {
        const Lumo::Action<> step(this, &ImpactRoleRegisterBeHitEventRebound::UpdateSelf);
        pump->RemoveUpdateListener(step);
        pump->AddUpdateListener(step);
        _registered = true;
    }
}

void ImpactRoleRegisterBeHitEventRebound::OnHPChange(int64_t change) {
    // The sum is zero or negative, so INT64_MIN - _totalDamage cannot overflow. A loss that would
    // push the sum below INT64_MIN stops at that value. Healing is ignored and does not reduce the
    // sum.
    if (change < 0) _totalDamage = change < INT64_MIN - _totalDamage ? INT64_MIN : _totalDamage + change;
}

void ImpactRoleRegisterBeHitEventRebound::UpdateSelf() {
    if (_totalDamage == 0) return;
    // The wait is counted in frames and starts once some damage has been summed up. With an
    // _interval of 3, three updates only count and the fourth pays out, so hits taken close
    // together are returned as one.
    if (_curInterval < _interval) {
        ++_curInterval;
        return;
    }
    _curInterval = 0;
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    _allEnemyList.clear();
    if (enemies) _allEnemyList.assign(enemies->EnemyList().begin(), enemies->EnemyList().end());
    // The result keeps its negative sign, so AddHP lowers the HP. Losses of 50 and 30 give -80,
    // and a share of 0.2 makes that -16. Each living enemy takes the full 16; the amount is not
    // divided among them.
    const int64_t change = Impacts::ToInt64(_reboundDamagePer * static_cast<float>(_totalDamage));
    HitEffectCtrl* effects =
        BattleHelper::s_BattleSystem ? BattleHelper::s_BattleSystem->HitEffectCtrl() : nullptr;
    // The loop runs over a copy, because AddHP can set off events that change the lists. IsAlive
    // is read just before each enemy's turn, so one that died earlier in the same loop is skipped.
    const std::vector<BattleRole*> list = _allEnemyList;
    for (BattleRole* enemy : list) {
        RoleData* data = enemy ? enemy->GetRoleData() : nullptr;
        if (!data || !enemy->IsAlive) continue;
        const Engine::Vector2 at = enemy->GetPos();
        if (effects) effects->PlayHitEff(BattleHelper::s_CommonHitEffNames[0], at.x, at.y, 0);
        Impacts::SendScore(static_cast<int32_t>(PopupTextType::Common), *enemy, change);
        data->AddHP(change);
    }
    // The sum is cleared even when there were no enemies, so damage taken then is not saved up for
    // the next wave.
    _totalDamage = 0;
    _allEnemyList.clear();
}

void ImpactRoleRegisterBeHitEventRebound::DoRemove() {
    const auto listener = Engine::Bind(this, &ImpactRoleRegisterBeHitEventRebound::OnHPChange);
    // Goes by the remembered role data and not _beHiters, so roles from earlier DoAdd calls are
    // released too. The list is kept here and emptied by Dispose after this call.
    for (RoleData* data : _roleDataList)
        data->HPChangeEvent.Unregister(listener);
    if (auto* pump = BattleUpdateManager::Existing())
        pump->RemoveUpdateListener(Lumo::Action<>(this, &ImpactRoleRegisterBeHitEventRebound::UpdateSelf));
    _registered = false;
}

void ImpactRoleRegisterBeHitEventRebound::Dispose() {
    DoRemove();
    _roleDataList.clear();
    ImpactBase::Dispose();
}

} // namespace Game::Battle
