#pragma once
// Rebuilds the layout under a layout root: the topmost rect of an unbroken chain of enabled
// layout groups above a changed rect. Changed rects are collected during the frame and rebuilt
// once each in the canvas update (late in the frame); ForceRebuildLayoutImmediate does it now.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine {

class RectTransform;
class UIBehaviour;

class LayoutRebuilder final : public ICanvasElement {
public:
    explicit LayoutRebuilder(RectTransform& root);

    // Lays out `layoutRoot` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Queues the layout root of `rect` for the next canvas update (nothing when no enabled layout
    // controller is involved).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The same for a layout component's own rect: when it is active, or (leaving) whatever its
    // state unless the world is being torn down. Layout components call it from their setters,
    // OnEnable and OnDisable.
    static void MarkLayoutForRebuild(const UIBehaviour& component, bool evenIfInactive = false);
    // Makes graphics' layout notices reach MarkLayoutForRebuild in this world; layout components
    // call it when they are enabled.
    static void EnsureInstalled();
    // True while a layout is being rebuilt (in the canvas update or forced).
    static bool IsRebuilding();

    RectTransform* Root() const { return root_.Get(); }

    // ICanvasElement
    void Rebuild(CanvasUpdate executing) override;
    bool IsDestroyed() const override { return root_.IsNull(); }
    Transform* GetElementTransform() const override;

private:
    Ref<RectTransform> root_;
};

} // namespace Engine
