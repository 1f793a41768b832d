/*
 * Lists the elite chapters with their pass rewards and scrolls to the player's highest one. OnShow
 * writes the titles, passes the system's config rows to the adapter and works out the row to open
 * at. Each row then fills three reward cells, asking the system for each whether it has been
 * granted.
 */
#include "game/features/stages/views/EliteChapterPassGainView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/tables/chapters/ChapterTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/Image.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/chapters/EliteChapterSystem.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;

EliteChapterSystem* EliteFlow() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<EliteChapterSystem>() : nullptr;
}

} // namespace

void EliteChapterPassGainViewListitemShow::RefreshShow(const cfg::EliteChapterCfg* cfg) {
    EliteChapterSystem* flow = EliteFlow();
    if (!cfg || !flow) return;
    _cfg = cfg;
    ViewKit::SetText(
        Text, ViewKit::FormatIndexed(
                  "{0}{1}", {ViewKit::Text(CodeI18NCfg::EliteDes_Index),
                             std::to_string(EliteChapterModel::ChapterCfgIdToChapterId(cfg->ChapterId))}));
    if (!ScrollContent) return;
    // The three cells are cloned only while the container is empty, so a recycled row reuses those
    // it has.
    if (ScrollContent->ChildCount() == 0 && itemPre)
        for (int i = 0; i < 3; ++i)
            Engine::SceneObject::Instantiate(itemPre.Get(), ScrollContent.Get())->SetActive(true);
    // Pointers to the three lists let one loop treat them alike without copying them; index i also
    // names the reward in IsHasGetReward.
    const std::vector<cfg::item::Simple>* lists[3] = {&cfg->PassReward1, &cfg->PassReward2,
                                                      &cfg->PassReward3};
    for (int i = 0; i < 3; ++i) {
        const bool granted = flow->IsHasGetReward(*cfg, i);
        // The child count also covers a row without a cell prefab: with 0 children, every i is
        // skipped before GetChild is reached.
        if (lists[i]->empty() || ScrollContent->ChildCount() < i + 1) continue;
        Engine::SceneObject* cell = ScrollContent->GetChild(i)->GetSceneObject();
        Engine::SceneObject* views = ViewKit::Child(cell, "Views");
        if (!views) continue;
        // Only the first item of each reward list is shown; the list is known not to be empty
        // here.
        const cfg::item::Simple& first = lists[i]->front();
        // Takes the item already linked to the reward and looks it up by id only when that link is
        // unset.
        const ItemCfg* item = first.Id_Ref ? first.Id_Ref.Get() : ItemHelper::GetItemCfg(first.Id);
        ShowRewardCell(views, item, first.Num, granted);
        if (auto* button = views->GetComponent<Engine::Button>())
            ViewKit::Bind(button, [item] { ItemHelper::ShowTips(item); });
    }
}

void EliteChapterPassGainView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
}

void EliteChapterPassGainView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> self(_controller);
    // The titles are set before the checks below, so they appear even when the list cannot be
    // filled.
    LanguageManager::SafeSetText(self, "Title", ViewKit::Text(CodeI18NCfg::EliteChapterPassGainTitle_Index));
    LanguageManager::SafeSetText(self, "List/Title",
                                 ViewKit::Text(CodeI18NCfg::EliteChapterPassGainDesc_Index));
    LanguageManager::SafeSetText(self, "List/Title2/Name",
                                 ViewKit::Text(CodeI18NCfg::EliteChapterPassGainTitle2_Index));
    EliteChapterSystem* flow = EliteFlow();
    auto* a = ViewKit::Architecture();
    EliteChapterModel* model = a ? a->GetModel<EliteChapterModel>() : nullptr;
    if (!flow || !model || !_controller->Adapter) return;
    std::vector<const cfg::EliteChapterCfg*> rows = flow->GetCfgDataList();
    // Counted before the move, which leaves rows without dependable contents.
    const int count = static_cast<int>(rows.size());
    _controller->Adapter->SetItems(std::move(rows));
    // Chapters count from 1 and rows from 0, hence the minus one. Chapter 5 gives row 4, but with
    // only three rows it is held at 2. For an empty list the inner max turns -1 into 0, since
    // clamp needs an upper bound no lower than its lower one.
    _scrollIndex = std::clamp(EliteChapterModel::ChapterCfgIdToChapterId(model->EliteHighestChapter()) - 1, 0,
                              std::max(count - 1, 0));
    _controller->Adapter->ScrollTo(_scrollIndex, 0.1f, 0);
}

} // namespace Game::Runtime
