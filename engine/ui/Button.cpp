/*
 * Runs the click listeners for a pointer click that AcceptsPointer lets through.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (!AcceptsPointer(eventData)) return;
    onClick.Invoke();
}

} // namespace Engine
