/*
 * Pushes one stored sorting layer and order to the element's own canvas and to the renderers below
 * it.
 */
#include "framework/ui/components/UIOrder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Lumo::Core::UI::Components {

void UIOrder::SetSortingLayerName(const std::string& name) {
    // An equal value returns early, so setting it again does not walk the children.
    if (name == _sortingLayerName) return;
    _sortingLayerName = name;
    Refresh();
}

void UIOrder::SetSortingOrder(int32_t order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    Refresh();
}

void UIOrder::Refresh() {
    // Fetched or added once, then kept for later refreshes.
    if (_canvas.IsNull()) _canvas = GetSceneObject()->GetOrAddComponent<Engine::Canvas>();
    Engine::Canvas* canvas = _canvas.Get();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(_sortingLayerName);
    canvas->SetSortingOrder(_sortingOrder);
    for (Engine::Renderer* r : GetSceneObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
        r->SetSortingLayerName(_sortingLayerName);
        r->sortingOrder = _sortingOrder;
    }
}

} // namespace Lumo::Core::UI::Components
