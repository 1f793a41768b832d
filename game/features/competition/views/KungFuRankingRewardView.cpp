/*
 * Draws the rank reward screen from config rows and from the answers of the competition system.
 * OnCreate looks up model and system and binds the buttons; OnShow then starts the countdown and
 * fills the band list, the player's own block and the claim button. A click on claim only sends a
 * command; the redraw follows when SuccessReceiveRankRewardEvent arrives. The band rows and the
 * own block share FillRewardCells. The countdown listener holds a bare pointer to the view, so it
 * has to be removed before the view goes.
 */
#include "game/features/competition/views/KungFuRankingRewardView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/passes/PassTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "framework/update/UpdateManager.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/CompetitionScreens.h"
#include "game/features/competition/KungFuCompetitionModel.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/CompetitionViewKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using Band = cfg::KungFuCompetition::KungFuRankingRewardCfg;
namespace Kit = CompetitionViewKit;

// Fills the reward cells under `container` from `rewards`: one cell per reward while cells last,
// the remaining cells hidden. `tap` opens an item's tips.
void FillRewardCells(Engine::Transform* container, const std::vector<cfg::item::Simple>& rewards,
                     const std::function<void(const ItemCfg&)>& tap) {
    // A missing container is tolerated because both callers pass whatever their lookup gave.
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i) {
        Engine::SceneObject* cell = container->GetChild(i)->GetSceneObject();
        // With 5 cells and 3 rewards, indices 0 to 2 are filled and 3 and 4 hidden. The size is
        // cast to int so that the comparison with `i` stays signed.
        const bool used = i < static_cast<int>(rewards.size());
        ViewKit::SetActive(cell, used);
        if (!used) continue;
        const cfg::item::Simple& reward = rewards[static_cast<size_t>(i)];
        // The item may be absent from the config. The amount is still written then, and the tap
        // below does nothing.
        const ItemCfg* item = ItemHelper::GetItemCfg(reward.Id);
        auto* frame = ViewKit::Child<Engine::Image>(cell, "Views");
        if (item) {
            if (const cfg::RankToResCfg* res = ViewKit::RankRes(item->Quality))
                StaticHelper::SetImageSpriteByRes(frame, "Icon", res->CubeBgKye);
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(cell, "Views/Icon"),
                                              item->AltasName, item->Icon);
        }
        ViewKit::SetText(ViewKit::Child<Engine::Text>(cell, "Views/Num"), std::to_string(reward.Num));
        // `tap` is a reference parameter, so the capture by value makes a copy that outlives this
        // call. `item` stays a plain pointer into the config, which has to remain loaded while the
        // button can be pressed.
        ViewKit::Bind(ViewKit::Child<Engine::Button>(cell, "Views"), [item, tap] {
            if (item) tap(*item);
        });
    }
}

} // namespace

std::string KungFuRankingRewardView::BandText(const Band& row) {
    // A band without an upper bound is named by the last rank before it: Min 101 gives "100+".
    if (!row.Ranking.Max) return std::to_string(row.Ranking.Min - 1) + "+";
    // Equal bounds collapse to one number, so Min 5 and Max 5 read "5" and not "5-5".
    if (*row.Ranking.Max == row.Ranking.Min) return std::to_string(*row.Ranking.Max);
    return std::to_string(row.Ranking.Min) + "-" + std::to_string(*row.Ranking.Max);
}

std::string KungFuRankingRewardView::CountdownText(int64_t seconds) {
    // Covers zero and negative values, which occur when the round's end has passed before the next
    // round's end time is known.
    if (seconds < 1) return "00:00:00";
    // Whole days are dropped by the modulo: 90061 seconds are 25 hours, 1 minute and 1 second and
    // read "1:1:1".
    const int64_t hours = (seconds / 3600) % 24;
    return std::to_string(hours) + ":" + std::to_string((seconds / 60) % 60) + ":" +
           std::to_string(seconds % 60);
}

void KungFuRewardListItemViewsHolder::CollectViews() {
    Ranking = ViewKit::Child<Engine::Text>(Object(), "Bg/RankingBg/Ranking");
    Engine::SceneObject* rewards = ViewKit::Child(Object(), "Bg/Rewards");
    // Null when the node is missing; FillRewardCells then skips the row's rewards.
    Rewards = rewards ? rewards->GetTransform() : nullptr;
}

void KungFuRewardListItemViewsHolder::UpdateInfo(const Band* row) {
    if (!row) return;
    ViewKit::SetText(Ranking, KungFuRankingRewardView::BandText(*row));
    FillRewardCells(Rewards, row->Rewards, [](const ItemCfg& item) {
        ItemHelper::ShowItem(item.ID, static_cast<int32_t>(item.Type), 1);
    });
}

void KungFuRankingRewardView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    // Without an architecture both pointers stay null, so the methods that use them check first.
    _model = a ? a->GetModel<KungFuCompetitionModel>() : nullptr;
    _system = a ? a->GetSystem<KungFuCompetitionSystem>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The handlers hold the view weakly and lock it at the moment of the call. A strong capture
    // would keep the view alive through its own buttons.
    auto self = [weak] { return std::dynamic_pointer_cast<KungFuRankingRewardView>(weak.lock()); };
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::BindMember(_controller->ReceiveBtn.Get(), self, &KungFuRankingRewardView::OnClickReceive);
    // The handler does not compute a new state, it asks the system again. The claim therefore has
    // to be recorded in the system before this event is raised, or the button would still look
    // claimable.
    ViewKit::Listen<SuccessReceiveRankRewardEvent>(
        _controller->GetSceneObject(), [self](const SuccessReceiveRankRewardEvent& e) {
            auto v = self();
            if (!v) return;
            CompetitionServices::Screens().OpenRewardItemView(e.Rewards);
            v->ShowReceiveBtn();
            v->ShowOwnBlock();
        });
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Top/Title", ViewKit::Text(CodeI18NCfg::EndRemainTimeDes_Index));
    LanguageManager::SafeSetText(root, "Top/Career/Text", ViewKit::Text(CodeI18NCfg::KungFuCoVDes7_Index));
    LanguageManager::SafeSetText(root, "Desc/Text", ViewKit::Text(CodeI18NCfg::GetDesc_Index));
    LanguageManager::SafeSetText(root, "MyRankingBg/Image/Text",
                                 ViewKit::Text(CodeI18NCfg::KungFuCoVDes9_Index));
}

void KungFuRankingRewardView::OnShow() {
    UIViewOf::OnShow();
    // The flag keeps a second OnShow without a close in between from adding the listener twice. It
    // is set only after a real registration, so StopCountdown removes just what was added.
    if (!_counting)
        if (auto* update = Lumo::Manager::UpdateManager::Instance()) {
            update->AddUpdateListener(_countdown);
            _counting = true;
        }
    // Draws the time at once instead of leaving the old text until the first update.
    UpdateCountdown();
    const cfg::Tables* t = ConfigManager::Tables();
    if (KungFuRankingRewardListAdapter* list = _controller->RankingListAdapter.Get()) {
        // Holds pointers to config rows, not copies. If the table is not there, the empty vector
        // clears the list.
        std::vector<const Band*> rows;
        if (t && t->KungFuRankingReward) rows = t->KungFuRankingReward->DataList();
        list->SetItems(std::move(rows));
    }
    ShowOwnBlock();
    ShowReceiveBtn();
}

void KungFuRankingRewardView::ShowOwnBlock() {
    // The own block is tied to a claim that is still open: once the system reports nothing to
    // receive, the block disappears, even if a last rank is known.
    if (!_system || !_model || !_system->IsCanReceiveReward() || !_model->LastRank) {
        ViewKit::SetActive(_controller->MyRankBg, false);
        return;
    }
    ViewKit::SetActive(_controller->MyRankBg, true);
    const int32_t rank = _model->LastRank->rank;
    // Ranks from kUnrankedRank upwards carry no exact place, so they share one text.
    ViewKit::SetText(_controller->MyRanking,
                     rank < KungFuCompetitionModel::kUnrankedRank ? std::to_string(rank) : "100+");
    const Band* band = KungFuCompetitionSystem::GetRankRewardCfgByRank(rank);
    if (!band) return;
    FillRewardCells(_controller->Rewards.Get(), band->Rewards,
                    [](const ItemCfg& item) { ItemHelper::ShowItem(item.ID, 1); });
}

void KungFuRankingRewardView::ShowReceiveBtn() {
    // The default caption, valid for the claimable state and for a round without a claim; only an
    // already claimed round replaces it below.
    ViewKit::SetText(_controller->ReceiveBtnDesc, ViewKit::Text(CodeI18NCfg::GetDesc_Index));
    if (_system && _system->IsCanReceiveReward()) {
        StaticHelper::SetImageSpriteByRes(_controller->ReceiveBtnIcon.Get(), "Icon", "Common_Btn_1_1_n");
        Kit::SetColor(_controller->ReceiveBtnDesc.Get(), kCanColor);
        return;
    }
    // Two cases reach this point: already claimed this round, which changes the caption, and
    // nothing to claim, which keeps it. Both get the same muted colour and icon, as does a missing
    // system.
    if (_system && _system->LastReceiveTimeIsThisRound())
        ViewKit::SetText(_controller->ReceiveBtnDesc, ViewKit::Text(CodeI18NCfg::HasGetDesc_Index));
    Kit::SetColor(_controller->ReceiveBtnDesc.Get(), kCannotColor);
    StaticHelper::SetImageSpriteByRes(_controller->ReceiveBtnIcon.Get(), "Icon", "Common_Btn_1_2_n");
}

void KungFuRankingRewardView::OnClickReceive() {
    auto* arch = ViewKit::Architecture();
    if (!_system || !arch) return;
    // The button stays clickable in its muted state, so the condition is asked again here and the
    // player gets a reason instead of a request.
    if (_system->IsCanReceiveReward()) {
        arch->SendCommand(ReceiveRankingRewardCommand{});
        return;
    }
    // The first toast is for a reward already claimed this round, the second for the remaining
    // reasons.
    CompetitionServices::Screens().ShowToast(ViewKit::Text(_system->LastReceiveTimeIsThisRound()
                                                               ? CodeI18NCfg::KungFuToastDes11_Index
                                                               : CodeI18NCfg::KungFuToastDes12_Index));
}

void KungFuRankingRewardView::UpdateCountdown() {
    if (!_system || !_model || !_controller) return;
    // Uses the model's clock, converted to Unix time so that it can be subtracted from the round's
    // end. The cast cuts fractions: 0.9 seconds left become 0 and show "00:00:00".
    const double now = Lumo::Utils::TimeUtil::ToUnixTime(_model->GetNowTime());
    ViewKit::SetText(_controller->Time, CountdownText(static_cast<int64_t>(_system->ThisRoundEndTime - now)));
}

void KungFuRankingRewardView::StopCountdown() {
    // OnClose and OnDestroy both call this; the flag makes the second call do nothing.
    if (!_counting) return;
    _counting = false;
    // During application quit the manager is not touched any more, only the flag is cleared.
    if (Lumo::Manager::UpdateManager::IsApplicationQuit()) return;
    if (auto* update = Lumo::Manager::UpdateManager::Instance()) update->RemoveUpdateListener(_countdown);
}

void KungFuRankingRewardView::OnClose() {
    StopCountdown();
    UIViewOf::OnClose();
}

void KungFuRankingRewardView::OnDestroy() {
    // Covers a view that is destroyed without having been closed. `_countdown` is a member, so its
    // removal has to come before the object ends.
    StopCountdown();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
