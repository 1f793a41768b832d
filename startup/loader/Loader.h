#pragma once
// The start-up chain of the loader scene: splash, content update, configuration and language,
// the user agreement, the network, the login SDK, the version check, the server time, the login,
// the account check, crash reporting and analytics, the minor-protection gate and the additive
// load of the game scene. Each step is awaited before the next; a step that cannot pass shows the
// loader's dialog and waits for the player (retry, accept, skip, quit) or for its condition. A
// step that fails in a way the chain does not know offers retry or exit, so the chain never dies
// silently. The status text of each step goes to the log as the loading screen would show it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "startup/loader/LoaderInfo.h"
#include "startup/loader/LoaderServices.h"

namespace Lumo::Game {

class Loader : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "Loader";
    const char* TypeName() const override { return ClassName; }
    template <class V> void Fields(V&) {}

    static constexpr std::string_view _AGREEMENT_KEY = "Lumo.Agreement";
    static constexpr std::string_view LOGIN_KEY = "Lumo.Login";

    // What the chain runs against; set before the loader object starts (the game's are the
    // backend client and the view framework's dialogs).
    struct Services {
        std::shared_ptr<ILoaderBackend> backend;
        std::shared_ptr<ILoaderView> view;
        std::string sceneKey; // empty: LoaderSetting.sceneContentKey
        bool splash = true;
        // The configuration and the language load (empty: ConfigManager and LanguageManager).
        std::function<Engine::Task<void>()> loadConfig, loadLanguage;
        // Quits the application (empty: PluginBridgeService::ExitGame).
        std::function<void()> exit;
        // A headless run has nobody to tap: with this set, a retry dialog is tapped by itself
        // after each delay in turn (seconds of game time), the count starting afresh once a step
        // passes. When the delays are used up, or a dialog offers only to quit, the run gives up.
        // The default rides out a brief drop of the connection. A failure that is a request's
        // time-out gives up at once: it has already waited longer than all the delays, and each
        // retry would wait as long again, so a backend that takes the connection and never
        // answers is told after one time-out, not after one for every retry.
        struct AutoRetry {
            // A constructor rather than a member initializer: the optional below is made while
            // Services is still incomplete, and clang then takes AutoRetry for unconstructible.
            AutoRetry() : delays{1, 2, 3} {}
            explicit AutoRetry(std::vector<double> d) : delays(std::move(d)) {}
            std::vector<double> delays;
        };
        std::optional<AutoRetry> autoRetry;
        // Told why a headless run gives up (empty: the exit above).
        std::function<void(const std::string& why)> giveUp;
        // The analytics start after the account check, and the login report after the
        // minor-protection gate with the account's creation time (Unix seconds) and now; empty:
        // a build without analytics skips both.
        std::function<Engine::Task<void>()> startAnalytics;
        std::function<void(int64_t createAtUnixTime, double now)> reportEvent;
    };
    static void SetServices(Services services);
    // The WeChat login of the payments' WeChat bridge; without one, WeChat counts as not installed.
    static void SetWeChatLogin(StartWeChatLogin start);
    // The game start after the loader retries and gives up as the loader does: the delays of a
    // headless run (none when a player taps), and its give-up.
    static const Services::AutoRetry* HeadlessRetry();
    static void GiveUpHeadless(const std::string& why);

    // The stored login record. Info raises NullReferenceError "Could not found Lumo.Login" when
    // there is none (only code after the login step reads it); TryInfo gives none instead.
    static LoaderInfo Info();
    static std::optional<LoaderInfo> TryInfo();
    static void SaveLoaderInfo(const LoaderInfo* info);
    // Unloads the loader scene; completes when it is gone.
    static Engine::Task<void> Unload();

    // The chain's progress, seen from outside (tests, the game's log).
    std::string_view CurrentStep() const { return step_; }
    bool Done() const { return done_; }

    Engine::Task<void> Startup();
    Engine::Task<void> CheckRes();
    Engine::Task<void> CheckAgreement();
    Engine::Task<void> CheckNet();
    Engine::Task<void> OnInitSDK();
    Engine::Task<void> CheckVersion();
    Engine::Task<void> CheckTime();
    Engine::Task<void> OnBeforeLogin();
    Engine::Task<void> CheckLogin();
    Engine::Task<void> OnAfterLogin();
    Engine::Task<void> CheckUserStatus();
    void ReportEvent();
    Engine::Task<void> EnterGame();
    void RefreshProgress(float value);
    // The engine's target frame rate (frames a second).
    void SetFrameRate(int value);
    void PopupConfirm(const std::string& content, std::function<void()> okAction,
                      std::function<void()> cancelAction, const char* okText, const char* cancelText,
                      bool singleBtn);
    // The text page over the agreement: OK runs `okAction` (which closes the page), caption
    // `okText` or "确认".
    void PopupPage(const std::string& content, std::function<void()> okAction, const char* okText = nullptr);
    // The content's text at `path` in the page; a missing one logs "Could not found: <path>" and
    // opens nothing.
    void ShowPrivacy(const std::string& path);
    void OnClickBtnAgeTips() { ShowPrivacy("Agreement/Age"); }
    void OnClickBtnUser() { ShowPrivacy("Agreement/User"); }
    void OnClickBtnPrivacy() { ShowPrivacy("Agreement/Privacy"); }

protected:
    void Start() override;

private:
    // Runs one step; an error raised inside it shows retry or exit, and retry runs it again.
    Engine::Task<void> Step(std::string_view name, std::function<Engine::Task<void>()> run);
    void Status(const std::string& text);
    void VisitorLogin();
    void TapTapLogin();
    void WeChatLogin();
    // The WeChat login's continuation: the open id after the backend's exchange, or none.
    void OnWeChatLogin(const std::optional<std::string>& openId);
    // Creates the account of a login source; its record is the login, a refusal shows its dialog.
    Engine::Task<void> CreateUser(Service::AuthSource authSource, std::string authId, std::string unionId);
    // `cause`: the failure behind the message, when there is one.
    void LoginFailed(const std::string& message, const std::string& cause = {});
    void ShowLoginPanel();
    void ExitGame();
    // A retry dialog: OK hides it and runs `retry`; with `offerExit` a second button quits. A
    // headless run taps OK by itself (see Services::autoRetry). `cause` is the failure behind it.
    void OfferRetry(const std::string& content, std::function<void()> retry, bool offerExit,
                    const std::string& cause = {});
    // A dialog that only quits; a headless run gives up on it at once.
    void OfferQuit(const std::string& content);
    // Taps `tap` after the next delay of a headless run, unless another dialog came first; gives
    // up instead when the delays are used up or `cause` is a time-out.
    void AutoTap(const std::string& why, std::function<void()> tap, const std::string& cause = {});
    void GiveUp(const std::string& why);
    // Starts a task owned by this loader (it ends when the loader goes).
    void Run(std::function<Engine::Task<void>()> fn);

    std::string step_;
    bool done_ = false;
    bool _isPassCheckTime = false;
    bool loggingIn_ = false;
    size_t autoRetries_ = 0; // taps of this failure streak
    int dialogSerial_ = 0;   // counts the dialogs shown: a pending tap is for the latest only
};

} // namespace Lumo::Game
