#pragma once
// Impacts that write one named attribute contribution into each target's attribute container.
// The key is "<chain sign>_<row id>", so the remove phase takes back exactly that contribution and
// stacks are a larger value written under the same key.
#include <cstdint>
#include <string>

#include "game/battle/skills/ImpactCtrl.h"

namespace Game::Battle {

class BattleHero;
class RoleData;

class ImpactAddPro : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override;
    void DoRemove() override;
    virtual void DoEffect(int32_t value);
    const std::string& Sign() const { return _sign; }

protected:
    int32_t Value() const;
    // Writes the value under the key into one role's container.
    void Write(BattleRole* target, int64_t value);
    std::string _sign;
};

class ImpactAllHeroAddPro : public ImpactAddPro {
public:
    void SetTarget(BattleSceneObject* attacker, std::vector<BattleRole*>* targets) override;
    void DoEffect(int32_t value) override;
    void Dispose() override;

protected:
    BattleHero* _battleHero = nullptr;
};

class ImpactAllEnemyAddPro : public ImpactAddPro {
public:
    void DoEffect(int32_t value) override;
};

class ImpactHeroOrderAddPro : public ImpactAllHeroAddPro {
public:
    void DoEffect(int32_t value) override;

private:
    // The list a chain run without a target list gets from this impact.
    std::vector<BattleRole*> _ownTargets;
};

class ImpactRandomTargetAddPro : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override;

private:
    int32_t _targetCount = 0;
    bool _hasParams = false;
};

class ImpactMaxHPPerAddPro : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override;
    void DoEffect(int32_t value) override;

private:
    int32_t _addPer = 0;
    bool _hasParams = false;
};

class ImpactCareerCountAddPro : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override {}

private:
    int32_t _careerID = 0;
};

class ImpactCareerCountReqRandomAddPro : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override {}

private:
    int32_t _careerID = 0;
    int32_t _careerCountReq = 0;
    int32_t _targetCount = 0;
    bool _hasParams = false;
};

class ImpactCareerFitAddPro : public ImpactAddPro {
public:
    void DoEffect(int32_t value) override;

protected:
    // How many of the hero's careers the row lists; 0 for a role that is not a hero.
    int32_t FitCount(BattleRole* target) const;
};

class ImpactCareerFitReqNumAddPro : public ImpactCareerFitAddPro {
public:
    void DoEffect(int32_t value) override;
};

class ImpactActivedCareerAddPro : public ImpactAddPro {
public:
    void DoAdd() override;
    void DoUpdate() override {}
};

class ImpactCopperCountAddPro : public ImpactAddPro {
public:
    void DoAdd() override;
    void DoUpdate() override {}
};

// Turns the HP its target loses into stacks of the chain: one stack per share of max HP lost.
class ImpactSubHPConditionAddPro : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    virtual void DoEffect(int32_t value);

    int64_t CurReduceHP() const { return _curReduceHP; }

private:
    void OnHPChange(int64_t delta);
    void StopListening();

    float _hPPer = 0.25f;
    int64_t _curReduceHP = 0;
    RoleData* _roleData = nullptr;
    std::string _sign;
};

} // namespace Game::Battle
