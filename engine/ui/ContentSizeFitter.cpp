/*
 * Marks the layout for a rebuild when a fit mode, the enabled state or the rect changes. The size
 * itself is set only in FitAlongAxis, reached through the SetLayout overrides.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    // Setting the same mode again queues no rebuild.
    if (horizontalFit_ == m) return;
    horizontalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (verticalFit_ == m) return;
    verticalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rt = GetRectTransform();
    // An Unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    // The cast relies on Axis numbering horizontal 0 and vertical 1, as the mode choice above
    // does.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::EnsureInstalled();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this, true);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // Its own fitting changes the rect; that needs no second pass.
    if (LayoutRebuilder::IsRebuilding()) return;
    SetDirty();
}

} // namespace Engine
