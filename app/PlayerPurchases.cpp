// Real-money purchases as a player makes them: each paid offer bought once over the days, a few a
// session, from its own screen's button; the buy-order dialog confirmed, WeChat Pay chosen and the
// order seen granted once.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BuyRun.h"
#include "app/PlayerNotes.h"
#include "app/PlayerRoutes.h"
#include "config/tables/events/EventTables.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonView.h"
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"
#include "game/features/home/views/MainView.h"
#include "game/features/payment/GrowthUpModel.h"
#include "game/features/payment/MallModel.h"
#include "game/features/payment/PaymentManager.h"
#include "game/features/payment/views/FirstRechargeView.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/payment/views/GiftPackWidgets.h"
#include "game/features/payment/views/GrowthUpView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/payment/views/PayViews.h"
#include "game/features/shop/ShopModel.h"
#include "game/features/shop/views/CardView.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/shop/views/ShopResView.h"
#include "game/features/shop/views/ShopView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// At most this many offers are bought in one session: the rest wait for the next days.
constexpr int kBuysPerSession = 3;

// Finds the last view registered under this name, and only once it is initialised. No entry, no
// manager and no view all give null, so callers can poll it frame by frame.
Lumo::UI::UIView* OpenByName(const char* name) {
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!entry || !UIManager::Instance()) return nullptr;
    auto views = UIManager::Instance()->GetViews(entry->type);
    return views && !views->empty() && views->back()->IsInitialized ? views->back() : nullptr;
}

// Stricter than being visible: a greyed button does not count, so the searches below pass over
// packs that are sold out or locked.
bool Shown(Engine::Button* b) {
    return b && b->GetSceneObject()->ActiveInHierarchy() && b->Interactable();
}

// Taps away what a grant opens over the screen (the rewards popup).
Engine::Task<> CloseRewardPopups() {
    // Does not stop at the first popup, since one grant may open several in turn. A round without
    // a popup takes one frame and a round with one takes eleven, so no popup costs 30 frames and a
    // single one 40.
    for (int i = 0; i < 30; ++i) {
        auto next = WaitFrames(1);
        co_await next;
        if (auto* rewards = Open<RewardItemView>()) {
            auto shown = WaitFrames(5);
            co_await shown;
            Say("taps the rewards popup (RewardItemView) away");
            // First the tap beside the popup, as a player would do it. If the popup is still there
            // five frames later it is closed directly, so it cannot cover the next screen's
            // buttons.
            rewards->OnClickMaskArea();
            auto gone = WaitFrames(5);
            co_await gone;
            if (Open<RewardItemView>()) Open<RewardItemView>()->Close();
        }
    }
}

} // namespace

// Taps `buy` and pays as a player does: the buy-order dialog confirmed, WeChat Pay chosen, until
// the order is granted; then a while more, to see it is not granted twice. True when one order
// was paid and granted exactly once.
Engine::Task<bool> PayThroughScreens(Engine::Button* buy, std::string what) {
    // The account must be bound before an order is placed, and a refusal ends the purchase before
    // the button is touched. The label is a parameter by value, so it stays valid over all the
    // waits that follow.
    auto bind = App::BindDemoAccount("player-demo-");
    if (!co_await bind) {
        Say("cannot pay for " + what + ": the account is not bound");
        co_return false;
    }
    // Grants are counted by order id. The map and the package name are shared with the event
    // handler, so whatever the handler writes to lives at least as long as the handler does.
    auto grants = std::make_shared<std::map<std::string, int>>();
    auto package = std::make_shared<std::string>();
    // Registered before the press, so that a grant arriving straight away is counted too. Both
    // returns after this point unregister it first.
    auto listening = Lumo::Event::TypeEventSystem::Global().Register<GetRewardEvent>(
        Lumo::Action<const GetRewardEvent&>([grants, package](const GetRewardEvent& e) {
            // Rewards from other sources carry no order id; counting them would make an ordinary
            // reward look like a completed purchase.
            if (e.OrderId.empty()) return;
            ++(*grants)[e.OrderId];
            *package = e.PackageId;
        }));
    if (!Press(buy)) {
        listening->Unregister();
        Say(what + ": the buy button is not shown");
        co_return false;
    }
    Say("taps the buy button of " + what);
    int dialogFrames = 0, choiceFrames = 0;
    auto* payments = Lumo::Game::IAP::PaymentManager::Instance();
    for (int frame = 0; frame < 1200 && !Engine::Application::IsQuitting(); ++frame) {
        auto next = WaitFrames(1);
        co_await next;
        // A grant alone is not enough: the payment must also have left the pending list, so the
        // next purchase starts with nothing outstanding. Without a payment manager nothing counts
        // as pending. Cancelled or stuck payments run to the 1200-frame limit.
        if (!grants->empty() && (!payments || payments->Pending().empty())) break;
        // Each dialog is tapped once it has been on screen for a moment.
        auto* dialog = ControllerOf<OrderBuyViewController>(OpenByName("OrderBuyView"));
        // The test for exactly 10 gives one tap for each appearance. The counter returns to zero
        // below once the dialog is gone, so a dialog that opens a second time is confirmed again
        // after ten more frames.
        if (dialog && ++dialogFrames == 10) {
            Say("OrderBuyView: \"" + (dialog->TxtTitle ? dialog->TxtTitle->GetText() : std::string()) +
                "\"; confirms \"" +
                (dialog->BtnBuyConfirmText ? dialog->BtnBuyConfirmText->GetText() : std::string()) + "\"");
            Press(dialog->BtnBuyConfirm.Get());
        }
        auto* choice = ControllerOf<PaySelectViewController>(Open<PaySelectView>());
        // Same counting as for the order dialog; the message appears only if the press was
        // accepted.
        if (choice && ++choiceFrames == 10 && Press(choice->WXPayBtn.Get()))
            Say("PaySelectView: taps WeChat Pay");
        if (!choice) choiceFrames = 0;
        if (!dialog) dialogFrames = 0;
    }
    // A late second grant of the same order would show within these frames.
    auto after = WaitFrames(120);
    // The listener is still registered during this wait and is removed only afterwards.
    // Unregistering earlier would make a second grant invisible.
    co_await after;
    listening->Unregister();
    auto* arch = CommonServices::Architecture();
    auto* mall = arch ? arch->GetModel<MallModel>() : nullptr;
    if (grants->empty()) {
        Say(what + " was not bought (no order was granted); last toast: " + LastToast());
        co_return false;
    }
    // True needs a single order id, granted once and marked as delivered in the mall. One order
    // granted once passes; the same order granted twice fails, and so do two orders granted once
    // each. Without the mall model the result is false.
    bool once = grants->size() == 1;
    for (const auto& [order, count] : *grants) {
        once = once && count == 1 && mall && mall->IsDelivered(order);
        if (count == 1)
            Say("bought " + what + ": package " + *package + ", order " + order + ", granted once");
        else
            Engine::Log::Error("player: order " + order + " of " + what + " was granted " +
                               std::to_string(count) + " times");
    }
    // The rewards popup is cleared whatever the verdict, so that the calling route finds its own
    // screen uncovered and can press its back button.
    auto popups = CloseRewardPopups();
    co_await popups;
    co_return once;
}

namespace {

// The shop from the tab bar's shop tab, on the page of `toggle`; the shop view, or null.
Engine::Task<ShopView*> OpenShopPage(Engine::Ref<Engine::Toggle> ShopViewController::*toggle,
                                     const char* page) {
    CommenButtomView* bar = TabBar();
    // With the shop open already the tab bar is left alone; otherwise both the bar and an accepted
    // press are needed.
    if (!Open<ShopView>() && (!bar || !Press(bar->Shop.Get()))) {
        Say("the tab bar's shop tab is not there");
        co_return nullptr;
    }
    auto opening = WaitForScreen<ShopView>();
    ShopView* shop = co_await opening;
    auto* sc = ControllerOf<ShopViewController>(shop);
    // The tab is passed as a pointer to a controller member, so one routine serves each page of
    // the shop. It can be resolved only now, once the shop's controller exists.
    Engine::Toggle* tab = sc ? (sc->*toggle).Get() : nullptr;
    if (!tab || !tab->GetSceneObject()->ActiveInHierarchy()) {
        Say(std::string("the shop shows no ") + page + " tab");
        co_return nullptr;
    }
    // Switches the toggle on directly instead of pressing it. The frames after it give the page
    // time to appear, since callers look for the page's own view as soon as this returns.
    tab->SetIsOn(true);
    Say(std::string("taps the shop's ") + page + " tab");
    auto settle = WaitFrames(15);
    co_await settle;
    co_return shop;
}

Engine::Task<> LeaveShop() {
    // Does nothing when the shop is not open, so routes can call it on their failure paths too.
    if (!Open<ShopView>()) co_return;
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get()))
        Say("leaves the shop by the tab bar's home tab");
    auto settle = WaitFrames(30);
    co_await settle;
}

// Null while the home screen is not open. Routes call it after their waits instead of keeping an
// old pointer.
MainViewController* Home() {
    return ControllerOf<MainViewController>(Open<MainView>());
}

Engine::Task<> BackHome() {
    // The home tab is pressed only when the home screen is not open yet. The wait follows in both
    // cases, so closing screens have time to go before a home button is looked for.
    if (CommenButtomView* bar = TabBar(); bar && !Open<MainView>()) Press(bar->Star.Get());
    auto settle = WaitFrames(20);
    co_await settle;
}

// Each offer: whether it is bought already (by the saved game), and its route to buy it.
struct Offer {
    // Also the key in the player's notes, as in "bought gift pack". Changing a name makes an offer
    // that relies on the notes look unbought again.
    const char* name;
    // Null when the saved game cannot tell; the notes are asked instead.
    std::function<bool(Lumo::Architecture::IArchitecture&)> bought;
    // The result is true only if the purchase went through, because it decides what is written to
    // the notes and counted for the session.
    std::function<Engine::Task<bool>(Lumo::Architecture::IArchitecture&)> buy;
};

// The month card from the shop's card page.
Engine::Task<bool> BuyMonthCard(Lumo::Architecture::IArchitecture&) {
    auto page = OpenShopPage(&ShopViewController::YueKaToggle, "card");
    ShopView* shop = co_await page;
    // The card page is looked for only if the shop opened. Either failure ends in the same
    // message, and the shop is still left by the shared steps at the end.
    auto* c = shop ? ControllerOf<CardViewController>(Open<CardView>()) : nullptr;
    bool ok = false;
    if (!c) {
        Say("the card page (CardView) did not open");
    } else {
        auto pay = PayThroughScreens(c->BuyMonthCardBtn.Get(), "the month card (CardView)");
        ok = co_await pay;
    }
    auto leave = LeaveShop();
    co_await leave;
    co_return ok;
}

// First recharge: its home button, the button that sends a player below the threshold to the
// shop's recharge page, the first pack there bought, then the reached tier claimed on the screen.
Engine::Task<bool> BuyFirstRecharge(Lumo::Architecture::IArchitecture&) {
    auto home = BackHome();
    co_await home;
    MainViewController* m = Home();
    if (!m || !Press(m->FirstBuy.Get())) {
        Say("MainView shows no first-recharge button");
        co_return false;
    }
    Say("presses MainView's first-recharge button");
    auto opened = WaitForScreen<FirstRechargeView>(60);
    FirstRechargeView* view = co_await opened;
    auto* c = ControllerOf<FirstRechargeViewController>(view);
    // One button with two effects: below the threshold it leads to the shop, above it the tier is
    // claimed. Which of them happened is learnt from the screen that opens next.
    if (!c || !Press(c->AwaitAndGetBtn.Get())) {
        Say("FirstRechargeView did not open or shows no button");
        co_return false;
    }
    const std::string progress = c->ProcessText ? c->ProcessText->GetText() : std::string();
    auto res = FramesUntil([] { return Open<ShopResView>() || Open<RewardItemView>(); }, 90);
    co_await res;
    // The shop page takes precedence: only a rewards popup without it means the tier was claimed.
    // If neither opened in time this is false, and the wait for the page below gives it another
    // chance.
    const bool claimed = !Open<ShopResView>() && Open<RewardItemView>();
    if (claimed) {
        // Charged past the threshold by the offers bought before: the button claims the tier.
        Say("FirstRechargeView: \"" + progress + "\"; its button claims the first-recharge tier");
        // After a claim the player is still on the recharge screen. The popup and that screen have
        // to go first, then the resource page is opened by hand, because the button did not lead
        // there.
        auto popups = CloseRewardPopups();
        co_await popups;
        if (Open<FirstRechargeView>()) Open<FirstRechargeView>()->Close();
        auto shop = OpenShopPage(&ShopViewController::ResToggle, "resource");
        co_await shop;
    } else {
        Say("FirstRechargeView: \"" + progress + "\"; taps its button to the shop's recharge page");
    }
    auto resShown = WaitForScreen<ShopResView>(60);
    ShopResView* page = co_await resShown;
    Engine::Button* buy = nullptr;
    if (page)
        for (const auto& bind : page->BindInfos())
            if (bind && !buy) {
                // Walks the packs until one has a usable buy button. A hidden or greyed button is
                // set back to null below, so the search goes on with the next pack; once one is
                // found the remaining packs are skipped.
                Engine::Transform* b = bind->GetSceneObject()->GetTransform()->Find("Views/GetResBtn");
                buy = b ? b->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
                if (!Shown(buy)) buy = nullptr;
            }
    if (!buy) {
        Say("the recharge page (ShopResView) shows no pack to buy");
        auto leave = LeaveShop();
        co_await leave;
        co_return false;
    }
    auto pay = PayThroughScreens(buy, "a recharge pack of the shop (ShopResView)");
    const bool paid = co_await pay;
    auto leave = LeaveShop();
    co_await leave;
    // Two cases end here: a payment that failed, and a tier that was claimed before the pack was
    // bought. Only a paid pack with the tier still open goes on to the claim.
    if (!paid || claimed) co_return paid;
    // The screen may still be open from before the trip to the shop; if not, it is opened again
    // from its home button.
    if (FirstRechargeView* again = Open<FirstRechargeView>()) {
        c = ControllerOf<FirstRechargeViewController>(again);
    } else if ((m = Home()) && Press(m->FirstBuy.Get())) {
        auto reopened = WaitForScreen<FirstRechargeView>(60);
        c = ControllerOf<FirstRechargeViewController>(co_await reopened);
    } else {
        c = nullptr;
    }
    if (!c) {
        Say("FirstRechargeView is not there to claim the first recharge");
        // Still true, since the pack itself was paid for. False would leave the offer out of the
        // notes and have it bought again in the next session.
        co_return true;
    }
    Say("FirstRechargeView: \"" + (c->ProcessText ? c->ProcessText->GetText() : std::string()) +
        "\"; taps its button to claim the tier");
    Press(c->AwaitAndGetBtn.Get());
    // The claim opens a rewards popup over the recharge screen, so the popup is cleared before the
    // screen is closed.
    auto popups = CloseRewardPopups();
    co_await popups;
    if (Open<FirstRechargeView>()) Open<FirstRechargeView>()->Close();
    auto gone = WaitFrames(10);
    co_await gone;
    co_return true;
}

// The growth fund's paid track from its home button.
Engine::Task<bool> BuyGrowthFundTrack(Lumo::Architecture::IArchitecture&) {
    auto home = BackHome();
    co_await home;
    MainViewController* m = Home();
    if (!m || !Press(m->GrowthGold.Get())) {
        Say("MainView shows no growth-fund button");
        co_return false;
    }
    auto opened = WaitForScreen<GrowthUpView>(60);
    auto* c = ControllerOf<GrowthUpViewController>(co_await opened);
    if (!c) {
        Say("GrowthUpView did not open");
        co_return false;
    }
    auto pay = PayThroughScreens(c->ActiveBtn.Get(), "the growth fund's paid track (GrowthUpView)");
    const bool ok = co_await pay;
    // The controller is used after the payment only if its view is still open; when the view has
    // gone already, the wait below ends by itself.
    if (Open<GrowthUpView>()) Press(c->ButtonClose.Get());
    auto gone = FramesUntil([] { return !Open<GrowthUpView>(); }, 60);
    co_await gone;
    co_return ok;
}

// A paid bag of the seven-day celebration's gift tab.
Engine::Task<bool> BuyCelebrationBag(Lumo::Architecture::IArchitecture&) {
    auto home = BackHome();
    co_await home;
    MainViewController* m = Home();
    if (!m || !Press(m->SevenDayCelBtn.Get())) {
        Say("MainView shows no celebration button");
        co_return false;
    }
    auto opened = WaitForScreen<SevenDayCelebrationView>(60);
    SevenDayCelebrationView* view = co_await opened;
    auto* c = ControllerOf<SevenDayCelebrationViewController>(view);
    const auto toggles = c ? c->ContentToggles() : std::vector<Engine::Toggle*>{};
    // The gift tab is the second toggle, index 1, so at least two must exist before it is switched
    // on.
    if (!c || toggles.size() < 2) {
        Say("SevenDayCelebrationView did not open on its tabs");
        co_return false;
    }
    toggles[1]->SetIsOn(true);
    Say("SevenDayCelebrationView: taps the gift tab");
    auto settle = WaitFrames(5);
    co_await settle;
    Engine::Button* buy = nullptr;
    std::string bag;
    if (auto* list = c->CelGiftListAdapter.Get())
        for (int i = 0; i < static_cast<int>(list->Data.size()) && !buy; ++i) {
            // Only rows scrolled into view have a holder. A bag further down the list is passed
            // over and not scrolled to.
            auto* holder = list->GetItemViewsHolderIfVisible(i);
            CelGiftItem* row = holder ? static_cast<ShowViewsHolder<CelGiftItem>*>(holder)->Shown : nullptr;
            // Bags that cost no real money are skipped, as they would produce no order for the
            // payment routine to wait for.
            if (!row || !row->_giftBag || !row->_giftBag->IsNeedPay) continue;
            if (!Shown(row->BuyBtn.Get())) {
                Say("SevenDayCelebrationView: gift bag " + std::to_string(row->_giftBag->GiftBagId) +
                    " shows no buy button");
                // The search moves on to the next paid bag, so one that is sold out does not end
                // the visit.
                continue;
            }
            buy = row->BuyBtn.Get();
            bag = std::to_string(row->_giftBag->GiftBagId);
        }
    bool ok = false;
    if (buy) {
        auto pay = PayThroughScreens(buy, "celebration gift bag " + bag + " (SevenDayCelebrationView)");
        ok = co_await pay;
    } else {
        Say("SevenDayCelebrationView: no paid gift bag is on offer today");
    }
    if (Open<SevenDayCelebrationView>()) Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<SevenDayCelebrationView>(); }, 30);
    co_await gone;
    co_return ok;
}

// A child pack of the everyday gift, from its home button (shown from the second login day).
Engine::Task<bool> BuyEverydayGift(Lumo::Architecture::IArchitecture&) {
    auto home = BackHome();
    co_await home;
    MainViewController* m = Home();
    if (!m || !Press(m->EverydayGiftBtn.Get())) {
        Say("MainView shows no everyday gift button (it waits for the second login day)");
        co_return false;
    }
    auto opened = WaitForScreen<EverydayGiftView>(60);
    auto* c = ControllerOf<EverydayGiftViewController>(co_await opened);
    Engine::Button* buy = nullptr;
    std::string title;
    // A view that did not open gives no list. The loop is then skipped and the visit ends with the
    // same message as an empty screen.
    if (Engine::Transform* cards = c ? c->GiftList.Get() : nullptr)
        for (int i = 0; i < cards->ChildCount() && !buy; ++i) {
            Engine::Transform* card = cards->GetChild(i);
            Engine::Transform* b = card->GetSceneObject()->ActiveSelf() ? card->Find("BuyBtn") : nullptr;
            buy = b ? b->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
            // Setting the button back to null keeps the loop going. The title below is read only
            // for the card that is kept, so the label matches the pack that is paid for.
            if (!Shown(buy)) buy = nullptr;
            Engine::Transform* t = buy ? card->Find("Frame/Title") : nullptr;
            auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
            title = text ? text->GetText() : std::string();
        }
    bool ok = false;
    if (buy) {
        auto pay = PayThroughScreens(buy, "the everyday gift's " + title + " (EverydayGiftView)");
        ok = co_await pay;
    } else {
        Say("EverydayGiftView shows no pack to buy");
    }
    // Unlike the routes that return early without a controller, this one can arrive here without
    // one, so the pointer is checked before the back button is used.
    if (c && Open<EverydayGiftView>()) Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<EverydayGiftView>(); }, 30);
    co_await gone;
    co_return ok;
}

// A gift pack of the list on offer, from the home screen's gift-pack button.
Engine::Task<bool> BuyGiftPack(Lumo::Architecture::IArchitecture&) {
    auto home = BackHome();
    co_await home;
    MainViewController* m = Home();
    if (!m || !Press(m->GiftPack.Get())) {
        Say("MainView shows no gift-pack button (no gift is on offer)");
        co_return false;
    }
    auto opened = WaitForScreen<GiftShowView>(60);
    auto* c = ControllerOf<GiftShowViewController>(co_await opened);
    Engine::Button* buy = nullptr;
    std::string title;
    if (Engine::Transform* cards = c ? c->ContentRoot.Get() : nullptr)
        for (int i = 0; i < cards->ChildCount() && !buy; ++i) {
            // Each gift card carries a helper component with its button and title, so no paths
            // into the card are needed. Children without one are passed over.
            auto* helper = cards->GetChild(i)->GetSceneObject()->GetComponent<GiftShowHelper>();
            if (!helper || !Shown(helper->ButtonBuy.Get())) continue;
            buy = helper->ButtonBuy.Get();
            title = helper->TitleText ? helper->TitleText->GetText() : std::string();
        }
    bool ok = false;
    if (buy) {
        auto pay = PayThroughScreens(buy, "the gift pack \"" + title + "\" (GiftShowView)");
        ok = co_await pay;
    } else {
        Say("GiftShowView shows no gift pack to buy");
    }
    // The controller may be null here as well when the gift screen did not open, so it is checked
    // before its close button is read.
    if (c && Open<GiftShowView>()) Press(c->ButtonClose.Get());
    auto gone = FramesUntil([] { return !Open<GiftShowView>(); }, 30);
    co_await gone;
    co_return ok;
}

// The order is the priority, since a session stops after three purchases. If the first three
// offers all go through, the growth fund and those after it wait for another session. The list is
// built on the first call and shared from then on.
const std::vector<Offer>& Offers() {
    static const std::vector<Offer> offers = {
        // A gift is on offer for a while after it triggers: bought while it is.
        {"gift pack", nullptr, BuyGiftPack},
        // Bought with the first pack of the recharge page, the tier then claimed on its screen.
        {"first recharge", nullptr, BuyFirstRecharge},
        {"month card",
         [](Lumo::Architecture::IArchitecture& a) {
             // Either kind of card counts as bought. Without the shop model the answer is no, and
             // the route is tried.
             auto* shop = a.GetModel<ShopModel>();
             return shop && (shop->IsHaveMonthCard || shop->IsHavePermanentCard);
         },
         BuyMonthCard},
        {"growth fund",
         [](Lumo::Architecture::IArchitecture& a) {
             // Asks for the one track by name, so a purchase on another track does not mark this
             // offer as bought.
             auto* fund = a.GetModel<GrowthUpModel>();
             return fund && fund->BoughtCfg(cfg::GUOrderType::HolyFireToken) != nullptr;
         },
         BuyGrowthFundTrack},
        {"celebration bag", nullptr, BuyCelebrationBag},
        {"everyday gift", nullptr, BuyEverydayGift},
    };
    return offers;
}

} // namespace

// The offers not bought yet, in a fixed order, at most kBuysPerSession a session. The offers the
// saved game keeps no mark of are in the player's notes.
Engine::Task<> BuyPaidOffers(Lumo::Architecture::IArchitecture* arch) {
    if (!arch) co_return;
    int bought = 0;
    for (const Offer& offer : Offers()) {
        // The cap counts purchases that went through. An offer that is not on show or whose
        // payment fails leaves the count as it was, so the loop can try the offers after it.
        if (bought >= kBuysPerSession || Engine::Application::IsQuitting()) break;
        const std::string fact = std::string("bought ") + offer.name;
        // The saved game's answer wins where there is one, and the notes are asked only for offers
        // without it. So the month card is bought again once the shop model says no card is held,
        // even though the notes have it as bought.
        if (offer.bought ? offer.bought(*arch) : Noted(fact)) continue;
        Say(std::string("goes to buy the ") + offer.name);
        auto buy = offer.buy(*arch);
        if (co_await buy) {
            ++bought;
            // Written only after success, so an offer that failed is tried again in the next
            // session.
            Note(fact);
        }
        // A route may end on any screen, above all when it fails early. Returning home here gives
        // the next one its starting point and leaves the player there after the last.
        auto home = BackHome();
        co_await home;
    }
    if (bought == 0) Say("buys nothing this session");
}

// On the competition's main view: the ZodEzu order from its button, its first paid track bought
// once over the days, the order left by its back button.
Engine::Task<> BuyZodEzuTrack() {
    const std::string fact = "bought ZodEzu track";
    auto* mc = ControllerOf<KungFuCompetitionViewController>(Open<KungFuCompetitionView>());
    // Returns without a word both when the notes have the track and when the competition view is
    // not open, since the button is looked for only on that view.
    if (Noted(fact) || !mc) co_return;
    if (!Press(mc->ZodEzuOrderBtn.Get())) {
        Say("KungFuCompetitionView shows no ZodEzu order button (payments are off)");
        co_return;
    }
    Say("KungFuCompetitionView: opens the ZodEzu order");
    auto opened = WaitForScreen<KungFuZodEzuOrderView>(120);
    auto* c = ControllerOf<KungFuZodEzuOrderViewController>(co_await opened);
    if (!c) {
        Say("KungFuZodEzuOrderView did not open");
        co_return;
    }
    // The bought mark on the screen settles it even where the notes do not know of the purchase.
    // Writing the note here lets later sessions stop at the first check without opening the order.
    if (c->LowHaveBuyGo && c->LowHaveBuyGo->ActiveInHierarchy()) {
        Say("KungFuZodEzuOrderView: the first track is bought already");
        Note(fact);
    } else {
        auto pay =
            PayThroughScreens(c->LowUnlockBtn.Get(),
                              "the ZodEzu order's first track \"" +
                                  (c->LowUnlockBtnText ? c->LowUnlockBtnText->GetText() : std::string()) +
                                  "\" (KungFuZodEzuOrderView)");
        // Noted only when one order was granted exactly once; otherwise the next session opens the
        // order again and goes by the mark on the screen.
        if (co_await pay) Note(fact);
    }
    auto settle = WaitFrames(10);
    co_await settle;
    if (Open<KungFuZodEzuOrderView>()) Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<KungFuZodEzuOrderView>(); }, 60);
    co_await gone;
}

} // namespace App::Play
