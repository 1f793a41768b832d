// The hub's modes as a returning player plays them, screen by screen: the challenge tab, the boss
// dungeons (a difficulty, its recruit and battle, the dungeon store, the dungeon pass), the
// competition and a sweep run.
#include <memory>
#include <string>

#include "app/PlayerRoutes.h"
#include "app/PlayerState.h"
#include "game/common/CommonView.h"
#include "game/common/ShowAdapter.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "game/features/stages/views/DungeonStoreView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "game/features/stages/views/SweepChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"
#include "game/features/stages/views/dungeons/DungeonHeroRecruitView.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

namespace App::Play {

using namespace Game::Runtime;

namespace {

// The dungeon's store from its difficulties: its first good still on offer, then back.
Engine::Task<> VisitDungeonStore(Engine::Button* storeButton, std::shared_ptr<bool> done) {
    // Each way out of this coroutine sets *done, because the Difficulties phase polls that flag
    // and stays where it is until it turns true. A new early return must set it too.
    if (!Press(storeButton)) {
        Say("the dungeon store: the difficulties' store button cannot be pressed");
        *done = true;
        co_return;
    }
    auto opening = WaitForScreen<DungeonStoreView>();
    DungeonStoreView* view = co_await opening;
    // A view that never opened arrives here as null, and ControllerOf turns null into null, so the
    // one test below covers both a missing view and a controller of another type.
    auto* c = ControllerOf<DungeonStoreViewController>(view);
    if (!c) {
        Say("the dungeon store (DungeonStoreView) did not open");
        *done = true;
        co_return;
    }
    std::string line = "the dungeon store (DungeonStoreView) opens";
    DungeonStoreShowHelper* good = nullptr;
    int goods = 0;
    // Only the cells the grid reports as visible are counted, and holders without a Shown helper
    // are skipped. The loop keeps going after the first good is found so that the count covers
    // them all.
    if (DungeonStoreGridAdapter* grid = c->DungeonStoreGridAdapter.Get())
        for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
            auto* cell = static_cast<ShowViewsHolder<DungeonStoreShowHelper>*>(h)->Shown;
            if (!cell) continue;
            ++goods;
            if (!good && cell->IsCanExchange()) good = cell; // still within its exchange limit
        }
    line += " with " + std::to_string(goods) + " goods";
    if (!good) {
        Say(line + "; none is left to exchange");
    } else {
        // Price, amount and the current toast are read before the press, so the log describes the
        // offer as it was tapped and a later toast can be told from one that was already up.
        const std::string price = good->NumText ? PlainText(good->NumText->GetText()) : std::string("?");
        const std::string what =
            good->RewardNumText ? PlainText(good->RewardNumText->GetText()) : std::string();
        const std::string toastBefore = LastToast();
        const bool pressed = Press(good->BuyBtn.Get());
        auto settle = SettleFrames(3);
        co_await settle;
        // A refused exchange says why in a toast; a bought one shows its rewards.
        const std::string toast = LastToast();
        // A press that did not go through is a refusal. Otherwise it takes a changed toast with no
        // rewards popup: toast "" before and "X" after with the popup closed reads as refused,
        // while the same toast with the popup open reads as bought.
        const bool refused = !pressed || (toast != toastBefore && !Open<RewardItemView>());
        Say(line + "; " + (refused ? "cannot buy" : "buys") + " its first good on offer (x" + what +
            ") for " + price + (refused && !toast.empty() ? ": toast \"" + toast + "\"" : std::string()));
        if (auto* rewards = Open<RewardItemView>()) {
            Say("taps the rewards popup (RewardItemView) away");
            rewards->OnClickMaskArea();
        }
    }
    auto settle = WaitFrames(10);
    co_await settle;
    if (Press(c->BackBtn.Get())) Say("the dungeon store: back to the difficulties");
    // The flag is raised only after ten more frames, so the step that waits on it does not press
    // its own back button in the same moment the store is told to go back.
    auto back = WaitFrames(10);
    co_await back;
    *done = true;
}

} // namespace

// Runs one step of the session per call, choosing it by s->phase. False means the phase is still
// waiting, and the next call looks again; a phase that has tapped something or ended the session
// returns true. Dungeons, competition and sweep are all entered from the Hub phase, which picks
// the next one by the done flags, so the hub is passed through several times. dungeonDone is only
// read here.
bool StepChallenges(PlayerState& state) {
    PlayerState* s = &state;
    // run is used without a null test in the recruit and sweep phases, so it has to be set before
    // they start. sweep may be null, and its numbers are then logged as 0.
    CombatPrepareModle* run = s->run;
    SweepChallengeModel* sweep = s->sweep;
    // Counted before the switch, so waiting calls count as well; the frame limits in the cases
    // below are measured against it.
    ++s->phaseFrames;
    switch (s->phase) {
    case Phase::ChapterRun:
        return false;
    case Phase::ChallengeTab: {
        CommenButtomView* bar = TabBar();
        // The 30 frames run while the bar is still missing, so a bar that first appears at frame
        // 50 is pressed at once.
        if (!bar || s->phaseFrames < 30) return false;
        Say("opens the challenge tab");
        s->toastCount = 0;
        Press(bar->Challenge.Get());
        s->SetPhase(Phase::Hub);
        return true;
    }
    case Phase::Hub: {
        // The competition's screens and battles are under way; its battles close the hub.
        if (s->competitionViews && !*s->competitionViews) {
            // competitionViews is null before the competition starts and points to false while it
            // runs. Holding the count at zero meanwhile makes the 30 frames allowed for the hub to
            // open, and the 10 before it is used, start only when the competition is over.
            s->phaseFrames = 0;
            return false;
        }
        auto* hub = Open<MainDungeonView>();
        if (!hub) {
            // Nothing reports directly that the tab is locked: a hub still closed after 30 frames
            // is taken to mean that, and the newest toast, if there is one, is logged as the
            // reason.
            if (s->phaseFrames < 30) return false;
            const std::string toast = LastToast();
            Say("the challenge tab is locked" +
                (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
            s->finished = true;
            return true;
        }
        if (s->phaseFrames < 10) return false;
        auto* c = ControllerOf<MainDungeonViewController>(hub);
        if (!c) return false;
        // An item that has no lock object counts as open.
        auto locked = [](const ChallengeItem& item) { return item.LockGo && item.LockGo->ActiveSelf(); };
        // The hub is reached again after the dungeons, so the summary of its locks is logged on
        // the first visit only.
        if (!s->hubSeen) {
            s->hubSeen = true;
            Say(std::string("the hub opens: dungeons ") + (locked(c->HuaShanItem) ? "locked" : "open") +
                ", competition " + (locked(c->WuLinItem) ? "locked" : "open") + ", sweep " +
                (locked(c->SweepChallengeItem) ? "locked" : "open"));
        }
        // A mode still locked is tapped once for its toast, and the session goes home.
        if (locked(c->HuaShanItem)) {
            // Locked dungeons end the session even when another mode is open, because HubToast
            // sets finished after logging the toast.
            Press(c->HuaShanItem.ChallengeBtn.Get());
            s->SetPhase(Phase::HubToast);
            return true;
        }
        // A locked competition is passed over as if played, without a tap, so it cannot keep the
        // sweep from being reached.
        if (!s->competitionDone && locked(c->WuLinItem)) s->competitionDone = true;
        // The sweep's lock is looked at only when the other two modes are done; until then a
        // locked sweep does not stop the session.
        if (s->dungeonDone && s->competitionDone && locked(c->SweepChallengeItem)) {
            Press(c->SweepChallengeItem.ChallengeBtn.Get());
            s->SetPhase(Phase::HubToast);
            return true;
        }
        // One mode is entered per pass. With neither flag set the dungeons come first, with
        // dungeonDone alone the competition follows, and with both set the sweep is left.
        if (!s->dungeonDone) {
            Say("the hub: enters the boss dungeons");
            Press(c->HuaShanItem.ChallengeBtn.Get());
            s->SetPhase(Phase::DungeonList);
        } else if (!s->competitionDone) {
            return VisitCompetition(*s, *c);
        } else {
            Say("the hub: enters the sweep");
            Press(c->SweepChallengeItem.ChallengeBtn.Get());
            s->SetPhase(Phase::SweepView);
        }
        return true;
    }
    case Phase::HubToast: {
        // The tap was made in the previous phase, and these frames give its toast time to appear
        // before it is read.
        if (s->phaseFrames < 10) return false;
        const std::string toast = LastToast();
        Say("taps a locked mode" + (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
        s->finished = true;
        return true;
    }
    case Phase::DungeonList: {
        auto* list = Open<DungeonChallengeView>();
        auto* c = ControllerOf<DungeonChallengeViewController>(list);
        // The test stops at a missing controller, so settle advances only while the screen is
        // there. The ten frames are thus counted from its opening and not from the start of the
        // phase.
        if (!c || ++s->settle < 10) return false;
        auto* adapter = c->DungeonChanllengeListAdapterRef.Get();
        // A null adapter, a first row that is not visible and a holder of another type all end up
        // as a null card, which is reported as an empty list.
        auto* card =
            adapter ? dynamic_cast<ChanllengeItem*>(adapter->GetItemViewsHolderIfVisible(0)) : nullptr;
        if (!card || !card->_dungeonTopShowHelper) {
            Say("the dungeon list shows no dungeon");
            s->finished = true;
            return true;
        }
        Say("the dungeon list: taps the first dungeon");
        Press(card->_dungeonTopShowHelper->ChallengeBtn.Get());
        s->SetPhase(Phase::Difficulties);
        return true;
    }
    case Phase::Difficulties: {
        auto* view = Open<DungeonChallengeCustomsView>();
        auto* c = ControllerOf<DungeonChallengeCustomsViewController>(view);
        if (!c || ++s->settle < 10) return false;
        // This phase is played twice: before the battle to choose a difficulty, and with
        // dungeonDone set to visit the store and leave.
        if (s->dungeonDone) {
            if (!s->dungeonStoreDone) {
                // The pointer does two jobs: being non-null shows that the visit has been started,
                // so it is not started again on the next call, and its value shows that the visit
                // is over. The coroutine shares ownership, so the flag outlives either side
                // letting go of it.
                s->dungeonStoreDone = std::make_shared<bool>(false);
                VisitDungeonStore(c->StoreBtn.Get(), s->dungeonStoreDone).Forget();
            }
            if (!*s->dungeonStoreDone) return false;
            Say("the difficulties: back to the dungeon list");
            Press(c->BackBtn.Get());
            s->SetPhase(Phase::BackToHub);
            return true;
        }
        Engine::Transform* rows = c->ContentRoot.Get();
        for (int i = 0; rows && i < rows->ChildCount(); ++i) {
            // The row can be challenged when its UnLock object exists and is active. The first
            // such row wins: if row 0 fails and row 1 passes, i is 1 and the log says difficulty
            // 2.
            Engine::Transform* open = rows->GetChild(i)->Find("ChallengeBtn/UnLock");
            Engine::Transform* button = rows->GetChild(i)->Find("ChallengeBtn");
            if (!open || !open->GetSceneObject()->ActiveSelf() || !button) continue;
            const Item* stamina = ItemHelper::GetItemByFlag(ItemFlag::TiLi);
            Say("the difficulties: challenges difficulty " + std::to_string(i + 1) + " (stamina " +
                std::to_string(stamina ? stamina->LeftNum : 0) + ")");
            // The result of the press is not looked at. If it leads nowhere, the recruit phase
            // notices after 60 frames and logs the toast.
            Press(button->GetSceneObject()->GetComponent<Engine::Button>());
            s->SetPhase(Phase::DungeonRecruit);
            return true;
        }
        Say("the difficulties: none is open");
        s->finished = true;
        return true;
    }
    case Phase::DungeonRecruit: {
        auto* view = Open<DungeonHeroRecruitView>();
        auto* c = ControllerOf<DungeonHeroRecruitViewController>(view);
        if (!c) {
            if (s->phaseFrames < 60) return false;
            const std::string toast = LastToast();
            Say("the dungeon's recruit view did not open" +
                (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
            s->finished = true;
            return true;
        }
        if (++s->settle < 10) return false;
        // The budget buys what it can, each affordable hero once, cheapest rows first as shown.
        if (DungeonRoleGridAdapter* grid = c->DungeonRoleGridAdapterRef.Get())
            for (Engine::ItemViewsHolder* h : grid->VisibleItems()) {
                auto* cell = static_cast<DungeonRoleGridItemViewsHolder*>(h);
                // The purse is read again for each cell because every purchase lowers it. With 100
                // Coppers and prices 40, 50 and 30, the first two are bought, 10 are left and the
                // third is skipped. A price equal to the purse is still affordable.
                if (!cell->_hero || cell->CoinConsumNum > Coppers()) continue;
                const int64_t coppers = Coppers();
                Press(cell->BuyBtn);
                // A purchase is recognised by the purse having shrunk, and the logged price is
                // that difference, not the one the cell shows. A press that changes nothing logs
                // nothing.
                if (Coppers() < coppers)
                    Say("the boss dungeon: buys " + HeroName(cell->_hero) + " for " +
                        std::to_string(coppers - Coppers()) + " Coppers");
            }
        if (const std::string bonds = TeamBonds(*run); !bonds.empty())
            Say("bonds: the boss dungeon's team: " + bonds);
        Say("the boss dungeon: challenges with " + std::to_string(run->GetTeamListNumNow()) + " heroes");
        Press(c->Chanllenge.Get());
        s->SetPhase(Phase::DungeonBattle);
        return true;
    }
    case Phase::DungeonBattle:
        // The battle and its result view are played below; the result's OK moves on.
        if (!s->dungeonBattleSeen && s->phaseFrames > 120 && Open<DungeonHeroRecruitView>()) {
            // The recruit view still open after 120 frames, with no battle seen, means the
            // challenge was turned down. In all other cases this phase just waits for s->phase to
            // be changed.
            Say("the boss dungeon's battle did not start: " + LastToast());
            s->finished = true;
            return true;
        }
        return false;
    case Phase::BackToHub: {
        if (auto* list = Open<DungeonChallengeView>()) {
            auto* c = ControllerOf<DungeonChallengeViewController>(list);
            if (!c || ++s->settle < 10) return false;
            // Same pattern as the store visit: started once, polled through the shared flag, and
            // finished before the list is left.
            if (!s->passDone) {
                s->passDone = std::make_shared<bool>(false);
                BuyFirstPassTrack(s->arch, s->passDone).Forget();
            }
            if (!*s->passDone) return false;
            Say("the dungeon list: back");
            Press(c->BackBtn.Get());
            // The phase does not change here, so the count is restarted by hand. If the list is
            // still open on the next call, it gets ten more frames before back is pressed again.
            s->settle = 0;
            return true;
        }
        if (!Open<MainDungeonView>()) {
            if (s->phaseFrames < 120) return false;
            Say("back from the dungeons, but the hub is not open");
            s->finished = true;
            return true;
        }
        Say("back on the hub");
        // The hub phase now finds dungeonDone set and moves on to the competition or the sweep.
        s->SetPhase(Phase::Hub);
        return true;
    }
    case Phase::SweepView: {
        auto* view = Open<SweepChallengeView>();
        auto* c = ControllerOf<SweepChallengeViewcController>(view);
        if (!c || ++s->settle < 10) return false;
        Say("the sweep: challenges (plays left " + std::to_string(sweep ? sweep->PlayReaminCount : 0) + ")");
        Press(c->ChallengeBtn.Get());
        s->recruitLevel = 0;
        s->SetPhase(Phase::SweepRun);
        return true;
    }
    case Phase::SweepRun:
        // Over once the sweep view is back with no run going on.
        if (run->IsBattling || s->inBattle || !Open<SweepChallengeView>()) {
            // idle has to count quiet frames in a row, so a single frame with a battle on or the
            // view closed starts it over.
            s->idle = 0;
            return false;
        }
        // idle does not advance before frame 120, which keeps the gap between the tap and the
        // start of the run from passing for its end. Counting from idle 0 at frame 120, the 60th
        // quiet frame is frame 179.
        if (s->phaseFrames < 120 || ++s->idle < 60) return false;
        Say("the sweep run ends: " + std::to_string(sweep ? sweep->TotalKillEnemyCount : 0) +
            " kills; plays left " + std::to_string(sweep ? sweep->PlayReaminCount : 0));
        s->finished = true;
        return true;
    }
    return false;
}

} // namespace App::Play
