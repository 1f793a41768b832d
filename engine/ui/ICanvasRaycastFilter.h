#pragma once
// A component that can veto a hit on the graphics of its object and its descendants (canvas
// groups, masks).
#include "engine/core/Math.h"

namespace Engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // `eventCamera` is null for overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace Engine
