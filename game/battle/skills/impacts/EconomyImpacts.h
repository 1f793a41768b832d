#pragma once
// Impacts on the run's economy and the battle field: coins collected in the battle, the enemies'
// coin drop chance, an extra-coin chance, items granted to the bag, a magnet that pulls coins and
// pellets to the leading hero, and the summoning of enemies.
#include <cstdint>
#include <vector>

#include "engine/timers/Timer.h"
#include "game/battle/skills/impacts/AttrImpacts.h"

namespace cfg {
struct EnemyCfg;
}

namespace Game::Battle {

class BattleGenerateObject;

class ImpactAddCoppers : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    int32_t _addNum = 0;
    bool _hasParams = false;
};

class ImpactAddCoppersDroppedPer : public ImpactAddPro {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoUpdate() override {}
    void DoRemove() override;

private:
    int32_t _addPer = 0;
    bool _hasParams = false;
};

class ImpactCareerCountCoppersAddOne : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;

private:
    int32_t _careerID = -1;
    int32_t _reqCount = 0;
    int32_t _chance = 0;
};

class ImpactAddItem : public ImpactBase {
public:
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override { Grant(); }
    void DoUpdate() override { Grant(); }

private:
    void Grant();
    int32_t _itemId = 0;
    int32_t _addNum = 0;
    bool _hasParams = false;
};

// A magnet: coins and pellets near the leading hero are pulled to it until they are picked up.
class ImpactAbsorbItem : public ImpactBase {
public:
    ~ImpactAbsorbItem() override;
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;
    // One battle frame.
    void UpdateSelf();

    bool IsInitOK() const { return _isInitOK; }
    const std::vector<BattleGenerateObject*>& Pulled() const { return _needUpdateObjectList; }

private:
    float _absorbRadius = 0;
    float _speed = 15;
    float _interval = 0.1f;
    float _curLastTime = 0;
    std::vector<BattleGenerateObject*> _needUpdateObjectList;
    std::vector<BattleGenerateObject*> _addUpdateObjectList;
    std::vector<BattleGenerateObject*> _removeUpdateObjectList;
    bool _isInitOK = false;
};

class ImpactCallEnemy : public ImpactBase {
public:
    ImpactCallEnemy();
    ~ImpactCallEnemy() override;
    void Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) override;
    void AddPreLoadRes() override;
    void DoAdd() override;
    void DoRemove() override;
    void Dispose() override;

    static inline float s_radius = 0;
    int32_t CurCallNum() const { return _curCallNum; }

private:
    void CallStep();
    void StopTimer();

    int32_t _enemyId = 0;
    int32_t _num = 0;
    float _width = 0;
    float _height = 0;
    bool _hasParams = false;
    Engine::TimerHandle _timer;
    int32_t _curCallNum = 0;
};

} // namespace Game::Battle
