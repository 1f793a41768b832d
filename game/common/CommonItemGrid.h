#pragma once
// The grid of granted items that the reward popups and result views show: a recycling grid whose
// cells show the quality frame, icon, count, SSR highlight, equipment star mark and first-reward
// mark, and open the item's tips when tapped.
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "game/common/ItemHelper.h"

namespace Game::Runtime {

// The component T (or, for SceneObject, the object) at a slash path under a cell's root; empty
// when the path or the component is missing.
template <class T> Engine::Ref<T> CellChild(Engine::SceneObject* root, const char* path) {
    Engine::Transform* t = root->GetTransform()->Find(path);
    if (!t) return {};
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
        return Engine::Ref<T>(t->GetSceneObject());
    else
        return Engine::Ref<T>(t->GetSceneObject()->GetComponent<T>());
}

class CommonItemGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Ref<Engine::Image> root, icon;
    Engine::Ref<Engine::Text> num, starNum;
    Engine::Ref<Engine::SceneObject> ssr, star, first;

    // Fills the cell with one granted item.
    void RefreshView(const ItemExtend& entry);

protected:
    void CollectViews() override;
};

class CommonItemGridAdapter final
    : public Engine::RecyclingAdapter<ItemExtend, CommonItemGridItemViewsHolder, Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "CommonItemGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(CommonItemGridItemViewsHolder& holder, const ItemExtend& item) override {
        holder.RefreshView(item);
    }
};

} // namespace Game::Runtime
