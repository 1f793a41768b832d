/*
 * Gives a hit the event camera of its raycaster, or null without a raycaster.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

Camera* RaycastResult::EventCamera() const {
    GraphicRaycaster* r = module.Get();
    return r ? r->EventCamera() : nullptr;
}

} // namespace Engine
