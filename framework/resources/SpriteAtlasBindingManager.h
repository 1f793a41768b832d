#pragma once
// Answers the engine when a sprite on screen names an atlas that is not loaded: the atlas is
// loaded by name through ResManager and recorded there like any other load, so it stays until
// someone unloads that name.
#include <string>

#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Component.h"

namespace Lumo::Manager {

class SpriteAtlasBindingManager : public Engine::Behaviour {
public:
    // The start-up hook: the application calls it once, before the first scene loads. Puts the
    // manager on an object "SpriteAtlasBindingManager" under the persistent root.
    static void OnInitialized();

    const char* TypeName() const override { return "SpriteAtlasBindingManager"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestAtlas(const std::string& atlasName,
                      const Engine::SpriteAtlasManager::AtlasCallback& callback);
};

} // namespace Lumo::Manager
