/*
 * Draws one boss dungeon's card from its config row and keeps its coin count up to date. Show
 * drives the rest: it stores the row, moves the coin subscription over to that row's coin, wires
 * the button that fits the mode, and fills either the open or the locked half of the card. Clicks
 * and coin changes arrive later as callbacks that work from the stored row pointer and the
 * listener, so the row must outlive its use here and the subscription must end before the
 * component goes.
 */
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

#include <memory>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIMessageView.h"
#include "game/common/ButtonEffect.h"
#include "game/common/ItemHelper.h"
#include "game/common/SmallItemWidgets.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/views/dungeons/DungeonChallengeCustomsView.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void DungeonTopShowHelper::Show(const cfg::DungeonCfg* cfg, bool isMainChallengeView) {
    if (!cfg) return;
    _cfg = cfg;
    ViewKit::SetText(RecomendText, ViewKit::Text(CodeI18NCfg::RecommendCareer_Index));
    // The order matters: UnRegisterItem works from the flag kept by the previous RegisterItem,
    // which the next call overwrites. Swapped, the new subscription would be removed and the old
    // coin would go on updating this card.
    UnRegisterItem();
    RegisterItem();
    ChapterModle* chapters = ViewKit::Chapters();
    // With UnLockPassChapter 10, a highest passed chapter of 9 leaves the card locked and 10 opens
    // it. Without chapter data the card counts as locked.
    const bool locked = !chapters || chapters->GetPassHighestChapter() < cfg->UnLockPassChapter;
    ViewKit::SetActive(NoticeGo, !isMainChallengeView);
    if (ChallengeBtn) {
        ChallengeBtn->SetEnabled(isMainChallengeView);
        // Show can run again on the same card; without this, handlers would pile up and one click
        // would run several of them.
        ChallengeBtn->onClick.RemoveAllListeners();
    }
    if (isMainChallengeView) {
        // The handler is picked from the lock state of this moment, so a chapter passed later
        // changes what the click does only after another Show.
        if (ChallengeBtn) {
            Engine::SceneObject* o = ChallengeBtn->GetSceneObject();
            o->GetOrAddComponent<ButtonAudioEffect>();
            o->GetOrAddComponent<ButtonEffect>();
            if (locked)
                ChallengeBtn->onClick.AddListener([this] { OnClickUnLockBtn(); });
            else
                ChallengeBtn->onClick.AddListener([this] { OnClickChallengeBtn(); });
        }
    } else {
        ViewKit::Bind(NoticeBtn.Get(), [this] { OnClickNoticeBtn(); });
    }
    StaticHelper::SetImageSpriteByRes(NameIcon.Get(), cfg->AltasName, cfg->Icon);
    if (const ItemCfg* coin = cfg->CoinId_Ref.Get())
        StaticHelper::SetImageSpriteByRes(CoinIcon.Get(), coin->AltasName, coin->Icon);
    // UnLockGo is the part seen while the dungeon is open, LockGo the part seen while it is
    // locked; the two are switched opposite to each other.
    ViewKit::SetActive(UnLockGo, !locked);
    ViewKit::SetActive(CoinGo, !locked);
    ViewKit::SetActive(LockGo, locked);
    if (!locked) {
        RefreshCoinNum(*cfg);
        if (RootContent) {
            // Entries of an earlier Show go first, from the last to the first, because each
            // immediate destroy shortens the child list and would shift the indexes of an upward
            // loop.
            for (int i = RootContent->ChildCount() - 1; i >= 0; --i)
                Engine::Object::DestroyImmediate(RootContent->GetChild(i)->GetSceneObject());
            const cfg::Tables* t = ConfigManager::Tables();
            if (CareerItem)
                for (int32_t career : cfg->CareersList) {
                    Engine::SceneObject* entry =
                        Engine::SceneObject::Instantiate(CareerItem.Get(), RootContent.Get());
                    entry->SetActive(true);
                    const cfg::Heros::FettersCfg* row =
                        t && t->Fetters ? t->Fetters->GetOrDefault(career) : nullptr;
                    // A career with no row, or a missing table, keeps its entry with the
                    // template's own picture and text.
                    if (!row) continue;
                    StaticHelper::SetImageSpriteByRes(entry->GetComponent<Engine::Image>(), row->AltasName,
                                                      row->Icon);
                    ViewKit::SetText(ViewKit::Child<Engine::Text>(entry, "Text"), row->CareerName);
                }
        }
    } else {
        ViewKit::SetText(LockText, ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::RoleVDes7_Index), "{}",
                                                       std::to_string(cfg->UnLockPassChapter)));
    }
    StaticHelper::SetSkeletonDataAssetAndPlay(HeroSkeleton.Get(), cfg->HeroSkeletonPath, "idle", true);
}

// Hands the stored row to the difficulty view through its param; the open is not awaited, so the
// click returns at once.
void DungeonTopShowHelper::OnClickChallengeBtn() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui || !_cfg) return;
    auto param = std::make_shared<DungeonChallengeCustomsViewParam>();
    param->Cfg = _cfg;
    ui->OpenView<DungeonChallengeCustomsView>(param).Forget();
}

// The locked card's click: it opens nothing and only tells which chapter has to be passed, 10 for
// the example in Show.
void DungeonTopShowHelper::OnClickUnLockBtn() {
    if (!_cfg) return;
    StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::NorChapterReq_Index), "{0}",
                                                std::to_string(_cfg->UnLockPassChapter)));
}

void DungeonTopShowHelper::OnClickNoticeBtn() {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIMessageViewParam>();
    param->title = ViewKit::Text(CodeI18NCfg::RuleDesc_Index);
    const cfg::Tables* t = ConfigManager::Tables();
    // Without the table the box still opens, with its title and the param's default content.
    if (t && t->Vertical) param->content = t->Vertical->Data().DungeonStoreRule;
    ui->OpenView<Lumo::Game::UI::UIMessageView>(param).Forget();
}

void DungeonTopShowHelper::RegisterItem() {
    if (!_cfg) return;
    const ItemCfg* coin = ItemHelper::GetItemCfg(_cfg->CoinId);
    if (!coin) return;
    // The flag is kept, not looked up again from _cfg, since _cfg may already point to another
    // dungeon when UnRegisterItem runs.
    _itemFlag = coin->Flag;
    if (ItemHasEvent* item = ItemHelper::GetItemHasEventByFlag(*_itemFlag))
        item->RegisterOnValueChangedWithInitValue(coinListener_);
}

// Does nothing when no flag is held, so it can be called before the first Show and more than once.
void DungeonTopShowHelper::UnRegisterItem() {
    if (!_itemFlag) return;
    if (ItemHasEvent* item = ItemHelper::GetItemHasEventByFlag(*_itemFlag))
        item->UnRegisterOnValueChanged(coinListener_);
    _itemFlag.reset();
}

void DungeonTopShowHelper::RefreshCoinNum(const cfg::DungeonCfg& cfg) {
    // A coin the player has no item for shows as 0.
    const Item* item = ItemHelper::GetItem(cfg.CoinId);
    RefreshCoinNum(item ? item->LeftNum : 0);
}

void DungeonTopShowHelper::RefreshCoinNum(int64_t count) {
    ViewKit::SetText(CoinNumText, StaticHelper::LongFormat(count));
}

// The handlers capture this card, so they are dropped before it goes. The coin subscription is not
// touched here; OnDestroy ends it.
void DungeonTopShowHelper::OnBeforeDestroy() {
    if (NoticeBtn) NoticeBtn->onClick.RemoveAllListeners();
    if (ChallengeBtn) ChallengeBtn->onClick.RemoveAllListeners();
}

// coinListener_ points at this component, so a subscription left behind would call into a
// destroyed card at the next coin change.
void DungeonTopShowHelper::OnDestroy() {
    UnRegisterItem();
}

} // namespace Game::Runtime
