/*
 * Makes the visual component classes known by name, so that templates and the battle can create
 * them from a string. The engine's render and animation types are registered first, then the
 * effect behaviours with the engine's registry alone, and last the role and spawned-object
 * components with both registries through the local Register helper.
 */
#include "game/battle/visuals/RegisterVisuals.h"

#include <string>

#include "engine/anim/Register.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Register.h"
#include "engine/render/TextMesh.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/visuals/BattleChangeColor.h"
#include "game/battle/visuals/FrameAnimationCtrl.h"
#include "game/battle/visuals/GenerateObjectVisuals.h"
#include "game/battle/visuals/RoleAnimCtrl.h"
#include "game/battle/visuals/SkeletonHelper.h"
#include "game/battle/visuals/SpriteAnimation.h"
#include "game/battle/visuals/TextEffectCtrl.h"

namespace Game::Battle {

namespace {

// Known to the engine (templates and pooled copies) and to the battle's registry by the same name.
template <class T> void Register(const char* name) {
    // Both calls take the same string, so a component cannot end up under two different names.
    Engine::ComponentRegistry::Register<T>(name);
    BattleHelper::RegisterComponentClass<T>(name);
}

} // namespace

void RegisterVisuals() {
    Engine::RegisterRender();
    Engine::RegisterAnim();
    // Entered in the engine's registry alone: this function does not add these classes to the
    // battle's registry.
    Engine::ComponentRegistry::Register<FrameAnimationCtrl>("FrameAnimationCtrl");
    Engine::ComponentRegistry::Register<HitEffectComp>("HitEffectComp");
    Engine::ComponentRegistry::Register<TextPopEffectComp>("TextPopEffectComp");
    Engine::ComponentRegistry::Register<SkeletonAnimComp>("SkeletonAnimComp");
    // Only templates attach it; nothing in the battle plays it.
    Engine::ComponentRegistry::Register<SpriteAnimation::SpriteAnimator>("SpriteAnimator");

    // The strings are lookup keys, separate from the C++ class names: renaming a class leaves its
    // key as it is, and changing a key breaks whatever refers to it.
    Register<HeroAnimCtrl>("HeroAnimCtrl");
    Register<EnemyAnimCtrl>("EnemyAnimCtrl");
    Register<BossAnimCtrl>("BossAnimCtrl");
    Register<HeroBossAnimCtrl>("HeroBossAnimCtrl");
    Register<BattleChangeColor>("BattleChangeColor");
    Register<BattleHeroChangeColor>("BattleHeroChangeColor");
    Register<EnemyBattleChangeColor>("EnemyBattleChangeColor");
    Register<BattleHP>("BattleHP");

    // Components for spawned objects, whose OnInit takes the owning BattleGenerateObject.
    Register<GenerateObjectAnimComp>("GenerateObjectAnimComp");
    Register<GenerateObjectFrameAnimComp>("GenerateObjectFrameAnimComp");
    Register<GhostAnimComp>("GhostAnimComp");
    Register<GenerateSpriteComp>("GenerateSpriteComp");
    Register<GenerateParticleComp>("GenerateParticleComp");
}

} // namespace Game::Battle
