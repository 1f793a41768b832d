#pragma once
// What the loader asks of the backend and shows to the player, as two small interfaces: the game
// hands in the backend client and the view framework's dialogs, tests hand in fakes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/tasks/Task.h"
#include "startup/backend/AccountRecords.h"
#include "startup/backend/ContentRecords.h"

namespace Lumo::Game {

struct VersionCheck {
    bool update = false;
    bool forced = false;
    std::optional<Service::Protocol::VersionInfo> info;
};

// The server's time: `seconds` (Unix) when `ok`, else `failure` says why.
struct ServerTime {
    bool ok = false;
    double seconds = 0;
    std::string failure;
};

class ILoaderBackend {
public:
    virtual ~ILoaderBackend() = default;
    virtual Engine::Task<VersionCheck> CheckVersionUpdate() = 0;
    // Not ok on any failure: a transport error never escapes.
    virtual Engine::Task<ServerTime> GetServerUnixTime() = 0;
    virtual Engine::Task<Service::Protocol::CreateUserResp2>
    CreateUser2(Service::AuthSource authSource, std::string authId, std::string unionId) = 0;
    virtual Engine::Task<Service::Protocol::QueryUserResp2>
    QueryUser2(Service::Protocol::QueryUserReq req) = 0;
};

// The backend client (CloudService and TapTapService).
std::shared_ptr<ILoaderBackend> MakeCloudLoaderBackend();

// The host's WeChat login as the loader's WeChat button starts it: false, with nothing started,
// when WeChat is not installed; otherwise the login has begun and `wechatLoginCallback` is given
// the player's open id, or none when the player refused or cancelled or the login failed.
using WeChatLoginCallback = std::function<void(std::optional<std::string> openId)>;
using StartWeChatLogin = std::function<bool(WeChatLoginCallback wechatLoginCallback)>;

// The loader's own panels. There is one confirm dialog: a new popup replaces the one shown.
class ILoaderView {
public:
    virtual ~ILoaderView() = default;
    // The one-line status under the progress bar.
    virtual void SetStatus(const std::string& text) = 0;
    virtual void RefreshProgress(float value) = 0; // 0..100
    // OK runs `okAction`; the dialog stays up unless the action hides it. Cancel (not shown with
    // `singleBtn`) hides the dialog, then runs `cancelAction`.
    virtual void PopupConfirm(const std::string& content, std::function<void()> okAction,
                              std::function<void()> cancelAction, const std::string& okText,
                              const std::string& cancelText, bool singleBtn) = 0;
    virtual void HideConfirm() = 0;
    virtual bool ConfirmShown() const = 0;
    virtual void ShowAgreement(std::function<void()> accept, std::function<void()> refuse) = 0;
    virtual void HideAgreement() = 0;
    // The three text buttons of the agreement panel (user agreement, privacy policy, age rating).
    virtual void BindAgreementTexts(std::function<void()> user, std::function<void()> privacy,
                                    std::function<void()> age) = 0;
    // The text page, shown over the agreement: OK runs `okAction`, which closes the page.
    virtual void PopupPage(const std::string& content, std::function<void()> okAction,
                           const std::string& okText) = 0;
    virtual void HidePage() = 0;
    // The login choices; a null one is not offered.
    virtual void ShowLoginPanel(std::function<void()> visitor, std::function<void()> weChat,
                                std::function<void()> tapTap) = 0;
    virtual void HideLoginPanel() = 0;
};

} // namespace Lumo::Game
