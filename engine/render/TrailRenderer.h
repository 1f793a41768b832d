#pragma once
// A trail behind a moving object: while emitting, the object's world position is recorded after
// each frame's updates (once it has moved `minVertexDistance` from the last point), and each point
// fades out `time` seconds of scaled time after it was laid.
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
public:
    template <class V> void Fields(V& v) {
        v("emitting", emitting);
        v("time", time);
        v("minVertexDistance", minVertexDistance);
        Renderer::Fields(v);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
    }

    bool emitting = true;
    float time = 5;                 // seconds a point lives
    float minVertexDistance = 0.1f; // world units between points
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White(), endColor = Color::White();

    // Removes every point; the trail starts again from where the object is.
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; the origin for an index outside the trail.
    Vector3 GetPosition(int index) const;

    Bounds GetBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderStep;
    void Sample(double now);

    struct Point {
        Vector3 position;
        double laidAt; // game time
    };
    std::vector<Point> points_;
};

} // namespace Engine
