/*
 * Ties the name strings used for spawned-object components to their C++ classes. Each movement,
 * collision, area and cast class goes through one helper that enters it under the same name in two
 * places, the engine's component registry and the battle helper's class table. Classes that are
 * not behaviour entries of an object go to the engine alone. The lookups by these names find the
 * classes only after this has run, so it has to come before the first spawn.
 */
#include "game/battle/objects/BattleComponents.h"

#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/CollisionComps.h"
#include "game/battle/objects/MoveComps.h"
#include "game/battle/objects/RangeAttackComps.h"
#include "game/battle/objects/lifecycle/ChainLightning.h"
#include "game/battle/objects/lifecycle/LifeComps.h"

namespace Game::Battle {

namespace {

// Known to the engine too, so pooled copies of templates carrying it can be made.
template <class T> void Register(std::string_view name) {
    // The engine's registry gets its own string, while the battle helper is handed the view
    // itself. Callers pass string literals, which live as long as the program, so a view that is
    // kept stays valid.
    Engine::ComponentRegistry::Register<T>(std::string(name));
    BattleHelper::RegisterComponentClass<T>(name);
}

} // namespace

// The strings are the keys, separate from the class names. A class may be renamed freely, but a
// changed string no longer matches the data that uses it, odd spellings included.
void RegisterBattleComponents() {
    // The object and this class skip the helper, so this call gives the battle helper's table no
    // entry for either.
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
}

} // namespace Game::Battle
