#pragma once
// Base of the layout groups: places the active child rects (those not ignoring layout) inside
// this rect less the padding, aligned by the child alignment, and tells its own parent layout
// the sizes it needs. A disabled group leaves its children where they are.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    template <class V> void Fields(V& v) {
        v("padding", padding_, &LayoutGroup::SetPadding);
        v("childAlignment", childAlignment_, &LayoutGroup::SetChildAlignment);
    }
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // ILayoutElement: what the children need, padding included.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    // The children laid out by the last calculation.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    // Queues a layout rebuild (the next canvas update does it).
    void SetDirty();
    // Keeps the children and their sizes as a finished rebuild left them, to notice changes.
    void RememberChildren();

protected:
    LayoutGroup() = default;

    template <class T> void SetProperty(T& field, T v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0 start, 0.5 centre, 1 end of the axis (top is the start vertically).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of the given size starts on the axis once aligned inside the padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the top-left corner: `pos` from the left (axis 0) or the top (axis 1).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override { SetDirty(); }
    // Picks up children added, removed, shown, hidden or resized since the last layout.
    void LateUpdate() override;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> CollectChildren() const;

    std::vector<RectTransform*> rectChildren_; // valid during a rebuild
    struct LaidOut {
        Ref<RectTransform> rect;
        Vector2 size;
    };
    std::vector<LaidOut> laidOut_; // the children as last placed, kept to notice changes
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

} // namespace Engine
