/*
 * Resolves a renderer's sorting layer through SortingLayer on each call, since only the id is
 * stored, and supplies the fallback point bounds.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SortingLayer.h"
#include "engine/core/Transform.h"

namespace Engine {

std::string Renderer::SortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID);
}
void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerID = SortingLayer::NameToID(name);
}
int Renderer::SortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingLayerID);
}

bool Renderer::DrawsAfter(const Renderer& other) const {
    int a = SortingLayerValue(), b = other.SortingLayerValue();
    // The order counts only between equal layer values; two renderers equal in both give false
    // either way round.
    return a != b ? a > b : sortingOrder > other.sortingOrder;
}

Bounds Renderer::GetBounds() const {
    Transform* t = GetTransform();
    return Bounds(t ? t->Position() : Vector3{}, Vector3{});
}

} // namespace Engine
