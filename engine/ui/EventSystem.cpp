/*
 * Turns queued pointer input into handler calls on scene objects. ProcessInput takes the queue as
 * one batch and passes each entry to Handle, which updates the pointer's stored data, raycasts at
 * the new position and runs the steps for that kind of input, hover changes before press, drag or
 * scroll. A PointerState per pointer id carries press, drag and hover from one event to the next,
 * so each step relies on what earlier ones left there. Disabling the system ends open presses and
 * hovers through the same release and exit code, unless the world or its object is going away.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/detail/UIService.h"

namespace Engine {

using detail::UIService;

namespace {
// Two presses on one object within this many seconds count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;

// Touches have ids from 0; the mouse uses negative ids and keeps hovering after a release.
bool IsTouch(int pointerId) {
    return pointerId >= 0;
}

SceneObject* ParentObject(SceneObject* o) {
    Transform* p = o ? o->GetTransform()->Parent() : nullptr;
    return p ? p->GetSceneObject() : nullptr;
}

// Nearest object that is `a` or above it and also `b` or above it. When `b` lies below `a` the
// result is `a` itself; null when either is null or they share no ancestor.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = ParentObject(x))
        for (SceneObject* y = b; y; y = ParentObject(y))
            if (x == y) return x;
    return nullptr;
}

// Draw order, top-most first: overlay canvases above camera ones, later cameras above earlier,
// then sorting layer, order, depth in the canvas, and nearer before farther.
bool DrawnAbove(const RaycastResult& a, const RaycastResult& b) {
    if (a.module.Get() != b.module.Get()) {
        const Camera* ca = a.EventCamera();
        const Camera* cb = b.EventCamera();
        if ((ca == nullptr) != (cb == nullptr)) return ca == nullptr;
        if (ca && cb && ca != cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth counts within one canvas, so depth 7 under one raycaster says nothing against depth 2
    // under another; such pairs fall through to distance.
    if (a.depth != b.depth && a.module.Get() == b.module.Get()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
} // namespace

struct EventSystem::PointerState {
    explicit PointerState(EventSystem* es) : data(es) {}
    PointerEventData data;
    bool pressed = false;
};

// Defined here because the map's unique_ptr needs the complete PointerState, which the header only
// declares.
EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    auto* s = UIService::Find();
    return s && !s->eventSystems.empty() ? s->eventSystems.back() : nullptr;
}

// Appending makes this the current system; when it is disabled, the one enabled before it becomes
// current again.
void EventSystem::OnEnable() {
    UIService::Get().eventSystems.push_back(this);
}

void EventSystem::OnDisable() {
    if (auto* s = UIService::Find()) std::erase(s->eventSystems, this);
    // Already off the list here, so handlers called by ReleaseAll do not get this system from
    // Current().
    if (!World::Get().IsShuttingDown() && !GetSceneObject()->IsDestroyRequested()) ReleaseAll();
    pointers_.clear();
    queue_.clear();
}

void EventSystem::InjectPointerDown(int id, Vector2 pos) {
    queue_.push_back({Pending::Down, id, pos, {}});
}
void EventSystem::InjectPointerMove(int id, Vector2 pos) {
    queue_.push_back({Pending::Move, id, pos, {}});
}
void EventSystem::InjectPointerUp(int id, Vector2 pos) {
    queue_.push_back({Pending::Up, id, pos, {}});
}
void EventSystem::InjectScroll(int id, Vector2 pos, Vector2 delta) {
    queue_.push_back({Pending::Scroll, id, pos, delta});
}

void EventSystem::ProcessInput() {
    if (queue_.empty()) return;
    // Hits are taken against this frame's placement of the root canvases.
    if (auto* s = UIService::Find()) {
        auto canvases = s->canvases;
        for (Canvas* c : canvases)
            if (c->IsRootCanvas()) c->UpdateRootPlacement();
    }
    // Input injected by handlers waits for the next frame.
    std::deque<Pending> batch;
    // Swapping empties queue_ before any handler runs, so a handler that injects input cannot
    // extend this loop.
    batch.swap(queue_);
    Ref<EventSystem> self(this);
    for (const Pending& e : batch) {
        // An earlier event's handler may have destroyed or disabled this system; the rest of the
        // batch is then dropped.
        if (self.IsNull() || !IsActive()) return;
        Handle(e);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 pos) {
    std::vector<RaycastResult> hits;
    if (auto* s = UIService::Find()) {
        auto raycasters = s->raycasters;
        for (GraphicRaycaster* r : raycasters)
            r->Raycast(pos, hits);
    }
    // The collection order serves as DrawnAbove's last tie-break; after the sort, index is
    // rewritten as the place in the sorted list.
    for (size_t i = 0; i < hits.size(); ++i)
        hits[i].index = static_cast<int>(i);
    std::stable_sort(hits.begin(), hits.end(), DrawnAbove);
    for (size_t i = 0; i < hits.size(); ++i)
        hits[i].index = static_cast<int>(i);
    return hits;
}

SceneObject* EventSystem::TopObjectAt(Vector2 pos) {
    auto hits = RaycastAll(pos);
    return hits.empty() ? nullptr : hits.front().Object();
}

// The result points into the stored state: it ends when a touch goes up or the system is disabled,
// so do not keep it across frames.
const PointerEventData* EventSystem::GetPointerData(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second->data;
}

bool EventSystem::IsPointerPressed(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second->pressed;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && !it->second->data.pointerEnter.IsNull();
}

// An empty slot means the id is new. `created` tells Handle that there is no earlier position to
// take a delta from.
EventSystem::PointerState& EventSystem::GetPointer(int id, Vector2 pos, bool& created) {
    auto& slot = pointers_[id];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerState>(this);
        slot->data.pointerId = id;
        slot->data.position = pos;
    }
    return *slot;
}

void EventSystem::Handle(const Pending& e) {
    bool created = false;
    PointerState& p = GetPointer(e.pointerId, e.position, created);
    PointerEventData& d = p.data;
    // The data object is reused for every event of this pointer, so the used flag and the scroll
    // amount must not carry over from the last one.
    d.Reset();
    d.delta = created ? Vector2{} : e.position - d.position;
    d.position = e.position;
    d.scrollDelta = {};
    auto hits = RaycastAll(e.position);
    if (hits.empty())
        d.pointerCurrentRaycast.Clear();
    else
        d.pointerCurrentRaycast = hits.front();

    switch (e.kind) {
    case Pending::Down:
        if (p.pressed) {
            // A second down without an up: finish the first press where it is.
            ProcessRelease(p);
        }
        // Hover is updated before the press, so an object gets its enter event before its down
        // event.
        ProcessMove(p);
        ProcessPress(p);
        break;
    case Pending::Move:
        ProcessMove(p);
        ProcessDrag(p);
        break;
    case Pending::Up:
        ProcessMove(p);
        // A release far from the press can itself start the drag, which then rules out the click
        // in ProcessRelease.
        ProcessDrag(p);
        if (p.pressed) ProcessRelease(p);
        if (IsTouch(e.pointerId)) {
            HandleEnterExit(d, nullptr);
            pointers_.erase(e.pointerId); // p and d are gone
        }
        break;
    case Pending::Scroll: {
        ProcessMove(p);
        // Set after ProcessMove so that enter and exit handlers see no scroll.
        d.scrollDelta = e.scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.Object(), d,
                                                        &IScrollHandler::OnScroll);
        break;
    }
    }
}

void EventSystem::ProcessMove(PointerState& p) {
    HandleEnterExit(p.data, p.data.pointerCurrentRaycast.Object());
}

void EventSystem::ProcessPress(PointerState& p) {
    PointerEventData& d = p.data;
    SceneObject* over = d.pointerCurrentRaycast.Object();
    p.pressed = true;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Restored before the potential-drag call below, so a handler that turns the threshold off
    // does so for this press only.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    SceneObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object with a click handler but no down handler still becomes the pressed object, or the
    // release would find nothing to click.
    if (!pressed) pressed = clickHandler;

    float now = static_cast<float>(Time::UnscaledTime());
    // Measured from press to press: presses on one object at 10.0, 10.2 and 10.6 s give counts 1,
    // 2 and 1, as the last gap of 0.4 s is too long. Quick presses keep counting past 2.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerClick = clickHandler;
    // The drag target is chosen by IDragHandler alone, so begin, end and potential-drag handlers
    // are called only on an object that also has an IDragHandler.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (SceneObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag(PointerState& p) {
    PointerEventData& d = p.data;
    if (!p.pressed || d.pointerDrag.IsNull()) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        bool far = (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold;
        if (!d.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), d,
                                                      &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (!d.dragging || d.pointerDrag.IsNull()) return;
    // Once dragging, the press no longer ends in a click; a press on another object than the
    // dragged one ends now.
    d.eligibleForClick = false;
    // The pressed object gets its up event here; clearing pointerPress keeps ProcessRelease from
    // sending a second one.
    if (SceneObject* press = d.pointerPress.Get(); press && press != d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (d.IsPointerMoving() && !d.pointerDrag.IsNull())
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(PointerState& p) {
    PointerEventData& d = p.data;
    SceneObject* over = d.pointerCurrentRaycast.Object();
    if (SceneObject* press = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the pressed object to be the click handler found under the pointer now. If a
    // child took the down and only its parent handles clicks, the two differ and no click is sent.
    if (SceneObject* press = d.pointerPress.Get(); press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    d.eligibleForClick = false;
    // Must be read before pointerPress is cleared. After a drag that ended the press early it is
    // null, so the next press counts from 1.
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
    p.pressed = false;
}

void EventSystem::HandleEnterExit(PointerEventData& d, SceneObject* newEnter) {
    // Also taken when the entered object was destroyed: what is left in hovered gets its exit,
    // then newEnter's whole parent chain is entered afresh.
    if (!newEnter || d.pointerEnter.IsNull()) {
        // Everything hovered is left: the deepest first, up the parents, then any stragglers.
        std::vector<Ref<SceneObject>> order;
        for (SceneObject* o = d.pointerEnter.Get(); o; o = ParentObject(o))
            if (std::find(d.hovered.begin(), d.hovered.end(), Ref<SceneObject>(o)) != d.hovered.end())
                order.emplace_back(o);
        for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
            if (std::find(order.begin(), order.end(), *it) == order.end()) order.push_back(*it);
        d.hovered.clear();
        for (auto& h : order)
            if (SceneObject* o = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(o, d, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.Get() == newEnter) return;
    // Shared ancestors get neither event: going from Root/A/X to Root/B exits X and A, then enters
    // B, and Root stays hovered.
    SceneObject* common = FindCommonRoot(d.pointerEnter.Get(), newEnter);
    for (SceneObject* o = d.pointerEnter.Get(); o && o != common; o = ParentObject(o)) {
        Ref<SceneObject> keep(o);
        ExecuteEvents::Execute<IPointerExitHandler>(o, d, &IPointerExitHandler::OnPointerExit);
        std::erase(d.hovered, keep);
        // The step to the parent reads `o`, so the walk must stop if the handler destroyed it.
        if (keep.IsNull()) break;
    }
    // Exit handlers see the old pointerEnter, enter handlers the new one.
    d.pointerEnter = newEnter;
    for (SceneObject* o = newEnter; o && o != common; o = ParentObject(o)) {
        Ref<SceneObject> keep(o);
        ExecuteEvents::Execute<IPointerEnterHandler>(o, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(keep);
        if (keep.IsNull()) break;
    }
}

void EventSystem::ReleaseAll() {
    // Handlers must not be left holding a press or a drag when input stops.
    std::vector<int> ids;
    // Ids are copied and looked up again because the handlers called below may change pointers_.
    for (auto& [id, p] : pointers_)
        ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        PointerState& p = *it->second;
        // With no object under the pointer, ProcessRelease sends up and end-drag events but never
        // a click.
        p.data.pointerCurrentRaycast.Clear();
        if (p.pressed) ProcessRelease(p);
        HandleEnterExit(p.data, nullptr);
    }
}

} // namespace Engine
