/*
 * Connects the battle to the engine: the behaviour on the scene's root starts the entry of the
 * active battle system once its scene runs, and a registration function makes the battle's
 * component classes known by name. Registration has to run before templates or scenes that name
 * those classes are loaded.
 */
#include "game/battle/BattleScene.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/RegisterEnemies.h"
#include "game/battle/hud/RegisterHud.h"
#include "game/battle/objects/BattleComponents.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/team/BattleHeroPhyX.h"
#include "game/battle/visuals/RegisterVisuals.h"

namespace Game::Battle {

void BattleScene::Start() {
    if (Engine::Scene* scene = GetSceneObject()->GetScene()) Engine::SceneManager::SetActiveScene(scene);
    BattleSystem* system = BattleSystem::Active();
    if (!system) {
        BattleHelper::DebugLog("BattleScene: no battle system to enter");
        return;
    }
    // Enter is a coroutine that goes on for many frames; Forget lets it run after Start has
    // returned.
    auto enter = system->Enter(SceneParent.Get(), SceneCamera.Get(), CameraParent.Get(), LightParent.Get());
    enter.Forget();
}

void RegisterBattle() {
    Engine::ComponentRegistry::Register<BattleScene>("BattleScene");
    Engine::ComponentRegistry::Register<BattleSize>("BattleSize");
    BattleHelper::RegisterComponentClass<BattleHeroPhyX>("BattleHeroPhyX");
    RegisterVisuals();
    RegisterHud();
    RegisterEnemies();
    RegisterBattleComponents();
    RegisterSkillComponents();
}

} // namespace Game::Battle
