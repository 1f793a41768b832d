#pragma once
// The loader's panels on the view framework: the confirm dialog, the agreement and the text page
// on its alert, and the login panel with its three buttons. The status line and the progress are kept for
// whoever shows them. A headless run has nobody to tap: with `autoPlayer` the agreement is accepted and the
// visitor login chosen at once, and the log says so.
#include <functional>
#include <memory>
#include <string>

#include "startup/loader/LoaderServices.h"

namespace Lumo::Game::UI {
struct UIAlertViewParam;
}
namespace Lumo::UI {
struct UIViewParam;
}

namespace Lumo::Game {

class LoaderView final : public ILoaderView {
public:
    explicit LoaderView(bool autoPlayer = false) : autoPlayer_(autoPlayer) {}

    void SetStatus(const std::string& text) override { status_ = text; }
    void RefreshProgress(float value) override { progress_ = value; }
    void PopupConfirm(const std::string& content, std::function<void()> okAction,
                      std::function<void()> cancelAction, const std::string& okText,
                      const std::string& cancelText, bool singleBtn) override;
    void HideConfirm() override;
    bool ConfirmShown() const override;
    void ShowAgreement(std::function<void()> accept, std::function<void()> refuse) override;
    void HideAgreement() override;
    void BindAgreementTexts(std::function<void()> user, std::function<void()> privacy,
                            std::function<void()> age) override;
    void PopupPage(const std::string& content, std::function<void()> okAction,
                   const std::string& okText) override;
    void HidePage() override;
    void ShowLoginPanel(std::function<void()> visitor, std::function<void()> weChat,
                        std::function<void()> tapTap) override;
    void HideLoginPanel() override;
    bool LoginPanelShown() const;

    // The alert has no room for the agreement's three text buttons: they are pressed here.
    enum class AgreementText { User, Privacy, Age };
    void PressAgreementText(AgreementText which);
    bool PageShown() const { return Shown(page_); }

    const std::string& Status() const { return status_; }
    float Progress() const { return progress_; }

private:
    using Param = std::shared_ptr<UI::UIAlertViewParam>;
    static void Open(Param param);
    static void Close(Param& param);
    static bool Shown(const Param& param);

    bool autoPlayer_ = false;
    std::string status_;
    float progress_ = 0;
    Param confirm_, agreement_, page_;
    // The login panel while it is open.
    std::shared_ptr<Lumo::UI::UIViewParam> _loginView;
    std::function<void()> userText_, privacyText_, ageText_;
};

} // namespace Lumo::Game
