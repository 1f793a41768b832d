// The shop's and the store's other entries, a third of them a session (by the sessions played):
// the card, privilege and ad-free pages and the rate table; the shop's ads, the stamina popup,
// quick idle and the hero and manual boxes; the store's refresh and its treasure and skin tabs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerNotes.h"
#include "app/PlayerRoutes.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommenTopBars.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/views/MainView.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/ShopEvents.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/ShopSystem.h"
#include "game/features/shop/StoreModel.h"
#include "game/features/shop/StoreSystem.h"
#include "game/features/shop/views/CardView.h"
#include "game/features/shop/views/ChouKaView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"
#include "game/features/shop/views/StoreView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// A label reference that is unset gives an empty string, so the log lines below can be built from
// a partly bound view without a null check at each label.
std::string TextOf(const Engine::Ref<Engine::Text>& t) {
    return t ? t->GetText() : std::string();
}

// What a tap opens over the page, tapped away once it shows: a rewards popup or a draw's result.
Engine::Task<> ClosePopups(int frames) {
    // Looks once a frame for the full count and does not stop after the first popup, so one that
    // follows another is caught too, and callers also use the count as settling time. The waits
    // inside the body come on top: with a count of 60, one rewards popup and one draw result make
    // it 60 + 5 + 10 = 75 frames.
    for (int i = 0; i < frames; ++i) {
        auto next = WaitFrames(1);
        co_await next;
        if (auto* rewards = Open<RewardItemView>()) {
            auto shown = WaitFrames(5);
            co_await shown;
            Say("taps the rewards popup (RewardItemView) away");
            rewards->OnClickMaskArea();
        }
        // Checked separately rather than as an else, so a draw's result that is open once the
        // rewards popup was tapped is handled in the same pass.
        if (auto* result = Open<CommonFinalAchiveRewardView>()) {
            auto shown = WaitFrames(10);
            co_await shown;
            Say("taps OK on the draw's result (CommonFinalAchiveRewardView)");
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(result)->OKBtn.Get());
        }
    }
}

// Gives null when the shop is not open and its tab cannot be pressed, and callers end their route
// on null. The tab is pressed only if the shop is not open yet; otherwise the wait below simply
// picks up the open view.
Engine::Task<ShopView*> OpenShop() {
    CommenButtomView* bar = TabBar();
    if (!Open<ShopView>() && (!bar || !Press(bar->Shop.Get()))) {
        Say("the tab bar's shop tab is not there");
        co_return nullptr;
    }
    Say("taps the tab bar's shop tab");
    auto opening = WaitForScreen<ShopView>();
    co_return co_await opening;
}

// The toggle is passed as a pointer to a member of the shop's controller, so one routine serves
// several tabs and looks the toggle up only after the controller is known to exist. False means
// that nothing was tapped; true means only that the tab was switched on and given time, so callers
// still check that the page's view is open.
Engine::Task<bool> Tab(ShopView* shop, Engine::Ref<Engine::Toggle> ShopViewController::*toggle,
                       const char* page) {
    auto* sc = ControllerOf<ShopViewController>(shop);
    Engine::Toggle* tab = sc ? (sc->*toggle).Get() : nullptr;
    if (!tab || !tab->GetSceneObject()->ActiveInHierarchy() || !tab->IsInteractable()) {
        Say(std::string("the shop shows no ") + page + " tab");
        co_return false;
    }
    tab->SetIsOn(true);
    Say(std::string("taps the shop's ") + page + " tab");
    // The page behind the tab gets 15 frames to appear, because callers ask for its view right
    // after this returns.
    auto settle = WaitFrames(15);
    co_await settle;
    co_return true;
}

// The wait runs whether or not the home tab could be pressed. ShopAdsAndBoxes goes on with the
// home screen afterwards and looks its views up again instead of relying on a result from here.
Engine::Task<> LeaveToHome() {
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) Say("taps the tab bar's home tab");
    auto settle = WaitFrames(30);
    co_await settle;
}

// The card page, the privilege page and the ad-free page read; the equipment box's rate table.
Engine::Task<> ShopPages() {
    // A missing shop ends this route at once. Past that point a page that does not open is only
    // logged or skipped, so the later pages still get their turn and the route still goes home at
    // the end.
    auto opening = OpenShop();
    ShopView* shop = co_await opening;
    if (!shop) co_return;
    // No tab is tapped for the gacha page: it is read only if it is already open when the shop
    // shows, and is passed over without a log line otherwise.
    if (auto* choukaPage = ControllerOf<ChouKaViewController>(Open<ChouKaView>())) {
        if (Press(choukaPage->Equip.BoxRateBtn.Get())) {
            Say("the gacha page (ChouKaView): taps the equipment box's rate button");
            auto rate = WaitForScreen<ShopLotteryRateView>(60);
            auto* rc = ControllerOf<ShopLotteryRateViewController>(co_await rate);
            if (rc) {
                Say("the rate table (ShopLotteryRateView) \"" + TextOf(rc->Title) +
                    "\": " + std::to_string(rc->Grid ? rc->Grid->Data.size() : 0) + " rows; taps OK");
                Press(rc->ConfirmBtn.Get());
                // Gives the rate table up to 30 frames to close before the next tab is tapped, so
                // that the tap does not land while the popup is still up.
                auto gone = FramesUntil([] { return !Open<ShopLotteryRateView>(); }, 30);
                co_await gone;
            } else {
                Say("the rate table (ShopLotteryRateView) did not open");
            }
        }
    }
    auto card = Tab(shop, &ShopViewController::YueKaToggle, "card");
    if (co_await card) {
        if (auto* c = ControllerOf<CardViewController>(Open<CardView>()))
            Say("the card page (CardView): month card \"" + TextOf(c->MonthCardbtnDesc) +
                "\", permanent card \"" + TextOf(c->PermanentCardBtnDesc) + "\"");
        else
            Say("the card page (CardView) did not open");
    }
    auto freeAd = Tab(shop, &ShopViewController::FreeAdToggle, "ad-free");
    if (co_await freeAd) {
        if (auto* c = ControllerOf<FreeAdViewController>(Open<FreeAdView>()))
            Say("the ad-free page (FreeAdView): \"" + TextOf(c->FreeAdBtnDesc) + "\", " +
                TextOf(c->RemainTimeText) + " left, progress " + TextOf(c->ProcessText));
        else
            Say("the ad-free page (FreeAdView) did not open");
    }
    // The privilege toggle does not go through Tab, though it must pass the same active and
    // interactable checks. It opens a view of its own, which is awaited for up to 60 frames and
    // has to be closed again with its back button.
    auto* sc = ControllerOf<ShopViewController>(shop);
    Engine::Toggle* privilege = sc ? sc->TeQuanTog.Get() : nullptr;
    if (privilege && privilege->GetSceneObject()->ActiveInHierarchy() && privilege->IsInteractable()) {
        privilege->SetIsOn(true);
        Say("taps the shop's privilege tab");
        auto opened = WaitForScreen<TeQuanView>(60);
        auto* c = ControllerOf<TeQuanViewController>(co_await opened);
        if (c) {
            Say("the privilege page (TeQuanView): \"" + TextOf(c->TeQuanTitle) + "\", " +
                TextOf(c->TeQuanPrice) + ", " + std::to_string(c->Adapter ? c->Adapter->Data.size() : 0) +
                " gifts");
            if (Press(c->Right.Get())) {
                // The title is read again after these frames, so the log shows the text the arrow
                // led to and not the one from before the tap.
                auto next = WaitFrames(5);
                co_await next;
                Say("TeQuanView: taps the right arrow: \"" + TextOf(c->TeQuanTitle) + "\"");
            }
            Press(c->back.Get());
            auto gone = FramesUntil([] { return !Open<TeQuanView>(); }, 30);
            co_await gone;
            // The wait above can run out with the view still open, so the outcome is taken from
            // the view itself.
            Say(Open<TeQuanView>() ? "TeQuanView is still open" : "TeQuanView closed by its back button");
        } else {
            Say("the privilege page (TeQuanView) did not open");
        }
    } else {
        Say("the shop shows no privilege tab");
    }
    auto leave = LeaveToHome();
    co_await leave;
}

// The resource page's ad offers, the stamina popup from the top bar, the idle popup's quick idle
// and a draw of the hero and manual boxes.
Engine::Task<> ShopAdsAndBoxes(Lumo::Architecture::IArchitecture* arch) {
    // The order matters: the draws and the ads need the shop open, while the stamina button and
    // the idle box are used after going home. Without an architecture the draws and the idle wait
    // are skipped, and the rest is still tried.
    auto opening = OpenShop();
    ShopView* shop = co_await opening;
    if (!shop) co_return;
    auto* shopModel = arch ? arch->GetModel<ShopModel>() : nullptr;
    if (auto* c = ControllerOf<ChouKaViewController>(Open<ChouKaView>()); c && shopModel)
        for (auto [box, type, name] : {std::tuple{&c->Hero, cfg::CardPoolType::HeroPool, "hero box"},
                                       std::tuple{&c->Cheats, cfg::CardPoolType::CheatsPool, "manual box"}}) {
            const cfg::Shop::CardPoolCfg* pool = shopModel->GetCurrCardPoolCfgByType(type);
            // A free draw that is shown goes first. Otherwise the single draw is chosen, but only
            // if the pool has a config row and its cost is covered. If neither holds, the button
            // stays null, Press refuses it and the box is logged as not payable.
            Engine::Button* draw = box->FreeLotteryBtn.Get();
            if (!draw || !draw->GetSceneObject()->ActiveInHierarchy())
                draw = pool && ShopSystem::CostIsEnough(pool->SingleCost) ? box->SingleLotteryBtn.Get()
                                                                          : nullptr;
            if (!Press(draw)) {
                Say(std::string("the gacha page (ChouKaView): cannot pay a draw of the ") + name);
                continue;
            }
            Say(std::string("the gacha page (ChouKaView): draws once from the ") + name);
            // A draw gets the longest popup window of this route, 240 frames, and it is over
            // before the next box is tried, so the two draws do not overlap.
            auto result = ClosePopups(240);
            co_await result;
        }
    auto res = Tab(shop, &ShopViewController::ResToggle, "resource");
    if (co_await res) {
        // If the resource page is not open, all three buttons become null and each is logged as
        // having no ad, so the loop needs no case of its own for a missing page.
        auto* rc = ControllerOf<ShopResViewController>(Open<ShopResView>());
        for (auto [button, name] : {std::pair{rc ? rc->WatchEnergyAdBtn.Get() : nullptr, "stamina"},
                                    std::pair{rc ? rc->WatchSilverAdBtn.Get() : nullptr, "silver"},
                                    std::pair{rc ? rc->WatchYuanBaoAdBtn.Get() : nullptr, "YuanBao"}}) {
            if (!Press(button)) {
                Say(std::string("the resource page (ShopResView): no ") + name + " ad to watch");
                continue;
            }
            Say(std::string("the resource page (ShopResView): watches the ") + name + " ad");
            auto result = ClosePopups(120);
            co_await result;
        }
    }
    auto leave = LeaveToHome();
    co_await leave;
    // The stamina popup from the top bar's stamina button.
    Engine::Button* stamina = nullptr;
    // The top bar is reached through the view registered as "CommonView", whose type is then used
    // to ask for the singleton. Each step may come up empty, be it the entry, the manager, the
    // view, its object or the bar, and all of these end in a null button and the log line in the
    // last branch.
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* common =
        entry && UIManager::Instance() ? UIManager::Instance()->GetSingletonView(entry->type) : nullptr;
    auto* bar = common && common->ViewObject ? common->ViewObject->GetComponentInChildren<CommenTopBaseData>()
                                             : nullptr;
    stamina = bar ? bar->FreeAttachTiLiBtnRef.Get() : nullptr;
    if (Press(stamina)) {
        Say("taps the top bar's stamina button");
        auto opened = WaitForScreen<ShopTiLiView>(60);
        auto* tc = ControllerOf<ShopTiLiViewController>(co_await opened);
        if (tc) {
            Say("the stamina popup (ShopTiLiView): " + TextOf(tc->ResNumText) + " stamina for " +
                TextOf(tc->ConsumNumText) + ", " + TextOf(tc->RemainCountText));
            // The buy button counts only while the object that holds it is shown, so a popup that
            // offers no purchase is read and closed without a tap.
            if (tc->CanBuyGo && tc->CanBuyGo->ActiveInHierarchy() && Press(tc->BuyBtn.Get())) {
                Say("ShopTiLiView: taps buy");
                auto result = ClosePopups(60);
                co_await result;
            }
            // Looked up afresh, since the popup may have gone while the purchase's rewards were
            // tapped away; the pointer from the opening is not used for this.
            if (Open<ShopTiLiView>()) Open<ShopTiLiView>()->Close();
            auto gone = FramesUntil([] { return !Open<ShopTiLiView>(); }, 30);
            co_await gone;
        } else {
            Say("the stamina popup (ShopTiLiView) did not open");
        }
    } else {
        Say("the top bar shows no stamina button");
    }
    // Quick idle: the idle popup's ad button, once the box holds a minute of idle time again.
    if (auto* idle = arch ? arch->GetModel<MainViewModel>() : nullptr;
        idle && idle->GuaJiSpan().TotalMinutes() < 1.0) {
        Say("waits at home for a minute of idle time");
        // The limit is 60 * 70 = 4200 frames, which is 70 seconds at 60 frames a second and so
        // leaves ten seconds over the minute waited for. The wait ends earlier once the idle span
        // reaches one minute. The result is not checked: the box is pressed either way, and a
        // button that is not ready is reported below.
        auto minute = WaitForOpen([idle] { return idle->GuaJiSpan().TotalMinutes() >= 1.0; }, 60 * 70);
        co_await minute;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (home && Press(home->Box.Get())) {
        Say("presses MainView's idle box for quick idle");
        auto opened = WaitForScreen<GuajiGainView>(60);
        auto* gc = ControllerOf<GuajiGainViewController>(co_await opened);
        if (gc && Press(gc->AdBtn.Get())) {
            Say("GuajiGainView: taps quick idle (watches an ad)");
            auto result = ClosePopups(180);
            co_await result;
            const std::string toast = LastToast();
            if (!toast.empty()) Say("GuajiGainView: toast \"" + toast + "\"");
        } else {
            // Tells why the tap failed. The order of the tests counts, as each one makes the next
            // safe to evaluate: first the popup, then its button, then whether it is active. What
            // remains is a visible button that Press still refused, called "disabled".
            Engine::Button* ad = gc ? gc->AdBtn.Get() : nullptr;
            Say(std::string("GuajiGainView shows no quick idle button (") +
                (!gc                                          ? "no popup"
                 : !ad                                        ? "none"
                 : !ad->GetSceneObject()->ActiveInHierarchy() ? "hidden"
                                                              : "disabled") +
                ")");
        }
        // The controller is used only while its view is still open, because the popup may have
        // closed during the ad and its rewards.
        if (Open<GuajiGainView>() && gc) Press(gc->back.Get());
        auto gone = FramesUntil([] { return !Open<GuajiGainView>(); }, 30);
        co_await gone;
    } else {
        Say("MainView's idle box cannot be pressed");
    }
}

// A good on a store's shelf: its price and what it is.
struct Good {
    // Borrowed from the grid cell, not owned. It is meant to be pressed soon after the search,
    // while the cell still shows this good.
    Engine::Button* buy = nullptr;
    // The item id of the currency, which the bag is checked against; the amount is in price.
    int32_t priceId = 0;
    int64_t price = 0;
    std::string name;
};

// The first cell of a store grid that is neither bought nor owned and that the bag can pay for.
template <class Holder, class Grid, class Read> std::optional<Good> FirstAffordable(Grid* grid, Read read) {
    // Only the cells on view are searched, in their order, so a good further down the list is not
    // found without scrolling. The first match wins, not the cheapest: with 200 in the bag and
    // prices of 300, 150 and 100, the one for 150 is returned.
    if (!grid) return std::nullopt;
    for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
        // The cast is unchecked, so Holder must be the holder type this grid really creates. The
        // callers keep to that by naming the holder and the adapter together.
        auto* cell = static_cast<Holder*>(h);
        // The reader turns a cell into a good and gives nothing for a cell without a config row,
        // which is then passed over like a bought one.
        std::optional<Good> good = read(*cell);
        if (!cell->isBuy && good && ItemHelper::IsEnough(good->priceId, good->price)) return good;
    }
    return std::nullopt;
}

// The shown tab's first good that the bag can pay for, bought with its cell's button.
Engine::Task<> BuyFirstAffordable(StoreViewController* c, StoreType type, const char* name) {
    // The type decides which adapter, holder and config row are read, and anything but the
    // treasure store is taken as the skin store. It must match the tab on show, since the search
    // sees only that grid's visible cells.
    std::optional<Good> good;
    if (type == StoreType::TreasureStore)
        good = FirstAffordable<StoreGridItemViewsHolder>(
            c->StoreGridAdapter.Get(), [](const StoreGridItemViewsHolder& cell) -> std::optional<Good> {
                const cfg::TreasurePlaceCfg* row = cell.treasurePlaceCfg;
                if (!row) return std::nullopt;
                return Good{cell.BuyBtn, row->ConsumGoldId, row->Price, ItemLabel(row->ItmeId)};
            });
    else
        good = FirstAffordable<SkinStoreGridItemViewsHolder>(
            c->SkinStoreGridAdapter.Get(),
            [](const SkinStoreGridItemViewsHolder& cell) -> std::optional<Good> {
                const cfg::SkinStoreCfg* row = cell.skinStoreCfg;
                if (!row) return std::nullopt;
                return Good{cell.BuyBtn, row->Consum.Id, row->Consum.Num, row->Name};
            });
    if (!good) {
        Say(std::string("the store's ") + name + " tab has no good the bag can pay for");
        co_return;
    }
    // Built from the copies kept in the good, so the line logged after the purchase does not
    // depend on what the cell shows by then.
    const std::string line =
        good->name + " for " + std::to_string(good->price) + " " + ItemLabel(good->priceId);
    Say("the store: taps the buy button of " + line);
    // A refused press ends the attempt here with the last toast as the likely reason, and no
    // second good is tried.
    if (!Press(good->buy)) {
        Say("the buy button does not react: " + LastToast());
        co_return;
    }
    auto popups = ClosePopups(30);
    co_await popups;
    Say(std::string(name) + " store purchase played (" + line + ")");
}

// The store's refresh, then its treasure and skin tabs, the first affordable good of each bought.
Engine::Task<> StoreTabs(Lumo::Architecture::IArchitecture* arch) {
    // Used only for the number of refreshes left. Without the model those numbers are logged as 0,
    // and the rest of the visit goes on.
    auto* stores = arch ? arch->GetModel<StoreModel>() : nullptr;
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->ShangPuBtn.Get())) {
        Say("the store button is not on the home screen");
        co_return;
    }
    Say("presses MainView's store button");
    auto opened = WaitForScreen<StoreView>(120);
    StoreView* store = co_await opened;
    auto* c = ControllerOf<StoreViewController>(store);
    if (!c) {
        Say("the store (StoreView) did not open");
        co_return;
    }
    for (auto [type, name] :
         {std::pair{StoreType::TreasureStore, "treasure"}, std::pair{StoreType::SkinStore, "skin"}}) {
        // The enum's value is the index into the toggle array, so the order of the store types and
        // that of the toggles must stay in step.
        Engine::Toggle* tab = c->AllStoreTog[static_cast<int>(type)].Get();
        if (!tab || !tab->GetSceneObject()->ActiveInHierarchy()) {
            Say(std::string("the store shows no ") + name + " tab");
            continue;
        }
        tab->SetIsOn(true);
        auto settle = WaitFrames(10);
        co_await settle;
        // Counts the whole data list of the tab, which can be longer than the visible cells the
        // purchase chooses from.
        const size_t goods = type == StoreType::TreasureStore
                                 ? (c->StoreGridAdapter ? c->StoreGridAdapter->Data.size() : 0)
                                 : (c->SkinStoreGridAdapter ? c->SkinStoreGridAdapter->Data.size() : 0);
        // The type the view says it shows is compared with the one asked for, so a toggle that
        // changed nothing is noted in the same line.
        Say(std::string("the store (StoreView): taps the ") + name + " tab: " + std::to_string(goods) +
            " goods" + (store->Shown() == type ? "" : " (the tab did not switch)") +
            (type == StoreType::SkinStore ? ", skin coins " + TextOf(c->TotalCoinSkin) : std::string()));
        if (type == StoreType::TreasureStore) {
            // The count, the cost and the label are read before the tap, because the refresh can
            // change all three and the log sets old against new.
            const int32_t before = stores ? stores->ShouDongRefreshRemainNum : 0;
            const std::string cost = TextOf(c->ConsumNumText), left = TextOf(c->RemainRefreshNum);
            if (Press(c->RefreshBtn.Get())) {
                Say("the store: taps refresh for " + cost + " JiangHuLing (\"" + left + "\")");
                auto shown = WaitFrames(10);
                co_await shown;
                Say("the store after the refresh: " +
                    std::to_string(stores ? stores->ShouDongRefreshRemainNum : 0) + " refreshes left (" +
                    std::to_string(before) + " before), shown as \"" + TextOf(c->RemainRefreshNum) + "\"");
            } else {
                Say("the store shows no refresh button");
            }
        }
        // Comes after the refresh, so the treasure bought is one from the renewed shelf.
        auto bought = BuyFirstAffordable(c, type, name);
        co_await bought;
    }
    // A last short sweep for popups that came late, so that none is left over the store when its
    // back button is pressed.
    auto popups = ClosePopups(10);
    co_await popups;
    if (Press(c->BackBtn.Get())) Say("leaves the store (StoreView)");
    auto gone = FramesUntil([] { return !Open<StoreView>(); }, 30);
    co_await gone;
}

} // namespace

// A third of the entries each session, in turn by the sessions played before.
Engine::Task<> VisitShopEntries(Lumo::Architecture::IArchitecture* arch) {
    // The remainder picks the route: 0, 3 or 6 earlier sessions lead to the shop's pages, 1, 4 or
    // 7 to the ads and boxes, and 2, 5 or 8 to the store. A new route needs both another case and
    // a larger divisor, or it is not reached.
    switch (SessionsBefore() % 3) {
    case 0: {
        // This route takes no architecture, as it reads open views only; the other two look up
        // models through it. Each route is awaited to its end before the visit counts as done.
        auto pages = ShopPages();
        co_await pages;
        break;
    }
    case 1: {
        auto ads = ShopAdsAndBoxes(arch);
        co_await ads;
        break;
    }
    default: {
        auto store = StoreTabs(arch);
        co_await store;
        break;
    }
    }
}

} // namespace App::Play
