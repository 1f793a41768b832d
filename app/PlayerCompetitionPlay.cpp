// The competition played from its main view: challenges against rivals not met yet that day (a
// token bought through the purchase dialog once the day's tokens are spent), and the ZodEzu
// order's levels bought, a self-select artifact picked and the reached rewards claimed.
#include <memory>
#include <string>
#include <vector>

#include "app/PlayerNotes.h"
#include "app/PlayerRoutes.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/utils/DateTime.h"
#include "game/battle/BattleEvents.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/KungFuBattleFinalView.h"
#include "game/features/competition/views/KungFuBattleUIView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuZodEzuOrderView.h"
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"
#include "game/features/payment/views/GrowthUpItemHelper.h"
#include "game/features/shop/views/RewardItemView.h"
#include "startup/loader/GameArchitecture.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// A challenge a session: five sessions a day meet the day's three rivals.
constexpr int kChallengesPerSession = 1;

// The view is looked up afresh on each call, so a caller can ask again after an await, when the
// screen may have closed. The callers test the result for null before they use it.
KungFuCompetitionViewController* MainView() {
    return ControllerOf<KungFuCompetitionViewController>(Open<KungFuCompetitionView>());
}

// The calendar day of the competition's clock, as its daily tokens count it.
std::string Day(const KungFuCompetitionModel& model) {
    // The clock is read once, so the year and the day come from the same instant. Year 2025 with
    // day-of-year 36 gives "2025-36"; the text is only a key for equality, so it needs no zero
    // padding.
    const Lumo::Utils::DateTime now = model.GetNowTime();
    return std::to_string(now.Year()) + "-" + std::to_string(now.DayOfYear());
}

// A null item, a missing path and a child without a button all end in nullptr, so a caller has one
// failure to deal with.
Engine::Button* ChildButton(Engine::Transform* item, const char* path) {
    Engine::Transform* t = item ? item->Find(path) : nullptr;
    return t ? t->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
}

// An absent child or label reads as an empty string, which ChallengeRivals takes as a cell without
// a challenger.
std::string ChildText(Engine::Transform* item, const char* path) {
    Engine::Transform* t = item ? item->Find(path) : nullptr;
    auto* label = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return label ? label->GetText() : std::string();
}

// Looks at the first alert view the manager holds and returns it only once IsInitialized is set,
// so a wait on this function does not end on a view that is still being set up.
Lumo::Game::UI::UIAlertView* OpenAlertView() {
    UIManager* ui = UIManager::Instance();
    auto views = ui ? ui->GetViews(typeid(Lumo::Game::UI::UIAlertView)) : std::nullopt;
    auto* v = views && !views->empty() ? static_cast<Lumo::Game::UI::UIAlertView*>(views->front()) : nullptr;
    return v && v->IsInitialized ? v : nullptr;
}

// One challenge from the `index`-th challenger's button, played to its result view's OK and back
// on the main view. A spent day opens the token purchase first: bought, then challenged again.
Engine::Task<bool> Challenge(int index, std::string rival) {
    // `index` is a child position in ChallengePlayers, and `rival` is taken by value because the
    // coroutine suspends many times and must own its text. The result is true only when the main
    // view is open at the end; the early exits return false.
    auto* arch = GameArchitecture::Interface();
    auto* model = arch->GetModel<KungFuCompetitionModel>();
    auto* competition = arch->GetSystem<KungFuCompetitionSystem>();
    // The button is searched for at each use because it is pressed a second time after a token
    // purchase, with awaits in between. The bound check covers a list that has become shorter than
    // `index`.
    auto button = [index] {
        auto* mc = MainView();
        Engine::Transform* list = mc ? mc->ChallengePlayers.Get() : nullptr;
        return list && index < list->ChildCount() ? ChildButton(list->GetChild(index), "ChallengeBtn")
                                                  : nullptr;
    };
    Say("KungFuCompetitionView: challenges " + rival + " with " + std::to_string(model->ChallengeTokenNum()) +
        " tokens");
    if (!Press(button())) co_return false;
    // The tap can lead to the token dialog, to the battle, or to the main view closing on the way
    // to the battle. Whichever comes first ends the wait, and 600 frames is the limit.
    auto opening = FramesUntil(
        [] {
            return Open<CommonExchangeItemView>() || Open<KungFuBattleUIView>() ||
                   !Open<KungFuCompetitionView>();
        },
        600);
    co_await opening;
    if (auto* exchange = ControllerOf<CommonExchangeItemViewController>(Open<CommonExchangeItemView>())) {
        auto read = WaitFrames(20);
        co_await read;
        // The count must be taken before the confirm tap, since a rise in it is the proof of
        // purchase. Going from 0 to 1 passes; 0 to 0 logs the last toast and returns false, even
        // if the dialog has closed.
        const int32_t before = model->ChallengeTokenNum();
        Say("CommonExchangeItemView: \"" +
            (exchange->Desc ? PlainText(exchange->Desc->GetText()) : std::string()) + "\"; taps confirm");
        Press(exchange->ConfirmBtn.Get());
        auto closed = FramesUntil([] { return !Open<CommonExchangeItemView>(); }, 60);
        co_await closed;
        if (model->ChallengeTokenNum() <= before) {
            Say("the challenge token was not bought: " + LastToast());
            co_return false;
        }
        Say("buys a challenge token (" + std::to_string(model->ChallengeTokenNum()) +
            " now): the challenge-token purchase played");
        // Buying only adds the token, so the challenge itself still has to be tapped again.
        if (!Press(button())) co_return false;
        auto again =
            FramesUntil([] { return Open<KungFuBattleUIView>() || !Open<KungFuCompetitionView>(); }, 600);
        co_await again;
    }
    // The waits above can end as soon as the main view closes, before the battle view exists, so
    // its arrival gets a longer wait of its own.
    auto hud = FramesUntil([] { return Open<KungFuBattleUIView>() != nullptr; }, 1800);
    co_await hud;
    auto* ui = ControllerOf<KungFuBattleUIViewController>(Open<KungFuBattleUIView>());
    if (!ui) {
        Say("the competition battle did not start: " + LastToast());
        co_return false;
    }
    // Holds -1 until the event arrives, then 1 for a win and 0 for any other result. The handler
    // shares ownership, so the value does not depend on this coroutine's frame.
    auto result = std::make_shared<int>(-1);
    // Registered before the long wait for the result view, so that the event is heard while this
    // coroutine is suspended.
    auto listening = arch->RegisterEvent<Game::Battle::LevelResultEvent>(
        Lumo::Action<const Game::Battle::LevelResultEvent&>(
            [result](const Game::Battle::LevelResultEvent& e) {
                *result = e.LevelResult == Game::Battle::LevelResult::Win ? 1 : 0;
            }));
    auto plates = WaitFrames(90);
    co_await plates;
    Say("KungFuBattleUIView: taps the speed button");
    Press(ui->EffectSpeedBtn.Get());
    // The limit is 60 * 60 * 10 = 36000 frames, which is ten minutes at 60 frames a second.
    auto ended = FramesUntil([] { return Open<KungFuBattleFinalView>() != nullptr; }, 60 * 60 * 10);
    co_await ended;
    // Unregistering comes before the check of the final view, so the listener is removed on both
    // the finished and the timed-out path.
    listening->Unregister();
    auto* final = ControllerOf<KungFuBattleFinalViewController>(Open<KungFuBattleFinalView>());
    if (!final) {
        Say("the competition battle did not end");
        co_return false;
    }
    auto watched = WaitFrames(60);
    co_await watched;
    // A missing NotCounted marker means the same as a hidden one: the battle counted. The closing
    // "won challenge played" text needs both a win and a counted battle.
    const bool counted = !(final->NotCounted && final->NotCounted->ActiveSelf());
    Say(std::string("KungFuBattleFinalView: ") + (*result == 1 ? "won" : "lost") + " against " + rival +
        ", rank " + (final->CurRankText ? PlainText(final->CurRankText->GetText()) : std::string()) +
        (counted ? "" : " (not counted)") + "; taps OK" +
        (*result == 1 && counted ? ": a won challenge played" : ""));
    Press(final->OKBtn.Get());
    // The view alone does not end this wait; the competition system must report its timer open as
    // well. The limit of 3600 frames is one minute at 60 frames a second.
    auto back = FramesUntil(
        [competition] { return competition->IsOpenTimer() && Open<KungFuCompetitionView>(); }, 60 * 60);
    co_await back;
    auto settle = WaitFrames(10);
    co_await settle;
    co_return Open<KungFuCompetitionView>() != nullptr;
}

} // namespace

// Plays nothing without a defence team. Otherwise it picks a challenger by name, notes the meeting
// and hands the position to Challenge; the first challenge that returns false ends the session.
Engine::Task<> ChallengeRivals() {
    auto* model = GameArchitecture::Interface()->GetModel<KungFuCompetitionModel>();
    if (!model || !model->GetTeam() || model->GetTeam()->empty()) {
        Say("KungFuCompetitionView: no defence team; no challenge");
        co_return;
    }
    // `played` grows only after a completed challenge, and the main view is checked again before
    // each round.
    for (int played = 0; played < kChallengesPerSession && MainView();) {
        // A rival counts once a day: the first challenger not met today.
        auto* mc = MainView();
        int pick = -1;
        std::string rival, fact;
        // The scan stops at the first match because `pick` turns non-negative. Inactive cells and
        // cells without a name are passed over.
        for (int i = 0; mc->ChallengePlayers && i < mc->ChallengePlayers->ChildCount() && pick < 0; ++i) {
            Engine::Transform* item = mc->ChallengePlayers->GetChild(i);
            const std::string name = ChildText(item, "Name");
            if (name.empty() || !item->GetSceneObject()->ActiveSelf()) continue;
            // The note joins name and day, for example "met A on 2025-36", so the same rival
            // becomes available again when the day part changes.
            const std::string met = "met " + name + " on " + Day(*model);
            if (Noted(met)) continue;
            pick = i;
            rival = name;
            fact = met;
        }
        if (pick < 0) {
            Say("KungFuCompetitionView: every challenger was met today");
            co_return;
        }
        // Noted before the fight starts, so a challenge that fails midway still uses up this rival
        // for the day and is not repeated.
        Note(fact);
        auto fight = Challenge(pick, rival);
        if (!co_await fight) co_return;
        ++played;
    }
}

// The ZodEzu order once a track is bought: a level bought with YuanBao, the self-select artifact of
// a reached level picked, then the reached rewards claimed in one tap.
Engine::Task<> PlayZodEzuOrder() {
    auto* mc = MainView();
    if (!mc || !Press(mc->ZodEzuOrderBtn.Get())) co_return;
    Say("KungFuCompetitionView: opens the ZodEzu order");
    auto opened = WaitForScreen<KungFuZodEzuOrderView>(120);
    // `c` is used up to the back button at the end, so the steps in between must leave this view
    // open.
    auto* c = ControllerOf<KungFuZodEzuOrderViewController>(co_await opened);
    if (!c) co_return;
    // Reads the label anew on each call, which lets the purchase below compare the level before
    // and after.
    const auto level = [c] { return c->OrderLevel ? c->OrderLevel->GetText() : std::string("?"); };
    Say("KungFuZodEzuOrderView: level " + level() + ", experience " +
        (c->ProcessText ? c->ProcessText->GetText() : std::string()));
    // The second track holds the self-select artifacts.
    if (c->HightHaveBuyGo && !c->HightHaveBuyGo->ActiveInHierarchy() &&
        !Noted("bought ZodEzu second track")) {
        auto pay =
            PayThroughScreens(c->HightUnLockBtn.Get(),
                              "the ZodEzu order's second track \"" +
                                  (c->HightUnlockBtnText ? c->HightUnlockBtnText->GetText() : std::string()) +
                                  "\" (KungFuZodEzuOrderView)");
        // The note is written only after a successful payment, so a failed one is tried again on a
        // later visit, while a noted one is not paid twice even if the screen still shows the
        // track as locked.
        if (co_await pay) Note("bought ZodEzu second track");
        auto settle = WaitFrames(10);
        co_await settle;
    }
    // Press stands last in the condition, so the buy button is tapped only while the unlocked part
    // of the order is visible.
    if (c->UnLockGo && c->UnLockGo->ActiveInHierarchy() && Press(c->BuyLevelBtn.Get())) {
        auto asked = FramesUntil([] { return OpenAlertView() != nullptr; }, 60);
        co_await asked;
        auto read = WaitFrames(10);
        co_await read;
        if (auto* alert = ControllerOf<Lumo::Game::UI::UIAlertViewController>(OpenAlertView())) {
            // Taken before the confirm tap; the purchase is judged by the level text having
            // changed, not by the alert closing.
            const std::string before = level();
            Say("UIAlertView: \"" +
                (alert->txtContent ? PlainText(alert->txtContent->GetText()) : std::string()) +
                "\"; taps confirm");
            Press(alert->btnConfirm.Get());
            auto bought = WaitFrames(10);
            co_await bought;
            if (level() != before)
                Say("KungFuZodEzuOrderView: level " + before + " -> " + level() +
                    ": the ZodEzu order's levels played");
            else
                Say("KungFuZodEzuOrderView: no level bought: " + LastToast());
        }
    }
    // A reached level's self-select slot on a bought track opens the picker.
    if (auto* list = c->KungFuZodEzuOrderListAdapterRef.Get())
        for (Engine::ItemViewsHolder* h : list->VisibleItems()) {
            auto* row = static_cast<ZodEzuOrderViewsHolder*>(h);
            GrowthUpItemHelper* cell = row->PayItemTwo;
            // The checks run from left to right and the tap comes last, so only a row whose second
            // add icon is visible gets tapped. Rows that fail a check are skipped.
            if (!row->AddIconTwo || !row->AddIconTwo->ActiveInHierarchy() || !cell ||
                !Press(cell->ButtonTip.Get()))
                continue;
            auto picker = WaitForScreen<ArtifactSelectView>(60);
            auto* p = ControllerOf<ArtifactSelectViewController>(co_await picker);
            if (!p) continue;
            ArtifactSelectGridAdapter* grid = p->ArtifactSelectGridAdapterRef.Get();
            // Only the cells on screen are considered, and a missing adapter gives an empty list,
            // in which case no artifact is selected before the confirm tap.
            const std::vector<Engine::ItemViewsHolder*> cells =
                grid ? grid->VisibleItems() : std::vector<Engine::ItemViewsHolder*>{};
            if (!cells.empty()) {
                Say("ArtifactSelectView: picks the first artifact and confirms");
                Press(static_cast<ArtifactSelectiewsHolder*>(cells.front())->SelectBtn);
                auto tips = WaitFrames(20);
                co_await tips;
                // Selecting an artifact can bring up its tips view, which is closed here before
                // the confirm button is pressed.
                if (auto* ui = UIManager::Instance(); ui && Open<ArtifactTipsView>())
                    ui->CloseView<ArtifactTipsView>();
                auto closed = WaitFrames(10);
                co_await closed;
            }
            Press(p->ConFirmBtn.Get());
            auto gone = FramesUntil([] { return !Open<ArtifactSelectView>(); }, 60);
            co_await gone;
            Say("KungFuZodEzuOrderView: the artifact pick played");
            // One picker is completed per visit; a row whose picker did not open lets the loop go
            // on to the next row.
            break;
        }
    if (c->UnLockGo && c->UnLockGo->ActiveInHierarchy() && Press(c->GetRewardBtn.Get())) {
        Say("KungFuZodEzuOrderView: taps the one-key claim");
        auto rewards = TapRewardsAway(60, 10);
        co_await rewards;
    }
    // Leaves through the back button and waits up to 60 frames for the view to go, so the caller
    // normally resumes with the order closed.
    Press(c->BackBtn.Get());
    auto gone = FramesUntil([] { return !Open<KungFuZodEzuOrderView>(); }, 60);
    co_await gone;
}

} // namespace App::Play
