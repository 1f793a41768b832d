#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/detail/ScreenRay.h"

namespace Engine::detail {

bool ScreenPointToPlane(const Matrix4x4& m, Vector2 sp, const Camera* camera, PlaneHit& hit) {
    Vector3 origin, dir;
    if (!camera) {
        origin = {sp.x, sp.y, 0};
        dir = {0, 0, 1};
    } else if (camera->orthographic) {
        origin = camera->ScreenToWorldPoint({sp.x, sp.y, 0});
        dir = camera->GetTransform()->Forward();
    } else {
        origin = camera->GetTransform()->Position();
        dir = (camera->ScreenToWorldPoint({sp.x, sp.y, 1}) - origin).Normalized();
    }
    Vector3 p0 = m.MultiplyPoint({0, 0, 0});
    Vector3 normal = Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}));
    float denom = Vector3::Dot(normal, dir);
    // Edge-on planes (within float noise of parallel) are missed.
    if (std::fabs(denom) <= 1e-6f * normal.Magnitude() * dir.Magnitude()) return false;
    float t = Vector3::Dot(normal, p0 - origin) / denom;
    if (camera && t < 0) return false;
    hit.world = origin + dir * t;
    Vector3 local = m.Inverse().MultiplyPoint(hit.world);
    hit.local = {local.x, local.y};
    hit.distance = camera ? t : 0;
    return true;
}

} // namespace Engine::detail

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    detail::PlaneHit hit;
    if (!detail::ScreenPointToPlane(rect.LocalToWorldMatrix(), screenPoint, camera, hit)) return false;
    worldPoint = hit.world;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    detail::PlaneHit hit;
    if (!detail::ScreenPointToPlane(rect.LocalToWorldMatrix(), screenPoint, camera, hit)) return false;
    localPoint = hit.local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace Engine
