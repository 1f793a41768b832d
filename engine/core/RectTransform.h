#pragma once
// A transform with a rectangle laid out against its parent's rectangle by anchors and pivot.
#include <array>

#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() { sizeDelta_ = {100, 100}; }
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { SetDimension(anchorMin_, v); }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { SetDimension(anchorMax_, v); }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { SetDimension(pivot_, v); }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector3 AnchoredPosition3D() const {
        return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
    }
    void SetAnchoredPosition3D(Vector3 v) {
        anchoredPosition_ = {v.x, v.y};
        localPosition_.z = v.z;
    }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { SetDimension(sizeDelta_, v); }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
    }
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot).
    Rect GetRect() const;
    // Position follows from the anchors and the parent's rectangle.
    Vector3 LocalPosition() const override;
    // The same two for a given parent rectangle (a walk down the tree that already knows it).
    Rect GetRectIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    void SetLocalPosition(Vector3 p) override;

    // Local corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's rectangle in the parent's local space; a zero rectangle at the origin when the
    // parent is not a rect transform.
    Rect ParentRect() const;

protected:
    RectTransform(const RectTransform& o) = default;
    void OnParentChanged() override {}

private:
    friend class SceneObject;
    // Changes of the rectangle's size, anchors or pivot are announced; setting the same value is not.
    void SetDimension(Vector2& field, Vector2 v) {
        if (field == v) return;
        field = v;
        NotifyDimensionsChanged();
    }
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{};
};

} // namespace Engine
