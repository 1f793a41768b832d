/*
 * Each conversion leaves the geometry to the engine's Camera or RectTransformUtility and only
 * adapts arguments and results. World cameras and target rectangles pass through Require, which
 * raises NullReferenceError before the engine is called. UI cameras are handed on unchecked,
 * because null is a meaningful value there.
 */
#include "framework/utils/PositionConverter.h"

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Utils::Converter {

using Engine::Camera;
using Engine::RectTransform;
using Engine::RectTransformUtility;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A missing or destroyed engine object is the caller's null reference.
template <class T> const T& Require(const T* o) {
    if (Engine::IsNull(o)) throw NullReferenceError("Object reference not set to an instance of an object.");
    return *o;
}

} // namespace

Vector2 PositionConverter::WorldToScreenPoint(const Camera* worldCamera, Vector3 worldPoint) {
    Vector3 s = Require(worldCamera).WorldToScreenPoint(worldPoint);
    // Only x and y are kept, so ScreenToWorldPoint has to be given its depth separately as planeZ.
    return {s.x, s.y};
}

Vector3 PositionConverter::ScreenToWorldPoint(const Camera* worldCamera, Vector2 screenPoint, float planeZ) {
    return Require(worldCamera).ScreenToWorldPoint({screenPoint.x, screenPoint.y, planeZ});
}

Vector2 PositionConverter::UIToScreenPoint(const Camera* uiCamera, Vector3 worldPoint) {
    return RectTransformUtility::WorldToScreenPoint(uiCamera, worldPoint);
}

Vector3 PositionConverter::ScreenToUIPoint(const Camera* uiCamera, const RectTransform* rt,
                                           Vector2 screenPoint) {
    Vector3 world;
    // The zero point returned on a miss can also be a real hit, so the result alone does not tell
    // them apart.
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(Require(rt), screenPoint, uiCamera, world))
        return {};
    return world;
}

Vector2 PositionConverter::ScreenToUILocalPoint(const Camera* uiCamera, const RectTransform* targetParentRT,
                                                Vector2 screenPoint) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Require(targetParentRT), screenPoint,
                                                                  uiCamera, local))
        return {};
    return local;
}

} // namespace Lumo::Utils::Converter
