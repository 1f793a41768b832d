/*
 * Creates the persistent root, keeps it across scene loads and records its component, which stops
 * a later Init from making a second root.
 */
#include "framework/update/PersistentManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Lumo::Manager {

void PersistentManager::Init() {
    if (!_instance.IsNull()) return;
    Engine::SceneObject* root = Engine::SceneObject::Create("PersistentRoot");
    Engine::SceneManager::DontDestroyOnLoad(root);
    _instance = root->AddComponent<PersistentManager>();
}

} // namespace Lumo::Manager
