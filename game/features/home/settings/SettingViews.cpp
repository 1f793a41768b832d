/*
 * Fills and drives the settings dialog for two view classes that differ in their controller, their
 * redeem hook and a few labels. Each OnCreate calls Setup, which stores the references, raises the
 * alive flag, then paints the texts, binds the buttons and starts the server queries. Callbacks
 * and coroutines carry a weak view and go through Of before they touch it, so a dialog closed in
 * the meantime is passed over. Binding an account runs from the platform login to the server's
 * bind, then to the stored login record and last to the buttons.
 */
#include "game/features/home/settings/SettingViews.h"

#include <cctype>

#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/sdk/Sdks.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/WeChatLogin.h"
#include "startup/backend/CloudService.h"
#include "startup/loader/Loader.h"
#include "startup/platform/LaunchSettings.h"
#include "startup/platform/PluginBridgeService.h"

namespace Game::Runtime::Settings {

using Lumo::Service::AuthSource;
using Lumo::Service::CloudService;

namespace {

// 0 when the loader has no info; the dialog then shows "ID: 0".
int32_t UserId() {
    const auto info = Lumo::Game::Loader::TryInfo();
    return info ? info->userId : 0;
}

// Narrows the half-open range [b, e) from both ends: "  AB " has size 5, b stops at 2 and e at 4,
// which leaves "AB". In a string of blanks b reaches e and the result is empty. The casts matter
// because isspace is undefined for negative values, which the bytes of non-ASCII text can be where
// char is signed.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Not awaited: the caller goes on while the alert is still open. Without a UI manager the message
// is dropped.
void Alert(const std::string& content) {
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!ui) return;
    auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
    param->content = content;
    param->onlyOneButton = true;
    Lumo::Game::UI::UIManagerExtension::ShowAlert(ui, param).Forget();
}

void SetButtonText(Engine::Button* b, const std::string& text) {
    if (!b) return;
    if (auto* t = b->GetSceneObject()->GetComponentInChildren<Engine::Text>(true)) t->SetText(text);
}

// A new login record for the bound identity; the loader fills in the rest at the next start.
void StoreLogin(int32_t userId, AuthSource source, const std::string& authId, const std::string& unionId) {
    Lumo::Game::LoaderInfo info;
    info.userId = userId;
    info.authId = authId;
    // The WeChat path passes an empty union id, which leaves the record's field at its default.
    if (!unionId.empty()) info.unionId = unionId;
    info.authSource = source;
    Lumo::Game::Loader::SaveLoaderInfo(&info);
}

} // namespace

SettingViewBase::~SettingViewBase() {
    if (alive_) *alive_ = false;
}

// Null for an expired view, one of another class, or one already destroyed. The shared pointer
// ends with this call, so the result owns nothing: use it before the next co_await and ask again
// afterwards.
SettingViewBase* SettingViewBase::Of(const std::weak_ptr<Lumo::UI::UIView>& view) {
    auto v = std::dynamic_pointer_cast<SettingViewBase>(view.lock());
    return v && v->Alive() ? v.get() : nullptr;
}

// Someone may still hold the view after this, so a weak pointer that locks is not proof enough.
// The flag drops before the base class tears down, and is null if Setup never ran.
void SettingViewBase::OnDestroy() {
    if (alive_) *alive_ = false;
    UIView::OnDestroy();
}

// Must run before anything else here uses refs_. The alive flag has to be set before the
// coroutines start, since Of gives null without it and BoundState would leave at its first check.
// The hook is kept as a pointer to the class's static member, not as a copy, so a function set
// later is seen at the click.
void SettingViewBase::Setup(SettingRefs* refs, const RedeemHook* hook) {
    refs_ = refs;
    hook_ = hook;
    alive_ = std::make_shared<bool>(true);
    ViewKit::SetText(refs_->txtID, ViewKit::FormatIndexed(kIdFormat, {std::to_string(UserId())}));
    ViewKit::SetText(refs_->txtInfo,
                     ViewKit::FormatIndexed(kInfoFormat, {Lumo::Service::GameChannelName(
                                                              Lumo::PluginBridgeService::GetChannel()),
                                                          Lumo::PluginBridgeService::GetVersion()}));
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(refs_->btnClose.Get(), weak);
    RedeemRow(weak).Forget();
    ShowSwitch(Switch::Music, false);
    ShowSwitch(Switch::Sound, false);
    ViewKit::Bind(refs_->btnMusic.Get(), [weak] {
        if (auto* v = Of(weak)) v->FlipSwitch(Switch::Music);
    });
    ViewKit::Bind(refs_->btnSfx.Get(), [weak] {
        if (auto* v = Of(weak)) v->FlipSwitch(Switch::Sound);
    });
    ViewKit::Bind(refs_->btnJoinQQ.Get(), [weak] {
        if (auto* v = Of(weak)) v->JoinQQ();
    });
    // Each call sends its own query. The answer names one source, so at most one of the two marks
    // its button as bound.
    BoundState(weak, AuthSource::WeChat).Forget();
    BoundState(weak, AuthSource::TapTap).Forget();
}

// Static with a weak view, so that nothing relies on the dialog surviving the wait for the gate's
// answer.
Engine::Task<> SettingViewBase::RedeemRow(std::weak_ptr<Lumo::UI::UIView> view) {
    auto gate = CloudService::CanUnlockFunction(Lumo::Service::GameFunction::RedeemCode, false, false);
    const bool open = co_await gate;
    SettingViewBase* v = Of(view);
    if (!v || !v->refs_->inputField) co_return;
    Engine::InputField* input = v->refs_->inputField.Get();
    if (Engine::Transform* row = input->GetTransform()->Parent())
        ViewKit::SetActive(row->GetSceneObject(), open);
    Engine::Ref<Engine::InputField> ref(input);
    input->onValueChanged.AddListener([ref](const std::string& text) {
        // Only the code itself: blanks around it are dropped as they are typed.
        const std::string trimmed = Trim(text);
        // Writing without notification keeps this listener from calling itself. The comparison
        // leaves text alone that has no blanks at its ends.
        if (ref && trimmed != text) ref->SetTextWithoutNotify(trimmed);
    });
    const RedeemHook* hook = v->hook_;
    // Visibility is decided once, when the gate has answered; the click tests the hook again
    // because it can be emptied while the dialog is open.
    ViewKit::SetActive(v->refs_->btnRedeemUse, hook && *hook);
    ViewKit::Bind(v->refs_->btnRedeemUse.Get(), [ref, hook] {
        if (ref && hook && *hook) (*hook)(Trim(ref->GetText()));
    });
}

// Reads the state back from the audio manager and paints it; without a manager the switch shows as
// off.
void SettingViewBase::ShowSwitch(Switch which, bool tween) {
    auto* audio = Lumo::Manager::AudioManager::Instance();
    const bool on = audio && (which == Switch::Music ? audio->IsMusicOn() : audio->IsSoundOn());
    Engine::Button* button = which == Switch::Music ? refs_->btnMusic.Get() : refs_->btnSfx.Get();
    Engine::Slider* slider = which == Switch::Music ? refs_->sliderMusic.Get() : refs_->sliderSfx.Get();
    if (button)
        StaticHelper::SetImageSpriteByResAsync(button->GetSceneObject()->GetComponent<Engine::Image>(),
                                               kAtlas, on ? "ToggleOn" : "ToggleOff")
            .Forget();
    if (!slider) return;
    const float target = on ? 1.0f : 0.0f;
    // A second flip within the 0.2 seconds would otherwise leave two tweens pulling the slider in
    // opposite directions.
    Engine::Tweens::Kill(slider);
    if (!tween) {
        slider->SetValueWithoutNotify(target);
        return;
    }
    Engine::Ref<Engine::Slider> ref(slider);
    // Starts from where the slider stands: switched off at 0.4 on its way up, it runs from 0.4 to
    // 0. The reference is tested at each step because the slider can be gone before the tween
    // ends.
    Engine::Tweens::To<float>(
        slider, [ref] { return ref ? ref->Value() : 0.0f; },
        [ref](float x) {
            if (ref) ref->SetValue(x);
        },
        target, kSwitchSeconds);
}

// The manager is changed and saved first, since ShowSwitch takes the new state from it.
void SettingViewBase::FlipSwitch(Switch which) {
    auto* audio = Lumo::Manager::AudioManager::Instance();
    if (!audio) return;
    if (which == Switch::Music) {
        audio->SetIsMusicOn(!audio->IsMusicOn());
        audio->SaveBGMPreferences();
    } else {
        audio->SetIsSoundOn(!audio->IsSoundOn());
        audio->SaveSFXPreferences();
    }
    ShowSwitch(which, true);
}

void SettingViewBase::JoinQQ() {
    if (!Lumo::PluginBridgeService::JoinQQGroup(Lumo::MiscSetting::Instance().qqGroupAndroidKey, ""))
        StaticHelper::ShowToast(kNoQQ);
}

// The button is shown at once, but its click is bound after the server has answered. A failed
// query still binds it, so the player can try to bind the account.
Engine::Task<> SettingViewBase::BoundState(std::weak_ptr<Lumo::UI::UIView> view, AuthSource source) {
    SettingViewBase* v = Of(view);
    if (!v) co_return;
    Engine::Button* own =
        source == AuthSource::WeChat ? v->refs_->btnBindWeChat.Get() : v->refs_->btnBindTapTap.Get();
    ViewKit::SetActive(own ? own->GetSceneObject() : nullptr, true);
    Lumo::Service::Protocol::QueryUserReq req;
    req.userId = UserId();
    auto query = CloudService::QueryUser(req);
    const Lumo::Service::Protocol::QueryUserResp user = co_await query;
    // The wait may have outlived the dialog, so the view is looked up again, and the button below
    // is read from it afresh.
    v = Of(view);
    if (!v) co_return;
    if (user.IsSuccess() && user.authSource == source) v->MarkBound(source, false);
    own = source == AuthSource::WeChat ? v->refs_->btnBindWeChat.Get() : v->refs_->btnBindTapTap.Get();
    if (source == AuthSource::WeChat)
        ViewKit::Bind(own, [view] {
            if (auto* s = Of(view)) s->ClickWeChat();
        });
    else
        ViewKit::Bind(own, [view] {
            if (Of(view)) BindTapTap(view).Forget();
        });
}

// One binding rules out the other: the bound source's button stays visible but inert, and the
// other one is hidden. The toast is for a binding just made, not for one the query found.
void SettingViewBase::MarkBound(AuthSource source, bool toast) {
    const bool weChat = source == AuthSource::WeChat;
    Engine::Button* own = weChat ? refs_->btnBindWeChat.Get() : refs_->btnBindTapTap.Get();
    Engine::Button* other = weChat ? refs_->btnBindTapTap.Get() : refs_->btnBindWeChat.Get();
    if (own) own->SetInteractable(false);
    SetButtonText(own, kBound);
    ViewKit::SetActive(other ? other->GetSceneObject() : nullptr, false);
    if (toast) StaticHelper::ShowToast(kBindDone);
}

void SettingViewBase::ClickWeChat() {
    // The last dialog to start a login receives its answer.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (!Lumo::Pay::StartWeChatLogin([weak](std::optional<std::string> openId) {
            // An answer that arrives after the dialog has closed is dropped here and nothing is
            // bound.
            if (auto* v = Of(weak)) v->OnWeChatLogin(openId);
        }))
        StaticHelper::ShowToast(kNoWeChat);
}

void SettingViewBase::OnWeChatLogin(const std::optional<std::string>& openId) {
    // A refused or cancelled login ends here without a word.
    if (!openId || Trim(*openId).empty()) return;
    // Trim serves the test above; the id is passed on as it was received.
    BindWeChat(weak_from_this(), *openId).Forget();
}

// The id is taken by value because the coroutine needs its own copy across the wait.
Engine::Task<> SettingViewBase::BindWeChat(std::weak_ptr<Lumo::UI::UIView> view, std::string openId) {
    const int32_t userId = UserId();
    auto bind = CloudService::BindUserAuthSource(userId, AuthSource::WeChat, openId, "");
    const auto answer = co_await bind;
    if (!answer.IsSuccess()) {
        Alert(answer.errorMessage);
        co_return;
    }
    // The server has already bound the account, so the record is saved even if the dialog has
    // closed; the buttons alone depend on the view.
    StoreLogin(userId, AuthSource::WeChat, openId, "");
    if (auto* v = Of(view)) v->MarkBound(AuthSource::WeChat, true);
}

Engine::Task<> SettingViewBase::BindTapTap(std::weak_ptr<Lumo::UI::UIView> view) {
    Engine::TaskCompletionSource<Engine::LoginResult> done;
    // Turns the login callback into a task that can be awaited; the callback's copy of the source
    // completes the same task.
    Engine::Sdks::Login().Login([done](const Engine::LoginResult& r) mutable { done.TrySetResult(r); });
    auto login = done.GetTask();
    const Engine::LoginResult result = co_await login;
    // Every status but success raises an alert, whereas a WeChat login without an id ends
    // silently. Code 5 with the message "busy" reads "5: busy".
    if (result.status != Engine::LoginStatus::Success) {
        Alert(
            ViewKit::FormatIndexed(kPlatformError, {std::to_string(result.errorCode), result.errorMessage}));
        co_return;
    }
    // Read after the login, then used for both the request and the record, so the two name the
    // same account.
    const int32_t userId = UserId();
    auto bind = CloudService::BindUserAuthSource(userId, AuthSource::TapTap, result.profile.openId,
                                                 result.profile.unionId);
    const auto answer = co_await bind;
    if (!answer.IsSuccess()) {
        Alert(answer.errorMessage);
        co_return;
    }
    StoreLogin(userId, AuthSource::TapTap, result.profile.openId, result.profile.unionId);
    if (auto* v = Of(view)) v->MarkBound(AuthSource::TapTap, true);
}

} // namespace Game::Runtime::Settings

namespace Lumo::Game::UI {

void UISettingView::OnCreate() {
    SettingViewBase::OnCreate();
    // Passes the address of this class's own hook; the other view class has a separate one, and
    // setting one leaves the other unchanged.
    Setup(RequireController<UISettingViewController>(), &onUseRedeemCode);
}

} // namespace Lumo::Game::UI

namespace Game::Runtime::View {

void UITempSettingView::OnCreate() {
    SettingViewBase::OnCreate();
    Setup(RequireController<UITempSettingViewController>(), &onUseRedeemCode);
}

void UITempSettingView::OnShow() {
    SettingViewBase::OnShow();
    // The privilege view's labels, where the template has such children.
    const Engine::Ref<const Engine::Component> owner(Controller.Get());
    LanguageManager::SafeSetText(owner, "Content/ShopItemHeroBox/Free/Text",
                                 ViewKit::Text(cfg::CodeI18NCfg::Buy_Index));
    LanguageManager::SafeSetText(owner, "TeQuanTop/Ad/Text",
                                 ViewKit::Text(cfg::CodeI18NCfg::TeQuanVDesc4_Index));
    LanguageManager::SafeSetText(owner, "TeQuanTop/Login/Text",
                                 ViewKit::Text(cfg::CodeI18NCfg::TeQuanVDesc5_Index));
}

// Finishes when the open call does and discards its result; self must not be null.
Engine::Task<> UIManagerExtension::ShowSetting(Lumo::UI::UIManager* self) {
    auto open = self->OpenView<UITempSettingView>();
    (void)co_await open;
}

void UIManagerExtension::CloseSetting(Lumo::UI::UIManager* self) {
    // Every open copy; each close takes one.
    for (int guard = 0; guard < 16 && self->CloseView(typeid(UITempSettingView)); ++guard) {
    }
}

namespace {
// The hooks are statics that no view clears, so they would outlast every dialog. Once emptied,
// they make RedeemRow hide the redeem button.
const Engine::ProcessReset kReset([] {
    UITempSettingView::onUseRedeemCode = nullptr;
    Lumo::Game::UI::UISettingView::onUseRedeemCode = nullptr;
});
} // namespace

} // namespace Game::Runtime::View
