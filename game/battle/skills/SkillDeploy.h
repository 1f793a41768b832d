#pragma once
// A deploy carries one cast of one skill row from its initialisation to the end of the battle. Its
// class, named by the row's Deploy record, decides the cast's condition, how targets are found and
// what is undone when the skill is removed. The base plays the skill's sound and casts its follow-up
// skill; the passive family builds its impact chains once and runs them at each deploy; the active
// family finds targets at every cast and spawns objects through its generate strategy; the role
// family is what skill controllers deploy at every cooldown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/timers/Timer.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillData.h"
#include "game/battle/skills/SkillSystem.h"

namespace cfg {
struct BattleSkillCfg;
struct SkillBuffCfg;
} // namespace cfg

namespace Game::Battle {

class BattleRole;
class BattleSceneObject;
class RoleData;
class SkillGenerateBase;
class SkillEffectBaseCtrl;

class SkillDeploy : public ISkillObject, public std::enable_shared_from_this<SkillDeploy> {
public:
    SkillDeploy();
    ~SkillDeploy() override;

    virtual void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData);
    virtual void AddPreLoadRes(const cfg::BattleSkillCfg* /*skillCfg*/) {}
    virtual void Deploy();
    virtual void FindTarget();
    virtual bool IsDeploying() const { return false; }
    virtual void Remove() {}
    void Recycle() override;
    void Dispose() override;
    void End() override;

    std::vector<BattleRole*>& Targets() { return _targets; }
    SkillData& GetSkillData() { return _skillData; }
    BattleSceneObject* Caster() const { return _caster; }
    const std::string& Sign() const { return _sign; }
    const cfg::BattleSkillCfg* Cfg() const { return _cfg; }
    bool IsRecycled() const { return _isRecycle; }

    // Called by the role family when its condition holds, before the cast; skill controllers add
    // theirs.
    Engine::ActionList<> DeploySucCallBack;

    // Plays a skill sound by key; the audio manager when not set.
    static inline std::function<void(const std::string&)> s_PlaySoundHook;
    void PlaySkillSound() { PlaySFX(); }

protected:
    void DeployNextSkill();
    void PlaySFX();

    std::vector<BattleRole*> _targets;
    SkillData _skillData;
    BattleSceneObject* _caster = nullptr;
    std::string _sign;
    const cfg::BattleSkillCfg* _cfg = nullptr;
    bool _isRecycle = false;
    Engine::TimerHandle _delayPlaySFXTimer;
};

// Passive: chains built and aimed once at Init, run at each Deploy, undone by Remove and Recycle.
class SkillDeployPA : public SkillDeploy {
public:
    void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) override;
    void Deploy() override;
    void Remove() override;
    void Recycle() override;
    void Dispose() override;

    virtual void CreateImpacts();
    virtual void DoCreateImpacts();
    virtual void RunImpact(ImpactOpt impactOpt);

    const std::vector<std::unique_ptr<ImpactCtrl>>* ImpactCtrls() const { return _impactCtrls.get(); }
    int32_t CurStackNum() const { return _curStackNum; }

protected:
    std::unique_ptr<std::vector<std::unique_ptr<ImpactCtrl>>> _impactCtrls;
    int32_t _curStackNum = 0;
    // The one-target lists of the per-target family (a chain keeps a pointer to its list).
    std::vector<std::unique_ptr<std::vector<BattleRole*>>> _eachTargets;
};

// Passive, one chain set per target, each aimed at its own target.
class SkillDeployPAEach : public SkillDeployPA {
public:
    void CreateImpacts() override;
    void Recycle() override;
};

// Active: targets found anew at every run; spawns objects and plays its presentation effect.
class SkillDeployAD : public SkillDeployPA {
public:
    SkillDeployAD();
    ~SkillDeployAD() override;

    void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) override;
    void CreateImpacts() override;
    void RunImpact(ImpactOpt impactOpt) override;
    void Deploy() override;
    void End() override;
    bool IsDeploying() const override;
    void Dispose() override;

    SkillGenerateBase* GenerateBase() const { return _generateBase.get(); }

protected:
    std::unique_ptr<SkillGenerateBase> _generateBase;
    std::unique_ptr<SkillEffectBaseCtrl> _effectBaseCtrl;
};

// What skill controllers deploy: no cast against an empty field for enemy-targeting rows; the
// success callback runs before the cast.
class SkillDeployRole : public SkillDeployAD {
public:
    void Deploy() override;
};

// Target count raised by the caster's extra target count; the hero team's curse impact runs first.
class SkillDeployRoleAddTargetNum : public SkillDeployRole {
public:
    void FindTarget() override;
    void DoCreateImpacts() override;
    void RunImpact(ImpactOpt impactOpt) override;
    // The duration the curse buff runs with at this deploy's casts; below 0: its row's own.
    float CurseBuffEffectTime() const { return _originBuffEffectTime; }
    const cfg::SkillBuffCfg* CurseBuffCfg() const { return _curseExtraImpactBuffCfg; }

private:
    const cfg::SkillBuffCfg* _curseExtraImpactBuffCfg = nullptr;
    float _originBuffEffectTime = -1;
};

// Casts its skill through the caster's skill controller 0.25 s after every n-th counted attack.
class SkillDeployRoleAttackTimeReq : public SkillDeployRole {
public:
    ~SkillDeployRoleAttackTimeReq() override;
    void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) override;
    void AddPreLoadRes(const cfg::BattleSkillCfg* skillCfg) override;
    void Recycle() override;
    void Dispose() override;

    void OnAttackEvent(int32_t attackTime, BattleRole* battleRole);
    void DoDeploySkill();

private:
    void Recover();

    int32_t _attackTimesReq = 0;
    Engine::Ref<BattleRole> _battleRole; // a role may be gone before its deploys are dropped
    int32_t _skillId = 0;
    float _delayTime = 0.25f;
    std::vector<Engine::TimerHandle> _timerList;
};

// Casts only when the caster stands within the limit of the leader hero.
class SkillDeployRoleHeroDistanceReq : public SkillDeployRole {
public:
    void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) override;
    void Deploy() override;
    float DistanceLimit() const { return _isDistanceCondition; }

private:
    float _isDistanceCondition = 2;
};

// Deploy only arms an HP watcher; the cast happens when the damage taken since the last cast exceeds
// the share of the maximum HP.
class SkillDeployRoleHPReq : public SkillDeployRole {
public:
    ~SkillDeployRoleHPReq() override;
    void Init(const cfg::BattleSkillCfg* skillCfg, const SkillData& skillData) override;
    void Deploy() override;
    void Recycle() override;
    void Dispose() override;
    void OnHPChange(int64_t hp);
    int64_t CurReduceHP() const { return _curReduceHP; }

private:
    void Detach();

    float _hPPer = 0.25f;
    int64_t _curReduceHP = 0;
    RoleData* _roleData = nullptr;
    Engine::Ref<BattleSceneObject> _watched; // the role that owns _roleData
};

} // namespace Game::Battle
