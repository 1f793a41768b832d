#pragma once
// Base of everything drawn in the world: enabled flag, sorting layer and order, material (by
// name) and a property block over it, and world-space bounds. Nothing is drawn here: renderers
// keep their properties for tests and a future window. Draw order is the sorting layer's value
// (SortingLayer), then the order within the layer.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class TemplateContext;

class Renderer : public Behaviour {
public:
    template <class V> void Fields(V& v) {
        // The layer by name instead of by id.
        v.Custom("sortingLayerName", &Renderer::ReadSortingLayerName);
        v("sortingLayerID", sortingLayerID);
        v("sortingOrder", sortingOrder);
        v("material", materialName);
        v.Copied(block_);
    }
    static void ReadSortingLayerName(Renderer& r, const nlohmann::json& fields, TemplateContext& ctx);
    int sortingLayerID = 0;   // a SortingLayer id; 0 is Default
    int sortingOrder = 0;     // within the layer; higher draws on top
    std::string materialName; // the shared material, by name ("" : the renderer's default)

    // The layer's name ("Default" for id 0); empty for an id no layer has.
    std::string SortingLayerName() const;
    // An unknown name gives the Default layer, as SortingLayer::NameToID does.
    void SetSortingLayerName(std::string_view name);
    // Position in draw order of the layer (SortingLayer::GetLayerValueFromID).
    int SortingLayerValue() const;
    // Whether this renderer draws after (on top of) `other`: layer value first, then order.
    bool DrawsAfter(const Renderer& other) const;

    // Copies `block` in; an empty block clears what was set.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the renderer's values out (an empty block when none are set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    // The box in world space that the renderer covers; a point at the object's position for
    // renderers without a size of their own.
    virtual Bounds GetBounds() const;

protected:
    Renderer() = default;

private:
    MaterialPropertyBlock block_;
};

// The renderer of a mesh made by another component: a skeleton, a world text.
class MeshRenderer final : public Renderer {
public:
};

} // namespace Engine
