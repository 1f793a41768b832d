/*
 * Draws a tinted layer around a rectangular hole and lets input through that hole. HoleRect is the
 * common source: it is computed afresh from the target for the mesh, the hit test and the centre
 * point. LateUpdate compares it with lastHole_ to decide when the mesh has to be rebuilt.
 */
#include "engine/ui/MaskHole.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void MaskHole::Fit(RectTransform* target) {
    target_ = target;
    // Recorded now so that the next LateUpdate does not see the new target as a movement and dirty
    // the mesh a second time.
    lastHole_ = HoleRect();
    SetVerticesDirty();
}

Rect MaskHole::HoleRect() const {
    RectTransform* target = target_.Get();
    RectTransform* self = GetRectTransform();
    if (!target || !self) return {};
    Matrix4x4 toLocal = self->WorldToLocalMatrix();
    auto corners = target->GetWorldCorners();
    // Seeding the bounds with a real corner rather than zero keeps the local origin out of the
    // box. A target rotated relative to this rect gets a hole larger than itself, since the box is
    // axis-aligned here.
    Vector3 first = toLocal.MultiplyPoint(corners[0]);
    float xmin = first.x, xmax = first.x, ymin = first.y, ymax = first.y;
    for (int i = 1; i < 4; ++i) {
        Vector3 p = toLocal.MultiplyPoint(corners[i]);
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    return Rect::MinMax(xmin, ymin, xmax, ymax);
}

Vector3 MaskHole::HoleWorldPosition() const {
    RectTransform* self = GetRectTransform();
    if (!target_.Get() || !self) return self ? self->Position() : Vector3{};
    Vector2 c = HoleRect().center();
    return self->TransformPoint(Vector3(c));
}

bool MaskHole::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive() || !target_.Get()) return true;
    RectTransform* self = GetRectTransform();
    if (!self) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, screenPoint, eventCamera, local))
        return true;
    // The veto is inverted compared with a mask: a point inside the hole is refused, so this layer
    // does not take the hit.
    return !HoleRect().Contains(local);
}

void MaskHole::OnPopulateMesh(VertexHelper& vh) {
    if (!target_.Get()) {
        MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    Rect outer = GetPixelAdjustedRect();
    Rect hole = HoleRect();
    // The hole limited to the layer, so the quads never overlap or turn inside out.
    float hx0 = std::clamp(hole.xMin(), outer.xMin(), outer.xMax());
    // A hole wholly left of the layer clamps to hx0 == hx1 == xMin: the left quad vanishes and the
    // right one spans the full width.
    float hx1 = std::clamp(hole.xMax(), outer.xMin(), outer.xMax());
    float hy0 = std::clamp(hole.yMin(), outer.yMin(), outer.yMax());
    float hy1 = std::clamp(hole.yMax(), outer.yMin(), outer.yMax());
    Color32 c = Color32::FromColor(color_);
    auto quad = [&](float x0, float y0, float x1, float y1) {
        // Drops strips without area, as when the hole touches or passes an edge of the layer.
        if (x1 <= x0 || y1 <= y0) return;
        // Coordinates are relative to the whole layer, so a texture runs on across the four quads
        // instead of restarting in each.
        auto uv = [&](float x, float y) {
            return Vector2{outer.width > 0 ? (x - outer.xMin()) / outer.width : 0,
                           outer.height > 0 ? (y - outer.yMin()) / outer.height : 0};
        };
        int start = vh.CurrentVertCount();
        vh.AddVert({x0, y0, 0}, c, uv(x0, y0));
        vh.AddVert({x0, y1, 0}, c, uv(x0, y1));
        vh.AddVert({x1, y1, 0}, c, uv(x1, y1));
        vh.AddVert({x1, y0, 0}, c, uv(x1, y0));
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    };
    // Below and above take the full width, left and right only the band between them. For a layer
    // 0..100 on both axes and a hole x 40..60, y 30..50, the strips are y 0..30, y 50..100, then x
    // 0..40 and x 60..100 within y 30..50.
    quad(outer.xMin(), outer.yMin(), outer.xMax(), hy0); // below
    quad(outer.xMin(), hy1, outer.xMax(), outer.yMax()); // above
    quad(outer.xMin(), hy0, hx0, hy1);                   // left
    quad(hx1, hy0, outer.xMax(), hy1);                   // right
}

void MaskHole::LateUpdate() {
    if (!target_.Get()) return;
    Rect hole = HoleRect();
    // The hole is in local space, so moving either this rect or the target changes it; when both
    // move together it stays equal and no rebuild is needed.
    if (hole == lastHole_) return;
    lastHole_ = hole;
    SetVerticesDirty();
}

} // namespace Engine
