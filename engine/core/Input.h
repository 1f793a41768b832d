#pragma once
// Polled input: mouse buttons, keys, named axes and touches. A window or a test feeds the state;
// the frame loop takes a snapshot at the start of every frame, so "down" and "up" hold for the
// one frame in which the change was first seen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class KeyCode {
    None,
    A,
    D,
    E,
    Q,
    S,
    W,
    Space,
    Escape,
    Return,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    LeftControl,
    Mouse0,
    Mouse1,
    Mouse2
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position; // pixels from the bottom-left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;
    int tapCount = 1;
};

class Input {
public:
    static bool GetMouseButton(int button); // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal", "Vertical" (keys, -1..1), "Mouse X", "Mouse Y" (mouse motion this frame times
    // 0.1), "Mouse ScrollWheel"; a value fed with SetAxis overrides. Unknown names give 0.
    static float GetAxis(std::string_view name);
    // The same without smoothing; this input applies none, so both agree.
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool TouchSupported();

    // Feeding, from a window or a test.
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 screen);
    static void AddScroll(Vector2 delta);
    static void SetKey(KeyCode key, bool down);
    static void SetAxis(std::string name, float value);
    static void ClearAxis(const std::string& name);
    static void SetTouches(std::vector<Touch> touches);
};

} // namespace Engine
