#pragma once
// A value between a minimum and a maximum, shown by a fill rect and a handle rect and set by
// pressing or dragging along its direction. Value-changed listeners run only on an actual change.
#include "engine/core/EnumMembers.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Camera;
class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    template <class V> void Fields(V& v) {
        Selectable::Fields(v);
        v("direction", direction_, &Slider::SetDirection);
        v("minValue", minValue_, &Slider::SetMinValue);
        v("maxValue", maxValue_, &Slider::SetMaxValue);
        v("wholeNumbers", wholeNumbers_, &Slider::SetWholeNumbers);
        v.Ref("fillRect", fillRect_, &Slider::SetFillRect);
        v.Ref("handleRect", handleRect_, &Slider::SetHandleRect);
        v("value", value_, &Slider::SetValueWithoutNotify);
    }
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static constexpr EnumMember<Direction> kDirectionNames[] = {{Direction::LeftToRight, "LeftToRight"},
                                                                {Direction::RightToLeft, "RightToLeft"},
                                                                {Direction::BottomToTop, "BottomToTop"},
                                                                {Direction::TopToBottom, "TopToBottom"}};
    friend constexpr std::span<const EnumMember<Direction>> EnumMembers(Direction) { return kDirectionNames; }

    Slider() = default;

    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    // Values are rounded to whole numbers.
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    float Value() const;
    // Limited to min..max (and rounded with whole numbers).
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    // The fill's anchors run from the start to the value; the handle's anchors sit at the value.
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnPress(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    // A new minimum, maximum or rounding: the value is brought in line (and told).
    template <class T> void SetRange(T& field, T v);
    float ClampValue(float v) const;
    void UpdateVisuals();
    // The rect the pointer position is measured in: the handle's parent, else the fill's parent.
    RectTransform* ClickRect() const;
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    int Axis() const;
    bool ReverseValue() const;

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
    Vector2 offset_; // where on the handle the press began, so the handle does not jump
};

} // namespace Engine
