#pragma once
// A viewport over a larger content rect that the player drags. After a drag the content keeps
// moving with its velocity, slowing down (inertia), and an elastic content springs back inside the
// viewport. Positions are canvas units of the viewport; velocity is canvas units per second.
#include "engine/core/Bounds.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Camera;
class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    template <class V> void Fields(V& v) {
        v("movementType", movementType);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
        v.Ref("content", content_);
        v.Ref("viewport", viewport_);
    }
    enum class MovementType { Unrestricted, Elastic, Clamped };
    static constexpr EnumMember<MovementType> kMovementTypeNames[] = {
        {MovementType::Unrestricted, "Unrestricted"},
        {MovementType::Elastic, "Elastic"},
        {MovementType::Clamped, "Clamped"}};
    friend constexpr std::span<const EnumMember<MovementType>> EnumMembers(MovementType) {
        return kMovementTypeNames;
    }

    ScrollRect() = default;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The visible area; this object's rect when none is set.
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* r) { viewport_ = r; }
    RectTransform* ViewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes, about
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // Stops the inertia (and the spring of this frame).
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 shows the start (left, bottom) of the content, 1 its end (right, top). Content no larger
    // than the viewport gives 0 or 1 as it sits.
    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // Runs with the normalised position whenever the content moves or the bounds change.
    UIEvent<Vector2> onValueChanged;

    // The content and the viewport, in the viewport's local space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetContentAnchoredPosition(Vector2 position);

private:
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    void UpdatePrevData();
    Bounds ComputeContentBounds() const;
    // How far the content must move (after moving by delta) to sit back inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    bool AcceptsDrag(const PointerEventData& eventData) const;

    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_, contentStartPosition_;
    Bounds contentBounds_, viewBounds_;
    Bounds prevContentBounds_, prevViewBounds_;
    Vector2 prevPosition_;
    bool hasPrevData_ = false;
};

} // namespace Engine
