/*
 * Holds the line's points with bounds-checked access by index, and computes their world-space box
 * on each request from the points and the current transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(PositionCount()) + " points)");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                   std::to_string(PositionCount()) + " points)");
        return {};
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Bounds LineRenderer::GetBounds() const {
    Transform* t = GetTransform();
    // Without points there is no first point to start from, so the base class answers.
    if (positions_.empty() || !t) return Renderer::GetBounds();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : t->TransformPoint(p); };
    // The box starts with zero size at the first point. Starting from a default box could pull the
    // origin in: points at x = 5 and x = 8 must span 5 to 8, not 0 to 8.
    Bounds b(world(positions_.front()), Vector3{});
    for (const Vector3& p : positions_)
        b.Encapsulate(world(p));
    return b;
}

} // namespace Engine
