#pragma once
// The settings dialog: the account number with the channel and version, the music and sound
// switches, the redeem-code entry, the players' QQ group and the binding of a visitor account to
// WeChat or TapTap. One dialog under two class names and templates: the framework's
// "UISettingView" (opened by the binding prompts through UIManagerExtension.ShowSetting) and the
// game's copy "UITempSettingView" (the home screen's settings button).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIView.h"
#include "startup/backend/ServiceEnums.h"

namespace Game::Runtime::Settings {

// The references both controllers hold, in their editor order.
struct SettingRefs {
    Engine::Ref<Engine::Button> btnClose, btnRedeemUse, btnMusic, btnSfx, btnJoinQQ, btnBindWeChat,
        btnBindTapTap;
    Engine::Ref<Engine::InputField> inputField; // its parent is the redeem row
    Engine::Ref<Engine::Slider> sliderMusic, sliderSfx;
    Engine::Ref<Engine::Text> txtID, txtInfo;

    template <class V> void RefFields(V& v) {
        v.Ref("btnClose", btnClose);
        v.Ref("btnRedeemUse", btnRedeemUse);
        v.Ref("btnMusic", btnMusic);
        v.Ref("btnSfx", btnSfx);
        v.Ref("btnJoinQQ", btnJoinQQ);
        v.Ref("btnBindWeChat", btnBindWeChat);
        v.Ref("btnBindTapTap", btnBindTapTap);
        v.Ref("inputField", inputField);
        v.Ref("sliderMusic", sliderMusic);
        v.Ref("sliderSfx", sliderSfx);
        v.Ref("txtID", txtID);
        v.Ref("txtInfo", txtInfo);
    }
};

// The literal texts of the dialog.
inline constexpr const char* kIdFormat = "ID: {0}";
inline constexpr const char* kInfoFormat = "{0}  v{1}";
inline constexpr const char* kBound = "已绑定";
inline constexpr const char* kBindDone = "绑定成功";
inline constexpr const char* kNoWeChat = "未安装微信";
inline constexpr const char* kNoQQ = "未安装手机QQ或者版本不支持！";
inline constexpr const char* kPlatformError = "{0}: {1}";
inline constexpr const char* kAtlas = "UISettingViewAtlas";
inline constexpr float kSwitchSeconds = 0.2f;

using RedeemHook = std::function<void(const std::string&)>;

// What both view classes do; each gives its controller's references and its redeem hook.
class SettingViewBase : public Lumo::UI::UIView {
public:
    // Whether a later answer may still touch the view.
    bool Alive() const { return alive_ && *alive_; }

protected:
    ~SettingViewBase() override;
    void Setup(SettingRefs* refs, const RedeemHook* hook);
    void OnDestroy() override;

private:
    enum class Switch { Music, Sound };
    void ShowSwitch(Switch which, bool tween);
    void FlipSwitch(Switch which);
    void JoinQQ();
    void MarkBound(Lumo::Service::AuthSource source, bool toast);
    void OnWeChatLogin(const std::optional<std::string>& openId);
    static Engine::Task<> RedeemRow(std::weak_ptr<Lumo::UI::UIView> view);
    static Engine::Task<> BoundState(std::weak_ptr<Lumo::UI::UIView> view, Lumo::Service::AuthSource source);
    static Engine::Task<> BindWeChat(std::weak_ptr<Lumo::UI::UIView> view, std::string openId);
    static Engine::Task<> BindTapTap(std::weak_ptr<Lumo::UI::UIView> view);
    void ClickWeChat();
    static SettingViewBase* Of(const std::weak_ptr<Lumo::UI::UIView>& view);

    SettingRefs* refs_ = nullptr;
    const RedeemHook* hook_ = nullptr;
    std::shared_ptr<bool> alive_;
};

} // namespace Game::Runtime::Settings

namespace Lumo::Game::UI {

class UISettingViewController final : public Lumo::UI::UIController,
                                      public ::Game::Runtime::Settings::SettingRefs {
public:
    static constexpr const char* ClassName = "UISettingViewController";
    const char* TypeName() const override { return ClassName; }
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        RefFields(v);
    }
};

class UISettingView final : public ::Game::Runtime::Settings::SettingViewBase {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UISettingView"};
    // Set by the home screen; empty until then (the redeem button hides).
    static inline ::Game::Runtime::Settings::RedeemHook onUseRedeemCode;

protected:
    void OnCreate() override;
};

} // namespace Lumo::Game::UI

namespace Game::Runtime::View {

class UITempSettingViewController final : public Lumo::UI::UIController, public Settings::SettingRefs {
public:
    static constexpr const char* ClassName = "UITempSettingViewController";
    const char* TypeName() const override { return ClassName; }
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        RefFields(v);
    }
};

class UITempSettingView final : public Settings::SettingViewBase {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"UITempSettingView"};
    static inline Settings::RedeemHook onUseRedeemCode;

protected:
    void OnCreate() override;
    void OnShow() override;
};

// The game's own shortcuts to its copy of the dialog.
struct UIManagerExtension {
    static Engine::Task<> ShowSetting(Lumo::UI::UIManager* self);
    static void CloseSetting(Lumo::UI::UIManager* self);
};

} // namespace Game::Runtime::View
