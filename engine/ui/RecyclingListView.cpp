/*
 * Stretches each cell of a list across the content, between the paddings.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/core/RectTransform.h"

namespace Engine {

void RecyclingListView::PlaceAcross(RectTransform& cell, int) const {
    int axis = 1 - ScrollAxis();
    // Stretched between the paddings of the cross axis.
    float start = axis == 0 ? padding.left : padding.bottom;
    float end = axis == 0 ? padding.right : padding.top;
    Vector2 amin = cell.AnchorMin(), amax = cell.AnchorMax(), sd = cell.SizeDelta(),
            ap = cell.AnchoredPosition();
    amin[axis] = 0;
    amax[axis] = 1;
    // With start 10, end 20 and pivot 0.5 the size delta is -30 and the position 5 - 10 = -5,
    // which puts the edges 10 and 20 inside the parent.
    sd[axis] = -(start + end);
    ap[axis] = start * (1 - cell.Pivot()[axis]) - end * cell.Pivot()[axis];
    cell.SetAnchorMin(amin);
    cell.SetAnchorMax(amax);
    cell.SetSizeDelta(sd);
    cell.SetAnchoredPosition(ap);
}

} // namespace Engine
