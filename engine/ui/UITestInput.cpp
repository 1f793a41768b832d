/*
 * Drives the UI from tests by injecting pointer events into the current event system and running a
 * frame after each, so one event is handled before the next is sent. Tap first checks that the
 * target can be hit, while TapAt and Drag send their events unchecked.
 */
#include "engine/ui/UITestInput.h"

#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// May return null. The pointer methods then inject nothing but still run their frame.
EventSystem* Require() {
    return EventSystem::Current();
}

// Walks up and prepends each parent, giving a root-first path such as 'Canvas/Panel/Button'.
std::string Describe(const SceneObject* o) {
    if (!o) return "nothing";
    std::string path = o->name;
    for (Transform* p = o->GetTransform()->Parent(); p; p = p->Parent())
        path = p->GetSceneObject()->name + "/" + path;
    return "'" + path + "'";
}

} // namespace

void UITestInput::PointerDown(Vector2 p, int id) {
    if (EventSystem* es = Require()) es->InjectPointerDown(id, p);
    TestLoop::Frames(1);
}

void UITestInput::PointerMove(Vector2 p, int id) {
    if (EventSystem* es = Require()) es->InjectPointerMove(id, p);
    TestLoop::Frames(1);
}

void UITestInput::PointerUp(Vector2 p, int id) {
    if (EventSystem* es = Require()) es->InjectPointerUp(id, p);
    TestLoop::Frames(1);
}

SceneObject* UITestInput::TapAt(Vector2 p, int id) {
    EventSystem* es = Require();
    if (!es) return nullptr;
    // Taken before the press, because the tap may destroy the object; the Ref then makes the
    // result null.
    Ref<SceneObject> top = es->TopObjectAt(p);
    PointerDown(p, id);
    PointerUp(p, id);
    return top.Get();
}

UITestInput::Result UITestInput::Tap(const SceneObject& target, int id) {
    EventSystem* es = Require();
    if (!es) return {false, "there is no enabled event system"};
    const RectTransform* rt = target.GetRectTransform();
    if (!rt) return {false, Describe(&target) + " has no rect transform"};
    if (!target.ActiveInHierarchy()) return {false, Describe(&target) + " is not active"};
    // Pending layout has to be applied first, or the centre would be measured from an outdated
    // rectangle.
    Canvas::ForceUpdateCanvases();
    Vector2 p = ScreenCenterOf(*rt);
    // The far edges are exclusive: at width 1920, x = 1919 passes and 1920 does not. The negated
    // form also rejects NaN.
    if (!(p.x >= 0 && p.y >= 0 && p.x < Screen::Width() && p.y < Screen::Height()))
        return {false, Describe(&target) + " has its centre off the screen"};
    SceneObject* top = es->TopObjectAt(p);
    bool reaches = false;
    // A hit on a descendant counts too, so a label on top of its button does not cover it.
    for (const SceneObject* o = top; o && !reaches;) {
        reaches = o == &target;
        Transform* parent = o->GetTransform()->Parent();
        o = parent ? parent->GetSceneObject() : nullptr;
    }
    if (!reaches) return {false, Describe(&target) + " is covered at its centre by " + Describe(top)};
    PointerDown(p, id);
    PointerUp(p, id);
    return {true, {}};
}

void UITestInput::Drag(Vector2 from, Vector2 to, int frames, int id) {
    PointerDown(from, id);
    // Avoids division by zero below. With frames = 4 the moves land at 0.25, 0.5, 0.75 and 1 of
    // the way, so the last one is at `to` before the release.
    if (frames < 1) frames = 1;
    for (int k = 1; k <= frames; ++k)
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(k) / frames), id);
    PointerUp(to, id);
}

// Goes from the rectangle's local centre to world space, then to the screen through the canvas's
// event camera, or a null camera when no canvas is found.
Vector2 UITestInput::ScreenCenterOf(const RectTransform& rect) {
    Vector3 world = rect.TransformPoint(Vector3(rect.GetRect().center()));
    const Canvas* canvas = rect.GetSceneObject()->GetComponentInParent<Canvas>();
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, world);
}

} // namespace Engine
