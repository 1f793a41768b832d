/*
 * Shows what a pass track unlocks and starts its purchase on confirmation. OnCreate wires the
 * buttons, OnShow fills texts and reward cells from the parameter and then starts a layout rebuild
 * that finishes a frame later.
 */
#include "game/features/payment/views/OrderBuyView.h"

#include <memory>
#include <string>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/views/RewardCells.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

void OrderBuyView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Weak, so the button's handler does not keep the dialog alive.
    auto self = [weak] { return std::dynamic_pointer_cast<OrderBuyView>(weak.lock()); };
    ViewKit::BindMember(_controller->BtnBuyConfirm.Get(), self, &OrderBuyView::OnClickConfirm);
    ViewKit::BindClose(_controller->BtnCancel.Get(), weak);
}

void OrderBuyView::OnShow() {
    UIViewOf::OnShow();
    OrderBuyViewController& c = *_controller;
    const OrderBuyViewParam& p = *_param;
    ViewKit::SetText(c.TxtTitle, p.title);
    ViewKit::SetText(c.TxtContent, p.ContentText);
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller),
                                 "Container/Bottom/ButtonGroup/Btn_Cancel/Txt_Cancel",
                                 ViewKit::Text(CodeI18NCfg::CancelDesc_Index));
    ViewKit::SetText(c.BtnBuyConfirmText,
                     ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::BuyBtnDes1_Index), "{}",
                                         std::to_string(PassPurchase::GetActivePayValue(p.PackageId))));
    // Stands in for a reward the player chooses later; tapping it shows a toast.
    const RewardCells::Placeholder choice{
        "Icon", kChoiceIcon,
        [] { StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::OrderBuyToastDes1_Index)); }};
    RewardCells::Fill(c.ContentRewardRoot.Get(), c.ItemPre.Get(), p.ListSimples, &choice, true);
    // Started after the cells are filled and not awaited, so OnShow returns before the layout is
    // rebuilt.
    RebuildLayout().Forget();
}

// The cells take their sizes during the frame: the layout is rebuilt after it.
Engine::Task<> OrderBuyView::RebuildLayout() {
    // Taken before the wait, because the dialog may be closed during that frame; members are read
    // only after the lock succeeds.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto next = Engine::NextFrame();
    co_await next;
    if (!weak.lock()) co_return;
    // The reward root comes first and the container last, so that outer sizes can build on inner
    // ones.
    for (Engine::RectTransform* rect :
         {_controller->ContentRewardRootRect.Get(), _controller->ContentGroupRect.Get(),
          _controller->ContainerRect.Get()})
        if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void OrderBuyView::OnClickConfirm() {
    // The id is copied before Close. An empty id starts no purchase and just closes the dialog.
    const std::string packageId = _param ? _param->PackageId : std::string();
    if (!packageId.empty()) PassPurchase::BuyProductComfirm(packageId);
    Close();
}

} // namespace Game::Runtime
