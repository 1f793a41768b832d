/*
 * Shows the chapter pass rewards as a list of rows, with a button to claim everything at once. The
 * view hands the chapter model's reward list to the adapter, and a row reads its claimed and
 * claimable state afresh on each refresh. Claims go through the chapter flow, and a
 * RefreshPassGainViewChapterEvent makes the view set its rows again.
 */
#include "game/features/stages/views/ChapterPassGainView.h"

#include <memory>
#include <string>

#include "config/tables/chapters/ChapterTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/Image.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/ChapterSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

// Fills one row for a reward. With a missing config, model or flow it returns early and the row
// keeps what it showed.
void ChapterPassGainViewListitemShow::RefreshShow(const cfg::Chapter::ChapterRewardCfg* rewardCfg,
                                                  bool isHideScroll) {
    ChapterModle* chapters = ViewKit::Chapters();
    ChapterSystem* flow = ViewKit::ChapterFlow();
    if (!rewardCfg || !chapters || !flow) return;
    _rewardCfg = rewardCfg;
    isAchived = chapters->IsClaimed(rewardCfg->ID);
    isCanAchived = flow->IsCanAchied(rewardCfg->ID);
    ViewKit::SetText(Text, ViewKit::FormatIndexed("通过关卡{0}-{1}", {std::to_string(rewardCfg->ChapterID),
                                                                      std::to_string(rewardCfg->Level)}));
    // isHideScroll goes straight to SetActive, so true shows the gift strip, whose root is two
    // levels above ScrollContent.
    if (ScrollContent && ScrollContent->Parent() && ScrollContent->Parent()->Parent())
        ViewKit::SetActive(ScrollContent->Parent()->Parent()->GetSceneObject(), isHideScroll);
    if (ScrollContent) {
        // DestroyImmediate shrinks the child list at once, so counting down keeps the remaining
        // indexes valid. Clearing first keeps a second refresh from piling up gifts.
        for (int i = ScrollContent->ChildCount() - 1; i >= 0; --i)
            Engine::Object::DestroyImmediate(ScrollContent->GetChild(i)->GetSceneObject());
        if (itemPre)
            for (const cfg::item::Simple& gift : rewardCfg->FirstPassGift) {
                Engine::SceneObject* cell =
                    Engine::SceneObject::Instantiate(itemPre.Get(), ScrollContent.Get());
                cell->SetActive(true);
                ShowRewardCell(ViewKit::Child(cell, "Views"), ItemHelper::GetItemCfg(gift.Id), gift.Num,
                               isAchived);
            }
    }
    const bool achived = isAchived, can = isCanAchived;
    const cfg::Chapter::ChapterRewardCfg* row = rewardCfg;
    // The click acts on the flags copied at this refresh, so a changed state needs a new
    // RefreshShow. The config row is held by raw pointer and must outlive the handler.
    ViewKit::Bind(GetSceneObject()->GetComponent<Engine::Button>(), [achived, can, row] {
        if (achived)
            StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::ArtifactToastDes7_Index));
        else if (can) {
            if (ChapterSystem* f = ViewKit::ChapterFlow()) f->GetOnePassGainReward(*row);
        } else
            StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::ArtifactToastDes8_Index));
    });
}

void ChapterPassGainView::OnCreate() {
    UIViewOf::OnCreate();
    // The refresh handler holds the view weakly, so it does not keep it alive, and an event
    // arriving after the view is gone does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::Bind(_controller->GainAll.Get(), [] {
        if (ChapterSystem* f = ViewKit::ChapterFlow()) f->GetAllCanGetPassReward();
    });
    ViewKit::Listen<RefreshPassGainViewChapterEvent>(
        _controller->GetSceneObject(), [weak](const RefreshPassGainViewChapterEvent&) {
            if (auto v = std::dynamic_pointer_cast<ChapterPassGainView>(weak.lock())) v->SetRows(true);
        });
}

void ChapterPassGainView::SetRows(bool showStrip) {
    ChapterModle* chapters = ViewKit::Chapters();
    if (chapters && _controller->Adapter)
        _controller->Adapter->SetRows(chapters->PassReWardCfgList, showStrip);
}

void ChapterPassGainView::OnShow() {
    UIViewOf::OnShow();
    SetRows(true);
    ChapterModle* chapters = ViewKit::Chapters();
    // Scrolling to a row needs the rows in place, hence the SetRows call first.
    if (chapters && _controller->Adapter)
        _controller->Adapter->ScrollTo(chapters->GetNextPassRewardItemIdex(), 0.1f, 0);
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Title", ViewKit::Text(CodeI18NCfg::ChapterPassGainTitle1_Index));
    LanguageManager::SafeSetText(self, "ViewButtom/CommonBtn/Text (Legacy) (1)",
                                 ViewKit::Text(CodeI18NCfg::OneKeyGetAll_Index));
    LanguageManager::SafeSetText(self, "ViewButtom/Desc",
                                 ViewKit::Text(CodeI18NCfg::EliteChapterPassGainDesc_Index));
    // Button and description exclude each other: the text appears when nothing can be claimed.
    ChapterSystem* flow = ViewKit::ChapterFlow();
    const bool can = flow && flow->CheckCanGetPassReward();
    ViewKit::SetActive(_controller->GainAll, can);
    ViewKit::SetActive(_controller->DescTxt, !can);
}

void ChapterPassGainView::OnClose() {
    SetRows(false);
    UIViewOf::OnClose();
}

} // namespace Game::Runtime
