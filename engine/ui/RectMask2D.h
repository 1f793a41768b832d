#pragma once
// Clips the graphics below it to its own rect, shrunk by the padding. As with Mask, hits on
// graphics below it outside that area are vetoed.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    template <class V> void Fields(V& v) { v("padding", padding); }
    // Canvas units taken off each edge of the rect; negative values grow it.
    struct Padding {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Padding&) const = default;
    };

    RectMask2D() = default;

    Padding padding;

    // The clipping area in the local space of this rect.
    Rect CanvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

// Template form of the padding: [left, bottom, right, top] or an object of some of them.
void ReadTemplateValue(const nlohmann::json& j, RectMask2D::Padding& out);
void WriteTemplateValue(nlohmann::json& j, const RectMask2D::Padding& v);

} // namespace Engine
