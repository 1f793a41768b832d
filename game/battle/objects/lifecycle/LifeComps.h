#pragma once
// Spawned-object components that cast follow-up skills or run the row's attack impacts on a timer
// while the object flies, and those that act once when it ends: cast from where it ended, or hit
// everything around that point. The end-of-life members listen to the object's over event, which
// the battle leave (objects recycled without ending) does not raise.
#include <cstdint>
#include <vector>

#include "game/battle/objects/BattleComponent.h"

namespace Engine {
class Collider2D;
}

namespace Game::Battle {

// Params: 0 interval ms, 1 run count, 2 delay ms; 3 skill id.
class DeploySkillComp : public CycleRunComp {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void ExeRun() override;

    int32_t SkillId = 0;
};

// Params: 0 interval ms, 1 run count, 2 delay ms.
class HasTargetImpactComp : public CycleRunComp {
public:
    void ExeRun() override;
};

class OverEventComp : public BattleComponent {
public:
    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    virtual void OnOverEvent() {}
};

class OverDealCollisionComp : public OverEventComp {
public:
    void OnOverEvent() override;
    virtual void DealCollision(Engine::Collider2D* collider);
};

// Params: 0 skill id.
class OverDeploySkillComp : public OverEventComp {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void OnOverEvent() override;

    int32_t SkillId = 0;
};

} // namespace Game::Battle
