#pragma once
// State of the UI module for one world: rebuild queues, enabled canvases and event systems, and
// the frame hooks that drive them.
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace Engine {
class Canvas;
class EventSystem;
class GraphicRaycaster;
class ICanvasElement;
class RectTransform;
} // namespace Engine

namespace Engine::detail {

class UIService final : public WorldService {
public:
    UIService();
    // Created on first use; Find() gives null before that (and is what teardown paths use).
    static UIService& Get() { return World::Get().Service<UIService>(); }
    static UIService* Find() { return World::Get().FindService<UIService>(); }

    void OnShutdown() override { shutDown = true; }
    void PerformUpdate();

    std::vector<ICanvasElement*> layoutQueue, graphicQueue;
    // The pass being run; an element that leaves during it is nulled here.
    std::vector<ICanvasElement*> inFlight;
    bool rebuildingLayout = false, rebuildingGraphics = false;
    std::function<void(RectTransform&)> layoutDirtyHandler;
    std::vector<Canvas*> canvases;             // enabled, in the order they were enabled
    std::vector<EventSystem*> eventSystems;    // enabled; the last is current
    std::vector<GraphicRaycaster*> raycasters; // enabled
    bool shutDown = false;
};

} // namespace Engine::detail
