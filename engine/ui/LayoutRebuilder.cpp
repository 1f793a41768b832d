#include "engine/ui/LayoutRebuilder.h"

#include <memory>
#include <unordered_map>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {

// One rebuilder per layout root for the life of the world, so the canvas update's queue (which
// holds plain pointers and drops duplicates) sees the same element for the same root.
class LayoutService final : public WorldService {
public:
    LayoutService() {
        CanvasUpdateRegistry::SetLayoutDirtyHandler(
            [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); });
    }
    LayoutRebuilder& For(RectTransform& root) {
        if (rebuilders.size() >= sweepAt) {
            std::erase_if(rebuilders, [](auto& kv) {
                if (!kv.second->IsDestroyed()) return false;
                CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(kv.second.get());
                return true;
            });
            sweepAt = rebuilders.size() * 2 + 16;
        }
        auto& slot = rebuilders[&root];
        // The address may be reused by a new rect after the old one is gone.
        if (!slot || slot->IsDestroyed() || slot->Root() != &root) {
            if (slot) CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(slot.get());
            slot = std::make_unique<LayoutRebuilder>(root);
        }
        return *slot;
    }
    void OnShutdown() override {
        for (auto& [k, r] : rebuilders)
            CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(r.get());
    }
    std::unordered_map<const RectTransform*, std::unique_ptr<LayoutRebuilder>> rebuilders;
    size_t sweepAt = 16;
};

template <class T> bool IsEnabled(const T* c) {
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->IsActiveAndEnabled();
    return true;
}

template <class T> std::vector<T*> EnabledComponents(const SceneObject& o) {
    std::vector<T*> out;
    for (auto& c : o.Components())
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsEnabled(c.get())) out.push_back(t);
    return out;
}

bool HasEnabledLayoutGroup(const Transform* t) {
    return t && !EnabledComponents<ILayoutGroup>(*t->GetSceneObject()).empty();
}

std::vector<RectTransform*> RectChildren(const RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (Transform* ch : rect.Children())
        if (ch->IsAlive())
            if (auto* r = dynamic_cast<RectTransform*>(ch)) out.push_back(r);
    return out;
}

// Children first: a parent's sizes come from its children's.
template <class F> void PerformLayoutCalculation(RectTransform& rect, F&& action) {
    auto elements = EnabledComponents<ILayoutElement>(*rect.GetSceneObject());
    // Without elements or a group here the subtree holds no input this root needs; deeper
    // controllers are roots of their own.
    if (elements.empty() && EnabledComponents<ILayoutGroup>(*rect.GetSceneObject()).empty()) return;
    for (RectTransform* ch : RectChildren(rect))
        PerformLayoutCalculation(*ch, action);
    for (ILayoutElement* e : elements)
        action(*e);
}

// Parents first: children are placed in their parent's final size. Self controllers (fitters)
// size their own rect before the groups on the same object place the children.
template <class F> void PerformLayoutControl(RectTransform& rect, F&& action) {
    auto controllers = EnabledComponents<ILayoutController>(*rect.GetSceneObject());
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (RectTransform* ch : RectChildren(rect))
        PerformLayoutControl(*ch, action);
}

int rebuildDepth = 0;

void RebuildNow(RectTransform& root) {
    struct Depth {
        Depth() { ++rebuildDepth; }
        ~Depth() { --rebuildDepth; }
    } depth;
    Ref<RectTransform> keep(&root);
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    if (keep.IsNull()) return;
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    if (keep.IsNull()) return;
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    if (keep.IsNull()) return;
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    if (keep.IsNull()) return;
    // Only now are the children's sizes final (fitters on children run after their group).
    PerformLayoutControl(root, [](ILayoutController& c) {
        if (auto* g = dynamic_cast<LayoutGroup*>(&c)) g->RememberChildren();
    });
}

} // namespace

LayoutRebuilder::LayoutRebuilder(RectTransform& root) : root_(&root) {}

Transform* LayoutRebuilder::GetElementTransform() const {
    return root_.Get();
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout) return;
    if (RectTransform* r = root_.Get()) RebuildNow(*r);
}

bool LayoutRebuilder::IsRebuilding() {
    return rebuildDepth > 0;
}

void LayoutRebuilder::EnsureInstalled() {
    World::Get().Service<LayoutService>();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    RebuildNow(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(const UIBehaviour& component, bool evenIfInactive) {
    if (!evenIfInactive && !component.IsActive()) return;
    if (World::Get().IsShuttingDown()) return;
    if (RectTransform* rt = component.GetRectTransform()) MarkLayoutForRebuild(*rt);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (World::Get().IsShuttingDown() || rect.GetSceneObject()->IsDestroyRequested()) return;
    RectTransform* root = &rect;
    for (;;) {
        auto* parent = dynamic_cast<RectTransform*>(root->Parent());
        if (!HasEnabledLayoutGroup(parent)) break;
        root = parent;
    }
    if (root == &rect && EnabledComponents<ILayoutController>(*rect.GetSceneObject()).empty()) return;
    LayoutRebuilder& r = World::Get().Service<LayoutService>().For(*root);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&r);
}

} // namespace Engine
