/*
 * Vetoes hits outside the mask's rect while the mask is in effect, and lets every hit through
 * otherwise.
 */
#include "engine/ui/Mask.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

Graphic* Mask::GetGraphic() const {
    return GetSceneObject()->GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    return IsActive() && GetGraphic() != nullptr;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!MaskEnabled()) return true;
    RectTransform* rt = GetRectTransform();
    // The test uses the whole rect, not the graphic's pixels, so transparent parts still accept
    // hits.
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

} // namespace Engine
