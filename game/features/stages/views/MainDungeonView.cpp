/*
 * Fills three dungeon entries through one shared routine; they differ only in unlock chapter, item
 * list and level type, which come from the vertical config and a constant. The descriptions are
 * written once at creation, while locks, icons and buttons are rebuilt on every show, so they
 * follow the player's chapter progress. A click goes to the dungeon system with the unlock chapter
 * and type, and the view itself does not stop a locked entry.
 */
#include "game/features/stages/views/MainDungeonView.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using Game::Battle::LevelType;

void MainDungeonView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    _dungeonSystem = a ? a->GetSystem<DungeonSystem>() : nullptr;
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self,
                                 "Root/Scroll View/Viewport/Content/HuaShanDungeonItem/Views/BgICon/Des",
                                 ViewKit::Text(CodeI18NCfg::HuaShanDes_Index));
    LanguageManager::SafeSetText(self, "Root/Scroll View/Viewport/Content/WuLinDungeonItem/Views/BgICon/Des",
                                 ViewKit::Text(CodeI18NCfg::KungFuDes_Index));
    LanguageManager::SafeSetText(self, "Root/Scroll View/Viewport/Content/SweepDungeonItem/Views/BgICon/Des",
                                 ViewKit::Text(CodeI18NCfg::SweepDes_Index));
}

void MainDungeonView::OnShow() {
    UIViewOf::OnShow();
    ShowUI();
}

// Without the config or the chapter model nothing is touched, and the entries keep their previous
// look.
void MainDungeonView::ShowUI() {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::VerticalDefine* v = t && t->Vertical ? &t->Vertical->Data() : nullptr;
    ChapterModle* chapters = ViewKit::Chapters();
    if (!v || !chapters) return;
    // The highest chapter counts as not yet passed, hence the minus one. With HighestChapter at 6,
    // passed is 5: an entry that needs chapter 5 is open (5 < 5 is false), one that needs 6 is
    // locked.
    const int32_t passed = chapters->HighestChapter() - 1;
    ShowChallengeItemInfo(_controller->HuaShanItem, passed < v->HuaShanUnLockPassChapter,
                          v->HuaShanUnLockPassChapter, v->HuaShanItemList, LevelType::BossChallenge);
    ShowChallengeItemInfo(_controller->WuLinItem, passed < v->KungFuCompetitionUnlockChapter,
                          v->KungFuCompetitionUnlockChapter, v->WuLinItemList, LevelType::HeroBattle);
    ShowChallengeItemInfo(_controller->SweepChallengeItem, passed < v->SweepChallengeUnlockChapter,
                          v->SweepChallengeUnlockChapter, v->SweepChallengeItemList, LevelType::SweepEnemy);
}

void MainDungeonView::ShowChallengeItemInfo(ChallengeItem& challengeItem, bool isLock, int32_t unlockChapter,
                                            const std::vector<int32_t>& itemList, LevelType type) {
    ViewKit::SetActive(challengeItem.LockGo, isLock);
    // The text is written only for a locked entry, with the chapter number put in place of "{}".
    if (isLock)
        ViewKit::SetText(challengeItem.LockText,
                         ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::RoleVDes7_Index), "{}",
                                             std::to_string(unlockChapter)));
    ShowConten(itemList, challengeItem.Content.Get());
    // Bound for locked entries too. The handler copies the chapter and type and looks the system
    // up at click time, so it holds no reference to the view or to the config.
    ViewKit::Bind(challengeItem.ChallengeBtn.Get(), [unlockChapter, type] {
        auto* a = ViewKit::Architecture();
        if (auto* dungeons = a ? a->GetSystem<DungeonSystem>() : nullptr)
            dungeons->OnClickMainChallengeBtn(unlockChapter, type);
    });
}

void MainDungeonView::ShowConten(const std::vector<int32_t>& itemList, Engine::Transform* content) {
    if (!content) return;
    // DestroyImmediate shrinks the child list at once, so the loop runs from the end; counting
    // upwards would skip children. Everything under content goes, so the ItemPre template must be
    // kept somewhere else.
    for (int i = content->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(content->GetChild(i)->GetSceneObject());
    if (!_controller->ItemPre) return;
    for (int32_t id : itemList) {
        const ItemCfg* item = ItemHelper::GetItemCfg(id);
        Engine::SceneObject* icon = Engine::SceneObject::Instantiate(_controller->ItemPre.Get(), content);
        // Activated explicitly, so the template itself can stay inactive in the scene.
        icon->SetActive(true);
        // An id without an item config still gets its icon and tip button; only the template's
        // images stay as they are.
        if (item) {
            StaticHelper::SetQualityImage(ViewKit::Child<Engine::Image>(icon, "Views"), item->Quality,
                                          "Icon");
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(icon, "Views/Icon"),
                                              item->AltasName, item->Icon);
        }
        ViewKit::Bind(ViewKit::Child<Engine::Button>(icon, "Views"), [id] { ItemHelper::ShowTips(id); });
    }
}

} // namespace Game::Runtime
