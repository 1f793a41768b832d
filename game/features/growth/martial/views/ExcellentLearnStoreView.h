/*
 * Declares a recycling grid of store goods and the view that shows it. The adapter holds pointers
 * to config rows and passes each non-null row to the holder of the cell being bound. The
 * controller makes that adapter reachable by name, and the view keeps an action taking a count
 * beside a flag for its subscription.
 */
#pragma once
// The store page: every good of the martial-study store with its price, coloured by whether the
// player can pay it; redrawn after a purchase and whenever the count of the store's currency
// ("JXBroken") changes.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "framework/base/Action.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg {
struct ExcellentLearnStoreCfg;
}

namespace Game::Runtime {

// One good: its parts by child path under the cell.
class ELGridItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Transform* Spine = nullptr;
    Engine::Image* QualityIcon = nullptr;
    Engine::Button* TipsBtn = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Text* HaveBuyText = nullptr;
    Engine::Image* GoldIcon = nullptr;
    Engine::Text* ConsumGoldNumText = nullptr;
    Engine::SceneObject* Mask = nullptr;
    Engine::Text* NameText = nullptr;
    Engine::Button* BuyBtn = nullptr;

    void UpdateItemSlot(const cfg::ExcellentLearnStoreCfg& row);

protected:
    void CollectViews() override;

private:
    // A pointer to the config row, not a copy, so the row must stay alive for as long as the cell
    // may read it.
    const cfg::ExcellentLearnStoreCfg* eLStoreCfg = nullptr;
};

class ExcellentLearnStoreGridAdapter final
    : public Engine::RecyclingAdapter<const cfg::ExcellentLearnStoreCfg*, ELGridItemViewsHolder,
                                      Engine::RecyclingGridView> {
public:
    const char* TypeName() const override { return "ExcellentLearnStoreGridAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ELGridItemViewsHolder& holder, const cfg::ExcellentLearnStoreCfg* const& row) override {
        // A null row is skipped, which leaves the cell with whatever it showed before.
        if (row) holder.UpdateItemSlot(*row);
    }
};

class ExcellentLearnStoreViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "ExcellentLearnStoreViewController";
    const char* TypeName() const override { return ClassName; }
    // The type is written from the global scope because the member carries the same name as its
    // class.
    Engine::Ref<::Game::Runtime::ExcellentLearnStoreGridAdapter> ExcellentLearnStoreGridAdapter;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ExcellentLearnStoreGridAdapter", ExcellentLearnStoreGridAdapter);
    }
};

class ExcellentLearnStoreView final : public Lumo::UI::UIViewOf<ExcellentLearnStoreViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"ExcellentLearnStoreView"};
    // The name of the currency whose count the page depends on.
    static constexpr const char* CurrencyFlag = "JXBroken";
    ~ExcellentLearnStoreView() override;

    void RefreshStore(int64_t count);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void Draw();
    void Unsubscribe();

    // Takes the same int64_t count as RefreshStore. It is kept as a member so that the very same
    // action can be given again when unsubscribing.
    Lumo::Action<int64_t> _refreshStore;
    bool _subscribed = false;
};

} // namespace Game::Runtime
