/*
 * Answers hero-side queries and commands by looking up the battle system's team controller anew on
 * every call and forwarding to it. With no controller, queries give null or a zero vector,
 * MakeTeam gives a finished task and the other commands do nothing.
 */
#include "game/battle/enemies/HeroTeamSide.h"

#include "game/battle/BattleSystem.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

// The result is not stored, since a kept pointer could outlive the controller it names.
HeroTeamCtrl* HeroTeamSide::Team() const {
    return _bindSystem->HeroTeamCtrl();
}

BattleRole* HeroTeamSide::GetLeader() const {
    HeroTeamCtrl* team = Team();
    return team ? team->GetLeaderHero() : nullptr;
}

// The list belongs to the controller, so the pointer must not be held after that controller is
// replaced.
const std::vector<BattleRole*>* HeroTeamSide::GetRoleList() const {
    HeroTeamCtrl* team = Team();
    return team ? &team->RoleList() : nullptr;
}

Engine::Vector2 HeroTeamSide::GetTeamCenterPos() const {
    HeroTeamCtrl* team = Team();
    return team ? team->GetTeamCenterPos() : Engine::Vector2(0, 0);
}

void HeroTeamSide::UpdateInput(Engine::Vector2 dir) {
    if (HeroTeamCtrl* team = Team()) team->UpdateInput(dir);
}

Engine::Task<> HeroTeamSide::MakeTeam(Engine::Vector2 pos, float angle) {
    HeroTeamCtrl* team = Team();
    if (!team) return Engine::Task<>::Completed();
    return team->MakeTeam(pos, angle);
}

void HeroTeamSide::DeploySkill() {
    if (HeroTeamCtrl* team = Team()) team->DeploySkill();
}

void HeroTeamSide::AfterInitData() {
    if (HeroTeamCtrl* team = Team()) team->AfterInitData();
}

HeroGlobalAttrCtrl* HeroTeamSide::GlobalAttrCtrl() const {
    HeroTeamCtrl* team = Team();
    return team ? &team->HeroGlobalAttrCtrl() : nullptr;
}

} // namespace Game::Battle
