#pragma once
// A free-flying debug camera: look around with one mouse button, drag with another, zoom with
// the wheel, fly with the keys (Q down, E up).
#include "engine/core/Component.h"

namespace Lumo::Components::Camera {

class FreeCamera : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("_lookSpeedH", _lookSpeedH);
        v("_lookSpeedV", _lookSpeedV);
        v("_zoomSpeed", _zoomSpeed);
        v("_dragSpeed", _dragSpeed);
        v("_normalMoveSpeed", _normalMoveSpeed);
        v("_fastMoveFactor", _fastMoveFactor);
        v("_lookAroundMouseButtonIndex", _lookAroundMouseButtonIndex);
        v("_dragCameraMouseButtonIndex", _dragCameraMouseButtonIndex);
    }

    float _lookSpeedH = 2;
    float _lookSpeedV = 2;
    float _zoomSpeed = 2;
    float _dragSpeed = 6;
    float _normalMoveSpeed = 1; // world units per second, before the fast factor
    float _fastMoveFactor = 5;
    int _lookAroundMouseButtonIndex = 1;
    int _dragCameraMouseButtonIndex = 2;

    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }

protected:
    void Update() override;

private:
    float _yaw = 0, _pitch = 0; // degrees
};

} // namespace Lumo::Components::Camera
