#pragma once
// "The primary pointer was pressed in this frame", read once per frame: the press is the change of
// the event system's pointer 0 from up to down since the previous reading.
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace Game::Runtime {

class PrimaryPress {
public:
    // True once per press; `at` gets the screen point where it began.
    bool Read(Engine::Vector2* at = nullptr) {
        Engine::EventSystem* es = Engine::EventSystem::Current();
        const bool down = es && es->IsPointerPressed(0);
        const bool began = down && !wasDown_;
        wasDown_ = down;
        if (began && at)
            if (const Engine::PointerEventData* data = es->GetPointerData(0)) *at = data->pressPosition;
        return began;
    }
    // The pointer was down at the last reading.
    bool IsDown() const { return wasDown_; }

private:
    bool wasDown_ = false;
};

} // namespace Game::Runtime
