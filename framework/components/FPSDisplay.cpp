/*
 * Shows a smoothed frame time as text. Start settles which label to use, and Update then refreshes
 * the average each frame and the text on some of them. The text is also kept in the component, so
 * it can be read without a label.
 */
#include "framework/components/FPSDisplay.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "framework/extensions/RectTransformExtension.h"

namespace Lumo::Components::Common {

namespace {

// A screen-space canvas if there is one, else any canvas, else null.
Engine::Canvas* FirstCanvas() {
    // Remembers the first world-space canvas as a fallback while the search goes on for a
    // screen-space one, which returns at once.
    Engine::Canvas* any = nullptr;
    auto& w = Engine::World::Get();
    for (auto& scene : w.scenes)
        for (auto* root : scene->GetRootObjects())
            for (auto* c : root->GetComponentsInChildren<Engine::Canvas>()) {
                if (c->GetRenderMode() != Engine::RenderMode::WorldSpace) return c;
                if (!any) any = c;
            }
    return any;
}

} // namespace

void FPSDisplay::Start() {
    if (setTargetFPSTo60) Engine::Time::SetTargetFrameRate(60);
    // A label given in the template is kept with its own style; the settings below apply only to
    // one made here.
    if (!_text.IsNull()) return;
    Engine::Canvas* canvas = FirstCanvas();
    if (!canvas) return;
    auto* o = Engine::SceneObject::Create("FPSDisplay");
    auto* rt = o->EnsureRectTransform();
    rt->SetParent(canvas->GetTransform(), false);
    Lumo::Extension::RectTransformExtension::MatchParentSize(rt, false);
    auto* label = o->AddComponent<Engine::Text>();
    label->SetAlignment(Engine::TextAnchor::UpperCenter);
    label->SetColor(Engine::Color::White());
    label->SetFontSize(15);
    label->SetFontName("Arial.ttf");
    label->SetSupportRichText(false);
    label->SetRaycastTarget(false);
    _text = label;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the new frame time. From 0, a steady 20 ms gives 2 ms, then 3.8
    // ms, so the first readings show too high a rate.
    deltaTime_ += (Engine::Time::UnscaledDeltaTime() - deltaTime_) * 0.1f;
    // Comes after the smoothing, so frames that skip the text still count in the average.
    if (Engine::Time::FrameCount() % 3 != 0) return;
    // Half away from zero, as the device's number format rounds.
    double ms = std::round(static_cast<double>(deltaTime_) * 1000.0 * 10.0) / 10.0;
    // Taken from the unrounded average, not from `ms`: 0.0167 s gives 59.88, shown as 60.
    double fps = std::round(1.0 / static_cast<double>(deltaTime_));
    text_ = fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
    if (auto* label = _text.Get()) label->SetText(text_);
}

} // namespace Lumo::Components::Common
