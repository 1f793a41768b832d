#pragma once
// Conversions between screen points and rect transforms. The camera is the canvas's event camera:
// null for overlay canvases, whose world units are screen pixels.
#include "engine/core/Math.h"

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point where the screen ray meets the rect's plane, in world space. False when the ray
    // runs parallel to the plane or meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rect's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Inside the rect (edges included at the lower-left, as Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

} // namespace Engine
