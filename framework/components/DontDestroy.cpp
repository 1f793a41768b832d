/*
 * Hands its own scene object to the scene manager on waking.
 */
#include "framework/components/DontDestroy.h"

#include "engine/core/Scene.h"

namespace Lumo::Components::Common {

void DontDestroy::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
}

} // namespace Lumo::Components::Common
