/*
 * Moves a content rect under a viewport in answer to drags, leftover velocity and requested
 * normalised positions. Drag events set the content's anchored position directly, while LateUpdate
 * runs the spring and inertia, samples the drag velocity and reports changes. Both rely on content
 * and viewport bounds cached in viewport space, which UpdateBounds must refresh after a move and
 * before CalculateOffset reads them. LateUpdate compares the cache with a snapshot of the last
 * reported state to decide whether to notify.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// Critically damped spring towards target; velocity is carried between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 for long frames too.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has reached or crossed the target: it then lands exactly there with zero
    // velocity instead of swinging past. The division needs a positive deltaTime, which LateUpdate
    // checks before calling.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

// Dragging past the edge moves the content less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows with the overshoot but never reaches viewSize. With a view of 100, pulling 100 too far
    // gives (1 - 1 / 1.55) * 100, about 35.5; the sign follows the input.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetRectTransform();
}

Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    Rect r = view->GetRect();
    return Bounds(Vector3(r.center()), Vector3(r.size()));
}

// Takes the corners through world space into the viewport's space, so scale or rotation of the
// content is included; a rotated content gives its enclosing axis-aligned box.
Bounds ScrollRect::ComputeContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return {};
    auto corners = content->GetWorldCorners();
    Matrix4x4 toView = view->WorldToLocalMatrix();
    Vector3 first = toView.MultiplyPoint(corners[0]);
    Bounds b(first, Vector3{});
    for (int i = 1; i < 4; ++i)
        b.Encapsulate(toView.MultiplyPoint(corners[i]));
    return b;
}

Bounds ScrollRect::ContentBounds() const {
    Bounds b = ComputeContentBounds();
    RectTransform* content = content_.Get();
    if (!content) return b;
    // Content smaller than the viewport counts as filling it, placed by its pivot.
    Bounds view = ViewBounds();
    // Example: a view of 100 centred on 0 and content of 40 at its top, centre 30, pivot 1. The
    // excess is 60, so the centre moves by 60 * 0.5 to 0 and the size becomes 100. The bounds then
    // equal the view, and content resting at its pivot side needs no correction.
    Vector3 size = b.Size(), pos = b.center;
    Vector2 pivot = content->Pivot();
    Vector3 excess = view.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            pos[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = view.Size()[axis];
        }
    }
    return Bounds(pos, size);
}

void ScrollRect::UpdateBounds() {
    viewBounds_ = ViewBounds();
    contentBounds_ = ContentBounds();
}

// Works on the cached bounds. With a view from 0 to 100 and content from 0 to 300, a delta of 20
// opens a gap on the left, so minOffset is -20 and that is returned. A disabled axis gives 0, and
// the small tolerance keeps rounding noise from starting the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 min = contentBounds_.Min(), max = contentBounds_.Max();
    Vector3 vmin = viewBounds_.Min(), vmax = viewBounds_.Max();
    constexpr float eps = 0.001f;
    if (horizontal) {
        float minOffset = vmin.x - (min.x + delta.x);
        float maxOffset = vmax.x - (max.x + delta.x);
        if (minOffset < -eps)
            offset.x = minOffset;
        else if (maxOffset > eps)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = vmin.y - (min.y + delta.y);
        float maxOffset = vmax.y - (max.y + delta.y);
        if (maxOffset > eps)
            offset.y = maxOffset;
        else if (minOffset < -eps)
            offset.y = minOffset;
    }
    return offset;
}

// Share of the hidden length lying before the view: content from -50 to 250 in a view from 0 to
// 100 gives 50 / 200 = 0.25. It isn't clamped, so an elastic overshoot reads below 0 or above 1.
// The early return also avoids dividing by zero.
float ScrollRect::HorizontalNormalizedPosition() const {
    Bounds c = ContentBounds(), v = ViewBounds();
    float cs = c.Size().x, vs = v.Size().x;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return v.Min().x > c.Min().x ? 1.0f : 0.0f;
    return (v.Min().x - c.Min().x) / (cs - vs);
}

float ScrollRect::VerticalNormalizedPosition() const {
    Bounds c = ContentBounds(), v = ViewBounds();
    float cs = c.Size().y, vs = v.Size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return v.Min().y > c.Min().y ? 1.0f : 0.0f;
    return (v.Min().y - c.Min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Where the content's lower edge must be: with a view starting at 0, 200 hidden and value
    // 0.25, that is -50. The target then shifts the anchored position by the distance from the
    // present edge.
    float contentMin = viewBounds_.Min()[axis] - value * hidden;
    // Bounds are in viewport units; the content is expected to sit in the viewport (or in a
    // parent of the same scale), so a move in one is the same move in the other.
    Vector2 pos = content->AnchoredPosition();
    float target = pos[axis] + contentMin - contentBounds_.Min()[axis];
    if (std::fabs(pos[axis] - target) > 0.01f) {
        pos[axis] = target;
        content->SetAnchoredPosition(pos);
        // Leftover velocity would carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

// Common path for drag and LateUpdate moves: a disabled axis keeps its coordinate, and the cached
// bounds follow the move. SetNormalizedPosition doesn't pass through here, so it also moves a
// disabled axis.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 cur = content->AnchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position == cur) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

// The content check matters to the drag handlers, which dereference content_ without testing it
// again.
bool ScrollRect::AcceptsDrag(const PointerEventData& eventData) const {
    return IsActive() && content_.Get() && eventData.button == InputButton::Left;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!AcceptsDrag(eventData)) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *ViewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    // OnDrag measures from these two start values rather than adding up steps, so rounding and
    // clamping don't accumulate over a drag.
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !AcceptsDrag(eventData)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from the drag start. Adding the offset puts the content exactly at the edge.
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector3 viewSize = viewBounds_.Size();
        // Gives back part of the overshoot: 100 too far in a view of 100 ends about 35.5 past the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Velocity is kept, so the content coasts on from the speed LateUpdate sampled.
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Makes the first LateUpdate after enabling record a snapshot without notifying.
    hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = content_.Get();
    prevPosition_ = content ? content->AnchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A positive dt is needed by the divisions below, and a drag owns the position while it lasts.
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring acts per axis and with inertia off too; one axis can spring back while
            // the other coasts.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is about 367 after half a second and 135 after one. Speeds below 1 are cut
                // to 0 so the motion ends.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Corrects the planned position before it is applied, so clamped content isn't placed
            // outside even for a frame.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Must run before UpdatePrevData overwrites prevPosition_. Blending by dt * 10, 0.2 for a
        // 0.02 second frame, keeps one jerky frame from deciding the throw.
        Vector2 v = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, v, std::fmin(1.0f, dt * 10));
    }
    if (!hasPrevData_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->AnchoredPosition() != prevPosition_) {
        // Read before UpdatePrevData sets the flag. The snapshot is stored before the event, so a
        // move made by a listener counts as a new change next frame.
        bool notify = hasPrevData_;
        UpdatePrevData();
        if (notify) onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace Engine
