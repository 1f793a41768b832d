/*
 * Shows the loader's dialogs as views of the UI manager and finds them again by the parameter
 * object each was opened with. Every panel keeps its parameter in a member of its own; showing
 * stores it there, and hiding looks up the view that carries it, closes it and clears the member.
 * With autoPlayer_ set, the agreement and the login panel open no view and run their callback
 * inside the call.
 */
#include "startup/loader/LoaderView.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "startup/loader/LoaderLoginView.h"

namespace Lumo::Game {

using Lumo::UI::UIManager;

void LoaderView::Open(Param param) {
    auto open = UIManager::Instance()->OpenView<UI::UIAlertView>(std::move(param));
    // The opening task is let go rather than awaited, so the popup calls return without waiting
    // for the view.
    open.Forget();
}

namespace {

// The open view of type V that shows `param`, or null.
template <class V, class P> Lumo::UI::UIView* OpenWith(const std::shared_ptr<P>& param) {
    if (!param) return nullptr;
    auto views = UIManager::Instance()->GetViews(typeid(V));
    if (!views) return nullptr;
    // Several alerts can be open at once (confirm, agreement, page), so the type alone does not
    // tell them apart. The same parameter object, not equal content, marks the right one.
    for (auto* v : *views)
        if (v->Param == param) return v;
    return nullptr;
}

// Safe to repeat: a null parameter finds no view. The reset also runs when the view has already
// gone, so a stale parameter is not kept.
template <class V, class P> void CloseWith(std::shared_ptr<P>& param) {
    if (auto* v = OpenWith<V>(param)) UIManager::Instance()->CloseView(typeid(V), v);
    param.reset();
}

} // namespace

bool LoaderView::Shown(const Param& param) {
    return OpenWith<UI::UIAlertView>(param) != nullptr;
}

void LoaderView::Close(Param& param) {
    CloseWith<UI::UIAlertView>(param);
}

void LoaderView::PopupConfirm(const std::string& content, std::function<void()> okAction,
                              std::function<void()> cancelAction, const std::string& okText,
                              const std::string& cancelText, bool singleBtn) {
    // One confirm dialog: the new one takes the place of the one shown.
    Close(confirm_);
    auto p = std::make_shared<UI::UIAlertViewParam>();
    p->content = content;
    p->btnConfirmText = okText;
    p->btnCancelText = cancelText;
    p->onlyOneButton = singleBtn;
    p->btnConfirmCallback = std::move(okAction);
    p->btnCancelCallback = std::move(cancelAction);
    // Stored before the move below empties p; this shared pointer is what HideConfirm and
    // ConfirmShown search with.
    confirm_ = p;
    Open(std::move(p));
}

void LoaderView::HideConfirm() {
    Close(confirm_);
}

bool LoaderView::ConfirmShown() const {
    return Shown(confirm_);
}

void LoaderView::ShowAgreement(std::function<void()> accept, std::function<void()> refuse) {
    if (autoPlayer_) {
        // Nothing is stored in agreement_ on this path, so a HideAgreement called from accept
        // finds nothing to close.
        Engine::Log::Info("[Loader] headless run: the user agreement is accepted without a player");
        accept();
        return;
    }
    Close(agreement_);
    auto p = std::make_shared<UI::UIAlertViewParam>();
    p->title = "用户协议与隐私政策";
    p->content = "请阅读并同意《用户协议》与《隐私政策》后开始游戏。";
    p->btnConfirmText = "同意";
    p->btnCancelText = "拒绝";
    p->btnConfirmCallback = std::move(accept);
    p->btnCancelCallback = std::move(refuse);
    agreement_ = p;
    Open(std::move(p));
}

void LoaderView::HideAgreement() {
    Close(agreement_);
}

void LoaderView::BindAgreementTexts(std::function<void()> user, std::function<void()> privacy,
                                    std::function<void()> age) {
    userText_ = std::move(user);
    privacyText_ = std::move(privacy);
    ageText_ = std::move(age);
}

void LoaderView::PressAgreementText(AgreementText which) {
    // Anything other than User or Privacy falls to the age text, so a new enumerator needs its own
    // branch here.
    const auto& press = which == AgreementText::User      ? userText_
                        : which == AgreementText::Privacy ? privacyText_
                                                          : ageText_;
    // Before BindAgreementTexts has run the callback is empty, and calling an empty std::function
    // would throw.
    if (press) press();
}

void LoaderView::PopupPage(const std::string& content, std::function<void()> okAction,
                           const std::string& okText) {
    Close(page_);
    auto p = std::make_shared<UI::UIAlertViewParam>();
    p->content = content;
    p->btnConfirmText = okText;
    p->onlyOneButton = true;
    p->btnConfirmCallback = std::move(okAction);
    // The page has its own slot, so closing it leaves the agreement beneath it open.
    page_ = p;
    Open(std::move(p));
}

void LoaderView::HidePage() {
    Close(page_);
}

void LoaderView::ShowLoginPanel(std::function<void()> visitor, std::function<void()> weChat,
                                std::function<void()> tapTap) {
    if (autoPlayer_) {
        Engine::Log::Info("[Loader] headless run: the visitor login is chosen without a player");
        visitor();
        return;
    }
    // The panel stays up through a failed login: the buttons it has are the ones to try again.
    if (LoginPanelShown()) return;
    auto p = std::make_shared<LoaderLoginViewParam>();
    p->visitor = std::move(visitor);
    p->weChat = std::move(weChat);
    p->tapTap = std::move(tapTap);
    // Kept as the base parameter type, which is enough because the lookup compares pointers only.
    _loginView = p;
    auto open = UIManager::Instance()->OpenView<LoaderLoginView>(std::move(p));
    open.Forget();
}

bool LoaderView::LoginPanelShown() const {
    // Asks the manager rather than testing _loginView for null: a panel closed elsewhere counts as
    // not shown, and ShowLoginPanel can then open a new one.
    return OpenWith<LoaderLoginView>(_loginView) != nullptr;
}

void LoaderView::HideLoginPanel() {
    CloseWith<LoaderLoginView>(_loginView);
}

} // namespace Lumo::Game
