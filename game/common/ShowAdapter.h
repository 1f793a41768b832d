#pragma once
// A recycling list or grid whose cells are each drawn by one component on the cell's object: the
// adapter hands every item in view to that component.
#include "engine/ui/RecyclingAdapter.h"

namespace Game::Runtime {

// The cell's drawing component, found once when the cell is made; null when the template has none.
template <class Show> class ShowViewsHolder final : public Engine::ItemViewsHolder {
public:
    Show* Shown = nullptr;

protected:
    void CollectViews() override { Shown = Object()->template GetComponent<Show>(); }
};

template <class Item, class Show, class View>
class ShowAdapter : public Engine::RecyclingAdapter<Item, ShowViewsHolder<Show>, View> {
protected:
    // Draws the item of the cell at `index`; cells without the component are left alone.
    virtual void Draw(Show& show, const Item& item, int index) = 0;

    void BindItem(ShowViewsHolder<Show>& holder, const Item& item) final {
        if (holder.Shown) Draw(*holder.Shown, item, holder.ItemIndex);
    }
};

} // namespace Game::Runtime
