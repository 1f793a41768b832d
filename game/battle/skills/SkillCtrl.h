#pragma once
// A role casts its own skill through its skill controller: one deploy of the role's skill prepared
// when the role starts, a cooldown filled at the role's attack speed on game time, the same deploy
// deployed again each time the cooldown is full, and the cooldown and every successful cast reported
// to the battle HUD (heroes only). The boss variant casts what its AI behaviours hand it, once per
// behaviour. The presentation effects a deploy plays after each cast live here too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/events/EasyEvent.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/enemies/AICtrl.h"
#include "game/battle/team/BattleHero.h"

namespace cfg {
struct BattleSkillCfg;
}

namespace Game::Battle {

class BattleRole;
class SkillDeploy;

// The skill-name banner of a cast, for the battle HUD (architecture bus).
struct PlaySkillName {
    std::string ResName;
};

class SkillCtrl : public Engine::Component, public IBattleComponent, public IHeroSkillSetup {
public:
    SkillCtrl();
    ~SkillCtrl() override;

    void Init(BattleRole* battleRole, const std::vector<int32_t>* paramList) override;
    void OnStart() override;
    void OnEnd() override;
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;

    void SetData(float coolTime) { _coolTime = coolTime; }
    void SetHeroId(int32_t heroId) { _heroId = heroId; }
    // A hero's row hands its cooldown and id when the hero is built.
    void SetHeroSkill(float coolTime, int32_t heroId) override {
        SetData(coolTime);
        SetHeroId(heroId);
    }
    virtual void DeploySkill();
    void DeploySkill(const cfg::BattleSkillCfg* skillCfg);
    SkillDeploy* DeploySkillRightNow(const cfg::BattleSkillCfg* skillCfg, bool isTriggerEvent);
    SkillDeploy* DeploySkillRightNow(int32_t skillId, bool isTriggerEvent);
    void DoDeploySkill(bool extraAttack);
    virtual void DeploySucCallBack();
    // Stops the cooldown (a stun); Resume lets it run on from where it stood.
    void End();
    void Resume() { _isStop = false; }

    float CoolTimePer() const { return _coolTimePer; }
    void SetCoolTimePer(float value);
    float CurSpendTime() const { return _curSpendTime; }
    float CoolTime() const { return _coolTime; }
    int32_t HeroId() const { return _heroId; }
    bool IsStop() const { return _isStop; }
    SkillDeploy* PreparedDeploy() const { return _skillDeploy.lock().get(); }
    BattleRole* Owner() const { return _battleRole; }

    Lumo::Event::EasyEvent<float>& CoolTimePerChange() { return *_coolTimePerChange; }

protected:
    float _curSpendTime = 0;
    float _coolTime = 3;
    int32_t _heroId = -1;
    BattleRole* _battleRole = nullptr;
    // Owned by the skill system, which may drop it first (the battle is cleared).
    std::weak_ptr<SkillDeploy> _skillDeploy;
    bool _isStop = false;
    std::unique_ptr<Lumo::Event::EasyEvent<float>> _coolTimePerChange;
    float _coolTimePer = 0;
    bool _extraAttack = true;
};

// The boss's behaviours drive it.
class BossSkillCtrl : public SkillCtrl, public IBossSkillCaster {
public:
    void OnStart() override {}
    void OnUpdate() override;
    void DeploySucCallBack() override;
    // The behaviour's skill and cooldown (seconds).
    void DeploySkill(const cfg::BattleSkillCfg* skillCfg, float coolTime) override;
    using SkillCtrl::DeploySkill;
    // True while the behaviour's deploy is held: the behaviour is not finished.
    bool IsDeploying() const override { return !_skillDeploy.expired(); }
    // The behaviours' instant cast (a defence skill): the deploy is not kept.
    void DeploySkillRightNow(const cfg::BattleSkillCfg* skillCfg, bool isTriggerEvent) override {
        SkillCtrl::DeploySkillRightNow(skillCfg, isTriggerEvent);
    }
    using SkillCtrl::DeploySkillRightNow;
};

class SkillEffectBaseCtrl {
public:
    virtual ~SkillEffectBaseCtrl() = default;
    virtual void Init(SkillDeploy* skillDeploy) { _owner = skillDeploy; }
    virtual void Play() {}
    virtual void Dispose() { _owner = nullptr; }
    SkillDeploy* Owner() const { return _owner; }

protected:
    SkillDeploy* _owner = nullptr;
};

// Shows the skill's name banner at every cast.
class SkillEffectNameCtrl : public SkillEffectBaseCtrl {
public:
    void Play() override;
};

} // namespace Game::Battle
