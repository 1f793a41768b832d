#pragma once
// Impacts that hurt, heal and push roles, and those that hook a reaction into the battle's damage
// formula, wall hits and elite enemies' HP. Damage goes through the battle's hit resolution; healing
// adds HP directly; pushes go through the enemy physics component.
#include <cstdint>

#include "game/battle/skills/ImpactCtrl.h"

namespace Game::Battle {

class BattleEnemyPhyX;

class ImpactDamage : public ImpactEffectBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoEffect() override;

protected:
    float _damagePer = 0;
    bool _isTriHitEvent = true;
    bool _hasParams = false;
};

// The same damage without hit events: hit listeners do not react to it.
class ImpactJustDamage : public ImpactDamage {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
};

class ImpactCoppersDamage : public ImpactEffectBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoEffect() override;

private:
    float _attackPer = 0;
    bool _hasParams = false;
};

// A share of each target's max HP; negative shares hurt.
class ImpactAddHPPer : public ImpactEffectBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoEffect() override;

protected:
    float _recoverHPPer = 0;
    bool _hasParams = false;
};

class ImpactAddHPPerLowestHero : public ImpactAddHPPer {
public:
    void DoAdd() override;
    void DoUpdate() override;

private:
    void PickLowest();
};

class ImpactPhysPush : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    virtual void DoPush(BattleRole* pushAttacker, BattleEnemyPhyX* target, float forceX, float forceY);

protected:
    int32_t _force = 0;
    bool _hasParams = false;
};

class ImpactCollisonWallPhysPush : public ImpactPhysPush {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoPush(BattleRole* pushAttacker, BattleEnemyPhyX* target, float forceX, float forceY) override;

private:
    float _damagePer = 0;
};

class ImpactCollisonWallDamage : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    float _damagePer = 0;
    bool _hasParams = false;
};

class ImpactHeadButting : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    float _headbuttChargingTime = 1;
    float _headImpluse = 20;
};

class ImpactExtraCritAction : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    int32_t _chance = 0;
    float _critAdd = 0;
    bool _hasParams = false;
};

class ImpactEliteKillLowerHPPer : public ImpactEffectBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoEffect() override;

private:
    float _killLowerHPPer = 0;
    bool _hasParams = false;
};

// The wall damage both wall impacts deal: a share of the pusher's attack.
void DealWallDamage(BattleRole* pushed, BattleRole* pusher, float damagePer);

} // namespace Game::Battle
