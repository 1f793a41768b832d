#pragma once
// The player's hero chain as the enemy side sees it: every call goes to the battle's current
// HeroTeamCtrl, which the battle may replace between levels.
#include "game/battle/enemies/EnemyEvents.h"

namespace Game::Battle {

class BattleSystem;
class HeroTeamCtrl;

class HeroTeamSide final : public IHeroSide {
public:
    explicit HeroTeamSide(BattleSystem& battleSystem) : _bindSystem(&battleSystem) {}

    BattleRole* GetLeader() const override;
    const std::vector<BattleRole*>* GetRoleList() const override;
    Engine::Vector2 GetTeamCenterPos() const override;
    void UpdateInput(Engine::Vector2 dir) override;
    Engine::Task<> MakeTeam(Engine::Vector2 pos, float angle) override;
    void DeploySkill() override;
    void AfterInitData() override;
    HeroGlobalAttrCtrl* GlobalAttrCtrl() const override;

private:
    Game::Battle::HeroTeamCtrl* Team() const;

    BattleSystem* _bindSystem;
};

} // namespace Game::Battle
