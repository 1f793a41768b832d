/*
 * Drives the UI once per frame: an Update hook feeds input to the current event system, and a
 * LateUpdate hook runs the canvas pass. Between passes, elements enter the world's layout and
 * graphic queues through the static registry functions. A pass places the root canvases, then
 * drains the layout queue and after it the graphic queue, so a graphic dirtied by layout is still
 * rebuilt in the same pass. Both drains share inFlight, which is why a nested pass is refused.
 */
#include "engine/ui/detail/UIService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"

namespace Engine::detail {

namespace {
// Input after the behaviours' update, so a tap injected during a frame is seen in that frame;
// the canvas pass late, after everything that can dirty a graphic.
constexpr int kInputHookOrder = -100;
constexpr int kCanvasHookOrder = 100000;

// Counts the transform itself: a root gives 1, its child 2, and null 0.
int TreeDepth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent())
        ++d;
    return d;
}
} // namespace

UIService::UIService() {
    World& w = World::Get();
    w.AddHook(FramePhase::Update, kInputHookOrder, [this] {
        if (shutDown) return;
        if (EventSystem* es = eventSystems.empty() ? nullptr : eventSystems.back()) es->ProcessInput();
    });
    w.AddHook(FramePhase::LateUpdate, kCanvasHookOrder, [this] {
        if (!shutDown) PerformUpdate();
    });
}

void UIService::PerformUpdate() {
    if (rebuildingLayout || rebuildingGraphics) {
        Log::Error("Canvas update requested while one is running; the request is ignored");
        return;
    }
    // Looping over a copy keeps the iterators valid if a placement changes the list of canvases.
    auto roots = canvases;
    for (Canvas* c : roots)
        if (c->IsAlive() && c->IsRootCanvas()) c->UpdateRootPlacement();

    auto run = [this](std::vector<ICanvasElement*>& queue, int first, int last, bool layout) {
        // Emptying the queue first lets an element register again while it is being rebuilt; that
        // request waits in the queue for the next pass.
        inFlight = std::move(queue);
        queue.clear();
        std::erase_if(inFlight, [](ICanvasElement* e) { return e->IsDestroyed(); });
        if (layout) // parents before children, so a child sees its parent's new size
            std::stable_sort(inFlight.begin(), inFlight.end(), [](ICanvasElement* a, ICanvasElement* b) {
                return TreeDepth(a->GetElementTransform()) < TreeDepth(b->GetElementTransform());
            });
        // All elements finish one phase before any starts the next. The entry is read anew each
        // time because an earlier Rebuild may have unregistered it and left null there.
        for (int phase = first; phase <= last; ++phase)
            for (size_t i = 0; i < inFlight.size(); ++i)
                if (ICanvasElement* e = inFlight[i]; e && !e->IsDestroyed())
                    e->Rebuild(static_cast<CanvasUpdate>(phase));
        // Completion calls come only after the last phase of the whole queue.
        for (size_t i = 0; i < inFlight.size(); ++i)
            if (ICanvasElement* e = inFlight[i]; e && !e->IsDestroyed()) {
                if (layout)
                    e->LayoutComplete();
                else
                    e->GraphicUpdateComplete();
            }
        inFlight.clear();
    };
    rebuildingLayout = true;
    run(layoutQueue, static_cast<int>(CanvasUpdate::Prelayout), static_cast<int>(CanvasUpdate::PostLayout),
        true);
    rebuildingLayout = false;
    rebuildingGraphics = true;
    run(graphicQueue, static_cast<int>(CanvasUpdate::PreRender),
        static_cast<int>(CanvasUpdate::LatePreRender), false);
    rebuildingGraphics = false;
}

} // namespace Engine::detail

namespace Engine {

using detail::UIService;

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    auto& s = UIService::Get();
    // False means null or already queued. Only the queue is searched, not inFlight, so an element
    // being rebuilt can still be queued again.
    if (!element || std::find(s.layoutQueue.begin(), s.layoutQueue.end(), element) != s.layoutQueue.end())
        return false;
    s.layoutQueue.push_back(element);
    return true;
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    auto& s = UIService::Get();
    if (!element || std::find(s.graphicQueue.begin(), s.graphicQueue.end(), element) != s.graphicQueue.end())
        return false;
    s.graphicQueue.push_back(element);
    return true;
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    auto* s = UIService::Find();
    if (!s) return;
    std::erase(s->layoutQueue, element);
    std::erase(s->graphicQueue, element);
    // Nulled rather than erased, because PerformUpdate may be walking inFlight by index and
    // erasing would make it skip an element.
    std::replace(s->inFlight.begin(), s->inFlight.end(), element, static_cast<ICanvasElement*>(nullptr));
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    auto* s = UIService::Find();
    return s && s->rebuildingLayout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    auto* s = UIService::Find();
    return s && s->rebuildingGraphics;
}

void CanvasUpdateRegistry::MarkLayoutDirty(RectTransform& rect) {
    // Find does not create the service, so a rect marked dirty during teardown, or before a
    // handler is set, is ignored.
    auto* s = UIService::Find();
    if (s && s->layoutDirtyHandler) s->layoutDirtyHandler(rect);
}

void CanvasUpdateRegistry::SetLayoutDirtyHandler(std::function<void(RectTransform&)> handler) {
    UIService::Get().layoutDirtyHandler = std::move(handler);
}

void CanvasUpdateRegistry::PerformUpdate() {
    UIService::Get().PerformUpdate();
}

} // namespace Engine
