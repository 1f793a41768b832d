#pragma once
// Follows a target in each physics step, a share `CameraSpeed` (limited to 0..1) of the way to
// the target's position plus `CameraOffset`, then turns to look at the target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnel::Components::Camera {

class SmoothThirdPersonCamera : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v.Ref("Target", Target);
        v("CameraSpeed", CameraSpeed);
        v("CameraOffset", CameraOffset);
    }

    // Nothing moves while there is no target.
    Engine::Ref<Engine::Transform> Target;
    float CameraSpeed = 0.125f;
    // World units.
    Engine::Vector3 CameraOffset{};

protected:
    void FixedUpdate() override;
};

} // namespace Varnel::Components::Camera
