/*
 * Holds the sizes as plain fields and answers the layout's questions straight from them, with
 * nothing calculated. The setters go through one template, Set, which marks the layout for rebuild
 * when a value really changes; enabling, disabling and a new parent mark it too.
 */
#pragma once
// Sizes a rect asks of the layout group it sits in, over what its graphics ask (priority 1). A
// negative size means "no opinion"; ignoreLayout takes the rect out of its group's layout.
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    template <class V> void Fields(V& v) {
        v("ignoreLayout", ignoreLayout_, &LayoutElement::SetIgnoreLayout);
        v("minWidth", minWidth_, &LayoutElement::SetMinWidth);
        v("minHeight", minHeight_, &LayoutElement::SetMinHeight);
        v("preferredWidth", preferredWidth_, &LayoutElement::SetPreferredWidth);
        v("preferredHeight", preferredHeight_, &LayoutElement::SetPreferredHeight);
        v("flexibleWidth", flexibleWidth_, &LayoutElement::SetFlexibleWidth);
        v("flexibleHeight", flexibleHeight_, &LayoutElement::SetFlexibleHeight);
        v("layoutPriority", layoutPriority_, &LayoutElement::SetLayoutPriority);
    }
    LayoutElement() = default;

    // LayoutGroup asks this while collecting its children and skips components that are not active
    // and enabled, so a disabled element does not take its rect out of the layout.
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }

    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The rect may now sit under another layout group, so the rebuild is marked from its new
    // place.
    void OnTransformParentChanged() override { SetDirty(); }

private:
    // Setting the value already held queues nothing. The field is written before the mark, so a
    // rebuild reads the new value.
    template <class T> void Set(T& field, T v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    // A new element starts with no opinion on either axis until a size is set.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

} // namespace Engine
