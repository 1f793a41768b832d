#pragma once
// A camera looks down its forward axis. Orthographic cameras see `orthographicSize` world units
// from the centre to the top edge; perspective ones a vertical field of view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    const char* TypeName() const override { return "Camera"; }

    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60; // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;      // cameras draw in increasing depth
    int cullingMask = -1; // layers drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Rect rect{0, 0, 1, 1}; // viewport, normalised

    // Pixels of this camera's viewport.
    Rect PixelRect() const;
    float Aspect() const;
    // Screen points are pixels from the bottom-left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    bool CullsLayer(int layer) const { return (cullingMask >> layer) & 1; }

    // The enabled camera tagged "MainCamera", else null.
    static Camera* Main();
    // Enabled cameras by increasing depth.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
