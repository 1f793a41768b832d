// The competition's screens from the hub.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/PlayerState.h"
#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/BattleReportView.h"
#include "game/features/competition/views/KungFuCompetitionView.h"
#include "game/features/competition/views/KungFuHeroRecruitView.h"
#include "game/features/competition/views/KungFuRankingRewardView.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/views/MainDungeonView.h"
#include "startup/loader/GameArchitecture.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// The competition's main view as the player reads it (own rank and score, the challengers), then
// its ranking rewards, its battle records and its defence-team recruit, each opened from its button
// and left by its back button, and the main view left to the hub. `done` is set at the end, however it ends.
Engine::Task<> VisitCompetitionViews(std::shared_ptr<bool> done) {
    // Captures nothing, so the coroutine does not depend on the lambda object; the count is a
    // parameter and lives in the coroutine's own frame.
    auto frames = [](int n) -> Engine::Task<> {
        auto wait = Engine::DelayFrame(n);
        co_await wait;
    };
    auto waitMain = WaitForScreen<KungFuCompetitionView>(300);
    auto* main = co_await waitMain;
    auto* mc = ControllerOf<KungFuCompetitionViewController>(main);
    // Both ways out of this coroutine have to set `done`, this early one included:
    // VisitCompetition reads nothing else to learn that the visit ended, and would go on returning
    // false without it.
    if (!mc) {
        Say("KungFuCompetitionView did not open");
        *done = true;
        co_return;
    }
    std::string challengers;
    for (int i = 0; mc->ChallengePlayers && i < mc->ChallengePlayers->ChildCount(); ++i) {
        Engine::SceneObject* item = mc->ChallengePlayers->GetChild(i)->GetSceneObject();
        // A missing child or a child without a Text component reads as an empty string, so an
        // incomplete slot needs no checks at the places where it is read.
        auto text = [item](const char* path) {
            Engine::Transform* t = item->GetTransform()->Find(path);
            auto* label = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
            return label ? label->GetText() : std::string();
        };
        // A slot without a name counts as unfilled and is skipped. A filled one adds, for example,
        // " Ann (rank 3, score 1200);", and if no slot adds anything the log line says "none".
        if (text("Name").empty()) continue;
        challengers +=
            " " + text("Name") + " (rank " + text("Image/Ranking") + ", score " + text("Score") + ");";
    }
    Say("KungFuCompetitionView: rank " + (mc->MyRank ? mc->MyRank->GetText() : std::string()) + ", score " +
        (mc->MyScore ? mc->MyScore->GetText() : std::string()) +
        ", challengers:" + (challengers.empty() ? std::string(" none") : challengers));

    Say("KungFuCompetitionView: opens the ranking rewards");
    // The result of the press is not checked here: a button that did not react shows up as the
    // screen missing after the wait. That is logged and the visit goes on to the next screen. The
    // later buttons are reached through the same `mc`, so the main view has to stay alive beneath
    // the screens opened from it.
    Press(mc->RankingBtn.Get());
    auto waitRewards = WaitForScreen<KungFuRankingRewardView>();
    auto* rewards = co_await waitRewards;
    if (auto* rc = ControllerOf<KungFuRankingRewardViewController>(rewards)) {
        const size_t bands = rc->RankingListAdapter ? rc->RankingListAdapter->Data.size() : 0;
        Say("KungFuRankingRewardView: " + std::to_string(bands) + " rank bands, settlement in " +
            (rc->Time ? rc->Time->GetText() : std::string()) + ", claim button \"" +
            (rc->ReceiveBtnDesc ? rc->ReceiveBtnDesc->GetText() : std::string()) + "\"");
        // The own rank shows while the last settlement's reward waits to be claimed.
        if (rc->MyRankBg && rc->MyRankBg->ActiveSelf()) {
            Say("KungFuRankingRewardView: last settled rank " +
                (rc->MyRanking ? rc->MyRanking->GetText() : std::string()) + "; taps the claim button");
            // Whether the claim worked is judged by the own-rank block disappearing, not by the
            // rewards popup, which may fail to show within the wait of 60. `rc` is read again
            // after that wait, so the rewards view must not be closed before its back button is
            // pressed further down.
            Press(rc->ReceiveBtn.Get());
            auto shown = WaitForScreen<RewardItemView>(60);
            RewardItemView* popup = co_await shown;
            // A claimed reward hides the own block until the next settlement.
            if (!rc->MyRankBg->ActiveSelf())
                Say("KungFuRankingRewardView: the settlement's rank-reward claim played; the button reads "
                    "\"" +
                    (rc->ReceiveBtnDesc ? rc->ReceiveBtnDesc->GetText() : std::string()) + "\"");
            else
                Say("KungFuRankingRewardView: the claim gave nothing: " + LastToast());
            // The popup must have been returned by the wait and one must still be open now,
            // because StepRunPopups has a step that taps the same view away.
            if (popup && Open<RewardItemView>()) {
                Say("taps the rewards popup (RewardItemView) away");
                popup->OnClickMaskArea();
            }
            auto settle = frames(10);
            co_await settle;
        }
        Press(rc->BackBtn.Get());
    } else {
        Say("KungFuRankingRewardView did not open");
    }
    // Gives the closing screen 30 frames before the next button of the main view is pressed; the
    // same pause follows the other two screens.
    auto closed = frames(30);
    co_await closed;

    Say("KungFuCompetitionView: opens the battle records");
    Press(mc->BattlefiledReportBtn.Get());
    // The records are given a limit of 600, twice that of the main view. After it, a missing
    // screen is logged and skipped.
    auto waitRecords = WaitForScreen<BattleReportView>(600);
    auto* records = co_await waitRecords;
    if (auto* bc = ControllerOf<BattleReportViewController>(records)) {
        // A missing adapter and an empty list both count as 0 rows and are reported as "no
        // records".
        const size_t rows = bc->RecordListAdapter ? bc->RecordListAdapter->Data.size() : 0;
        Say("BattleReportView: " + (rows ? std::to_string(rows) + " records" : std::string("no records")));
        Press(bc->BackBtn.Get());
    } else {
        Say("BattleReportView did not open");
    }
    auto closedRecords = frames(30);
    co_await closedRecords;

    Say("KungFuCompetitionView: opens the defence-team recruit");
    Press(mc->HeroRecruitBtn.Get());
    auto waitRecruit = WaitForScreen<KungFuHeroRecruitView>();
    auto* recruit = co_await waitRecruit;
    if (auto* hc = ControllerOf<KungFuHeroRecruitViewController>(recruit)) {
        const size_t heroes = hc->HeroGridAdapter ? hc->HeroGridAdapter->Data.size() : 0;
        Say("KungFuHeroRecruitView: " + std::to_string(heroes) + " owned heroes to deploy");
        // A challenge needs a defence team: the first heroes of the grid deployed and saved once.
        auto* model = GameArchitecture::Interface()->GetModel<KungFuCompetitionModel>();
        // Only a missing or empty team is filled, so a team that is already saved is left as it is
        // on a later visit.
        if (model && (!model->GetTeam() || model->GetTeam()->empty()) && hc->HeroGridAdapter) {
            int deployed = 0;
            // Only the holders the grid returns as visible are pressed, so the number deployed can
            // be lower than the number of owned heroes logged above. The count is of presses that
            // succeeded. The cast relies on this grid's holders all being
            // KungFuHeroGridItemViewsHolder.
            for (Engine::ItemViewsHolder* h : hc->HeroGridAdapter->VisibleItems())
                if (Press(static_cast<KungFuHeroGridItemViewsHolder*>(h)->SelectBtn)) ++deployed;
            Say("KungFuHeroRecruitView: deploys " + std::to_string(deployed) + " heroes and saves the team");
            Press(hc->SaveTeamBtn.Get());
            // The wait ends when the model holds a team or when its limit of 300 runs out, so the
            // team is read once more below to tell the two apart.
            auto saved = FramesUntil([model] { return model->GetTeam() && !model->GetTeam()->empty(); }, 300);
            co_await saved;
            Say(std::string("KungFuHeroRecruitView: ") +
                (model->GetTeam() && !model->GetTeam()->empty()
                     ? "the defence team is saved"
                     : "the defence team was not saved: " + LastToast()));
        }
        Press(hc->BackBtn.Get());
    } else {
        Say("KungFuHeroRecruitView did not open");
    }
    auto closedRecruit = frames(30);
    co_await closedRecruit;
    // These three run one after another, and only after the recruit, since a challenge needs the
    // defence team saved there. From here on `mc` may belong to a view that has been replaced and
    // must not be used.
    auto rivals = ChallengeRivals();
    co_await rivals;
    auto zodEzu = BuyZodEzuTrack();
    co_await zodEzu;
    auto order = PlayZodEzuOrder();
    co_await order;
    // The battles reopen the main view: its controller as it is now.
    if (auto* now = ControllerOf<KungFuCompetitionViewController>(Open<KungFuCompetitionView>())) {
        Say("KungFuCompetitionView: back to the hub");
        Press(now->BackBtn.Get());
    }
    // Waits up to 120 frames for the main view to go, so that `done` is normally raised with the
    // hub in front. If the view is still open after that, the visit ends all the same.
    for (int i = 0; i < 120 && Open<KungFuCompetitionView>(); ++i) {
        auto next = frames(1);
        co_await next;
    }
    *done = true;
}

// The hub's competition entry: tapped once, then the entry's backend loads are waited for and the
// competition's screens visited.
bool VisitCompetition(PlayerState& state, MainDungeonViewController& hub) {
    // Advances the visit by at most one step per call: true means that something was done or
    // finished in this call, false that it is still waiting for the entry or for the screens.
    PlayerState* s = &state;
    auto* competition = s->arch->GetSystem<KungFuCompetitionSystem>();
    if (!s->competitionPressed) {
        // Rank rows show the profile's head portrait: the competition's entry uploads the profile,
        // which takes a hero's portrait, so the player picks its first owned hero's (as in the
        // portrait grid) when the profile holds another.
        auto* profile = s->arch->GetSystem<GameLogic::Player::PlayerSystem>();
        auto* player = s->arch->GetModel<GameLogic::Player::PlayerModel>();
        const cfg::Tables* t = ConfigManager::Tables();
        auto* roster = s->arch->GetModel<HeroModel>();
        // GetOrDefault gives null when no hero has the portrait's id, and only then is the
        // portrait changed. With no hero owned the portrait stays and the competition is entered
        // anyway.
        if (profile && player && roster && t && t->Hero && !t->Hero->GetOrDefault(player->HeadPortraitId)) {
            const auto owned = roster->GetAlreadyHaveHeroCfgs();
            if (!owned.empty()) {
                Say("picks hero " + std::to_string(owned.front()->ID) + "'s head portrait for the rank rows");
                // The preselection has to come first, as the confirm call takes no id of its own.
                profile->PreSelectHeadPortrait(owned.front()->ID);
                profile->ConfirmSelectHeadPortrait();
            }
        }
        Say("the hub: enters the competition");
        // The flag is set whether or not the tap works, so it is not repeated; a tap without
        // effect runs into the time limit below. Resetting phaseFrames makes that limit count from
        // the tap.
        s->competitionPressed = true;
        s->phaseFrames = 0;
        Press(hub.WuLinItem.ChallengeBtn.Get());
        return true;
    }
    // Tested before the open check below, so a visit under way is not started a second time. The
    // pointer is null until the visit starts, and its value turns true when the visit ends.
    if (s->competitionViews) {
        if (!*s->competitionViews) return false;
        s->competitionDone = true;
        return true;
    }
    if (competition && competition->IsOpenTimer()) {
        // The state and the coroutine share ownership of the flag, so it stays valid for whichever
        // of them lasts longer. The task is not awaited, which leaves the flag as the only word
        // back from it.
        s->competitionViews = std::make_shared<bool>(false);
        VisitCompetitionViews(s->competitionViews).Forget();
        return true;
    }
    // At a phaseFrames of 599 the call still waits; at 600 the entry is given up. competitionDone
    // is set then too, so it means that the visit is over, not that it succeeded.
    if (s->phaseFrames < 600) return false;
    const std::string toast = LastToast();
    Say("the competition did not open" + (toast.empty() ? std::string() : ": toast \"" + toast + "\""));
    s->competitionDone = true;
    return true;
}

} // namespace App::Play
