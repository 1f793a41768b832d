// The store's TianXia tab and the shop's gacha and resource pages.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/views/MainView.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"
#include "game/features/shop/views/StoreView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// The store from the home screen's store button: the TianXia tab's first good bought with
// JiangHuLing, its rewards popup tapped away, the screen left by its back button.
Engine::Task<> BuyTianXiaGoodAtStore(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainViewController;
    using Game::Runtime::StoreView;
    using Game::Runtime::StoreViewController;
    // Returning to the home tab first matters because the store button is looked up on MainView.
    // With no tab bar, or no button to press, the wait is skipped and the lookup below decides
    // whether the route goes on.
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        auto settle = WaitFrames(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    if (!arch || !home || !Press(home->ShangPuBtn.Get())) {
        Say("the store button is not on the home screen");
        co_return;
    }
    Say("presses MainView's store button");
    StoreView* store = nullptr;
    // Polls once a frame for at most 120 frames; the assignment inside the condition keeps the
    // view as soon as it is found. On a timeout `store` stays null, and the route ends at the
    // empty-cells check below.
    for (int frame = 0; frame < 120 && !(store = Open<StoreView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto shown = WaitFrames(10);
    co_await shown;
    auto* c = ControllerOf<StoreViewController>(store);
    auto* grid = c ? c->TianXiaStoreGridAdapter.Get() : nullptr;
    // A missing controller, a missing grid and a grid without visible cells all become an empty
    // list, so one check covers the three. Past that check both `c` and `grid` are non-null, and
    // the rest of the function dereferences them on that ground.
    auto cells = grid ? grid->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{};
    if (cells.empty()) {
        Say("the store (StoreView) shows no TianXia good");
        co_return;
    }
    Say("the store (StoreView) opens on its TianXia tab: " + std::to_string(grid->Data.size()) + " goods, " +
        (c->TotalJiangHuLingNum ? c->TotalJiangHuLingNum->GetText() : std::string("?")) + " JiangHuLing");
    // The first good the player can pay for, as shown: nothing is bought beyond the balance.
    Game::Runtime::TianXiaMyGridItemViewsHolder* cell = nullptr;
    // Only the cells on show are candidates, in the order the grid returns them, while the count
    // logged above is that of the whole data list. A holder of another type, or one with no good
    // bound to it, is passed over.
    for (Engine::ItemViewsHolder* h : cells) {
        auto* shown = dynamic_cast<Game::Runtime::TianXiaMyGridItemViewsHolder*>(h);
        if (shown && shown->tianXiaStoreCfg &&
            ItemHelper::IsEnough(shown->tianXiaStoreCfg->Consum.Id, shown->tianXiaStoreCfg->Consum.Num)) {
            cell = shown;
            break;
        }
    }
    if (!cell) {
        Say("the store: no TianXia good is affordable; leaves without buying");
        if (Press(c->BackBtn.Get())) Say("leaves the store (StoreView)");
        co_return;
    }
    // The reference is bound to the config entry itself before the press, so the log line further
    // down still describes the good that was bought even if the cell is given another one.
    const cfg::TianXiaStoreCfg& good = *cell->tianXiaStoreCfg;
    std::vector<ItemExtend> rewards;
    // The listener writes into a local through a reference, so it is kept only around the press
    // and removed before the next suspension. It therefore catches what is raised while Press
    // runs; if nothing is, the log says "nothing".
    auto listening = arch->RegisterEvent<Game::Runtime::Store::OpenRewardItemViewEvent>(
        Lumo::Action<const Game::Runtime::Store::OpenRewardItemViewEvent&>(
            [&rewards](const Game::Runtime::Store::OpenRewardItemViewEvent& e) { rewards = e.Rewards; }));
    Press(cell->BuyBtn);
    listening->Unregister();
    std::string line;
    // Each reward adds one piece: an item without a config, with ID 7 and Num 3, gives " 7 x3;".
    // The leading space is why "brings" above the item list carries none of its own.
    for (const ItemExtend& r : rewards)
        line += " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
    Say("the store: buys " + good.Name + " for " + std::to_string(good.Consum.Num) + " JiangHuLing, brings" +
        (line.empty() ? std::string(" nothing") : line));
    // The popup gets up to 30 frames to appear. Its absence is not treated as a failure: the route
    // goes straight on to the back button.
    for (int frame = 0; frame < 30 && !Open<RewardItemView>(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
    }
    if (auto* popup = Open<RewardItemView>()) {
        auto shown = WaitFrames(10);
        co_await shown;
        Say("taps the rewards popup (RewardItemView) away");
        popup->OnClickMaskArea();
        auto gone = WaitFrames(5);
        co_await gone;
    }
    if (Press(c->BackBtn.Get())) Say("leaves the store (StoreView)");
}

// The shop from the tab bar's shop tab: its gacha page's free equipment draw (through the ad
// service) and a ten-draw when the player can pay for it, each result popup confirmed and the
// reveal and the mask seen released; then the resource page. Each screen is named by its class.
Engine::Task<> VisitShop(Lumo::Architecture::IArchitecture* arch) {
    using namespace Game::Runtime;
    CommenButtomView* bar = TabBar();
    auto* shopModel = arch ? arch->GetModel<ShopModel>() : nullptr;
    auto* shopRules = arch ? arch->GetSystem<ShopSystem>() : nullptr;
    // The press stands last in the chain, so the tab is tapped only once the bar, the model and
    // the system have all been found. Any of the four failing ends the visit with the same
    // message.
    if (!bar || !shopModel || !shopRules || !Press(bar->Shop.Get())) {
        Say("the tab bar's shop tab is not there");
        co_return;
    }
    Say("taps the tab bar's shop tab");
    auto opening = WaitForScreen<ChouKaView>();
    ChouKaView* page = co_await opening;
    ShopView* shop = Open<ShopView>();
    auto* c = ControllerOf<ChouKaViewController>(page);
    if (!page || !shop || !c) {
        Say("the shop (ShopView) did not open on its gacha page");
        co_return;
    }
    Say("the shop (ShopView) opens on its gacha page (ChouKaView): privilege level " +
        std::to_string(shopModel->TeQuanLevel) + ", free equipment draws " +
        std::to_string(shopModel->EquipFreeLotteryNum()));
    // Holds one entry per successful draw, filled by both listeners below. `draw` recognises its
    // own result by the growth of this list, so draws must run one after another, never side by
    // side.
    std::vector<std::vector<ItemExtend>> results;
    auto single =
        arch->RegisterEvent<SuccessSingleLotteryEvent>(Lumo::Action<const SuccessSingleLotteryEvent&>(
            [&results](const SuccessSingleLotteryEvent& e) { results.push_back(e.Rewards); }));
    auto multi =
        arch->RegisterEvent<SuccessMultipleLotteryEvent>(Lumo::Action<const SuccessMultipleLotteryEvent&>(
            [&results](const SuccessMultipleLotteryEvent& e) { results.push_back(e.Rewards); }));
    // The page counts as locked while either the parent object of the reveal animation or the
    // shop's mask is active. A part that cannot be found counts as not locking.
    auto locked = [&] {
        auto* reveal = c->BoxSpine.Get();
        auto* layer = reveal ? reveal->GetTransform()->Parent() : nullptr;
        auto* sc = ControllerOf<ShopViewController>(shop);
        return (layer && layer->GetSceneObject()->ActiveSelf()) || (sc && sc->Mask && sc->Mask->ActiveSelf());
    };
    // One draw: its button, the result popup confirmed, the page seen unlocked.
    auto draw = [&](Engine::Button* button, std::string what) -> Engine::Task<> {
        // Taken before the press, because the result event may arrive while the press is still
        // running. The lambda is a coroutine that works through its captures, so `draw` and the
        // locals it refers to must outlive the task; both callers await it at once.
        const size_t before = results.size();
        if (!Press(button)) {
            Say("the gacha page's " + what + " button is not shown");
            co_return;
        }
        Say("the gacha page (ChouKaView): taps " + what);
        bool confirmed = false;
        for (int frame = 0; frame < 600 && !confirmed; ++frame) {
            auto next = Engine::NextFrame();
            co_await next;
            auto* popup = Open<CommonFinalAchiveRewardView>();
            // Both signs are required: a popup without a new result is not this draw's, and a
            // result without a popup means there is nothing to confirm yet.
            if (!popup || results.size() == before) {
                // A failure (a toast) releases the page without a popup.
                if (results.size() == before && frame > 300 && !locked()) break;
                continue;
            }
            std::string line;
            for (const ItemExtend& r : results.back())
                line +=
                    " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
            Say("the " + what + " brings (CommonFinalAchiveRewardView):" + line + " taps OK");
            auto settle = WaitFrames(10);
            co_await settle;
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
            auto closing = WaitFrames(5);
            co_await closing;
            confirmed = true;
        }
        if (results.size() == before) Say("the " + what + " brought nothing; last toast: " + LastToast());
        Say(locked() ? "the gacha page is still locked"
                     : "the gacha page's reveal and the shop's mask are released");
    };
    if (shopModel->EquipFreeLotteryNum() > 0) {
        // Both counters are read before the draw so the log can show the change. If the ad count
        // goes from 4 to 5 the line is written; if it stays at 4, no ad is reported.
        const int32_t vipBefore = shopModel->VipExp;
        const int32_t adsBefore = shopModel->AccumulatedWatchAdNum;
        auto free = draw(c->Equip.FreeLotteryBtn.Get(), "equipment box's free draw (watches an ad)");
        co_await free;
        if (shopModel->AccumulatedWatchAdNum > adsBefore)
            Say("the ad watched: VIP experience " + std::to_string(vipBefore) + " -> " +
                std::to_string(shopModel->VipExp) + ", ads watched " +
                std::to_string(shopModel->AccumulatedWatchAdNum));
    } else {
        Say("the equipment box has no free draw left today");
    }
    const cfg::Shop::CardPoolCfg* pool = shopModel->GetCurrCardPoolCfgByType(cfg::CardPoolType::EquipPool);
    // The cost is checked after the free draw has finished and before the button is touched, so an
    // unaffordable ten-draw is only logged. Without a current pool the step is passed over
    // silently.
    if (pool && ShopSystem::CostIsEnough(pool->TenCost)) {
        auto ten = draw(c->Equip.MultipleLotteryBtn.Get(), "equipment box's ten-draw for " +
                                                               std::to_string(pool->TenCost.Num) + " " +
                                                               ViewKit::ItemNameOfFlag("YuanBao"));
        co_await ten;
    } else if (pool) {
        Say("cannot pay the equipment box's ten-draw (" + std::to_string(pool->TenCost.Num) + " needed)");
    }
    // The listeners refer to `results`, a local of this coroutine, so they must be gone before it
    // ends. No path between their registration and here returns from VisitShop; the early return
    // inside `draw` leaves only that draw.
    single->Unregister();
    multi->Unregister();
    auto* sc = ControllerOf<ShopViewController>(shop);
    if (sc && sc->ResToggle) {
        sc->ResToggle->SetIsOn(true);
        Say("taps the shop's resource tab");
        auto res = WaitForScreen<ShopResView>();
        ShopResView* resPage = co_await res;
        auto* rc = ControllerOf<ShopResViewController>(resPage);
        if (rc) {
            std::string offers;
            // A row is listed only when it is active and has its number text. With silver alone
            // active and showing 500, `offers` becomes " silver 500;"; with no row active it stays
            // empty and the log says "none".
            for (auto [row, num, name] :
                 {std::tuple{rc->EnergyTrans.Get(), rc->EnergyNum.Get(), "stamina"},
                  std::tuple{rc->SilverTrans.Get(), rc->SilverNum.Get(), "silver"},
                  std::tuple{rc->YuanBaoTrans.Get(), rc->YuanBaoNum.Get(), "YuanBao"}})
                if (row && row->ActiveSelf() && num)
                    offers += std::string(" ") + name + " " + num->GetText() + ";";
            Say("the resource page (ShopResView) shows " + std::to_string(resPage->BindInfos().size()) +
                " packs and the ad offers:" + (offers.empty() ? std::string(" none") : offers));
        } else {
            Say("the resource page (ShopResView) did not open");
        }
    }
    // Reached whether or not the resource page opened. The closing wait gives the home tab 30
    // frames to settle before the awaiting caller resumes.
    if (Press(bar->Star.Get())) Say("leaves the shop by the tab bar's home tab");
    auto settle = WaitFrames(30);
    co_await settle;
}

} // namespace App::Play
