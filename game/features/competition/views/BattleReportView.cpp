/*
 * Shows the challenges other players made against this one, with a revenge button on those that
 * cost score. The view finds the model once on creation and reads its records each time it is
 * shown, passing them to the list adapter. Each row holder looks up its widgets in CollectViews,
 * is refilled by UpdateInfo as rows are recycled, and starts a battle from the record it then
 * holds.
 */
#include "game/features/competition/views/BattleReportView.h"

#include <memory>
#include <string>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "game/common/ViewKit.h"
#include "game/features/competition/KungFuCompetitionSystem.h"
#include "game/features/competition/views/CompetitionViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
namespace Kit = CompetitionViewKit;

std::string BattlRecordItemViewsHolder::ScoreChangeText(int32_t change) {
    // Zero takes the plus sign as well: 12 gives "+12", 0 gives "+0" and -8 gives "-8", whose
    // minus comes from to_string.
    return change < 0 ? std::to_string(change) : "+" + std::to_string(change);
}

void BattlRecordItemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    HeadBg = ViewKit::Child<Engine::Image>(o, "Bg/CommonItem/Views");
    HeadIcon = ViewKit::Child<Engine::Image>(o, "Bg/CommonItem/Views/Icon");
    Name = ViewKit::Child<Engine::Text>(o, "Bg/Name");
    ScoreChange = ViewKit::Child<Engine::Text>(o, "Bg/Score/Num");
    RevengeBtn = ViewKit::Child<Engine::Button>(o, "Bg/RevengeBtn");
    // Bound once per holder. The handler reads _record at the time of the tap, so a recycled row
    // acts on the record it shows now.
    ViewKit::Bind(RevengeBtn, [this] { OnClickRevenge(); });
}

void BattlRecordItemViewsHolder::UpdateInfo(const KungFuCompetitionModel::BeChallengeData& record) {
    // A copy, because the tap comes later and must not depend on the list's storage.
    _record = record;
    if (RevengeBtn)
        ViewKit::SetText(ViewKit::Child<Engine::Text>(RevengeBtn->GetSceneObject(), "Text"),
                         ViewKit::Text(CodeI18NCfg::KungFuCoVDes8_Index));
    // A recycled row shows nothing of the record it showed before, also when this one stops early.
    Kit::SetPlainText(Name, "");
    ViewKit::SetText(ScoreChange, "");
    if (RevengeBtn) ViewKit::SetActive(RevengeBtn->GetSceneObject(), false);
    // When the head cannot be drawn the row stays blank and its revenge button hidden.
    if (!Kit::DrawHead(HeadBg, HeadIcon, record.Icon)) return;
    Kit::SetPlainText(Name, record.Name);
    ViewKit::SetText(ScoreChange, ScoreChangeText(record.ScoreChange));
    Kit::SetColor(ScoreChange, record.ScoreChange < 0 ? kLostColor : kWonColor);
    // Only a loss of score offers revenge; a change of 0 is drawn in the won color and has no
    // button.
    if (RevengeBtn) ViewKit::SetActive(RevengeBtn->GetSceneObject(), record.ScoreChange < 0);
}

void BattlRecordItemViewsHolder::OnClickRevenge() {
    auto* arch = ViewKit::Architecture();
    if (!_record || !arch) return;
    EnterHeroBattleCommand command;
    command.EnemyUserId = _record->UserId;
    command.EnemyName = _record->Name;
    command.EnemyIcon = _record->Icon;
    command.EnemySkinId = _record->SkinId;
    arch->SendCommand(std::move(command));
}

void BattleReportView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _model = a ? a->GetModel<KungFuCompetitionModel>() : nullptr;
    // The close button gets a weak pointer, so its binding does not keep the view alive.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Title", ViewKit::Text(CodeI18NCfg::KungFuCoVDes1_Index));
    LanguageManager::SafeSetText(root, "Content/NoRecord", ViewKit::Text(CodeI18NCfg::KungFuCoVDes6_Index));
}

void BattleReportView::OnShow() {
    UIViewOf::OnShow();
    BattleRecordListAdapter* list = _controller->RecordListAdapter.Get();
    // The checks run left to right, so a missing model or record list counts as no records, and
    // the list is dereferenced below only when this is true.
    const bool any = _model && _model->ChallengeRecords && !_model->ChallengeRecords->empty();
    ViewKit::SetActive(_controller->NotRecord, !any);
    if (!list) return;
    // An empty list is cleared too: no earlier rows stay under the no-record block.
    list->SetItems(any ? *_model->ChallengeRecords : std::vector<KungFuCompetitionModel::BeChallengeData>{});
}

} // namespace Game::Runtime
