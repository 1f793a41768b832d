/*
 * Records, ages and measures a trail's points. OnEnable joins the RenderService's trail list,
 * whose late-update hook calls Sample; OnDisable leaves it without clearing the points.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/detail/RenderService.h"

namespace Engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

Bounds TrailRenderer::GetBounds() const {
    if (points_.empty()) return Renderer::GetBounds();
    Bounds b(points_.front().position, Vector3{});
    for (const Point& p : points_)
        b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Sample(double now) {
    // Expiry comes before the emitting check, so a trail that has stopped emitting still fades
    // out.
    std::erase_if(points_, [&](const Point& p) { return now - p.laidAt >= time; });
    if (!emitting) return;
    Vector3 here = GetTransform()->Position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    detail::RenderService::Get().trails.Add(this);
}

void TrailRenderer::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (auto* s = detail::RenderService::Find()) s->trails.Remove(this);
}

} // namespace Engine
