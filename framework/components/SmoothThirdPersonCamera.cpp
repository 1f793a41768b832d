/*
 * Closes part of the remaining gap per physics step, so the camera slows as it nears its place.
 */
#include "framework/components/SmoothThirdPersonCamera.h"

#include <algorithm>

namespace Varnel::Components::Camera {

void SmoothThirdPersonCamera::FixedUpdate() {
    Engine::Transform* target = Target.Get();
    if (!target) return;
    Engine::Transform* self = GetTransform();
    Engine::Vector3 p = target->Position();
    Engine::Vector3 c = self->Position();
    float t = std::clamp(CameraSpeed, 0.0f, 1.0f);
    // At 0.125 a gap of 8 units shrinks to 7.
    self->SetPosition(c + (p + CameraOffset - c) * t);
    self->LookAt(p);
}

} // namespace Varnel::Components::Camera
