#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. With "control
// child size" the group sets the children's sizes from what they ask (min, preferred, flexible);
// with "force expand" each child also takes a share of the space left over.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    template <class V> void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing_, &HorizontalOrVerticalLayoutGroup::SetSpacing);
        v("childControlWidth", childControlWidth_, &HorizontalOrVerticalLayoutGroup::SetChildControlWidth);
        v("childControlHeight", childControlHeight_, &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
        v("childForceExpandWidth", childForceExpandWidth_,
          &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight_,
          &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight);
    }
    float Spacing() const { return spacing_; }
    void SetSpacing(float v) { SetProperty(spacing_, v); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { SetProperty(childForceExpandWidth_, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { SetProperty(childForceExpandHeight_, v); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { SetProperty(childControlWidth_, v); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { SetProperty(childControlHeight_, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    // Sizes along `axis` for a row (isVertical false) or a column (true).
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool childForceExpandWidth_ = true, childForceExpandHeight_ = true;
    bool childControlWidth_ = true, childControlHeight_ = true;
};

} // namespace Engine
