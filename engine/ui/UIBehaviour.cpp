/*
 * Finds the UI behaviours in an object tree and sends each a canvas notice, parents before
 * children. Both notices share one walk that tolerates listeners changing the tree.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    return GetSceneObject()->GetRectTransform();
}

namespace {
template <class F> void ForEachUIBehaviour(SceneObject& root, F&& fn) {
    // Copies: a notice may add or remove components and children.
    std::vector<Ref<Component>> comps;
    for (auto& c : root.Components())
        if (c->IsAlive() && dynamic_cast<UIBehaviour*>(c.get())) comps.emplace_back(c.get());
    // A component destroyed by an earlier notice turns null here and is skipped; one added
    // meanwhile is not in the list.
    for (auto& c : comps)
        if (!c.IsNull()) fn(static_cast<UIBehaviour&>(*c.Get()));
    std::vector<Ref<SceneObject>> children;
    // Collected after this object's own notices, so children those added are visited as well.
    for (auto* ch : root.GetTransform()->Children())
        children.emplace_back(ch->GetSceneObject());
    for (auto& ch : children)
        if (!ch.IsNull()) ForEachUIBehaviour(*ch.Get(), fn);
}
} // namespace

void UIBehaviour::NotifyCanvasHierarchyChanged(SceneObject& root) {
    ForEachUIBehaviour(root, [](UIBehaviour& b) { b.OnCanvasHierarchyChanged(); });
}

void UIBehaviour::NotifyCanvasGroupChanged(SceneObject& root) {
    ForEachUIBehaviour(root, [](UIBehaviour& b) { b.OnCanvasGroupChanged(); });
}

} // namespace Engine
