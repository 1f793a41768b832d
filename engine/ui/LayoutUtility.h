#pragma once
// Sizes a rect asks of the layout, read from the layout elements on its object (images, texts,
// layout groups, LayoutElement). Of the enabled elements with a value for a property (not
// negative), the ones of the highest priority count, and among them the largest value.
#include "engine/core/RectTransform.h"

namespace Engine {

class ILayoutElement;

class LayoutUtility {
public:
    // axis 0 is the width, 1 the height.
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    enum class Property {
        MinWidth,
        PreferredWidth,
        FlexibleWidth,
        MinHeight,
        PreferredHeight,
        FlexibleHeight
    };
    // The value of one property, `defaultValue` when no element has one.
    static float GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue,
                                   const ILayoutElement** source = nullptr);
};

} // namespace Engine
