#pragma once
// Clips the graphics below it to the rect of the graphic on its own object. Nothing is drawn
// here, so what counts is input: a hit on a masked graphic outside the mask's rect is vetoed.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    template <class V> void Fields(V& v) { v("showMaskGraphic", showMaskGraphic); }
    Mask() = default;

    // Whether the masking graphic itself is drawn.
    bool showMaskGraphic = true;

    // The graphic on this object that gives the mask its shape; null when there is none.
    Graphic* GetGraphic() const;
    // Active, enabled, and with a graphic to mask by.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

} // namespace Engine
