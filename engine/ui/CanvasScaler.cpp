/*
 * Works out a scale factor and writes it to the root canvas on the same object. Handle does the
 * whole job, on enable and on update; it leaves nested and world-space canvases alone. Disabling
 * puts the factor back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: {
        float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : fallbackScreenDpi;
        return physicalUnitDpi > 0 ? dpi / physicalUnitDpi : 1;
    }
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(sx, sy); // the whole reference area stays visible
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blend in log space, so width and height count alike at 0.5.
    float t = Mathf::Clamp01(matchWidthOrHeight);
    float lx = std::log2(sx), ly = std::log2(sy);
    // A 2160x1080 screen against 1080x2160 gives sx 2 and sy 0.5; at t 0.5 the logs 1 and -1
    // cancel to a factor of 1, where a plain average would give 1.25.
    return std::pow(2.0f, lx + (ly - lx) * t);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetSceneObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) return;
    canvas->SetScaleFactor(ComputeScaleFactor({float(Screen::Width()), float(Screen::Height())}));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    // SetScaleFactor places the canvas only when the factor changes; a screen resize under
    // ConstantPixelSize keeps the factor, so the rect is refreshed here.
    canvas->UpdateRootPlacement();
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::OnDisable() {
    if (GetSceneObject()->IsDestroyRequested()) return;
    if (Canvas* canvas = GetSceneObject()->GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

void CanvasScaler::Update() {
    Handle();
}

} // namespace Engine
