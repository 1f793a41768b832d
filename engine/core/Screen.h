#pragma once
// The display as the game sees it. Headless runs and tests set it; a device facade may too.
#include "engine/core/Math.h"

namespace Engine {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // Pixels, origin bottom-left; the whole screen unless set.
    static Rect SafeArea();
    static ScreenOrientation Orientation();

    static void SetResolution(int width, int height);
    static void SetSafeArea(Rect area); // a zero-size rect resets it to the whole screen
    static void SetOrientation(ScreenOrientation o);
    static void SetDpi(float dpi);
    // Back to the default phone screen (a fresh world does this).
    static void ResetToDefaults();
};

} // namespace Engine
