#pragma once
// The battle scene's entry point, on the scene's root: when it starts it makes its scene the active
// scene and hands its four transforms to the battle system.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Game::Battle {

class BattleScene : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("SceneParent", SceneParent);
        v.Ref("CameraParent", CameraParent);
        v.Ref("SceneCamera", SceneCamera);
        v.Ref("LightParent", LightParent);
    }

    Engine::Ref<Engine::Transform> SceneParent;  // parent of the field
    Engine::Ref<Engine::Transform> CameraParent; // moved to follow the action
    Engine::Ref<Engine::Transform> SceneCamera;  // shaken by hits
    Engine::Ref<Engine::Transform> LightParent;  // the scene mask

protected:
    void Start() override;
};

// The battle's component types known by name (templates and scenes name them).
void RegisterBattle();

} // namespace Game::Battle
