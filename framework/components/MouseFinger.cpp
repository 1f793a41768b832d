/*
 * Polls the mouse and the touch list once per frame and sends both through the same three events,
 * mouse first. Listeners run inside Update.
 */
#include "framework/components/MouseFinger.h"

#include "engine/core/Input.h"

namespace Lumo::Components::Input {

void MouseFinger::Update() {
    using Engine::Input;
    Engine::Vector2 mouse(Input::MousePosition());
    for (int b = 0; b < 3; ++b) {
        MouseFingerEvent e{mouse, b};
        if (Input::GetMouseButtonDown(b)) onInputBegin.Invoke(e);
        // Sent in each frame the button is held, even if the mouse stays still.
        if (Input::GetMouseButton(b)) onInputMove.Invoke(e);
        if (Input::GetMouseButtonUp(b)) onInputEnd.Invoke(e);
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Engine::Touch t = Input::GetTouch(i);
        MouseFingerEvent e{t.position, i};
        if (t.phase == Engine::TouchPhase::Began) onInputBegin.Invoke(e);
        // A new touch sends begin and then a first move; a resting touch sends nothing.
        if (t.phase == Engine::TouchPhase::Began || t.phase == Engine::TouchPhase::Moved)
            onInputMove.Invoke(e);
        if (t.phase == Engine::TouchPhase::Ended) onInputEnd.Invoke(e);
    }
}

} // namespace Lumo::Components::Input
