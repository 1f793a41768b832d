/*
 * Settles which layout element on an object supplies a given size. The per-axis getters all go
 * through GetLayoutProperty, which walks the object's components, picks a winner by priority and
 * then by value, and can report that element to the caller. Nothing is cached, so every call reads
 * the elements again and sees their current values.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

namespace {
float Read(const ILayoutElement& e, LayoutUtility::Property p) {
    switch (p) {
    case LayoutUtility::Property::MinWidth:
        return e.MinWidth();
    case LayoutUtility::Property::PreferredWidth:
        return e.PreferredWidth();
    case LayoutUtility::Property::FlexibleWidth:
        return e.FlexibleWidth();
    case LayoutUtility::Property::MinHeight:
        return e.MinHeight();
    case LayoutUtility::Property::PreferredHeight:
        return e.PreferredHeight();
    case LayoutUtility::Property::FlexibleHeight:
        return e.FlexibleHeight();
    }
    // Reached only for a value outside the enum; being negative, it counts as "no value" in
    // GetLayoutProperty.
    return -1;
}
} // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue,
                                       const ILayoutElement** source) {
    if (source) *source = nullptr;
    float value = defaultValue;
    // The lowest int, so the first element with a value normally replaces the default even when
    // its value is smaller.
    int maxPriority = INT_MIN;
    for (auto& c : rect.GetSceneObject()->Components()) {
        if (!c->IsAlive()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        float v = Read(*e, property);
        // This check comes before maxPriority changes, so an element without a value cannot block
        // lower priorities: -1 at priority 2 and 30 at priority 1 give 30. With 10 at priority 2
        // instead, the result is 10, although 30 is larger.
        if (v < 0) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
            if (source) *source = e;
        } else if (v > value) {
            value = v;
            if (source) *source = e;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? Property::MinWidth : Property::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    float pref = GetLayoutProperty(rect, axis == 0 ? Property::PreferredWidth : Property::PreferredHeight, 0);
    // The two sizes may come from different elements, hence the comparison here: minimum 80 and
    // preferred 50 give 80.
    return min > pref ? min : pref;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? Property::FlexibleWidth : Property::FlexibleHeight, 0);
}

} // namespace Engine
