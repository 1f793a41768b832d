/*
 * Implements three payment popups and registers the whole payment view family with the UI
 * framework. In both channel views a tap ends in Choose, which hands the channel to PayViewTerms
 * before it runs the caller's callback, so the purchase that continues there already uses the new
 * provider. The QR view draws its code on show and asks for confirmation before it closes. Button
 * handlers hold weak pointers to their view, and callbacks are copied out of the parameter before
 * they run.
 */
#include "game/features/payment/views/PayViews.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/views/FirstRechargeView.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "game/features/payment/views/GrowthUpView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/payment/views/PayViewTerms.h"
#include "game/features/payment/views/ShopPageViews.h"
#include "startup/platform/PluginBridgeService.h"

namespace Game::Runtime {

using Lumo::Service::PayChannel;

void PaySelectView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers live in the view's own buttons; a strong pointer there would keep the view
    // alive through its own widgets. With the weak one, a tap after the view is gone does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<PaySelectView>(weak.lock()); };
    ViewKit::Bind(_controller->CloseBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->CloseView<PaySelectView>();
    });
    ViewKit::Bind(_controller->WXPayBtn.Get(), [self] {
        if (auto v = self()) v->Choose(PayChannel::WeChatPay);
    });
    ViewKit::Bind(_controller->ZFBPayBtn.Get(), [self] {
        if (auto v = self()) v->Choose(PayChannel::Alipay);
    });
}

void PaySelectView::Choose(PayChannel channel) {
    Engine::Log::Info("PaySelectView: pay channel " + std::to_string(static_cast<int32_t>(channel)) +
                      " chosen" + (_param && _param->CallBack ? "" : " (no purchase waits)"));
    PayViewTerms::ChangeProvider(channel);
    // Taken first: the callback may open this view again.
    std::function<void()> callBack = _param ? _param->CallBack : nullptr;
    if (callBack) callBack();
    Close();
}

void UIPayOptionsView::OnShow() {
    UIViewOf::OnShow();
    Engine::Button* weChat = _controller->btnWeChatPay.Get();
    Engine::Button* alipay = _controller->btnAlipay.Get();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The raw button pointer is used only after the weak pointer has locked, so it is not touched
    // once the view is gone.
    auto bind = [weak](Engine::Button* button, PayChannel channel) {
        ViewKit::Bind(button, [weak, button, channel] {
            if (auto v = std::dynamic_pointer_cast<UIPayOptionsView>(weak.lock())) v->Choose(button, channel);
        });
    };
    bind(weChat, PayChannel::WeChatPay);
    bind(alipay, PayChannel::Alipay);
}

// The button answers once: a second tap while the view closes reports nothing.
void UIPayOptionsView::Choose(Engine::Button* button, PayChannel channel) {
    if (button) button->onClick.RemoveAllListeners();
    // Copied before Close, so the report does not depend on the parameter outliving the close.
    // Unlike PaySelectView, this view closes first and reports afterwards.
    auto report = _param ? _param->onPaymentSelected : nullptr;
    Close();
    PayViewTerms::ChangeProvider(channel);
    if (report) report(channel);
}

// The returned time must stay equal to the length of the tweens started in Animate; both use
// kAnimationSeconds, so the fade and the slide end together.
float UIPayOptionsView::OnShowAnimation() {
    Animate(1, false);
    return kAnimationSeconds;
}

float UIPayOptionsView::OnCloseAnimation() {
    Animate(0, true);
    return kAnimationSeconds;
}

void UIPayOptionsView::Animate(float alpha, bool down) {
    // Unscaled time keeps the fade and the slides running while the game's time scale is 0. The
    // getter reads the current alpha, so a close that interrupts the opening fades from the value
    // reached so far.
    if (Engine::CanvasGroup* group = _controller ? _controller->canvasGroup.Get() : nullptr)
        Engine::Tweens::To<float>(
            group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
            kAnimationSeconds)
            .SetUnscaledTime();
    Engine::Transform* root = _controller ? _controller->GetTransform() : nullptr;
    if (!root) return;
    auto* rootRect = dynamic_cast<Engine::RectTransform*>(root);
    // One root height plus a margin of 100, as a negative Y: a root 1920 high gives -(1920 + 100)
    // = -2020. A root without a RectTransform counts as height 0 and gives -100.
    const float below = -((rootRect ? rootRect->GetRect().height : 0.0f) + 100.0f);
    const std::vector<Engine::Transform*> children = root->Children();
    for (Engine::Transform* child : children) {
        // Stops a slide that is still running; otherwise the opening and the closing tween would
        // both write the same position.
        Engine::Tweens::Kill(child);
        auto* rect = dynamic_cast<Engine::RectTransform*>(child);
        // The mask is left where it is and only fades with the group; the other children slide.
        if (!rect || std::string_view(child->GetSceneObject()->name).starts_with("UIMask")) continue;
        Engine::Tweens::AnchorPosY(rect, down ? below : 0.0f, kAnimationSeconds).SetUnscaledTime();
    }
}

void UIPayQRCodeView::OnShow() {
    UIViewOf::OnShow();
    // The view owns the texture and the image gets only a raw pointer, so code_ has to live as
    // long as the image shows it.
    code_ = Lumo::PluginBridgeService::GenQRCode(_param->content, kPixelsPerModule, kLevel);
    if (Engine::RawImage* image = _controller->imgQRCode.Get()) image->SetTexture(code_.get());
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->btnClose.Get(), [weak] {
        if (auto v = std::dynamic_pointer_cast<UIPayQRCodeView>(weak.lock())) v->OnClickClose();
    });
}

void UIPayQRCodeView::OnClickClose() {
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->content = kConfirmText;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    std::function<void()> callback = _param ? _param->callback : nullptr;
    // Closing needs the view to be alive still, but the callback runs either way, because it is
    // captured by value and not read from the view.
    param->btnConfirmCallback = [weak, callback] {
        if (auto v = weak.lock()) v->Close();
        if (callback) callback();
    };
    Lumo::Game::UI::UIManagerExtension::ShowAlert(Lumo::UI::UIManager::Instance(), param).Forget();
}

void RegisterPaymentViews() {
    Lumo::UI::RegisterView<PaySelectView, PaySelectViewController>();
    Lumo::UI::RegisterView<UIPayOptionsView, UIPayOptionsViewController>();
    Lumo::UI::RegisterView<UIPayQRCodeView, UIPayQRCodeViewController>();
    Lumo::UI::RegisterView<OrderBuyView, OrderBuyViewController>();
    RegisterFirstRechargeView();
    RegisterGiftPackViews();
    RegisterShopPageViews();
    RegisterGrowthUpView();
}

} // namespace Game::Runtime
