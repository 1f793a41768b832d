#pragma once
// Impacts on values of the whole hero team (monk beads, flying swords, missiles, the curse's extra
// impact) and on keyed state bits of roles: several sources may hold one state, and the state ends
// when the last source lets it go.
#include <cstdint>
#include <string>

#include "game/battle/skills/impacts/AttrImpacts.h"

namespace Game::Battle {

class HeroGlobalAttrCtrl;

// The team-value members add on Add and take back on Remove; updates do nothing.
class ImpactAddMonkBallCount : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override {}
    void DoRemove() override;
    void DoEffect(int32_t value) override;

protected:
    HeroGlobalAttrCtrl* Global() const;
    int32_t _addNum = 0;
    bool _hasParams = false;
};

class ImpactAddMonkHurtPer : public ImpactAddMonkBallCount {
public:
    void DoEffect(int32_t value) override;
};

class ImpactAddMonkMoveSpeed : public ImpactAddMonkBallCount {
public:
    void DoEffect(int32_t value) override;
};

class ImpactAddFlyinSwordExtraTimes : public ImpactAddMonkBallCount {
public:
    void DoEffect(int32_t value) override;
};

class ImpactAddMissileAddHurtPer : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override {}
    void DoRemove() override;
    void DoEffect(float value);

private:
    float _addHurtPer = 0;
    bool _hasParams = false;
};

class ImpactCurseAddExtraImpactID : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    int32_t _extraImpactID = -1;
};

class ImpactAddState : public ImpactEffectBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoRemove() override;
    void DoEffect() override;
    virtual void AddStateAction(BattleRole* /*role*/) {}
    virtual void CancelStateAction(BattleRole* /*role*/) {}

protected:
    int32_t _roleState = 0;
    std::string _sign;
    bool _hasParams = false;
};

// Records on each target the skill its caster casts where the target dies.
class ImpactAddStateDieSkill : public ImpactAddState {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    void DoEffect() override;

private:
    int32_t _skillId = 0;
    int32_t _groupSeting = 0;
    float _hurtPer = 0;
};

// A stun: the role stops moving and casting while the state holds.
class ImpactAddStateDizziness : public ImpactAddState {
public:
    void DoRemove() override;
    void AddStateAction(BattleRole* role) override;
    void CancelStateAction(BattleRole* role) override;
};

} // namespace Game::Battle
