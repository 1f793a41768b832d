/*
 * Derives a rectangle and a local position from anchors, pivot, size delta and the parent's
 * rectangle. Nothing derived is cached: GetRect and LocalPosition ask ParentRect, which climbs
 * through the rect transform ancestors on each call. The setters work backwards, turning a wanted
 * position, edge or size into the stored fields, and announce changes of dimensions.
 */
#include "engine/core/RectTransform.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    return GetRectIn(ParentRect());
}

Rect RectTransform::GetRectIn(const Rect& pr) const {
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180; a pivot
    // of 0.5 then puts the left edge at -90.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, pr.size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
    return LocalPositionIn(ParentRect());
}

Vector3 RectTransform::LocalPositionIn(const Rect& pr) const {
    Vector2 anchorRef = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    Vector2 p = pr.position() + Vector2::Scale(anchorRef, pr.size()) + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Rect pr = ParentRect();
    Vector2 anchorRef = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    // The inverse of LocalPositionIn, so both must use the same anchor reference point.
    anchoredPosition_ = Vector2{p.x, p.y} - pr.position() - Vector2::Scale(anchorRef, pr.size());
    localPosition_.z = p.z;
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    if (offset == Vector2{}) return;
    sizeDelta_ -= offset;
    // Shifting by the share above the pivot keeps OffsetMax where it was while OffsetMin moves by
    // the full offset.
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    NotifyDimensionsChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    if (offset == Vector2{}) return;
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    NotifyDimensionsChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (auto& p : c)
        p = m.MultiplyPoint(p);
    return c;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Inset 10 and size 50 from the right with pivot 0.5 give -10 - 25 = -35, so the rectangle
    // spans -60 to -10 from that edge.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    NotifyDimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    // For size 120 with anchors 0.25 and 0.75 in a parent 200 wide, the delta is 120 - 100 = 20.
    float d = size - pr.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    if (sizeDelta_[i] == d) return;
    sizeDelta_[i] = d;
    NotifyDimensionsChanged();
}

} // namespace Engine
