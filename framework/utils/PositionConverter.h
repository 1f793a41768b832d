#pragma once
// Short conversions between screen points (pixels from the bottom-left corner of the screen),
// world positions and the local space of UI rectangles, for callers that hold the camera.
// A null UI camera stands for an overlay canvas, whose world units are screen pixels.
#include "engine/core/Math.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Lumo::Utils::Converter {

class PositionConverter {
public:
    PositionConverter() = delete;

    // The camera is required.
    static Engine::Vector2 WorldToScreenPoint(const Engine::Camera* worldCamera, Engine::Vector3 worldPoint);
    // The world point under the screen point, `planeZ` world units in front of the camera.
    static Engine::Vector3 ScreenToWorldPoint(const Engine::Camera* worldCamera, Engine::Vector2 screenPoint,
                                              float planeZ);

    // Where the UI camera draws a UI element's world position.
    static Engine::Vector2 UIToScreenPoint(const Engine::Camera* uiCamera, Engine::Vector3 worldPoint);
    // The world point in the plane of `rt` under the screen point; the zero point when the screen
    // ray misses that plane.
    static Engine::Vector3 ScreenToUIPoint(const Engine::Camera* uiCamera, const Engine::RectTransform* rt,
                                           Engine::Vector2 screenPoint);
    // The same point in the local space of `targetParentRT`; the zero point on a miss.
    static Engine::Vector2 ScreenToUILocalPoint(const Engine::Camera* uiCamera,
                                                const Engine::RectTransform* targetParentRT,
                                                Engine::Vector2 screenPoint);
};

} // namespace Lumo::Utils::Converter
