/*
 * Moves and turns its own transform from the input of each frame. Looking comes first, so
 * dragging, zooming and flying in the same frame already follow the new direction.
 */
#include "framework/components/FreeCamera.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Lumo::Components::Camera {

using Engine::Input;
using Engine::Vector3;

void FreeCamera::Update() {
    Engine::Transform* t = GetTransform();
    float dt = Engine::Time::DeltaTime();
    if (Input::GetMouseButton(_lookAroundMouseButtonIndex)) {
        // The angles add up across frames and replace the whole rotation, with roll held at 0.
        _yaw += _lookSpeedH * Input::GetAxis("Mouse X");
        _pitch -= _lookSpeedV * Input::GetAxis("Mouse Y");
        t->SetEulerAngles({_pitch, _yaw, 0});
    }
    // Negated so the camera moves against the mouse and the view seems to be pulled along with it.
    if (Input::GetMouseButton(_dragCameraMouseButtonIndex))
        t->Translate({-Input::GetAxisRaw("Mouse X") * dt * _dragSpeed,
                      -Input::GetAxisRaw("Mouse Y") * dt * _dragSpeed, 0},
                     Engine::Transform::Space::Self);
    // Not scaled by frame time: each wheel step moves a set distance.
    t->Translate(Vector3::Forward() * (Input::GetAxis("Mouse ScrollWheel") * _zoomSpeed),
                 Engine::Transform::Space::Self);

    // The factor always applies: by default 1 x 5 = 5 units per second, or 0.1 units in a 0.02 s
    // frame.
    float speed = _normalMoveSpeed * _fastMoveFactor;
    float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    if (v != 0 || h != 0) {
        Vector3 p = t->Position();
        p += t->Forward() * (speed * v * dt);
        p += t->Right() * (speed * h * dt);
        t->SetPosition(p);
    }
    if (Input::GetKey(Engine::KeyCode::Q)) t->SetPosition(t->Position() - t->Up() * (speed * dt));
    if (Input::GetKey(Engine::KeyCode::E)) t->SetPosition(t->Position() + t->Up() * (speed * dt));
}

} // namespace Lumo::Components::Camera
