/*
 * Holds one safe area per world and turns it into anchors for each adapter's rectangle.
 * SetSafeArea writes the shared area and forces its own adapter to refresh; the others notice in
 * LateUpdate that it differs from the one they last applied. Refresh picks the edge modes, and
 * ApplySafeArea widens the area at edges that are Off and divides it by the screen size.
 */
#include "framework/ui/components/SafeAreaAdapter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Lumo::Core::UI::Components {

namespace {
// One safe area per world, shared by every adapter.
struct SharedSafeArea final : Engine::WorldService {
    Engine::Rect rect{};
};
// Returns a reference, so SetSafeArea can write through it.
Engine::Rect& Shared() {
    return Engine::World::Get().Service<SharedSafeArea>().rect;
}
} // namespace

Engine::Rect SafeAreaAdapter::SafeArea() {
    return Shared();
}

void SafeAreaAdapter::Awake() {
    _rectTransform = GetSceneObject()->GetRectTransform();
    if (!_rectTransform) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on " + GetSceneObject()->name);
        Engine::Object::Destroy(this);
        return;
    }
    // ApplySafeArea reads the paddings without a check, so they must exist before the first
    // refresh.
    if (!paddings) paddings.emplace();
    // Each new adapter stores the screen's own area again, replacing one that was passed in by
    // hand.
    SetSafeArea(Engine::Screen::SafeArea());
}

void SafeAreaAdapter::SetSafeArea(Engine::Rect rect) {
    Shared() = rect;
    Refresh(true);
}

void SafeAreaAdapter::Refresh(bool force) {
    // Null when Awake found no rectangle and asked for this component's removal.
    if (!_rectTransform) return;
    const Engine::Rect area = Shared();
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const Engine::ScreenOrientation orientation = Engine::Screen::Orientation();
    // _lastOrientation starts empty and an empty optional equals no orientation, so the first
    // refresh always counts as a change.
    bool changed = !(area == _lastSafeArea) || width != _lastScreenWidth || height != _lastScreenHeight ||
                   _lastOrientation != orientation || autoPadding != _lastAutoPadding;
    if (!force && !changed) return;
    _lastScreenWidth = width;
    _lastScreenHeight = height;
    _lastOrientation = orientation;
    _lastAutoPadding = autoPadding;

    if (!paddings) paddings.emplace();
    if (autoPadding) {
        // Automatic mode overwrites the template's edge modes: every edge On, then at most one Off
        // by orientation. Lying flat keeps all four On.
        paddings->left = paddings->right = paddings->top = paddings->bottom = EdgeEvaluationMode::On;
        switch (orientation) {
        case Engine::ScreenOrientation::PortraitUpsideDown:
            paddings->top = EdgeEvaluationMode::Off;
            break;
        case Engine::ScreenOrientation::LandscapeLeft:
            paddings->right = EdgeEvaluationMode::Off;
            break;
        case Engine::ScreenOrientation::LandscapeRight:
            paddings->left = EdgeEvaluationMode::Off;
            break;
        case Engine::ScreenOrientation::FaceUp:
        case Engine::ScreenOrientation::FaceDown:
            break;
        default:
            paddings->bottom = EdgeEvaluationMode::Off;
            break;
        }
    }
    ApplySafeArea(area);
}

void SafeAreaAdapter::ApplySafeArea(Engine::Rect rect) {
    // Remembered before the edges are widened, because Refresh compares it with the unwidened
    // shared area.
    _lastSafeArea = rect;
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    if (paddings->left == EdgeEvaluationMode::Off) {
        // The width grows by what x loses, so the right edge stays put: x 100 and width 2200
        // become 0 and 2300.
        rect.width += rect.x;
        rect.x = 0;
    }
    if (paddings->right == EdgeEvaluationMode::Off) rect.width = screenWidth - rect.x;
    if (paddings->top == EdgeEvaluationMode::Off) rect.height = screenHeight - rect.y;
    if (paddings->bottom == EdgeEvaluationMode::Off) {
        rect.height += rect.y;
        rect.y = 0;
    }
    // A screen without size would mean dividing by zero; the anchors keep their old values.
    if (screenWidth < 1 || screenHeight < 1) return;
    // Anchors are fractions of the screen: a lower edge at 60 of 2400 pixels gives 0.025.
    Engine::Vector2 min{rect.x / screenWidth, rect.y / screenHeight};
    Engine::Vector2 max{(rect.x + rect.width) / screenWidth, (rect.y + rect.height) / screenHeight};
    // Both anchors are set or neither: one negative or NaN part leaves the rectangle as it was.
    for (float f : {min.x, min.y, max.x, max.y})
        if (f < 0 || std::isnan(f)) return;
    _rectTransform->SetAnchorMin(min);
    _rectTransform->SetAnchorMax(max);
}

} // namespace Lumo::Core::UI::Components
