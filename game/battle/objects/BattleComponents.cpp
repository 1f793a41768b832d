#include "game/battle/objects/BattleComponents.h"

#include <string>
#include <unordered_set>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/CollisionComps.h"
#include "game/battle/objects/MoveComps.h"
#include "game/battle/objects/PendingComps.h"
#include "game/battle/objects/RangeAttackComps.h"
#include "game/battle/objects/lifecycle/ChainLightning.h"
#include "game/battle/objects/lifecycle/LifeComps.h"

namespace Game::Battle {

namespace detail {

void NoteUnbuilt(std::string_view name) {
    static std::unordered_set<std::string> noted;
    if (noted.insert(std::string(name)).second)
        BattleHelper::DebugLog("Battle component " + std::string(name) + " does nothing yet");
}

} // namespace detail

namespace {

#define PENDING_NAME(N) constexpr char k##N[] = #N;
// Object components of later work.
PENDING_NAME(DefenseComp)
// Role components of other owners.
PENDING_NAME(BattleHeroPhyX)
PENDING_NAME(BattleEnemyPhyX)
PENDING_NAME(BattleBOSSHP)
PENDING_NAME(EnemyDieDeploySkillCtrl)
PENDING_NAME(SkillBOSSBuffCtrl)
PENDING_NAME(SkillHeroBuffCtrl)
PENDING_NAME(SkillCtrl)
PENDING_NAME(SkillBuffCtrl)
PENDING_NAME(AICtrl)
PENDING_NAME(BossSkillCtrl)
#undef PENDING_NAME

// Known to the engine too, so pooled copies of templates carrying it can be made.
template <class T> void Register(std::string_view name) {
    Engine::ComponentRegistry::Register<T>(std::string(name));
    BattleHelper::RegisterComponentClass<T>(name);
}

// A placeholder only where nobody has registered a class.
template <class T> void RegisterIfFree(std::string_view name) {
    Engine::ComponentRegistry::Register<T>("PendingComp." + std::string(name));
    if (!BattleHelper::GetTypeByName(name)) BattleHelper::RegisterComponentClass<T>(name);
}

} // namespace

void RegisterBattleComponents() {
    Engine::ComponentRegistry::Register<BattleGenerateObject>("BattleGenerateObject");
    Engine::ComponentRegistry::Register<ChainMateriaslComp>("ChainMateriaslComp");
    // Movement.
    Register<DirMoveComp>("DirMoveComp");
    Register<SinMoveComp>("SinMoveComp");
    Register<BezierMoveComp>("BezierMoveComp");
    Register<TrackMoveComp>("TrackMoveComp");
    Register<TrackRandomEnemyMoveComp>("TrackRandomEnemyMoveComp");
    Register<OrbitMoveComp>("OrbitMoveComp");
    Register<FollowParentMoveComp>("FollowParentMoveComp");
    Register<FollowParentCircleMoveComp>("FollowParentCircleMoveComp");
    // Collision.
    Register<NormalCollisionComp>("NormalCollisionComp");
    Register<NoRecycleCollisionComp>("NoRecycleCollisionComp");
    Register<DeploySkillCollisionComp>("DeploySkillCollisionComp");
    Register<ChangeTargetCollisionComp>("ChangeTargetCollisionComp");
    Register<ChangeTargetDeploySkillCollisionComp>("ChangeTargetDeploySkillCollisionComp");
    Register<AttackTimesCollisionComp>("AttackTimesCollisionComp");
    Register<DieHitSkillCollisionComp>("DieHitSkillCollisionComp");
    Register<CritSkillCollisionComp>("CritSkillCollisionComp");
    Register<OnlyImpactCollisionComp>("OnlyImpactCollisionComp");
    Register<SpeCollisionComp>("SpeCollisionComp");
    Register<NoEffectSpeCollisionComp>("NoEffectSpeCollisionComp");
    Register<NoRecycleBeadsCollisionComp>("NoRecycleBeadsCollisionComp");
    Register<PelletCollisionComp>("PelletCollisionComp");
    // Area.
    Register<BoxRangeAttackComp>("BoxRangeAttackComp");
    Register<CircleRangeAttackComp>("CircleRangeAttackComp");
    Register<DieSkillCircleRangeAttackComp>("DieSkillCircleRangeAttackComp");
    Register<CircleRangeAttackPhysComp>("CircleRangeAttackPhysComp");
    Register<RangeAttEffComp>("RangeAttEffComp");

    // Timed casts, end of life, lightning.
    Register<ChainLightningComp>("ChainLightningComp");
    Register<DeploySkillComp>("DeploySkillComp");
    Register<OverDealCollisionComp>("OverDealCollisionComp");
    Register<OverDeploySkillComp>("OverDeploySkillComp");
    Register<HasTargetImpactComp>("HasTargetImpactComp");

    // Later work and other owners: do-nothing classes until theirs are registered.
    RegisterIfFree<PendingObjectComp<kDefenseComp>>(kDefenseComp);
    RegisterIfFree<PendingRoleComp<kBattleHeroPhyX>>(kBattleHeroPhyX);
    RegisterIfFree<PendingRoleComp<kBattleEnemyPhyX>>(kBattleEnemyPhyX);
    RegisterIfFree<PendingRoleComp<kBattleBOSSHP>>(kBattleBOSSHP);
    RegisterIfFree<PendingRoleComp<kEnemyDieDeploySkillCtrl>>(kEnemyDieDeploySkillCtrl);
    RegisterIfFree<PendingRoleComp<kSkillBOSSBuffCtrl>>(kSkillBOSSBuffCtrl);
    RegisterIfFree<PendingRoleComp<kSkillHeroBuffCtrl>>(kSkillHeroBuffCtrl);
    RegisterIfFree<PendingRoleComp<kSkillCtrl>>(kSkillCtrl);
    RegisterIfFree<PendingRoleComp<kSkillBuffCtrl>>(kSkillBuffCtrl);
    RegisterIfFree<PendingRoleComp<kAICtrl>>(kAICtrl);
    RegisterIfFree<PendingRoleComp<kBossSkillCtrl>>(kBossSkillCtrl);
}

} // namespace Game::Battle
