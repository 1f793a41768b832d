/*
 * Insets the rect by the padding and accepts hits only inside the result; an inactive mask accepts
 * everything.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

Rect RectMask2D::CanvasRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    // A rect spanning x -50..50 with left padding 10 and right padding 20 clips to -40..30.
    return Rect::MinMax(r.xMin() + padding.left, r.yMin() + padding.bottom, r.xMax() - padding.right,
                        r.yMax() - padding.top);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return true;
    RectTransform* rt = GetRectTransform();
    if (!rt) return true;
    Vector2 local;
    // A screen point that does not meet the rect's plane counts as outside, so the hit is vetoed.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local))
        return false;
    return CanvasRect().Contains(local);
}

} // namespace Engine
