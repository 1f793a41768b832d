/*
 * Measures and places children for rows and columns alike; `axis` and `isVertical` together decide
 * whether they are laid end to end or each fitted on its own across the line. CalcAlongAxis stores
 * the minimum, preferred and flexible totals of an axis, and SetChildrenAlongAxis reads those
 * totals to share out the rect's actual size. Both take a child's figures from GetChildSizes, so
 * measuring and placing follow the same rules. For a given axis the measuring has to come first.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // An uncontrolled child asks for exactly the size it has, so its minimum and preferred
        // sizes are equal.
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size. A child
    // that already asks for 3 shares keeps 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // Across the row (or column) the largest child counts; along it the sizes add up.
    bool across = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (across) {
            // Padding is added per child because the maximum is taken over padded sizes: padding
            // 10 and children of 50 and 30 give 60.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child brings a spacing, and the last one is taken off below: padding 10,
            // children of 50 and 30 and spacing 5 give 10 + 55 + 35 - 5 = 95.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child's minimum may exceed its preferred size; this keeps the range used for interpolation
    // when placing from running backwards.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = GetRectTransform();
    if (!self) return;
    float size = self->GetRect().size()[axis];
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    const auto& children = RectChildren();

    if (across) {
        float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // Fills the inner size within the child's limits. With 80 inside the padding, minimum
            // 20 and preferred 50, a flexible child gets 80 and another 50. Below its minimum a
            // child keeps the minimum and overflows. The inner std::max calls keep the upper bound
            // from falling under the lower one, which std::clamp requires.
            float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // Aligns the child inside its slot: a child of 50 in a slot of 80 at alignment 0.5
                // moves by 15.
                float inCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    float totalPreferred = GetTotalPreferredSize(axis), totalMin = GetTotalMinSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    // The totals include padding, so they compare with the full size. With 200 available, 150
    // preferred and 2 flexible shares, each share gets 25. With no shares the children stay packed
    // and the block is aligned instead.
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - padding);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Says how far children grow from minimum to preferred: totals of 100 and 200 in a size of 150
    // give 0.5. Equal totals leave it at 0, avoiding a division by zero.
    float minMaxLerp = 0;
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // The two terms don't compete: the multiplier is above 0 only when the size exceeds the
        // preferred total, and then the interpolation is already at 1.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float inCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children still line
        // up with the measured totals.
        pos += childSize + spacing_;
    }
}

} // namespace Engine
