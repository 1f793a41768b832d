#pragma once
// Base of the controls the player presses. It is the one place that decides whether pointer input
// reaches a control: the control must be active, interactable (its own flag and every canvas group
// above it) and pressed with the primary button. The event system only hands events to the top-most
// raycast target, so a covered control never sees them.
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

enum class SelectableTransition { None, ColorTint };
inline constexpr EnumMember<SelectableTransition> kSelectableTransitionNames[] = {
    {SelectableTransition::None, "None"}, {SelectableTransition::ColorTint, "ColorTint"}};
constexpr std::span<const EnumMember<SelectableTransition>> EnumMembers(SelectableTransition) {
    return kSelectableTransitionNames;
}

// Tints of the target graphic per state (multiplied into what it draws).
struct ColorBlock {
    template <class V> void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds; headless runs apply the tint at once
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    template <class V> void Fields(V& v) {
        v("interactable", interactable_, &Selectable::SetInteractable);
        v("transition", transition);
        v("colors", colors);
        v.Ref("targetGraphic", targetGraphic_, &Selectable::SetTargetGraphic);
    }
    Selectable() = default;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);

    SelectionState CurrentSelectionState() const;
    // The tint the target graphic is drawn with in the current state (white without a transition).
    Color TintColor() const { return tint_; }
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    // The one input filter: active, interactable, primary button.
    bool AcceptsPointer(const PointerEventData& eventData) const;

    // IPointer*Handler: state tracking, then the OnPress / OnRelease hooks when the filter passes.
    void OnPointerDown(PointerEventData& eventData) final;
    void OnPointerUp(PointerEventData& eventData) final;
    void OnPointerEnter(PointerEventData& eventData) final;
    void OnPointerExit(PointerEventData& eventData) final;

protected:
    // A press or release that passed the filter.
    virtual void OnPress(PointerEventData& /*eventData*/) {}
    virtual void OnRelease(PointerEventData& /*eventData*/) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;
    // Applies the state's tint.
    void UpdateSelectionState();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color tint_{1, 1, 1, 1};
};

} // namespace Engine
