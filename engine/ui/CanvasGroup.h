#pragma once
// Alpha, interactivity and hit blocking for a whole subtree. A group that does not block
// raycasts makes its subtree transparent to pointer hits; a non-interactable one still blocks.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    template <class V> void Fields(V& v) {
        v("alpha", alpha_, &CanvasGroup::SetAlpha);
        v("interactable", interactable_, &CanvasGroup::SetInteractable);
        v("blocksRaycasts", blocksRaycasts_, &CanvasGroup::SetBlocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups_, &CanvasGroup::SetIgnoreParentGroups);
    }
    CanvasGroup() = default;

    float Alpha() const { return alpha_; }
    void SetAlpha(float a); // limited to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    // The groups above this one stop counting for this subtree.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // Product of the enabled groups' alphas on `object` and above (up to a group ignoring parents).
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group on `object` or above (up to one ignoring parents) is not
    // interactable; controls combine this with their own flag.
    static bool GroupsAllowInteraction(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
