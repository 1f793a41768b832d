#pragma once
// The per-frame canvas update: layout rebuilds first, then graphic rebuilds, once per frame in the
// late phase (and on demand through Canvas::ForceUpdateCanvases). Elements queue themselves when
// they turn dirty; each is rebuilt once however many times it was queued.
#include <functional>

namespace Engine {

class Transform;
class RectTransform;

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // Called once after every queued element of that pass was rebuilt.
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // A destroyed element is dropped from the queues instead of being rebuilt.
    virtual bool IsDestroyed() const = 0;
    // Layout rebuilds run parents before children: the element's place in the tree.
    virtual Transform* GetElementTransform() const = 0;
};

class CanvasUpdateRegistry {
public:
    // False when the element is already queued (or is being rebuilt in that pass).
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // Elements must leave the queues before they are destroyed.
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Graphics report layout changes here; the layout module installs the handler that turns a
    // changed rectangle into layout rebuilds. Without a handler the notice is dropped.
    static void MarkLayoutDirty(RectTransform& rect);
    static void SetLayoutDirtyHandler(std::function<void(RectTransform&)> handler);

    // Runs the pass now: root canvases placed, layouts rebuilt, then graphics.
    static void PerformUpdate();
};

} // namespace Engine
