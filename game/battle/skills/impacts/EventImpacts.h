#pragma once
// Impacts that attach listeners to battle events of their targets (a cast, a hit, a kill, an HP
// loss, a role's end, a ghost's disappearance, a pellet pickup, the attack counter, a hero's death)
// and react each time the event fires, mostly by casting a skill with a chance. Every registration
// first removes an earlier one of the same impact, so re-applying a chain never doubles a reaction.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/timers/Timer.h"
#include "game/battle/skills/ImpactCtrl.h"

namespace Game::Battle {

struct DealDamageData;
class HeroTeamCtrl;
class RoleData;

class ImpactEventDeploySkillBase : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    // With the chance, the role casts the skill at once without raising its cast event.
    void OnDeploySkill(BattleRole* role);

protected:
    int32_t _chance = 0;
    int32_t _skillId = 0;
    bool _hasParams = false;
};

class ImpactRoleRegisterSkillEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
};

class ImpactRoleRegisterKillEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
    void OnKill(DealDamageData* data);
};

class ImpactRoleRegisterHitDeploySkillEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
    void OnHit(DealDamageData* data);
};

class ImpactRoleRegisterBeHitEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    virtual void DoHPChangeEvent(int64_t change);

private:
    BattleRole* _battleRole = nullptr;
    RoleData* _roleData = nullptr;
};

class ImpactRoleRegisterOverEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    void OnOver();

private:
    BattleRole* _battleRole = nullptr;
};

class ImpactGhostRegisterDisappearEvent : public ImpactEventDeploySkillBase {
public:
    void DoAdd() override;
    void DoRemove() override;
    void OnObject(BattleSceneObject* object);
};

class ImpactRegisterPickupPelletEvent : public ImpactGhostRegisterDisappearEvent {
public:
    void DoAdd() override;
    void DoRemove() override;
};

class ImpactActivedCareerDeploySkill : public ImpactEventDeploySkillBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    int32_t _activedReq = 0;
    int32_t _removeSkillId = 0;
    bool _hasAllParams = false;
};

// The attack-counter impacts: a timer per reaction. Fired timers are dropped and Remove cancels the
// pending ones, so nothing is cast after the impact has gone.
class ImpactAttackCounterBase : public ImpactBase {
public:
    ~ImpactAttackCounterBase() override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    virtual void OnAttackTimes(int32_t value, BattleRole* role) = 0;
    size_t PendingTimers() const;

protected:
    void StartTimer(BattleRole* role, std::function<void()> action);
    void CancelTimers();

    float _delayTime = 0.2f;
    std::vector<Engine::TimerHandle> _timerCtrlList;
};

class ImpactAttackChanceDeploySkill : public ImpactAttackCounterBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void OnAttackTimes(int32_t value, BattleRole* role) override;

private:
    int32_t _chance = 0;
    int32_t _skillId = 0;
    bool _hasParams = false;
};

class ImpactAddAttackAgain : public ImpactAttackCounterBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void OnAttackTimes(int32_t value, BattleRole* role) override;

private:
    int32_t _attackTime = 0;
    bool _hasParams = false;
};

class ImpactDeploySkill : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    void DoAdd() override;

private:
    int32_t _skillId = 0;
    bool _isRegisterOverEvent = true;
    bool _hasParams = false;
};

class ImpactRoleRegisterHitEvent : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    void PreCreate(int32_t count) override;
    void DoAdd() override;
    void DoRemove() override;
    void OnHit(DealDamageData* data);

private:
    int32_t _chance = 0;
    int32_t _impactId = 0;
    bool _hasParams = false;
};

// A chance to cheat death: a dying hero of the team gets its HP back.
class ImpactRoleDieEvent : public ImpactBase {
public:
    ImpactRoleDieEvent();
    ~ImpactRoleDieEvent() override;
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    bool OnHeroDie(BattleRole* hero);

private:
    int32_t _chance = 0;
    const char* _bindResName = "BattleFX_revive";
    HeroTeamCtrl* _team = nullptr;
    int32_t _handle = -1;
    std::shared_ptr<bool> _alive;
};

// Damage the targets take is thrown back at every living enemy every eleventh frame with damage.
class ImpactRoleRegisterBeHitEventRebound : public ImpactBase {
public:
    ~ImpactRoleRegisterBeHitEventRebound() override;
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    void OnHPChange(int64_t change);
    void UpdateSelf();

    int64_t TotalDamage() const { return _totalDamage; }

private:
    float _reboundDamagePer = 0.2f;
    std::vector<BattleRole*> _allEnemyList;
    std::vector<RoleData*> _roleDataList;
    int64_t _totalDamage = 0;
    int32_t _interval = 10;
    int32_t _curInterval = 0;
    bool _registered = false;
};

} // namespace Game::Battle
