/*
 * Solves the launch speed once at the start and, in Simulate mode, moves the object itself in each
 * physics step; a second component fits an orthographic camera to the screen's aspect.
 * Projectile::Start leaves the launch velocity in _horizontalSpeed, to which FixedUpdate adds a
 * growing fall speed.
 */
#include "framework/ui/tools/Projectile.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/ui/tools/ProjectileMath.h"

namespace Lumo::CustomComponent {

void Projectile::Start() {
    Engine::Transform* self = GetTransform();
    Engine::Transform* aim = target.Get();
    if (!aim) return;
    float launchSpeed = 0, timeOfFlight = 0;
    Tools::ProjectileMath::SetTargetWithAngle(self->Position(), aim->Position(), angle, arcRenderer.Get(),
                                              launchSpeed, timeOfFlight);
    Engine::Vector3 axis = is2D ? self->Right() : self->Forward();
    if (gravityType == GravityType::Simulate) {
        // Holds the whole launch velocity, including its upward part when the axis is pitched.
        _horizontalSpeed = axis * launchSpeed;
    } else if (is2D) {
        if (auto* body = GetSceneObject()->GetComponent<Engine::Rigidbody2D>())
            body->SetVelocity(Engine::Vector2{axis.x, axis.y} * launchSpeed);
    }
}

void Projectile::FixedUpdate() {
    if (gravityType != GravityType::Simulate) return;
    const float step = Engine::Time::FixedDeltaTime();
    _totalTime += step;
    // Taken from the total time, not summed per step: after 0.5 s it is -4.905.
    _verticalSpeed.y = -Tools::ProjectileMath::Gravity() * _totalTime;
    Engine::Transform* self = GetTransform();
    self->SetPosition(self->Position() + (_horizontalSpeed + _verticalSpeed) * step);
    _currentAngle.z = std::atan((_horizontalSpeed.y + _verticalSpeed.y) / _horizontalSpeed.x) * 57.29578f;
    // Turning the object does not bend its path, which uses the axis captured in Start.
    self->SetEulerAngles(Engine::Vector3{0, 0, _currentAngle.z});
}

void CameraAdjustment::Start() {
    _camera = GetSceneObject()->GetComponent<Engine::Camera>();
    _referenceScale = referenceResolution.x / referenceResolution.y;
    if (Engine::Camera* c = _camera.Get()) _referenceOrthographicSize = c->orthographicSize;
    Adjust();
}

void CameraAdjustment::Adjust() {
    Engine::Camera* c = _camera.Get();
    if (!c) return;
    _screenScale = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    // Scales from the stored size, so repeated calls do not compound. With a 0.5625 reference and
    // size 5, a 1080x2400 screen (0.45) gives 5 / 0.8 = 6.25.
    c->orthographicSize = _screenScale < _referenceScale
                              ? _referenceOrthographicSize / (_screenScale / _referenceScale)
                              : _referenceOrthographicSize;
}

} // namespace Lumo::CustomComponent
