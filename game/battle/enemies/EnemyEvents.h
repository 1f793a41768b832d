#pragma once
// The enemy side's death events on the global bus, and the hero team as the enemies see it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace Game::Battle {

class BattleEnemy;
class BattleRole;
class HeroGlobalAttrCtrl;

// One shared instance, refilled by Set for every death.
struct EnemyDieEvent {
    Game::Battle::BattleEnemy* BattleEnemy = nullptr;
    EnemyDieEvent& Set(Game::Battle::BattleEnemy* enemy) {
        BattleEnemy = enemy;
        return *this;
    }
    static EnemyDieEvent& Shared() {
        static EnemyDieEvent e;
        return e;
    }
};

// A new instance per boss death.
struct BossDieEvent {
    Game::Battle::BattleEnemy* BattleEnemy = nullptr;
};

// What the enemy side needs of the player's hero chain: whom to chase, whom to hit, where the
// camera goes, and the chain's steering and set-up steps the wave process drives.
class IHeroSide {
public:
    virtual ~IHeroSide() = default;
    // Null when the chain has no leader (all dead, or not built).
    virtual BattleRole* GetLeader() const = 0;
    // The chain's roles; null when none.
    virtual const std::vector<BattleRole*>* GetRoleList() const = 0;
    virtual Engine::Vector2 GetTeamCenterPos() const = 0;
    // The stick's direction (zero when released).
    virtual void UpdateInput(Engine::Vector2 /*dir*/) {}
    virtual Engine::Task<> MakeTeam(Engine::Vector2 /*pos*/, float /*angle*/) {
        return Engine::Task<>::Completed();
    }
    virtual void DeploySkill() {}
    virtual void AfterInitData() {}
    // The attributes the team's impacts give every enemy; null when none.
    virtual HeroGlobalAttrCtrl* GlobalAttrCtrl() const { return nullptr; }
};

} // namespace Game::Battle
