/*
 * Keeps one process-wide set of display values in file-local variables that the setters overwrite
 * and the getters read back.
 */
#include "engine/core/Screen.h"

namespace Engine {

namespace {
// A tall phone by default.
int g_width = 1080, g_height = 2160;
float g_dpi = 440;
Rect g_safe{};
ScreenOrientation g_orientation = ScreenOrientation::Portrait;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
float Screen::Dpi() {
    return g_dpi;
}
Rect Screen::SafeArea() {
    // Worked out at each read, so with no area set a later SetResolution changes the result too;
    // an area with just one side 0 also counts as unset.
    if (g_safe.width <= 0 || g_safe.height <= 0) return {0, 0, float(g_width), float(g_height)};
    return g_safe;
}
ScreenOrientation Screen::Orientation() {
    return g_orientation;
}
void Screen::SetResolution(int w, int h) {
    // At least 1, so dividing by a size is defined.
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}
void Screen::SetSafeArea(Rect area) {
    g_safe = area;
}
void Screen::SetOrientation(ScreenOrientation o) {
    g_orientation = o;
}
void Screen::SetDpi(float dpi) {
    g_dpi = dpi;
}
void Screen::ResetToDefaults() {
    g_width = 1080;
    g_height = 2160;
    g_dpi = 440;
    g_safe = {};
    g_orientation = ScreenOrientation::Portrait;
}

} // namespace Engine
