#pragma once
// Pointer input for tests: each call injects into the current event system and runs the frames
// that deliver it, so a tap goes where a finger at that point would.
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;
class RectTransform;

class UITestInput {
public:
    // A tap's outcome: ok, or why the object could not be tapped.
    struct Result {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    // Down, one frame, up, one frame. Returns the top-most raycast target at the point at the
    // press (null when there was none or no event system).
    static SceneObject* TapAt(Vector2 screenPoint, int pointerId = 0);
    // Taps the centre of the object's rect. Fails, without tapping, when there is no event
    // system, the centre is off the screen, or the top-most raycast target there is neither the
    // object nor one of its descendants (it is covered, or not a target at all).
    static Result Tap(const SceneObject& target, int pointerId = 0);
    // Down at `from`, `frames` moves in equal steps to `to` (one frame each), up at `to`.
    static void Drag(Vector2 from, Vector2 to, int frames, int pointerId = 0);

    // Single steps, each followed by one frame.
    static void PointerDown(Vector2 screenPoint, int pointerId = 0);
    static void PointerMove(Vector2 screenPoint, int pointerId = 0);
    static void PointerUp(Vector2 screenPoint, int pointerId = 0);

    // The screen point of the centre of a rect, through its canvas's camera.
    static Vector2 ScreenCenterOf(const RectTransform& rect);
};

} // namespace Engine
