/*
 * Shows the revive dialog with either the free or the paid button and passes the player's answer
 * to the param's callbacks. OnCreate binds both revive buttons once; OnShow fills in the texts,
 * the price and the give-up handler from the current state and param. The dialog itself neither
 * counts nor charges a revive: Confirm only asks the prepare system whether one is possible and
 * leaves the rest to the confirm callback.
 */
#include "game/features/prepare/views/UIAlertDeathView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/views/RunViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void UIAlertDeathView::OnCreate() {
    UIViewOf::OnCreate();
    // The button handlers hold the view weakly, so they neither keep a closed view alive nor call
    // into a destroyed one. The cast is needed because weak_from_this yields the base view, which
    // has no Confirm.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto confirm = [weak] {
        if (auto v = std::dynamic_pointer_cast<UIAlertDeathView>(weak.lock())) v->Confirm();
    };
    ViewKit::Bind(_controller->BtnFreeFuhuo.Get(), confirm);
    ViewKit::Bind(_controller->BtnCostFuhuo.Get(), confirm);
}

void UIAlertDeathView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Container/ContentGroup/Txt_Content",
                                 ViewKit::Text(CodeI18NCfg::UIAlertDeathDesc_Index));
    LanguageManager::SafeSetText(self, "Container/ContentGroup/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::UIAlertDeathEffect_Index));
    LanguageManager::SafeSetText(self, "Container/ButtonGroup/Btn_GiveUp/Txt_Cancel",
                                 ViewKit::Text(CodeI18NCfg::Giveup_Index));
    LanguageManager::SafeSetText(self, "Container/ButtonGroup/Btn_CostFuhuo/Txt_Confirm",
                                 ViewKit::Text(CodeI18NCfg::Revive_Index));

    CombatPrepareModle* run = ViewKit::Modle();
    // With 2 free revives left in a non-elite run, the free button shows and its text gets 2. At
    // 0, in an elite run, or without a run model, the paid button shows instead.
    const bool free = run && !run->IsElite() && run->CurFreeReviveEveryDay > 0;
    ViewKit::SetActive(_controller->BtnFreeFuhuo, free);
    ViewKit::SetActive(_controller->BtnCostFuhuo, !free);
    if (free) {
        ViewKit::SetText(_controller->freeNumber,
                         ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::UIAlertDeathFreeDesc_Index),
                                                {std::to_string(run->CurFreeReviveEveryDay)}));
    } else if (const cfg::Tables* t = ConfigManager::Tables(); t && t->Vertical) {
        const cfg::item::Simple& cost = t->Vertical->Data().ReviveCost;
        // Id 0 means no cost item is set, and icon and number then stay untouched. With an id but
        // no item row, the number is still written and only the icon is skipped.
        if (cost.Id != 0) {
            if (const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id))
                StaticHelper::SetImageSpriteByRes(_controller->JinghulingIcon.Get(), item->AltasName,
                                                  item->Icon);
            ViewKit::SetText(_controller->costNumber, std::to_string(cost.Num));
        }
    }

    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Copied into the handler, so giving up still reports to the caller even if the view is
    // already gone by then.
    auto cancel = _param->btnCancelCallback;
    ViewKit::Bind(_controller->BtnGiveUp.Get(), [weak, cancel] {
        if (cancel) cancel();
        if (auto v = weak.lock()) v->Close();
    });
}

// On success the callback runs before the dialog closes. When no revive is possible, a toast says
// so and the dialog stays open, leaving the player free to give up.
void UIAlertDeathView::Confirm() {
    CombatPrepareSystem* prepare = ViewKit::System();
    if (prepare && prepare->IsCanRevive()) {
        auto confirm = _param ? _param->btnConfirmCallback : nullptr;
        if (confirm) confirm();
        Close();
        return;
    }
    StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::NoEnoughJiangHuLing_Index) + "，" +
                            ViewKit::Text(CodeI18NCfg::CantRevive_Index));
}

} // namespace Game::Runtime
