/*
 * Connects the engine's atlas request event to ResManager for as long as the component is enabled.
 * OnInitialized builds the object that carries it, and each request then becomes an asynchronous
 * load with the engine's own callback passed along as the completion.
 */
#include "framework/resources/SpriteAtlasBindingManager.h"

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/resources/ResManager.h"
#include "framework/update/PersistentManager.h"

namespace Lumo::Manager {

void SpriteAtlasBindingManager::OnInitialized() {
    // The next statement dereferences the persistent manager for its transform, so it has to exist
    // by then.
    if (!PersistentManager::Instance()) PersistentManager::Init();
    Engine::SceneObject* obj = Engine::SceneObject::Create("SpriteAtlasBindingManager",
                                                           PersistentManager::Instance()->GetTransform());
    obj->AddComponent<SpriteAtlasBindingManager>();
}

void SpriteAtlasBindingManager::OnEnable() {
    Engine::SpriteAtlasManager::AtlasRequested().Add(
        Engine::Bind(this, &SpriteAtlasBindingManager::RequestAtlas));
}

void SpriteAtlasBindingManager::OnDisable() {
    // Bind builds a new value here, so the object and method must match those given in OnEnable.
    Engine::SpriteAtlasManager::AtlasRequested().Remove(
        Engine::Bind(this, &SpriteAtlasBindingManager::RequestAtlas));
}

void SpriteAtlasBindingManager::RequestAtlas(const std::string& atlasName,
                                             const Engine::SpriteAtlasManager::AtlasCallback& callback) {
    ResManager::LoadAssetAsync<Engine::SpriteAtlas>(atlasName,
                                                    std::function<void(Engine::SpriteAtlas*)>(callback));
}

} // namespace Lumo::Manager
