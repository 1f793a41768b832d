#pragma once
// Gives a UI element and every renderer below it (inactive ones included) one sorting layer and
// order, so that effects inside a view draw in the view's place. Refreshes before its first frame
// and whenever a property is set to a new value; renderers added later wait for the next refresh.
// Not to be confused with UIManager::UIOrder, the manager's counter of sorting orders.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace Lumo::Core::UI::Components {

class UIOrder : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "UIOrder";
    const char* TypeName() const override { return ClassName; }

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int32_t order);

    template <class V> void Fields(V& v) {
        v("_sortingLayerName", _sortingLayerName);
        v("_sortingOrder", _sortingOrder);
    }

    void Refresh();

protected:
    void Start() override { Refresh(); }

private:
    std::string _sortingLayerName;
    int32_t _sortingOrder = 0;
    Engine::Ref<Engine::Canvas> _canvas;
};

} // namespace Lumo::Core::UI::Components
