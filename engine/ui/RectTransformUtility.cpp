/*
 * Converts between screen points and the planes of rects. A screen point becomes a ray, and the
 * ray is intersected with the plane z = 0 of the rect's local space, giving the hit in both world
 * and local coordinates. The public methods each take the part they need, and the containment test
 * builds on the local point.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/detail/ScreenRay.h"

namespace Engine::detail {

ScreenRay MakeScreenRay(Vector2 sp, const Camera* camera) {
    // Without a camera, screen and world x and y are the same, and the ray runs straight along z.
    if (!camera) return {{sp.x, sp.y, 0}, {0, 0, 1}, false};
    // Orthographic rays are parallel, so the origin moves with the screen point and the direction
    // stays the same; perspective rays share the camera position and differ in direction.
    if (camera->orthographic)
        return {camera->ScreenToWorldPoint({sp.x, sp.y, 0}), camera->GetTransform()->Forward(), true};
    Vector3 origin = camera->GetTransform()->Position();
    // Any depth in front of the camera would give the same direction once normalized; 1 is simply
    // a convenient one.
    return {origin, (camera->ScreenToWorldPoint({sp.x, sp.y, 1}) - origin).Normalized(), true};
}

bool IntersectPlane(const Matrix4x4& m, const ScreenRay& ray, PlaneHit& hit) {
    // Elements 12 to 14 hold the translation; 0 to 2 and 4 to 6 are the local x and y axes in
    // world space.
    const float* e = m.m;
    // Rects facing the screen, unrotated, seen straight on: no inverse needed.
    if (ray.dir == Vector3{0, 0, 1} && e[1] == 0 && e[2] == 0 && e[4] == 0 && e[6] == 0 && e[0] != 0 &&
        e[5] != 0) {
        float t = e[14] - ray.origin.z;
        // A plane behind the camera is no hit. Without a camera the ray start has no such meaning,
        // so planes at negative z still count and the distance is reported as 0.
        if (ray.fromCamera && t < 0) return false;
        hit.world = {ray.origin.x, ray.origin.y, e[14]};
        // Undoes translation, then scale: at offset 100 and scale 2, x 140 becomes local 20.
        hit.local = {(ray.origin.x - e[12]) / e[0], (ray.origin.y - e[13]) / e[5]};
        hit.distance = ray.fromCamera ? t : 0;
        return true;
    }
    Vector3 p0 = m.MultiplyPoint({0, 0, 0});
    // The cross product of the transformed axes stays perpendicular to the plane even under uneven
    // scale, where a transformed z axis might not.
    Vector3 normal = Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}));
    float denom = Vector3::Dot(normal, ray.dir);
    // Edge-on planes (within float noise of parallel) are missed.
    if (std::fabs(denom) <= 1e-6f * normal.Magnitude() * ray.dir.Magnitude()) return false;
    float t = Vector3::Dot(normal, p0 - ray.origin) / denom;
    if (ray.fromCamera && t < 0) return false;
    hit.world = ray.origin + ray.dir * t;
    Vector3 local = m.Inverse().MultiplyPoint(hit.world);
    hit.local = {local.x, local.y};
    hit.distance = ray.fromCamera ? t : 0;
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
    // The local point is written only on a hit, so the order of the two tests matters: the rect is
    // not checked after a miss.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace Engine
