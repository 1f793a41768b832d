/*
 * Keeps the enabled cameras of a world in a service and converts points between world, viewport
 * and screen space. Both directions rest on the half extents of the view at the point's distance,
 * so one undoes the other where extents and scale are non-zero. The screen conversions wrap the
 * viewport ones with the camera's pixel rectangle.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct Cameras final : WorldService {
    std::vector<Camera*> list;
};
} // namespace

void Camera::OnEnable() {
    World::Get().Service<Cameras>().list.push_back(this);
}
void Camera::OnDisable() {
    if (auto* c = World::Get().FindService<Cameras>()) std::erase(c->list, this);
}

// With several tagged cameras the one of lowest depth wins.
Camera* Camera::Main() {
    for (auto* c : AllCameras())
        if (c->GetSceneObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    auto* c = World::Get().FindService<Cameras>();
    if (!c) return {};
    auto out = c->list;
    // Stable, so cameras of equal depth stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::PixelRect() const {
    float w = float(Screen::Width()), h = float(Screen::Height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// Half extents of the view at `distance` in front of the camera, in world units.
static Vector2 HalfExtents(const Camera& c, float distance) {
    // An orthographic view has the same size at every distance. In perspective, 60 degrees at
    // distance 10 gives 10 * tan(30 degrees), about 5.77.
    float halfH = c.orthographic ? c.orthographicSize : distance * std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
    return {halfH * c.Aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = GetTransform()->InverseTransformPoint(world);
    // Undo the camera's own scale: viewing ignores it.
    Vector3 s = GetTransform()->LossyScale();
    local = {local.x * s.x, local.y * s.y, local.z * s.z};
    Vector2 half = HalfExtents(*this, local.z);
    // At distance 0 a perspective view has no extent to divide by, so the point lands on the
    // centre.
    if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, local.z};
    // With an orthographicSize of 5, a local y of 2.5 gives 0.5 + 2.5 / 10 = 0.75.
    return {0.5f + local.x / (2 * half.x), 0.5f + local.y / (2 * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtents(*this, v.z);
    Vector3 local{(v.x - 0.5f) * 2 * half.x, (v.y - 0.5f) * 2 * half.y, v.z};
    Vector3 s = GetTransform()->LossyScale();
    // An axis scaled to zero is left undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    local = {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
    return GetTransform()->TransformPoint(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect p = PixelRect();
    Vector3 v{p.width > 0 ? (screen.x - p.x) / p.width : 0.5f,
              p.height > 0 ? (screen.y - p.y) / p.height : 0.5f, screen.z};
    return ViewportToWorldPoint(v);
}

} // namespace Engine
