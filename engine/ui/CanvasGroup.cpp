/*
 * Stores the group settings and reports their changes to the subtree. No combined value is stored:
 * Changed only sends a notice, and EffectiveAlpha and GroupsAllowInteraction work out the result
 * by climbing from the given object through ForEachGroup.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

void CanvasGroup::SetAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a group at 1 sends no notice.
    a = Mathf::Clamp01(a);
    if (alpha_ == a) return;
    alpha_ = a;
    Changed();
}

void CanvasGroup::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (blocksRaycasts_ == v) return;
    blocksRaycasts_ = v;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (ignoreParentGroups_ == v) return;
    ignoreParentGroups_ = v;
    Changed();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts_;
}

void CanvasGroup::Changed() {
    if (GetSceneObject()->ActiveInHierarchy()) UIBehaviour::NotifyCanvasGroupChanged(*GetSceneObject());
}

void CanvasGroup::OnEnable() {
    Changed();
}

void CanvasGroup::OnDisable() {
    if (!World::Get().IsShuttingDown() && !GetSceneObject()->IsDestroyRequested()) Changed();
}

namespace {
template <class F> void ForEachGroup(const SceneObject& object, F&& fn) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        for (auto* g : t->GetSceneObject()->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            // The callback runs before the ignore test, so a group that ignores its parents still
            // counts itself; a false from the callback ends the walk early.
            if (!fn(*g) || g->IgnoreParentGroups()) return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.Interactable()) allow = false;
        return allow;
    });
    return allow;
}

} // namespace Engine
