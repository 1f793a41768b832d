#pragma once
// A dimming layer (usually over the whole screen) with a see-through hole fitted to a target rect
// at run time. Taps on the layer outside the hole are taken by it; taps inside the hole pass
// through to whatever lies under it. The hole follows the target's world corners as the target
// moves or resizes; without a target there is no hole and the layer takes every tap.
#include "engine/core/Ref.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine {

class RectTransform;

class MaskHole : public MaskableGraphic, public ICanvasRaycastFilter {
public:
    template <class V> void Fields(V& v) {
        MaskableGraphic::Fields(v);
        v.Ref("fitTarget", target_, &MaskHole::Fit);
    }
    MaskHole() = default;

    // Fits the hole to `target` (null closes the hole).
    void Fit(RectTransform* target);
    RectTransform* FitTarget() const { return target_.Get(); }
    bool HasHole() const { return target_.Get() != nullptr; }
    // The hole in this rect's local space: the bounding box of the target's world corners.
    Rect HoleRect() const;
    // The hole's centre in world space (where a pointing hand goes).
    Vector3 HoleWorldPosition() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    // The layer around the hole: up to four quads (below, above, left, right of it).
    void OnPopulateMesh(VertexHelper& vh) override;
    void LateUpdate() override;

private:
    Ref<RectTransform> target_;
    Rect lastHole_;
};

} // namespace Engine
