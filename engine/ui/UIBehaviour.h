#pragma once
// Base of every UI component: a behaviour with the notices widgets react to (rectangle, parent,
// canvas and canvas-group changes).
#include "engine/core/Component.h"

namespace Engine {

class RectTransform;
class SceneObject;

class UIBehaviour : public Behaviour {
public:
    // Active object and enabled component.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    bool IsDestroyed() const { return !IsAlive(); }
    // Null when the object has a plain transform.
    RectTransform* GetRectTransform() const;

    // The roles the hit test's walk tells apart without a cast per component.
    enum class Kind : unsigned char { Other, Graphic, Canvas, Raycaster };
    Kind GetKind() const { return kind_; }

    // Sent to the UI behaviours of `root` and its descendants.
    static void NotifyCanvasHierarchyChanged(SceneObject& root);
    static void NotifyCanvasGroupChanged(SceneObject& root);

protected:
    UIBehaviour() = default;
    explicit UIBehaviour(Kind kind) : kind_(kind) {}
    UIBehaviour(const UIBehaviour&) = default;

    // From the transform: size, anchors or pivot of this rectangle or an ancestor's changed.
    void OnRectTransformDimensionsChange() override {}
    // From the transform: this object or an ancestor was moved under another parent.
    void OnTransformParentChanged() override {}
    // A canvas above (or on) this object was enabled, disabled, added or removed.
    virtual void OnCanvasHierarchyChanged() {}
    // A canvas group above (or on) this object changed alpha, interactable or blocksRaycasts.
    virtual void OnCanvasGroupChanged() {}

private:
    Kind kind_ = Kind::Other;
};

} // namespace Engine
