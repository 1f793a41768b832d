#pragma once
// A control that runs its click listeners when the player taps it. Subclasses may refine what a
// click does (OnPointerClick stays virtual).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    // Listeners run in the order added; see UIEvent for removal during a click.
    UIEvent<> onClick;

    // A click that passes the input filter runs the listeners.
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Engine
