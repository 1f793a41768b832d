#pragma once
// Where a screen point's ray meets the plane of a rect given by its world matrix.
#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace Engine::detail {

// Without a camera the ray is the line through the screen point along +z (overlay canvases:
// world units are pixels).
struct ScreenRay {
    Vector3 origin;
    Vector3 dir;
    bool fromCamera = false;
};
ScreenRay MakeScreenRay(Vector2 screenPoint, const Camera* camera);

struct PlaneHit {
    Vector3 world;  // the point on the plane
    Vector2 local;  // the same point in the rect's local space
    float distance; // along the ray from the camera (0 without a camera)
};

// False when the ray is parallel to the plane or meets it behind the camera.
bool IntersectPlane(const Matrix4x4& rectToWorld, const ScreenRay& ray, PlaneHit& hit);

inline bool ScreenPointToPlane(const Matrix4x4& rectToWorld, Vector2 screenPoint, const Camera* camera,
                               PlaneHit& hit) {
    return IntersectPlane(rectToWorld, MakeScreenRay(screenPoint, camera), hit);
}

} // namespace Engine::detail
