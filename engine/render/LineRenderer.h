#pragma once
// A line through a list of points: in world space, or in the object's local space when
// `useWorldSpace` is off. Width and colour run from the start to the end of the line.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer final : public Renderer {
public:
    template <class V> void Fields(V& v) {
        v("positions", positions_, &LineRenderer::SetPositions);
        Renderer::Fields(v);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("widthMultiplier", widthMultiplier);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
    }

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; a negative count is 0.
    void SetPositionCount(int count);
    // An index outside 0..count-1 is an error (logged) and changes nothing / reads the origin.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces every point; the count becomes the number given.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    float startWidth = 1, endWidth = 1; // world units, times widthMultiplier
    float widthMultiplier = 1;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false; // the last point joins the first

    // The points' box in world space.
    Bounds GetBounds() const override;

private:
    std::vector<Vector3> positions_;
};

} // namespace Engine
