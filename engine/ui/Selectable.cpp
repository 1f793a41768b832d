/*
 * Tracks whether the pointer is over and pressing a control and turns that, with interactability,
 * into a tint. Events and setters change flags and then call UpdateSelectionState, which derives
 * the tint afresh; subclasses act through the OnPress and OnRelease hooks.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // Forgets the press, so releasing after a quick re-enable doesn't count.
    if (!v) pointerDown_ = false;
    UpdateSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(*GetSceneObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    UpdateSelectionState();
}

// Order is priority: Disabled hides a press, and a held press stays Pressed after the pointer
// leaves.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::AcceptsPointer(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!AcceptsPointer(eventData)) return;
    pointerDown_ = true;
    UpdateSelectionState();
    OnPress(eventData);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    bool wasDown = pointerDown_;
    // Cleared before the filter, so a control disabled in mid-press doesn't stay pressed.
    pointerDown_ = false;
    UpdateSelectionState();
    if (wasDown && AcceptsPointer(eventData)) OnRelease(eventData);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so a control enabled under the pointer becomes
    // Highlighted at once.
    pointerInside_ = true;
    UpdateSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateSelectionState();
}

void Selectable::OnEnable() {
    UpdateSelectionState();
}

void Selectable::OnDisable() {
    // Enabling again starts without a stale press or hover.
    pointerDown_ = false;
    pointerInside_ = false;
    UpdateSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
    UpdateSelectionState();
}

// A new parent can bring other canvas groups.
void Selectable::OnTransformParentChanged() {
    UpdateSelectionState();
}

void Selectable::UpdateSelectionState() {
    if (transition != SelectableTransition::ColorTint) {
        tint_ = Color::White();
        return;
    }
    Color c;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    float m = colors.colorMultiplier;
    // Alpha is scaled too, and nothing is clamped.
    tint_ = {c.r * m, c.g * m, c.b * m, c.a * m};
}

} // namespace Engine
