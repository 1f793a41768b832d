#pragma once
// One stream of begin / move / end events for the mouse buttons and the touches.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lumo::Components::Input {

struct MouseFingerEvent {
    Engine::Vector2 position; // screen pixels
    // The mouse button for mouse input, the place in the current touch list for touches.
    int index = 0;
};

class MouseFinger : public Engine::Behaviour {
public:
    Engine::ActionList<const MouseFingerEvent&> onInputBegin;
    Engine::ActionList<const MouseFingerEvent&> onInputMove;
    Engine::ActionList<const MouseFingerEvent&> onInputEnd;

protected:
    void Update() override;
};

} // namespace Lumo::Components::Input
