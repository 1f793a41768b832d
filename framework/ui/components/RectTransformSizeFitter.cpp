/*
 * Start launches a routine that finds this object's rectangle, waits for a target and then calls
 * Fit once. Fit sets anchors and pivot for the chosen mode and afterwards the size, taken from the
 * target or from the bar's own size plus an inset. The insets come from the safe area that
 * SafeAreaAdapter shares, so an adapter must have stored it before Fit runs.
 */
#include "framework/ui/components/RectTransformSizeFitter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Waits.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/ui/components/SafeAreaAdapter.h"

namespace Lumo::Core::UI::Components {

namespace RTX = Lumo::Extension::RectTransformExtension;
using Engine::RectTransform;

namespace {
// The root of the hierarchy and its active descendants, root first: the first rectangle.
RectTransform* FirstRect(Engine::SceneObject* self) {
    Engine::SceneObject* root = self->GetTransform()->Root()->GetSceneObject();
    if (RectTransform* rt = root->GetRectTransform()) return rt;
    for (auto* t : root->GetComponentsInChildren<Engine::Transform>(false))
        if (auto* rt = dynamic_cast<RectTransform*>(t)) return rt;
    return nullptr;
}
} // namespace

void RectTransformSizeFitter::Start() {
    Engine::Routines::Start(this, [this]() -> Engine::Task<> {
        _rt = GetSceneObject()->GetRectTransform();
        if (!_rt) {
            Engine::Log::Error("Cannot apply - no RectTransform found on " + GetSceneObject()->name);
            // Without a rectangle there is nothing to size, so the component removes itself and
            // the routine ends before Fit.
            Engine::Object::Destroy(this);
            co_return;
        }
        // Searches again after each pause until a rectangle turns up, so the hierarchy may be
        // completed later. A target set in the template skips the loop.
        while (target.IsNull()) {
            target = FirstRect(GetSceneObject());
            co_await Engine::Yield();
            co_await Engine::NextFrame();
        }
        co_await Engine::Yield();
        co_await Engine::NextFrame();
        Fit();
    });
}

void RectTransformSizeFitter::Fit() {
    if (!_rt) {
        Engine::Log::Error("Cannot Fit - no _rt found on " + GetSceneObject()->name);
        return;
    }
    // Read again here because the target may have gone during the waits.
    RectTransform* t = target.Get();
    if (!t) {
        Engine::Log::Error("Cannot Fit - no target found on " + GetSceneObject()->name);
        return;
    }
    const Engine::Rect safe = SafeAreaAdapter::SafeArea();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    // Runs before anything is measured, since the rectangle's size depends on its anchors.
    auto place = [&](RTX::AnchorPresets anchor, RTX::PivotPresets pivot) {
        RTX::SetAnchor(_rt, anchor, 0, 0);
        RTX::SetPivot(_rt, pivot);
    };
    switch (stretchMode) {
    case StretchMode::Fullscreen:
        place(RTX::AnchorPresets::StretchAll, RTX::PivotPresets::MiddleCenter);
        // The position is copied as well as the size, so the target need not share this object's
        // parent.
        _rt->SetPosition(t->Position());
        RTX::SetSize(_rt, t->GetRect().size());
        break;
    case StretchMode::Top: {
        // The pivot lies on the bar's inner edge, so that the extra height goes outwards, past the
        // parent's top. The other three edges mirror this.
        place(RTX::AnchorPresets::HorizontalStretchTop, RTX::PivotPresets::BottomCenter);
        // The bar's own height is kept when it is pinned to the edge, then the inset is added.
        // With a screen 2400 high and a safe area ending at 2300, a bar of 120 becomes 220.
        float h = _rt->GetRect().height;
        _rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, h);
        RTX::SetHeight(_rt, h + (screenHeight - safe.yMax()));
        break;
    }
    case StretchMode::Bottom: {
        place(RTX::AnchorPresets::HorizontalStretchBottom, RTX::PivotPresets::TopCenter);
        float h = _rt->GetRect().height;
        _rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0, h);
        // y counts from the bottom of the screen, so safe.y is itself the bottom inset: at 80, a
        // bar of 120 becomes 200.
        RTX::SetHeight(_rt, h + safe.y);
        break;
    }
    case StretchMode::Left: {
        place(RTX::AnchorPresets::VerticalStretchLeft, RTX::PivotPresets::MiddleRight);
        float w = _rt->GetRect().width;
        _rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, w);
        RTX::SetWidth(_rt, w + safe.x);
        break;
    }
    case StretchMode::Right: {
        place(RTX::AnchorPresets::VerticalStretchRight, RTX::PivotPresets::MiddleLeft);
        float w = _rt->GetRect().width;
        _rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, w);
        // The right inset is what remains beyond the safe area's right end; on the left, safe.x
        // serves directly.
        RTX::SetWidth(_rt, w + (screenWidth - safe.xMax()));
        break;
    }
    }
}

} // namespace Lumo::Core::UI::Components
