#pragma once
// A recycling list or grid over a list of items: SetItems replaces them, AddItemsAt and
// RemoveItemsFrom insert and remove a range, and each cell in view is bound with its item through
// BindItem. Cells are THolder objects around clones of the item template.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RecyclingListView.h"

namespace Engine {

template <class TItem, class THolder = ItemViewsHolder, class TView = RecyclingListView>
class RecyclingAdapter : public TView {
    static_assert(std::is_base_of_v<RecyclingView, TView>,
                  "the view is a RecyclingListView or RecyclingGridView");
    static_assert(std::is_base_of_v<ItemViewsHolder, THolder>, "cells derive from ItemViewsHolder");

public:
    template <class V> void Fields(V& v) {
        TView::Fields(v);
        v.Copied(Data);
    }
    // The items shown; change it through the calls below so the view follows.
    std::vector<TItem> Data;

    void SetItems(std::vector<TItem> items) {
        Data = std::move(items);
        this->ResetItems(static_cast<int>(Data.size()));
    }
    void AddItemsAt(int index, std::vector<TItem> items) {
        if (index < 0 || index > static_cast<int>(Data.size())) {
            Log::Error("Recycling view '" + this->GetSceneObject()->name + "': cannot add items at " +
                       std::to_string(index) + " of " + std::to_string(Data.size()));
            return;
        }
        int n = static_cast<int>(items.size());
        Data.insert(Data.begin() + index, std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
        this->InsertItems(index, n);
    }
    void RemoveItemsFrom(int index, int count) {
        if (index < 0 || count < 0 || index + count > static_cast<int>(Data.size())) {
            Log::Error("Recycling view '" + this->GetSceneObject()->name + "': cannot remove " +
                       std::to_string(count) + " items from " + std::to_string(index) + " of " +
                       std::to_string(Data.size()));
            return;
        }
        Data.erase(Data.begin() + index, Data.begin() + index + count);
        this->RemoveItems(index, count);
    }

protected:
    RecyclingAdapter() = default;

    // Shows `item` in the cell.
    virtual void BindItem(THolder& holder, const TItem& item) = 0;

    std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int itemIndex) override {
        SceneObject* o = this->InstantiateItemTemplate();
        if (!o) return nullptr;
        auto h = std::make_unique<THolder>();
        h->Init(*o, itemIndex);
        return h;
    }
    void UpdateViewsHolder(ItemViewsHolder& holder) override {
        if (holder.ItemIndex < 0 || holder.ItemIndex >= static_cast<int>(Data.size())) return;
        BindItem(static_cast<THolder&>(holder), Data[static_cast<size_t>(holder.ItemIndex)]);
    }
};

} // namespace Engine
