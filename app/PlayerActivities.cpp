// The activity hall's draws and the home screen's offers: the seven-day login and celebration and
// the everyday gift.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/events/EventTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonRewardViews.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/everydaygift/views/EverydayGiftView.h"
#include "game/features/activities/sevenday/SevenDayCelebrationSystem.h"
#include "game/features/activities/sevenday/SevenLoginSystem.h"
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"
#include "game/features/activities/sevenday/views/SevenLoginView.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/home/views/MainView.h"
#include "game/features/shop/views/RewardItemView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// The seven-day celebration screen as a player reads it: the day, the chosen day's tasks, the
// progress bar and its node rewards, then the gift tab's bags; its back button closes it.
Engine::Task<> ReadCelebrationScreen(Game::Runtime::SevenDayCelebrationView* view) {
    using Game::Runtime::CelGiftItem;
    using Game::Runtime::CelTaskItem;
    auto* c = ControllerOf<Game::Runtime::SevenDayCelebrationViewController>(view);
    if (!c) co_return;
    auto text = [](const Engine::Ref<Engine::Text>& t) { return t ? t->GetText() : std::string(); };
    // A tab counts as open when its Toggle is enabled; a tab without a Toggle is not counted.
    const int openDays = [&] {
        int n = 0;
        for (Engine::SceneObject* tab : c->DayTabs())
            if (auto* toggle = tab->GetComponent<Engine::Toggle>(); toggle && toggle->Enabled()) ++n;
        return n;
    }();
    Say("SevenDayCelebrationView: day " + std::to_string(view->DayValue() + 1) + " chosen, " +
        std::to_string(openDays) + " of 7 day tabs open, " + text(c->ProcessText) + " tasks finished");
    if (auto* list = c->CelTaskListAdapter.Get())
        for (int i = 0; i < static_cast<int>(list->Data.size()); ++i) {
            auto* holder = list->GetItemViewsHolderIfVisible(i);
            CelTaskItem* row =
                holder ? static_cast<Game::Runtime::ShowViewsHolder<CelTaskItem>*>(holder)->Shown : nullptr;
            if (!row) continue;
            const bool done = row->Check && row->Check->ActiveSelf();
            const bool ready = !done && row->ReceiveRewardBtn && row->ReceiveRewardBtn->IsInteractable();
            Say("SevenDayCelebrationView task: " + text(row->Des) + " " + text(row->TargetValue) +
                (done    ? " (claimed)"
                 : ready ? " (to claim)"
                         : ""));
        }
    // The chosen day's reached tasks, one claim at a time: the list sorts itself anew after each.
    int claimed = 0;
    // Every round searches the rows from the start, because a claim can move them and a row found
    // in the round before may no longer be the right one. The limit of 10 ends the loop even if a
    // row stays claimable after its press.
    for (int round = 0; round < 10 && c->CelTaskListAdapter; ++round) {
        CelTaskItem* ready = nullptr;
        for (Engine::ItemViewsHolder* h : c->CelTaskListAdapter->VisibleItems()) {
            CelTaskItem* row = static_cast<Game::Runtime::ShowViewsHolder<CelTaskItem>*>(h)->Shown;
            if (row && row->ReceiveRewardBtn &&
                row->ReceiveRewardBtn->GetSceneObject()->ActiveInHierarchy() &&
                row->ReceiveRewardBtn->IsInteractable()) {
                ready = row;
                break;
            }
        }
        if (!ready) break;
        Say("SevenDayCelebrationView: claims the task " + text(ready->Des) + " " + text(ready->TargetValue));
        Press(ready->ReceiveRewardBtn.Get());
        ++claimed;
        auto popup = co_await WaitForScreen<Game::Runtime::RewardItemView>(60);
        if (popup) {
            Say("the task's reward shows (RewardItemView); taps it away");
            popup->OnClickMaskArea();
            auto gone = FramesUntil([] { return !Open<Game::Runtime::RewardItemView>(); }, 30);
            co_await gone;
        }
        // Other code runs during the waits above, so the screen may have closed in the meantime.
        // The controller is looked up again, and the function ends if it is gone, before c is used
        // for the next round or for the node rewards.
        if (!(c = ControllerOf<Game::Runtime::SevenDayCelebrationViewController>(
                  Open<Game::Runtime::SevenDayCelebrationView>())))
            co_return;
    }
    if (claimed) Say("celebration task claims played (" + std::to_string(claimed) + ")");
    if (Engine::Transform* nodes = c->RootContent.Get())
        for (int i = 0; i < nodes->ChildCount(); ++i) {
            Engine::SceneObject* node = nodes->GetChild(i)->GetSceneObject();
            // A node without the count text is logged with "?" in its place, and one without the
            // mask counts as not taken.
            auto* target = node->GetTransform()->Find("Bg/TargetProcessText");
            auto* taken = node->GetTransform()->Find("Item/Views/Mask");
            Say("SevenDayCelebrationView node reward at " +
                (target ? target->GetSceneObject()->GetComponent<Engine::Text>()->GetText()
                        : std::string("?")) +
                " tasks" + (taken && taken->GetSceneObject()->ActiveSelf() ? " (taken)" : ""));
        }
    const auto toggles = c->ContentToggles();
    // Toggle 1 is the gift tab. Its list is read only after two frames, which gives the tab time
    // to fill it; with fewer than two toggles the gifts are skipped.
    if (toggles.size() > 1) {
        toggles[1]->SetIsOn(true);
        auto settle = WaitFrames(2);
        co_await settle;
        if (auto* list = c->CelGiftListAdapter.Get())
            for (int i = 0; i < static_cast<int>(list->Data.size()); ++i) {
                auto* holder = list->GetItemViewsHolderIfVisible(i);
                CelGiftItem* row =
                    holder ? static_cast<Game::Runtime::ShowViewsHolder<CelGiftItem>*>(holder)->Shown
                           : nullptr;
                if (!row || !row->_giftBag) continue;
                // A bag that needs payment is logged with BuyPayText; any other has its price in
                // items, taken from CurPriceText.
                const bool paid = row->_giftBag->IsNeedPay;
                Say("SevenDayCelebrationView gift bag " + std::to_string(row->_giftBag->GiftBagId) + ": " +
                    std::to_string(row->_items.size()) + " entries, " +
                    (paid ? text(row->BuyPayText) : text(row->CurPriceText) + " items"));
            }
    }
    Press(c->BackBtn.Get());
    // The wait can also end at its limit with the view still there, so the line after it tests the
    // view again and logs what is true then.
    auto gone = FramesUntil([] { return !Open<Game::Runtime::SevenDayCelebrationView>(); }, 30);
    co_await gone;
    Say(Open<Game::Runtime::SevenDayCelebrationView>() ? "SevenDayCelebrationView is still open"
                                                       : "closes SevenDayCelebrationView");
}

// The everyday gift screen as a player reads it: each child pack's card with its price or bought
// mark, and whether the all-in-one is offered; its back button closes it.
Engine::Task<> ReadEverydayGiftScreen(Game::Runtime::EverydayGiftView* view) {
    auto* c = ControllerOf<Game::Runtime::EverydayGiftViewController>(view);
    if (!c) co_return;
    // A path that finds nothing, or a child without a Text, gives an empty string, so the card is
    // still logged with a gap where the title or price would be.
    auto child = [](Engine::SceneObject* root, const char* path) {
        Engine::Transform* t = root->GetTransform()->Find(path);
        auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    if (Engine::Transform* cards = c->GiftList.Get())
        for (int i = 0; i < cards->ChildCount(); ++i) {
            Engine::SceneObject* card = cards->GetChild(i)->GetSceneObject();
            if (!card->ActiveSelf()) continue;
            Say("EverydayGiftView card: " + child(card, "Frame/Title") + ", " + child(card, "BuyBtn/Price"));
        }
    const bool offered = c->BuyAllBtn && c->BuyAllBtn->GetSceneObject()->ActiveSelf();
    Say(std::string("EverydayGiftView: all-in-one ") +
        (offered ? "offered for " + (c->TotalPrice ? c->TotalPrice->GetText() : std::string())
                 : "withdrawn"));
    Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<Game::Runtime::EverydayGiftView>(); }, 30);
    co_await gone;
    Say(Open<Game::Runtime::EverydayGiftView>() ? "EverydayGiftView is still open"
                                                : "closes EverydayGiftView");
}

// The seven-day login popup, open at home: claimed by its button (or, claimed already, closed).
Engine::Task<> ClaimSevenLogin(Game::Runtime::SevenLoginSystem* login, Game::Runtime::SevenLoginView* popup) {
    // Precondition: the popup has a controller and login has a model. VisitHomeOffers checks both
    // before it calls this.
    auto* pc = ControllerOf<Game::Runtime::SevenLoginController>(popup);
    auto settle = WaitFrames(3);
    co_await settle;
    // Read before the press, since the press can change IsGet, and both the message and the
    // Close() below go by the earlier state.
    const bool claimed = login->Model()->IsGet;
    Say(std::string("SevenLoginView: day ") + std::to_string(login->Model()->CurLoginDay) +
        (claimed ? ", claimed; taps its button" : ", closes it to claim"));
    Press(pc->GetBtn.Get());
    if (claimed) popup->Close();
    auto closing = FramesUntil([] { return !Open<Game::Runtime::SevenLoginView>(); }, 60);
    co_await closing;
    // The reward popup may come a little after the login popup goes, so three frames pass before
    // the code looks for it.
    auto popupShown = WaitFrames(3);
    co_await popupShown;
    Say(std::string("the seven-day login: day ") + std::to_string(login->Model()->CurLoginDay) +
        (login->Model()->IsGet ? " claimed" : " not claimed"));
    if (auto* rewards = Open<Game::Runtime::RewardItemView>()) {
        Say("RewardItemView shows the login reward; closes it");
        rewards->Close();
        auto gone = FramesUntil([] { return !Open<Game::Runtime::RewardItemView>(); }, 30);
        co_await gone;
    }
    Say("seven-day login played");
}

// The home screen's celebration and everyday-gift buttons, each while the home screen shows it.
Engine::Task<> OpenCelebrationAndEverydayGift(Game::Runtime::MainViewController* home) {
    if (!home) co_return;
    // Both button pointers are read before the first screen opens. A button that cannot be pressed
    // skips only its own turn, so the other one is still tried.
    for (auto [button, name] : {std::pair{home->SevenDayCelBtn.Get(), "celebration"},
                                std::pair{home->EverydayGiftBtn.Get(), "everyday gift"}}) {
        // Press() stands last so that it runs only for a button that exists and is shown; a false
        // result from it counts as no button too.
        if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !Press(button)) {
            // The everyday gift waits for its login day and goes once the day's packs are bought.
            Say(std::string("MainView shows no ") + name + " button");
            continue;
        }
        Say(std::string("presses MainView's ") + name + " button");
        // One wait serves both buttons, so it ends on either screen, and the branches below go by
        // the screen that is open and not by the button pressed.
        auto wait = FramesUntil(
            [] {
                return Open<Game::Runtime::SevenDayCelebrationView>() ||
                       Open<Game::Runtime::EverydayGiftView>();
            },
            60);
        co_await wait;
        auto shown = WaitFrames(3);
        co_await shown;
        if (auto* cel = Open<Game::Runtime::SevenDayCelebrationView>()) {
            auto read = ReadCelebrationScreen(cel);
            co_await read;
        } else if (auto* gift = Open<Game::Runtime::EverydayGiftView>()) {
            auto read = ReadEverydayGiftScreen(gift);
            co_await read;
            Say("everyday gift played");
        } else if (UIManager* ui = UIManager::Instance()) {
            // Neither screen opened. Another screen left on top could cover the next button, so it
            // is closed unless it is the home screen or the tab bar, which have to stay.
            Lumo::UI::UIView* top = ui->GetTopView();
            Say(std::string("the top screen is ") + (top ? top->Name : std::string("none")));
            if (top && top->Name != "MainView" && top->Name != "CommenButtomView") top->Close();
            auto back = WaitFrames(30);
            co_await back;
        }
    }
}

} // namespace

// The activity hall from the home screen's activity button: the day's free draw through the ad
// service (the desktop's ad stand-in plays the video), then a ten-draw; each result popup is
// confirmed and the draw lock is seen released. The ten-draw is tapped only with its tokens in hand.
Engine::Task<> VisitActivityHall(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::ActivityView;
    using Game::Runtime::ActivityViewController;
    using Game::Runtime::MainViewController;
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        Say("taps the tab bar's home tab");
        auto settle = WaitFrames(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<Game::Runtime::MainView>());
    auto* system = arch ? arch->GetSystem<Game::Runtime::ActivitySystem>() : nullptr;
    // The press is the last test, so nothing is pressed unless both the controller and the system
    // are there; a press that fails ends the visit with the same message.
    if (!home || !system || !Press(home->Activey.Get())) {
        Say("the activity button is not on the home screen");
        co_return;
    }
    Say("presses MainView's activity button");
    ActivityView* hall = nullptr;
    for (int frame = 0; frame < 120 && !(hall = Open<ActivityView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    // The hall draws itself once shown, a few frames after it opens.
    auto drawn = SettleFrames(10);
    co_await drawn;
    // Looked up again in case the view closed or was replaced while the frames ran. The draw
    // lambda below reads the lock through this pointer.
    hall = Open<ActivityView>();
    auto* c = ControllerOf<ActivityViewController>(hall);
    const auto* box = system->CurrBox();
    if (!c || !box) {
        Say("the activity hall (ActivityView) did not open");
        co_return;
    }
    // This refers to the model's own box and is no copy, so the price of the ten-draw further down
    // is chosen from the numbers as they stand after the free draw.
    Game::Runtime::WishingBox& wish = system->Model()->CurrWishingBox();
    Say("the activity hall (ActivityView) opens: box " + box->Name + ", free draws " +
        std::to_string(wish.FreeNum) + ", target " +
        (ItemHelper::GetItemCfg(wish.TargetSSRId) ? ItemHelper::GetItemCfg(wish.TargetSSRId)->Name : "none"));
    std::vector<std::vector<ItemExtend>> results;
    // The listener writes into results by reference, so it has to be unregistered before this
    // function ends. Each event adds one entry, and the last entry is the newest draw.
    auto listening = arch->RegisterEvent<Game::Runtime::WishingLotteryBoxEvent>(
        Lumo::Action<const Game::Runtime::WishingLotteryBoxEvent&>(
            [&results](const Game::Runtime::WishingLotteryBoxEvent& e) { results.push_back(e.Rewards); }));
    // One draw: its button, the result popup confirmed, the lock seen released.
    auto draw = [&](Engine::Button* button, std::string what) -> Engine::Task<> {
        // Tells this draw's result from earlier ones: with one result stored, before is 1, and
        // only a size of 2 or more means that this draw has answered.
        const size_t before = results.size();
        if (!Press(button)) {
            Say("the hall's " + what + " button is not shown");
            co_return;
        }
        Say("the hall: taps " + what);
        // The loop ends when the lock is released or after 600 passes. It goes on after OK is
        // tapped, so a popup that is still open while the lock is held is confirmed again.
        for (int frame = 0; frame < 600 && hall->IsLotteryStatus(); ++frame) {
            auto next = Engine::NextFrame();
            co_await next;
            auto* popup = Open<CommonFinalAchiveRewardView>();
            // Both are needed, the popup to confirm and this draw's event for the rewards. With
            // only one of them the loop waits another frame.
            if (!popup || results.size() == before) continue;
            std::string line;
            for (const ItemExtend& r : results.back())
                line +=
                    " " + (r.Cfg ? r.Cfg->Name : std::to_string(r.ID)) + " x" + std::to_string(r.Num) + ";";
            Say("the " + what + " brings (CommonFinalAchiveRewardView):" + line + " taps OK");
            auto settle = WaitFrames(10);
            co_await settle;
            Press(ControllerOf<CommonFinalAchiveRewardViewController>(popup)->OKBtn.Get());
        }
        Say(hall->IsLotteryStatus() ? "the hall's draw lock is still held"
                                    : "the hall's draw lock is released");
    };
    auto free = draw(c->FreeLotteryBtn.Get(), "free draw (watches an ad)");
    co_await free;
    // Chosen only after the free draw has ended: a UseYuanBaoTenLotteryNum of 1 picks
    // FirstTenLotteryCost, 0 picks TenLotteryCost.
    const cfg::item::Simple& price =
        wish.UseYuanBaoTenLotteryNum > 0 ? box->FirstTenLotteryCost : box->TenLotteryCost;
    // The ten-draw only with the tokens in hand: nothing is spent beyond the balance.
    const Item* tokens = ItemHelper::GetItem(price.Id);
    const ItemCfg* token = ItemHelper::GetItemCfg(price.Id);
    const std::string tokenName = token ? token->Name : std::to_string(price.Id);
    // CostIsEnough alone decides whether the draw is tapped; tokens serves only the log, where
    // null reads as 0 held.
    if (ActivitySystem::CostIsEnough(price)) {
        auto ten = draw(c->MultiLotteryBtn.Get(), "ten-draw for " + std::to_string(price.Num) + " " +
                                                      tokenName + " (holds " +
                                                      std::to_string(tokens ? tokens->LeftNum : 0) + ")");
        co_await ten;
    } else {
        Say("the hall: cannot pay the ten-draw (" + std::to_string(price.Num) + " " + tokenName +
            " needed, holds " + std::to_string(tokens ? tokens->LeftNum : 0) + ")");
    }
    // Done before UseHallPanels, so events raised while the panels are in use do not reach
    // results.
    listening->Unregister();
    auto panels = UseHallPanels(arch);
    co_await panels;
    // The hall may have closed while the panels were in use, so its controller is looked up again
    // and the back button is pressed only if there is one.
    if ((c = ControllerOf<ActivityViewController>(Open<ActivityView>()))) Press(c->BackBtn.Get());
    Say("leaves the activity hall");
}

// The home screen's offers: the seven-day login popup (opened by itself at home once the
// celebration is over, else from its home button) claimed by closing it, the celebration's day and
// end, and the celebration and everyday-gift buttons.
Engine::Task<> VisitHomeOffers(Lumo::Architecture::IArchitecture* arch) {
    using Game::Runtime::MainView;
    using Game::Runtime::MainViewController;
    using Game::Runtime::SevenLoginView;
    auto* login = arch ? arch->GetSystem<Game::Runtime::SevenLoginSystem>() : nullptr;
    auto* celebration = arch ? arch->GetSystem<Game::Runtime::SevenDayCelebrationSystem>() : nullptr;
    // This block only logs. A missing celebration system or model skips the message and does not
    // stop the login or the buttons below.
    if (celebration && celebration->Model())
        Say("the seven-day celebration: day " + std::to_string(celebration->Model()->CurLoginDay) +
            ", ends " + Lumo::Utils::TimeUtil::ToISO8601String(celebration->Model()->PosibleRefreshTime) +
            (celebration->IsNotSevenCelDayTime() ? " (not on offer)" : " (on offer)"));
    if (CommenButtomView* bar = TabBar(); bar && Press(bar->Star.Get())) {
        auto settle = WaitForScreen<MainView>(30);
        co_await settle;
    }
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    // Without the home screen or the login model the visit ends here, and the celebration and
    // everyday-gift buttons are not tried either.
    if (!home || !login || !login->Model()) {
        Say("the seven-day login is not reachable from the home screen");
        co_return;
    }
    // The popup may have opened by itself. If not, the button is pressed only when it is shown and
    // its Check() agrees; Press() stands last, so a failed test leaves the button alone.
    SevenLoginView* popup = Open<SevenLoginView>();
    if (popup) {
        Say("SevenLoginView is open at the home screen");
    } else if (home->SevenLoginBtn && home->SevenLoginBtn->GetSceneObject()->ActiveInHierarchy() &&
               home->SevenLoginBtn->Check() && Press(home->SevenLoginBtn.Get())) {
        Say("presses MainView's seven-day login button");
    } else {
        // While the celebration runs the home screen offers the login neither by itself nor by
        // its button.
        Say("MainView shows no seven-day login button while the celebration runs");
    }
    // All three cases above meet here. A popup that is open already ends the loop at once;
    // otherwise it gets up to 120 frames to appear, and popup stays null if it does not.
    for (int frame = 0; frame < 120 && !(popup = Open<SevenLoginView>()); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto* pc = ControllerOf<Game::Runtime::SevenLoginController>(popup);
    // No controller skips the claim only; the celebration and everyday-gift buttons still get
    // their turn.
    if (pc) {
        auto claim = ClaimSevenLogin(login, popup);
        co_await claim;
    }
    // The home controller is looked up anew because screens may have opened and closed since it
    // was first read; OpenCelebrationAndEverydayGift accepts null and then does nothing.
    auto buttons = OpenCelebrationAndEverydayGift(ControllerOf<MainViewController>(Open<MainView>()));
    co_await buttons;
}

} // namespace App::Play
