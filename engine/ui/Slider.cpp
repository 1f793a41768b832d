/*
 * Maps a value in a range to the anchors of a fill and a handle, and pointer positions back to a
 * value. Press and drag both go through UpdateDrag, which yields a position from 0 to 1 along the
 * handle's or fill's parent. Set is where a value is clamped, stored, shown and announced.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

template <class T> void Slider::SetRange(T& field, T v) {
    if (field == v) return;
    field = v;
    Set(value_, true);
    // Needed because Set returns early when the value still fits: raising the maximum from 10 to
    // 20 keeps 5 but moves the fill from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    SetRange(minValue_, v);
}
void Slider::SetMaxValue(float v) {
    SetRange(maxValue_, v);
}
void Slider::SetWholeNumbers(bool v) {
    SetRange(wholeNumbers_, v);
}

void Slider::SetDirection(Direction d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The ends may be given in reverse order, so they are sorted first.
    float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    float c = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(c) : c;
}

float Slider::Value() const {
    return ClampValue(value_);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    // Reversed ends work as well: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal ends
    // returned 0 above, avoiding a division by zero.
    return Mathf::Clamp01((Value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v)));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    // No change means no event, which also ends the recursion when a listener sets the same value
    // again.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::ReverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        // At 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; the other axis
        // stays fully stretched.
        Vector2 amin{0, 0}, amax{1, 1};
        if (ReverseValue())
            amin[axis] = 1 - n;
        else
            amax[axis] = n;
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = ReverseValue() ? 1 - n : n;
        amin[axis] = amax[axis] = at;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

// The parent is used because anchors are fractions of the parent's rect.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(h->Parent())) return p;
    if (RectTransform* f = fillRect_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(f->Parent())) return p;
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Rect r = area->GetRect();
    int axis = Axis();
    if (r.size()[axis] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local))
        return;
    // For an area starting at -100 with length 200, a pointer at 0 and a grab offset of 10 give 90
    // / 200 = 0.45.
    float pos = local[axis] - r.position()[axis] - offset_[axis];
    float n = Mathf::Clamp01(pos / r.size()[axis]);
    SetNormalizedValue(ReverseValue() ? 1 - n : n);
}

void Slider::OnPress(PointerEventData& eventData) {
    offset_ = {};
    RectTransform* handle = handleRect_.Get();
    const Camera* cam = eventData.pressEventCamera();
    // Pressing on the handle keeps it under the finger; elsewhere the value jumps to the press.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, cam)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, cam, local))
            offset_ = local - handle->GetRect().center();
        return;
    }
    UpdateDrag(eventData, cam);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on every move, so disabling the slider stops a drag in progress.
    if (!AcceptsPointer(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without an event; the visuals are then refreshed even if
    // it was unchanged.
    Set(value_, false);
    UpdateVisuals();
}

} // namespace Engine
