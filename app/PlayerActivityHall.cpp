// The activity hall's panels besides the draws: the free stamina at noon and night, the wish
// target, the treasure exchange with its daily login reward, and the recharge rewards.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayerRoutes.h"
#include "config/ConfigManager.h"
#include "config/tables/events/EventTables.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/common/ItemHelper.h"
#include "game/common/ItemTipsView.h"
#include "game/features/activities/ActivityModel.h"
#include "game/features/activities/ActivitySystem.h"
#include "game/features/activities/views/ActivityView.h"
#include "game/features/activities/views/ReplaceWishingItemView.h"
#include "game/features/activities/views/TreasureExchangeView.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "game/features/shop/views/RewardItemView.h"

namespace App::Play {

using namespace Game::Runtime;

namespace {

// Looks the controller up afresh on each call. Tasks call it again after a wait instead of keeping
// an older pointer, and a null result means there is no hall to work on.
ActivityViewController* Hall() {
    return ControllerOf<ActivityViewController>(Open<ActivityView>());
}

// Null counts as hidden, so a missing object and an inactive one take the same path in the
// callers.
bool Shown(Engine::SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

// An absent label reads as an empty string, which lets the report lines be put together without a
// null test for each text.
std::string TextOf(Engine::Text* t) {
    return t ? t->GetText() : std::string();
}

// The rewards popup a claim brings, read and tapped away; false when none opened.
Engine::Task<bool> TakeRewards(std::string what) {
    // The parameter is a by-value string because callers build it from temporaries and await the
    // task in a later statement; a reference would dangle once the body resumes after a wait.
    auto* popup = co_await WaitForScreen<RewardItemView>(60);
    if (!popup) {
        Say(what + " brings no rewards popup");
        co_return false;
    }
    auto read = WaitFrames(10);
    co_await read;
    Say(what + " brings the rewards popup (RewardItemView); taps it away");
    // The popup is looked up again because ten frames have passed since it was found, and it may
    // have closed by itself in the meantime. In that case there is nothing to tap and the claim
    // still counts.
    if ((popup = Open<RewardItemView>())) popup->OnClickMaskArea();
    // The outcome of this wait is not examined: true means that a popup appeared, not that it was
    // gone within the 30 frames.
    auto gone = FramesUntil([] { return !Open<RewardItemView>(); }, 30);
    co_await gone;
    co_return true;
}

// The noon or night stamina: its button tapped while lit (inside its hours, not taken today).
Engine::Task<> FreeStamina(bool night) {
    ActivityViewController* c = Hall();
    if (!c) co_return;
    const char* what = night ? "night" : "noon";
    Engine::Button* claim = (night ? c->ReceiveNightEnergyBtn : c->ReceiveNoonEnergyBtn).Get();
    // Both texts are copied into strings before the tap, so the later messages quote what the hall
    // showed beforehand, even if the labels change with the claim.
    const std::string label =
        TextOf((night ? c->ReceiveNightEnergyBtnDesc : c->ReceiveNoonEnergyBtnDesc).Get());
    const std::string window = TextOf((night ? c->NightEnergyTime : c->NoonEnergyTime).Get());
    // Whether the stamina can be taken is judged by its spine graphic being shown. No clock or
    // model value is consulted, so the hall must have refreshed its graphics before this runs.
    Engine::SkeletonGraphic* lit = (night ? c->NightSpine : c->NoonSpine).Get();
    if (!lit || !Shown(lit->GetSceneObject())) {
        Say(std::string("the hall's ") + what + " stamina (" + window + ") reads \"" + label + "\", not lit");
        co_return;
    }
    // The count is saved as a number and the item is looked up again after the claim. A missing
    // item counts as 0 on both sides: 40 before and 90 after gives "stamina 40 to 90".
    const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    const int64_t before = stamina ? stamina->LeftNum : 0;
    if (!Press(claim)) {
        Say(std::string("the hall's ") + what + " stamina button cannot be pressed");
        co_return;
    }
    Say(std::string("the hall: taps the ") + what + " stamina button" +
        (label.empty() ? std::string() : " \"" + label + "\""));
    // This shorter wait comes before TakeRewards so that a tap without effect gets its own message
    // and ends the task. Once it succeeds, TakeRewards finds the same popup and closes it.
    auto granted = WaitForOpen([] { return Open<RewardItemView>() != nullptr; }, 30);
    if (!co_await granted) {
        Say(std::string("the hall's ") + what + " stamina brings nothing");
        co_return;
    }
    auto rewards = TakeRewards(std::string("the ") + what + " stamina");
    co_await rewards;
    stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
    Say(std::string(what) + " stamina played (stamina " + std::to_string(before) + " to " +
        std::to_string(stamina ? stamina->LeftNum : 0) + ")");
}

// The wish target: the change button's list, a cell not chosen now, its tips view's select button.
Engine::Task<> ChooseWishTarget(ActivitySystem* system) {
    ActivityViewController* c = Hall();
    if (!c || !Press(c->ReplaceBtn.Get())) {
        Say("the hall's wish-target button cannot be pressed");
        co_return;
    }
    auto* list = co_await WaitForScreen<ReplaceWishingItemView>();
    auto* lc = ControllerOf<ReplaceWishingItemViewController>(list);
    if (!lc) {
        Say("the wish-target list (ReplaceWishingItemView) did not open");
        co_return;
    }
    // This is a reference, not a copy: the waits and the closing line below read TargetSSRId
    // through it to see the new choice. The box must therefore stay in place until the task ends.
    WishingBox& wish = system->Model()->CurrWishingBox();
    const int32_t before = wish.TargetSSRId;
    std::vector<Engine::ItemViewsHolder*> cells;
    // This flag picks the grid and, further down, the kind of tips view to wait for: RoleTipsView
    // for heroes, ItemTipsView otherwise. If neither grid is shown, the cell list stays empty and
    // nothing is picked.
    const bool heroes = lc->HeroGrid && Shown(lc->HeroGrid->GetSceneObject());
    if (heroes)
        cells = lc->HeroGrid->VisibleItems();
    else if (lc->CheatsGrid && Shown(lc->CheatsGrid->GetSceneObject()))
        cells = lc->CheatsGrid->VisibleItems();
    WishingTargetViewsHolder* pick = nullptr;
    for (Engine::ItemViewsHolder* h : cells) {
        // The cast is unchecked, so both grids must hand out WishingTargetViewsHolder cells.
        auto* cell = static_cast<WishingTargetViewsHolder*>(h);
        // An inactive use icon marks a cell that is not the present target. A cell without the
        // icon is passed over, since its state cannot be told, and so is one without a click
        // button.
        if (cell->PresentUseIcon && !cell->PresentUseIcon->ActiveSelf() && cell->Click) {
            pick = cell;
            break;
        }
    }
    Say("ReplaceWishingItemView: \"" + TextOf(lc->Title.Get()) + "\", " + std::to_string(cells.size()) +
        " targets, now " + (before ? ItemLabel(before) : std::string("none")));
    if (pick && Press(pick->Click)) {
        // Stays null when the tips view does not open in time, which leads to the same message as
        // a view without a select button.
        Engine::Button* select = nullptr;
        if (heroes) {
            auto* tips = co_await WaitForScreen<RoleTipsView>(60);
            auto* tc = ControllerOf<RoleTipsViewController>(tips);
            select = tc ? tc->SelectBtn.Get() : nullptr;
        } else {
            auto* tips = co_await WaitForScreen<ItemTipsView>(60);
            auto* tc = ControllerOf<ItemTipsViewController>(tips);
            select = tc ? tc->SelectBtn.Get() : nullptr;
        }
        if (Press(select)) {
            // A changed id is the sign that the selection went through. When the wait runs out,
            // the message below names the old target, because it reads the box again.
            auto chosen = FramesUntil([&wish, before] { return wish.TargetSSRId != before; }, 60);
            co_await chosen;
            Say("ReplaceWishingItemView: a target's tips view, taps select; the target is " +
                ItemLabel(wish.TargetSSRId));
        } else {
            Say("ReplaceWishingItemView: the target's tips view shows no select button");
        }
        // Both kinds of tips view are waited for, whichever was opened, so that the list is
        // uncovered before its back button is pressed.
        auto closing = FramesUntil([] { return !Open<RoleTipsView>() && !Open<ItemTipsView>(); }, 30);
        co_await closing;
    }
    // The list's controller is fetched again after the waits above; if the list has already
    // closed, the back tap is skipped.
    if ((lc = ControllerOf<ReplaceWishingItemViewController>(Open<ReplaceWishingItemView>())))
        Press(lc->BackBtn.Get());
    auto closed = FramesUntil([] { return !Open<ReplaceWishingItemView>(); }, 30);
    co_await closed;
    // The verdict rests on the id alone, so having no free cell, no select button or no change in
    // time all end as "unchanged".
    Say(wish.TargetSSRId != before ? "wish target played" : "wish target unchanged");
}

// The treasure exchange panel: the day's login reward, then the shop's first affordable good.
Engine::Task<> TradeAtTreasureExchange(ActivitySystem* system) {
    ActivityViewController* c = Hall();
    if (!c || !c->TreasureExchangeToggle) co_return;
    c->TreasureExchangeToggle->SetIsOn(true);
    // Switching the toggle is followed by three frames for the panel to come up before its buttons
    // are used.
    auto panel = WaitFrames(3);
    co_await panel;
    // The order of the tests matters: the reward button is pressed only after the model says that
    // today's reward has not been received, so a second run on the same day goes straight to the
    // shop.
    if ((c = Hall()) && !system->Model()->TreasureExchangheTodayRewardIsReceive() &&
        Press(c->ReceiveLoginRewardBtn.Get())) {
        Say("the treasure exchange: taps the day's login reward");
        auto rewards = TakeRewards("the login reward");
        co_await rewards;
    }
    // The hall is looked up once more, because the login reward may have put several waits between
    // the last lookup and this tap.
    if (!(c = Hall()) || !Press(c->ExchangeBtn.Get())) {
        Say("the treasure exchange's exchange button cannot be pressed");
        co_return;
    }
    auto* shop = co_await WaitForScreen<TreasureExchangeView>();
    auto* sc = ControllerOf<TreasureExchangeViewController>(shop);
    if (!sc || !sc->ExchangeItemGridAdapter) {
        Say("the treasure exchange (TreasureExchangeView) did not open");
        co_return;
    }
    const cfg::Tables* t = ConfigManager::Tables();
    // The grid's ItemIndex is used as an index into this list, so the list and the grid must be in
    // the same order. There is no wait from here to the tap on the picked cell, so the pointers
    // are used in the same stretch in which they are read.
    std::vector<Game::Runtime::ExchangeTreasure*> goods = system->Model()->GetCurrTreasuresList();
    TresureGridItemViewsHolder* pick = nullptr;
    const cfg::Activity::TreasureExchangeItemCfg* row = nullptr;
    for (Engine::ItemViewsHolder* h : sc->ExchangeItemGridAdapter->VisibleItems()) {
        // Guards the indexing below: with 5 goods, indices 0 to 4 pass, while -1 and 5 are
        // skipped.
        if (h->ItemIndex < 0 || h->ItemIndex >= static_cast<int>(goods.size())) continue;
        const Game::Runtime::ExchangeTreasure* entry = goods[static_cast<size_t>(h->ItemIndex)];
        const auto* r =
            t && t->TreasureExchangeItem ? t->TreasureExchangeItem->GetOrDefault(entry->Id) : nullptr;
        // A good needs a table row, exchanges left and a cost that can be paid. With 2 of 3
        // exchanges used it still qualifies; with 3 of 3 it is skipped without looking at the
        // cost.
        if (r && entry->AlreadyExchangeNum < entry->MaxExchangeNum &&
            ActivitySystem::CostIsEnough(r->ExchangeCost)) {
            pick = static_cast<TresureGridItemViewsHolder*>(h);
            row = r;
            break;
        }
    }
    Say("TreasureExchangeView: " + std::to_string(goods.size()) + " goods, holds " +
        TextOf(sc->ResNum.Get()));
    bool exchanged = false;
    // row is set together with pick, so it is non-null whenever this branch runs.
    if (pick && Press(pick->ExchangeBtn)) {
        Say("TreasureExchangeView: exchanges " + std::to_string(row->ExchangeCost.Num) + " " +
            ItemLabel(row->ExchangeCost.Id) + " for " + ItemLabel(row->ExchangeItem.Id) + " x" +
            std::to_string(row->ExchangeItem.Num));
        auto rewards = TakeRewards("the exchange");
        // The exchange counts as made when its rewards popup appears; without one the task ends as
        // "visited".
        exchanged = co_await rewards;
    } else {
        Say("TreasureExchangeView: nothing affordable");
    }
    if ((sc = ControllerOf<TreasureExchangeViewController>(Open<TreasureExchangeView>())))
        Press(sc->BackBtn.Get());
    auto closed = FramesUntil([] { return !Open<TreasureExchangeView>(); }, 30);
    co_await closed;
    Say(exchanged ? "treasure exchange played" : "treasure exchange visited");
}

// A recharge row by the target it pays out at: the text under its progress bar is hidden once the
// row can be claimed.
std::string TierOf(bool sustained, const Engine::RecyclingView* grid, const RechargeRowViewsHolder& row) {
    const cfg::Tables* t = ConfigManager::Tables();
    // The casts are unchecked, so the flag must match the grid passed in, and the grid must not be
    // null. The caller chooses the grid by the same flag.
    const auto* data = sustained ? &static_cast<const SustainRechargeGridAdapter*>(grid)->Data
                                 : &static_cast<const RechargeGridAdapter*>(grid)->Data;
    // Without the tables or a valid index the row cannot be named, but the claim can still be
    // reported in general words.
    if (!t || row.ItemIndex < 0 || static_cast<size_t>(row.ItemIndex) >= data->size()) return "a row";
    const int32_t id = (*data)[static_cast<size_t>(row.ItemIndex)].Id;
    if (sustained) {
        const auto* cfg = t->SustainRecharge ? t->SustainRecharge->GetOrDefault(id) : nullptr;
        return cfg ? "the tier of " + std::to_string(cfg->Day) + " recharge day(s)"
                   : "row " + std::to_string(id);
    }
    const auto* cfg =
        t->AccumulativeRechargeRewards ? t->AccumulativeRechargeRewards->GetOrDefault(id) : nullptr;
    if (!cfg) return "row " + std::to_string(id);
    char yuan[32];
    // Amount is in hundredths of a yuan, and decimals appear only when needed: 600 gives "6", 1250
    // gives "12.50".
    std::snprintf(yuan, sizeof yuan, cfg->Amount % 100 ? "%.2f" : "%.0f", cfg->Amount / 100.0);
    return std::string("the tier of ") + yuan + " yuan";
}

// The recharge panels: every reward row reached by the recharged total (or days) is claimed.
Engine::Task<> ClaimRechargeRewards(bool sustained) {
    ActivityViewController* c = Hall();
    Engine::Toggle* tab = c ? (sustained ? c->SustainRechargeToggle : c->RechargeToggle).Get() : nullptr;
    const char* what = sustained ? "sustained recharge" : "recharge total";
    if (!tab || !Shown(tab->GetSceneObject())) {
        Say(std::string("the hall shows no ") + what + " tab");
        co_return;
    }
    tab->SetIsOn(true);
    auto panel = WaitFrames(3);
    co_await panel;
    int claimed = 0;
    // Each round claims one row and then searches again from the start, since the grid may have
    // changed after a claim. The loop ends when no row is claimable, and ten rounds bound it
    // should a row stay claimable.
    for (int round = 0; round < 10; ++round) {
        c = Hall();
        // Casting both adapters to their common base gives the conditional a single type. The
        // result is null when the hall has gone, which makes the loop below run over an empty
        // list.
        Engine::RecyclingView* grid =
            c ? (sustained ? static_cast<Engine::RecyclingView*>(c->SustainRechargeGridAdapter.Get())
                           : static_cast<Engine::RecyclingView*>(c->RechargeGridAdapter.Get()))
              : nullptr;
        RechargeRowViewsHolder* row = nullptr;
        for (Engine::ItemViewsHolder* h :
             grid ? grid->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{}) {
            auto* r = static_cast<RechargeRowViewsHolder*>(h);
            // Being shown is not enough, as a visible button may still be disabled; both tests
            // must pass for the row to count as reached.
            if (r->ReceiveBtn && Shown(r->ReceiveBtn->GetSceneObject()) && r->ReceiveBtn->Interactable()) {
                row = r;
                break;
            }
        }
        if (!row) break;
        // The row is described before the tap, while its holder still stands for the reward being
        // claimed.
        Say(std::string("the hall's ") + what + ": claims " + TierOf(sustained, grid, *row));
        Press(row->ReceiveBtn);
        ++claimed;
        auto rewards = TakeRewards(std::string("the ") + what + " reward");
        co_await rewards;
    }
    Say(claimed ? std::string(what) + " rewards played (" + std::to_string(claimed) + " claimed)"
                : std::string("the hall's ") + what + ": no reward reached");
}

} // namespace

// Runs the panels strictly one after another, because they share the hall and the rewards popup. A
// panel that cannot be played returns early without stopping the next. The hall must already be
// open; otherwise nothing is done.
Engine::Task<> UseHallPanels(Lumo::Architecture::IArchitecture* arch) {
    auto* system = arch ? arch->GetSystem<ActivitySystem>() : nullptr;
    if (!system || !system->Model() || !Hall()) co_return;
    auto noon = FreeStamina(false);
    co_await noon;
    auto night = FreeStamina(true);
    co_await night;
    auto target = ChooseWishTarget(system);
    co_await target;
    auto exchange = TradeAtTreasureExchange(system);
    co_await exchange;
    auto total = ClaimRechargeRewards(false);
    co_await total;
    auto days = ClaimRechargeRewards(true);
    co_await days;
}

} // namespace App::Play
