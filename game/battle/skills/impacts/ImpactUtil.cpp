/*
 * Supplies lookups and helpers shared by the impact classes, from team and currency queries to the
 * table that turns a class name into an object. The only state kept here is two function-local
 * constants, an empty hero list and the class table, both built on first use. PlayerTeam reads the
 * current battle system on each call, so its result should not be held across battles. A missing
 * team, item or pool manager gives an empty list, zero, nullopt or no action.
 */
#include "game/battle/skills/impacts/ImpactUtil.h"

#include <algorithm>
#include <map>

#include "config/tables/heros/HeroTables.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/impacts/AttrImpacts.h"
#include "game/battle/skills/impacts/DamageImpacts.h"
#include "game/battle/skills/impacts/EconomyImpacts.h"
#include "game/battle/skills/impacts/EventImpacts.h"
#include "game/battle/skills/impacts/StateImpacts.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/common/ItemHelper.h"

namespace Game::Battle::Impacts {

std::string MakeSign(const ImpactCtrl* owner, int32_t rowId) {
    // Chain sign "a" and row 7 give "a_7"; with no owner the same row gives "_7". ImpactAddState
    // tags its state bits with this text and cancels them by it, so the result must be the same
    // for the whole life of an impact.
    return (owner ? owner->Sign : std::string()) + "_" + std::to_string(rowId);
}

BattleHero* AsHero(BattleSceneObject* object) {
    return dynamic_cast<BattleHero*>(object);
}

const std::vector<BattleHero*>& TeamHeroes(const BattleHero* hero) {
    // Static because the function returns a reference, which has to outlive the call. Callers can
    // loop over the result without first checking for a null hero or a hero with no team.
    // Otherwise the result refers to the team's own list, so copy it before doing anything that
    // could change the team.
    static const std::vector<BattleHero*> none;
    return hero && hero->HeroTeamCtrl ? hero->HeroTeamCtrl->BattleHeroList() : none;
}

HeroTeamCtrl* PlayerTeam() {
    BattleSystem* system = BattleHelper::s_BattleSystem;
    return system ? system->HeroTeamCtrl() : nullptr;
}

int32_t GetCareerHeroCount(int32_t careerID) {
    return SkillHelper::GetCareerHeroCount(careerID);
}

std::optional<std::vector<int32_t>> GetCurFetterSkillIdList() {
    const HeroTeamCtrl* team = PlayerTeam();
    // Having no team gives nullopt, which callers can tell apart from a list that exists but is
    // empty.
    if (!team) return std::nullopt;
    return team->Sources().GetCurFetterSkillIdList();
}

int64_t CoppersCount() {
    const Game::Runtime::Item* item = Game::Runtime::ItemHelper::GetItemByFlag("Coppers");
    return item ? item->LeftNum : 0;
}

void SendScore(int32_t popupTextType, const BattleRole& target, int64_t value) {
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    if (!pools) return;
    // The event comes from the pool and has to be filled by Set before it is sent. The local
    // shared_ptr keeps it alive until Send returns.
    std::shared_ptr<ScoreEffectEvent> e = pools->Spawn<ScoreEffectEvent>();
    const Engine::Vector2 pos = target.GetPos();
    // A target at y 2.0 with radius 0.5 shows its number at y 2.5, so the text starts at the edge
    // of the role and not at its centre.
    e->Set(static_cast<PopupTextType>(popupTextType), Engine::Vector2(pos.x, pos.y + target.Radius), value);
    Lumo::Event::TypeEventSystem::Global().Send(*e);
}

namespace {
// Each call of the returned function allocates a new T and hands over a raw pointer, so the caller
// owns the object. The impact is only constructed at this point; its row values arrive later
// through Init.
template <class T> std::function<ImpactBase*()> Maker() {
    return []() -> ImpactBase* { return new T(); };
}
} // namespace

std::function<ImpactBase*()> FindImpactClass(std::string_view name) {
    // Built once, on the first call. The string_view keys stay valid because they point at string
    // literals, so a key made from a temporary string must not be added. A new impact class needs
    // an entry here to be found by name, and shared bases such as ImpactAttackCounterBase are left
    // out because they are not created themselves.
    static const std::map<std::string_view, std::function<ImpactBase*()>> classes{
        {"ImpactAddPro", Maker<ImpactAddPro>()},
        {"ImpactAllHeroAddPro", Maker<ImpactAllHeroAddPro>()},
        {"ImpactAllEnemyAddPro", Maker<ImpactAllEnemyAddPro>()},
        {"ImpactHeroOrderAddPro", Maker<ImpactHeroOrderAddPro>()},
        {"ImpactRandomTargetAddPro", Maker<ImpactRandomTargetAddPro>()},
        {"ImpactMaxHPPerAddPro", Maker<ImpactMaxHPPerAddPro>()},
        {"ImpactCareerCountAddPro", Maker<ImpactCareerCountAddPro>()},
        {"ImpactCareerCountReqRandomAddPro", Maker<ImpactCareerCountReqRandomAddPro>()},
        {"ImpactCareerFitAddPro", Maker<ImpactCareerFitAddPro>()},
        {"ImpactCareerFitReqNumAddPro", Maker<ImpactCareerFitReqNumAddPro>()},
        {"ImpactActivedCareerAddPro", Maker<ImpactActivedCareerAddPro>()},
        {"ImpactCopperCountAddPro", Maker<ImpactCopperCountAddPro>()},
        {"ImpactSubHPConditionAddPro", Maker<ImpactSubHPConditionAddPro>()},
        {"ImpactAddMonkBallCount", Maker<ImpactAddMonkBallCount>()},
        {"ImpactAddMonkHurtPer", Maker<ImpactAddMonkHurtPer>()},
        {"ImpactAddMonkMoveSpeed", Maker<ImpactAddMonkMoveSpeed>()},
        {"ImpactAddFlyinSwordExtraTimes", Maker<ImpactAddFlyinSwordExtraTimes>()},
        {"ImpactAddMissileAddHurtPer", Maker<ImpactAddMissileAddHurtPer>()},
        {"ImpactCurseAddExtraImpactID", Maker<ImpactCurseAddExtraImpactID>()},
        {"ImpactAddState", Maker<ImpactAddState>()},
        {"ImpactAddStateDieSkill", Maker<ImpactAddStateDieSkill>()},
        {"ImpactAddStateDizziness", Maker<ImpactAddStateDizziness>()},
        {"ImpactDamage", Maker<ImpactDamage>()},
        {"ImpactJustDamage", Maker<ImpactJustDamage>()},
        {"ImpactCoppersDamage", Maker<ImpactCoppersDamage>()},
        {"ImpactAddHPPer", Maker<ImpactAddHPPer>()},
        {"ImpactAddHPPerLowestHero", Maker<ImpactAddHPPerLowestHero>()},
        {"ImpactPhysPush", Maker<ImpactPhysPush>()},
        {"ImpactCollisonWallPhysPush", Maker<ImpactCollisonWallPhysPush>()},
        {"ImpactCollisonWallDamage", Maker<ImpactCollisonWallDamage>()},
        {"ImpactHeadButting", Maker<ImpactHeadButting>()},
        {"ImpactExtraCritAction", Maker<ImpactExtraCritAction>()},
        {"ImpactEliteKillLowerHPPer", Maker<ImpactEliteKillLowerHPPer>()},
        {"ImpactAddCoppers", Maker<ImpactAddCoppers>()},
        {"ImpactAddCoppersDroppedPer", Maker<ImpactAddCoppersDroppedPer>()},
        {"ImpactCareerCountCoppersAddOne", Maker<ImpactCareerCountCoppersAddOne>()},
        {"ImpactAddItem", Maker<ImpactAddItem>()},
        {"ImpactAbsorbItem", Maker<ImpactAbsorbItem>()},
        {"ImpactCallEnemy", Maker<ImpactCallEnemy>()},
        {"ImpactRoleRegisterSkillEvent", Maker<ImpactRoleRegisterSkillEvent>()},
        {"ImpactRoleRegisterKillEvent", Maker<ImpactRoleRegisterKillEvent>()},
        {"ImpactRoleRegisterHitDeploySkillEvent", Maker<ImpactRoleRegisterHitDeploySkillEvent>()},
        {"ImpactRoleRegisterBeHitEvent", Maker<ImpactRoleRegisterBeHitEvent>()},
        {"ImpactRoleRegisterOverEvent", Maker<ImpactRoleRegisterOverEvent>()},
        {"ImpactGhostRegisterDisappearEvent", Maker<ImpactGhostRegisterDisappearEvent>()},
        {"ImpactRegisterPickupPelletEvent", Maker<ImpactRegisterPickupPelletEvent>()},
        {"ImpactActivedCareerDeploySkill", Maker<ImpactActivedCareerDeploySkill>()},
        {"ImpactAttackChanceDeploySkill", Maker<ImpactAttackChanceDeploySkill>()},
        {"ImpactAddAttackAgain", Maker<ImpactAddAttackAgain>()},
        {"ImpactDeploySkill", Maker<ImpactDeploySkill>()},
        {"ImpactRoleRegisterHitEvent", Maker<ImpactRoleRegisterHitEvent>()},
        {"ImpactRoleDieEvent", Maker<ImpactRoleDieEvent>()},
        {"ImpactRoleRegisterBeHitEventRebound", Maker<ImpactRoleRegisterBeHitEventRebound>()},
    };
    // The match is exact, including case and spelling: "ImpactCollisonWallDamage" is found only
    // when written just like its key.
    auto it = classes.find(name);
    // An unknown name gives an empty std::function. Test it before calling, since invoking an
    // empty one throws std::bad_function_call.
    return it == classes.end() ? nullptr : it->second;
}

} // namespace Game::Battle::Impacts
