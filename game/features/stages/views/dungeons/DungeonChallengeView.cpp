/*
 * Loads the pictures for the dungeon cards before the screen opens, then fills the list and wires
 * the buttons. The preload counts outstanding loads in a shared block that its completions
 * decrement, and it passes control to the base preload only when every counter has run out. ShowUI
 * is the single redraw path, reached both from OnShow and from the refresh event. The skeleton
 * keys noted during preload drive the release in OnDestroy.
 */
#include "game/features/stages/views/dungeons/DungeonChallengeView.h"

#include "config/ConfigManager.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/tasks/Waits.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "game/features/stages/views/dungeons/DungeonChallengeOrderView.h"

namespace Game::Runtime {

using Lumo::Manager::ResManager;

namespace {

// Yields an empty list when the tables are not loaded, so callers can loop over the result without
// a check.
std::vector<const cfg::DungeonCfg*> DungeonRows() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Dungeon ? t->Dungeon->DataList() : std::vector<const cfg::DungeonCfg*>{};
}

DungeonSystem* Dungeons() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<DungeonSystem>() : nullptr;
}

} // namespace

// Runs on recycled holders: a null row returns early and leaves the card as it was. Otherwise the
// scene object is renamed after the dungeon, so Id 3 gives "DungeonTopItem3".
void ChanllengeItem::UpdateTaskStatus(const cfg::DungeonCfg* cfg) {
    if (!cfg) return;
    if (_dungeonTopShowHelper) _dungeonTopShowHelper->Show(cfg, true);
    if (_this) _this->name = "DungeonTopItem" + std::to_string(cfg->Id);
}

// A load that fails counts as done: the list shows without that picture instead of never.
Engine::Task<> DungeonChallengeView::OnPreload() {
    _dungeonCfgList = DungeonRows();
    // The completions capture this shared pointer and not the view, so a late one still has valid
    // counters to decrement. The counters are set before the first request because a load may
    // complete at once.
    std::shared_ptr<Pending> pending = pending_;
    *pending = Pending{static_cast<int>(_dungeonCfgList.size()), 1, 1};
    ResManager::LoadSpriteAtlasAsync("IconFetter",
                                     [pending](Engine::SpriteAtlas*) { --pending->_iconCareerNum; });
    ResManager::LoadSpriteAtlasAsync(_spriteAtlasName,
                                     [pending](Engine::SpriteAtlas*) { --pending->_spriteAtlasNameNum; });
    for (const cfg::DungeonCfg* d : _dungeonCfgList) {
        // The counter started at the full row count, so a dungeon without a skeleton must be taken
        // off by hand or the wait would never end. With five rows and two empty paths, two drops
        // happen here and three come from completions.
        if (d->HeroSkeletonPath.empty()) {
            --pending->_num;
            continue;
        }
        // Recorded once per request, so two dungeons sharing a path give two loads and, in
        // OnDestroy, two unloads.
        skeletonKeys_.push_back(d->HeroSkeletonPath);
        ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
            d->HeroSkeletonPath, [pending](Engine::SkeletonDataAsset*) { --pending->_num; });
    }
    auto loaded = Engine::WaitUntil([pending] {
        return pending->_num <= 0 && pending->_spriteAtlasNameNum <= 0 && pending->_iconCareerNum < 1;
    });
    co_await loaded;
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void DungeonChallengeView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers hold a weak pointer and lock it when they fire, so they neither keep a closed
    // view alive nor call into a destroyed one.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<DungeonChallengeView>(weak.lock()); };
    ViewKit::BindMember(_controller->BackBtn.Get(), self, &DungeonChallengeView::OnClickBackBtn);
    ViewKit::BindMember(_controller->ChallengeOrderBtn.Get(), self,
                        &DungeonChallengeView::OnClickChallengeOrderBtn);
    ViewKit::Listen<RefreshDungeonChallengeEvent>(_controller->GetSceneObject(),
                                                  [self](const RefreshDungeonChallengeEvent&) {
                                                      if (auto v = self()) v->ShowUI();
                                                  });
}

void DungeonChallengeView::OnShow() {
    UIViewOf::OnShow();
    _dungeonCfgList = DungeonRows();
    ShowUI();
}

void DungeonChallengeView::ShowUI() {
    if (DungeonChanllengeListAdapter* list = _controller->DungeonChanllengeListAdapterRef.Get())
        list->SetItems(_dungeonCfgList);
    // Evaluated on every redraw, so a refresh event also updates the button's visibility.
    ViewKit::SetActive(_controller->ChallengeOrderBtn, StaticHelper::IsCanPay);
}

void DungeonChallengeView::OnClickChallengeOrderBtn() {
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<DungeonChallengeOrderView>().Forget();
}

void DungeonChallengeView::OnClickBackBtn() {
    Close();
    if (DungeonSystem* dungeons = Dungeons()) dungeons->BackToTopInterface();
}

void DungeonChallengeView::OnDestroy() {
    ResManager::Unload(_spriteAtlasName);
    for (const std::string& key : skeletonKeys_)
        ResManager::Unload(key);
    skeletonKeys_.clear();
    UIViewOf::OnDestroy();
}

} // namespace Game::Runtime
