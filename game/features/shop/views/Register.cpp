/*
 * Binds the shop's screens to the UI framework and to the hooks other code calls. One registration
 * call enters component types and view/controller pairs in their registries, then assigns lambdas
 * to the shared service slots. Those lambdas capture nothing and look up the UI manager each time
 * they run, so registration itself does not need a manager to exist.
 */
#include "game/features/shop/views/Register.h"

#include <memory>
#include <typeindex>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonServices.h"
#include "game/features/shop/ShopServices.h"
#include "game/features/shop/views/CardView.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"

namespace Game::Runtime {

namespace {

// No manager, a null list and an empty list all count as closed, so callers get a plain yes or no.
bool IsOpen(std::type_index type) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return false;
    auto views = ui->GetViews(type);
    return views && !views->empty();
}
} // namespace

void RegisterShopViews() {
    Engine::ComponentRegistry::Register<ShopResBindInfo>("ShopResBindInfo");
    Engine::ComponentRegistry::Register<ShopLotteryRateGridAdapter>("ShopLotteryRateGridAdapter");
    Engine::ComponentRegistry::Register<TeQuanGiftListAdapter>("TeQuanGiftListAdapter");
    Lumo::UI::RegisterView<ShopView, ShopViewController>();
    Lumo::UI::RegisterView<ChouKaView, ChouKaViewController>();
    Lumo::UI::RegisterView<ShopLotteryRateView, ShopLotteryRateViewController>();
    Lumo::UI::RegisterView<CardView, CardViewController>();
    Lumo::UI::RegisterView<TeQuanView, TeQuanViewController>();
    Lumo::UI::RegisterView<ShopResView, ShopResViewController>();
    Lumo::UI::RegisterView<ShopTiLiView, ShopTiLiViewController>();
    CommonServices::MakeShopViewParam() = [](int32_t page) -> std::shared_ptr<Lumo::UI::UIViewParam> {
        // Checks the range before the cast: -1 or Res + 1 opens the ChouKa page instead of
        // producing an invalid PageType. A page numbered after Res also falls back until this
        // bound is moved.
        const bool known = page >= 0 && page <= static_cast<int32_t>(PageType::Res);
        return std::make_shared<ShopViewParam>(known ? static_cast<PageType>(page) : PageType::ChouKa);
    };
    ShopServices::Neighbours().IsShopViewOpen = [] { return IsOpen(typeid(ShopView)); };
    ShopServices::Neighbours().IsShopTiLiViewOpen = [] { return IsOpen(typeid(ShopTiLiView)); };
    // The close action waits for the popup: the page below redraws once the player closed it.
    ShopServices::Neighbours().OpenRewardItemView = [](std::vector<ItemExtend> rewards,
                                                       std::function<void()> closed) {
        // With no manager there is no popup to close, so the callback runs at once and the
        // caller's follow-up still happens. It may be empty, hence the test.
        if (!Lumo::UI::UIManager::Instance()) {
            if (closed) closed();
            return;
        }
        RewardItemView::Open(std::move(rewards), std::move(closed));
    };
    ShopServices::Neighbours().OpenFinalAchiveRewardView = [](std::vector<ItemExtend> rewards) {
        auto* ui = Lumo::UI::UIManager::Instance();
        // Unlike the hook above, there is no callback to honour, so the rewards are simply not
        // shown.
        if (!ui) return;
        auto param = std::make_shared<CommonFinalAchiveRewardViewParam>();
        param->RewardList = std::move(rewards);
        ui->OpenView<CommonFinalAchiveRewardView>(param).Forget();
    };
}

} // namespace Game::Runtime
