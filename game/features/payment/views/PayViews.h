#pragma once
// The pay-channel choice the mall opens before every purchase (PaySelectView), the framework's own
// variant reporting the chosen channel to its caller (UIPayOptionsView), and a payment shown as a
// QR code to scan (UIPayQRCodeView). The last two are complete views nothing opens yet.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "startup/backend/ServiceEnums.h"

namespace Game::Runtime {

// ---- the pay-channel choice --------------------------------------------------------------------

struct PaySelectViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "PaySelectViewParam";
    std::function<void()> CallBack; // the purchase goes on; not run when the player closes
};

class PaySelectViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "PaySelectViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> CloseBtn, WXPayBtn, ZFBPayBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("CloseBtn", CloseBtn);
        v.Ref("WXPayBtn", WXPayBtn);
        v.Ref("ZFBPayBtn", ZFBPayBtn);
    }
};

class PaySelectView final : public Lumo::UI::UIViewOf<PaySelectViewController, PaySelectViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"PaySelectView"};

protected:
    void OnCreate() override;

private:
    // The channel becomes the purchase flow's before the purchase goes on.
    void Choose(Lumo::Service::PayChannel channel);
};

// ---- the framework's channel choice ------------------------------------------------------------

struct UIPayOptionsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIPayOptionsViewParam";
    std::function<void(Lumo::Service::PayChannel)> onPaymentSelected;
};

class UIPayOptionsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIPayOptionsViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> btnWeChatPay, btnAlipay;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("btnWeChatPay", btnWeChatPay);
        v.Ref("btnAlipay", btnAlipay);
    }
};

class UIPayOptionsView final : public Lumo::UI::UIViewOf<UIPayOptionsViewController, UIPayOptionsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIPayOptionsView"};
    static constexpr float kAnimationSeconds = 0.3f;

protected:
    void OnShow() override;
    // The sheet fades in and slides up from below the screen; it slides back down on the close.
    float OnShowAnimation() override;
    float OnCloseAnimation() override;

private:
    void Choose(Engine::Button* button, Lumo::Service::PayChannel channel);
    void Animate(float alpha, bool down);
};

// ---- the QR payment ----------------------------------------------------------------------------

struct UIPayQRCodeViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "UIPayQRCodeViewParam";
    std::string content;
    std::function<void()> callback; // the player says the payment is done
};

class UIPayQRCodeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "UIPayQRCodeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::RawImage> imgQRCode;
    Engine::Ref<Engine::Button> btnClose;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("imgQRCode", imgQRCode);
        v.Ref("btnClose", btnClose);
    }
};

class UIPayQRCodeView final : public Lumo::UI::UIViewOf<UIPayQRCodeViewController, UIPayQRCodeViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UIPayQRCodeView"};
    static constexpr int kPixelsPerModule = 16;
    static constexpr int kLevel = 2; // Q
    static constexpr const char* kConfirmText = "是否已截图且支付成功";
    const Engine::Texture* Code() const { return code_.get(); }

protected:
    void OnShow() override;

private:
    void OnClickClose();
    std::unique_ptr<Engine::Texture> code_;
};

// The five payment screens: the channel choices, the QR payment, first recharge and the
// buy-order dialog.
void RegisterPaymentViews();

} // namespace Game::Runtime
