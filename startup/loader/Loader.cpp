/*
 * Takes the player from launch to an active game scene as one chain of coroutine steps: content,
 * config, language, agreement, network, SDK, version, server time, login, account check, services,
 * minor protection and the scene load. Startup runs them in order through Step, which turns an
 * exception into a retry dialog and runs the same step again. Services, the WeChat entry and the
 * parsed login record sit in a per-world state, while the login itself is handed on through
 * PlayerPrefs: the login paths save a record and the waiting step polls for it. Dialogs offering a
 * retry or an exit also feed the headless path, where AutoTap presses the button after a delay or
 * gives the run up.
 */
#include "startup/loader/Loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "config/ConfigManager.h"
#include "config/text/LanguageManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/sdk/Sdks.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Tasks.h"
#include "framework/base/Exceptions.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "framework/utils/TimeUtil.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/platform/AntiAddictionService.h"
#include "startup/platform/LaunchSettings.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game {
namespace {

using Engine::Log;
using Service::AuthSource;
using Service::ErrorCode;

// Belongs to the world rather than to a Loader component, so the functions that need no particular
// loader reach the same services and the same cached record.
struct LoaderState final : Engine::WorldService {
    Loader::Services services;
    StartWeChatLogin weChatLogin;
    // The login record read last: the steps poll it every frame, so it is parsed (and an
    // unreadable one reported) once per change of the stored text.
    std::optional<std::string> recordText;
    // Empty while recordText is set means that this very text was read and found unreadable, so
    // the warning is not repeated until the text changes.
    std::optional<LoaderInfo> record;
};

LoaderState& State() {
    return Engine::World::Get().Service<LoaderState>();
}

// Throws when no view is set. Step cannot turn that into a dialog, because its own retry dialog
// needs the view too, so SetServices has to supply one before Start runs.
ILoaderView& View() {
    auto& v = State().services.view;
    if (!v) throw InvalidOperationError("the loader has no view");
    return *v;
}

// Throws when no backend is set. The steps call it inside Step's try block, so there the error
// ends up as the text of a retry dialog.
ILoaderBackend& Backend() {
    auto& b = State().services.backend;
    if (!b) throw InvalidOperationError("the loader has no backend");
    return *b;
}

// True for an empty text as well. The parameter is an unsigned char because isspace is undefined
// for negative values, which the bytes of UTF-8 text can be where char is signed.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return std::string(s);
}

// Accepts only a whole decimal number with optional white space around it: " 42 " gives 42, while
// "42a", "+42", an empty text and a value beyond 32 bits give nothing. The end pointer check is
// what refuses trailing characters, since from_chars alone would stop at the "a" and report
// success.
std::optional<int32_t> ParseInt32(std::string_view s) {
    std::string t = Trim(s);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

Engine::Task<void> WaitFor(std::function<bool()> condition) {
    auto wait = Engine::WaitUntil(std::move(condition));
    co_await wait;
}

// Never completes. Awaiting it parks a step for good behind a dialog whose only way on is to quit.
Engine::Task<void> Forever() {
    auto wait = Engine::WaitUntil([] { return false; });
    co_await wait;
}

// Goes on searching behind the inserted text, so a replacement that contains the token is not
// replaced again. The token must not be empty.
std::string Replace(std::string text, std::string_view token, const std::string& with) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

} // namespace

void Loader::SetServices(Services services) {
    State().services = std::move(services);
}

void Loader::SetWeChatLogin(StartWeChatLogin start) {
    State().weChatLogin = std::move(start);
}

// Yields nothing both for a missing key and for an unreadable text. The cache is compared with the
// stored text on every call, so a record saved by any path is seen on the next poll without
// telling this function.
std::optional<LoaderInfo> Loader::TryInfo() {
    if (!PlayerPrefs::HasKey(LOGIN_KEY)) return std::nullopt;
    LoaderState& state = State();
    std::string text = PlayerPrefs::GetString(LOGIN_KEY);
    if (state.recordText == text) return state.record;
    std::string why;
    state.record = ParseLoaderInfo(text, &why);
    state.recordText = std::move(text);
    if (!state.record)
        Log::Warning("[Loader] the stored login record is unreadable (" + why + "); it counts as none");
    return state.record;
}

// For the steps after CheckLogin, where a record has to exist; it throws instead of returning an
// empty one.
LoaderInfo Loader::Info() {
    auto info = TryInfo();
    if (!info) throw NullReferenceError("Could not found Lumo.Login");
    return *info;
}

// A null record is ignored and leaves the stored one as it is. Saving is also the signal that ends
// CheckLogin's wait, so it must come only once the user id is valid.
void Loader::SaveLoaderInfo(const LoaderInfo* info) {
    if (!info) return;
    PlayerPrefs::SetString(LOGIN_KEY, ToJsonText(*info));
    PlayerPrefs::Save();
}

Engine::Task<void> Loader::Unload() {
    auto unload = Engine::Assets::UnloadSceneAsync("Loader");
    auto done = WaitFor([unload] { return unload.IsDone(); });
    co_await done;
    unload.Release();
    Log::Info("[Loader] the loader scene is unloaded");
}

void Loader::Run(std::function<Engine::Task<void>()> fn) {
    Engine::Routines::Start(this, std::move(fn));
}

void Loader::ExitGame() {
    Log::Info("[Loader] the player quits");
    auto& exit = State().services.exit;
    if (exit)
        exit();
    else
        PluginBridgeService::ExitGame();
}

// The services' giveUp takes precedence; without it the run ends the way a player's quit does.
void Loader::GiveUp(const std::string& why) {
    Log::Warning("[Loader] headless run: giving up: " + why);
    auto& giveUp = State().services.giveUp;
    if (giveUp)
        giveUp(why);
    else
        ExitGame();
}

// Null means that no retry policy is set, which is how a normal run with a player is told from a
// headless one. The pointer leads into the world's services, so do not keep it across a
// SetServices call.
const Loader::Services::AutoRetry* Loader::HeadlessRetry() {
    const auto& policy = State().services.autoRetry;
    return policy ? &*policy : nullptr;
}

// Follows the same precedence as GiveUp (giveUp, then exit, then the plugin bridge) but reads only
// the world's services and no member of a Loader.
void Loader::GiveUpHeadless(const std::string& why) {
    Log::Warning("[GameStart] headless run: giving up: " + why);
    auto& services = State().services;
    if (services.giveUp)
        services.giveUp(why);
    else if (services.exit)
        services.exit();
    else
        PluginBridgeService::ExitGame();
}

// Stands in for the player in a headless run and does nothing without a retry policy. Call it
// after the dialog is open, because it remembers that dialog's serial number. It either schedules
// one tap or gives up; a failed retry comes back here through the next dialog.
void Loader::AutoTap(const std::string& why, std::function<void()> tap, const std::string& cause) {
    const auto& policy = State().services.autoRetry;
    if (!policy) return;
    // The cause is added only if the message does not hold it yet. Step's message already ends
    // with the error, so it stays as it is, while the account check shows just the name of the
    // error code and gets the server's message in brackets.
    const std::string reason =
        cause.empty() || why.find(cause) != std::string::npos ? why : why + " (" + cause + ")";
    // Checked before the retry count, so a time-out ends the run even when retries are left.
    if (Service::TapTapService::DidNotAnswer(cause)) {
        GiveUp(step_ + " is not retried after a time-out: " + reason);
        return;
    }
    if (autoRetries_ >= policy->delays.size()) {
        GiveUp(step_ + " still fails after " + std::to_string(autoRetries_) + " retries: " + reason);
        return;
    }
    // The count goes up as the delay is read. With delays of 2 and 5 seconds, the first failure
    // waits 2 and logs retry 1 of 2, the second waits 5, and the third finds the count at 2 and
    // gives up. Step sets the count back to 0 when a step passes, so the allowance is per step and
    // covers retries made inside it.
    const double delay = policy->delays[autoRetries_++];
    Log::Info("[Loader] headless run: retry " + std::to_string(autoRetries_) + " of " +
              std::to_string(policy->delays.size()) + " in " + std::to_string(static_cast<int>(delay)) +
              " s");
    const int serial = dialogSerial_;
    Run([this, delay, serial, tap = std::move(tap)]() -> Engine::Task<void> {
        auto wait = Engine::Delay(delay);
        co_await wait;
        // A newer dialog (or a player's tap that opened one) takes the place of this one.
        if (serial == dialogSerial_) tap();
    });
}

// The same closure serves the button and the automatic tap, so both hide the dialog before they
// retry. Without offerExit the dialog has a single button. The dialog has to open before AutoTap
// is called, or AutoTap would note the serial of the previous one.
void Loader::OfferRetry(const std::string& content, std::function<void()> retry, bool offerExit,
                        const std::string& cause) {
    auto ok = [retry] {
        View().HideConfirm();
        retry();
    };
    if (offerExit)
        PopupConfirm(
            content, ok, [this] { ExitGame(); }, "重试", "退出游戏", false);
    else
        PopupConfirm(content, ok, nullptr, "重试", nullptr, true);
    AutoTap(content, ok, cause);
}

// For failures that a retry cannot mend. A headless run gives up at once, without using its retry
// delays.
void Loader::OfferQuit(const std::string& content) {
    PopupConfirm(
        content, [this] { ExitGame(); }, nullptr, "退出游戏", nullptr, true);
    if (State().services.autoRetry) GiveUp(step_ + ": " + content);
}

void Loader::Status(const std::string& text) {
    if (!text.empty()) Log::Info("[Loader] " + text);
    View().SetStatus(text);
}

// Sets the view's status directly instead of calling Status, which would log every percent. A
// value of 29.6 is shown as 30 and logged; 31 is shown only.
void Loader::RefreshProgress(float value) {
    View().RefreshProgress(value);
    const int shown = static_cast<int>(std::lround(value));
    const std::string text = "初始化游戏中..." + std::to_string(shown) + "%";
    View().SetStatus(text);
    // Every tenth step is enough for the log.
    if (shown % 10 == 0) Log::Info("[Loader] " + text);
}

void Loader::SetFrameRate(int value) {
    Engine::Time::SetTargetFrameRate(value);
}

// Every confirm dialog has to go through here: the serial raised below is what cancels a pending
// automatic tap meant for an older dialog. Null button texts fall back to the defaults.
void Loader::PopupConfirm(const std::string& content, std::function<void()> okAction,
                          std::function<void()> cancelAction, const char* okText, const char* cancelText,
                          bool singleBtn) {
    Log::Info("[Loader] dialog: " + content);
    ++dialogSerial_;
    View().PopupConfirm(content, std::move(okAction), std::move(cancelAction), okText ? okText : "确认",
                        cancelText ? cancelText : "取消", singleBtn);
}

void Loader::PopupPage(const std::string& content, std::function<void()> okAction, const char* okText) {
    View().PopupPage(content, std::move(okAction), okText ? okText : "确认");
}

// The asset has to stay loaded while its page is open, so the success path unloads it from the
// page's OK button. A load that yields null is unloaded right away, as no page will do it.
void Loader::ShowPrivacy(const std::string& path) {
    if (!Engine::Assets::Locate(path)) {
        Log::Error("Could not found: " + path);
        return;
    }
    Run([this, path]() -> Engine::Task<void> {
        auto load = Manager::ResManager::LoadAssetAsync<Engine::TextAsset>(path);
        Engine::TextAsset* text = co_await load;
        if (!text) {
            Manager::ResManager::Unload(path);
            Log::Error("Could not found: " + path);
            co_return;
        }
        // OK closes the page and gives the text back.
        PopupPage(text->Text(), [path] {
            View().HidePage();
            Manager::ResManager::Unload(path);
        });
    });
}

// A missing safe area adapter is only logged, and the start-up goes on without it.
void Loader::Start() {
    Engine::Application::runInBackground = true;
    Engine::Application::sleepTimeout = -1;
    Engine::Application::multiTouchEnabled = false;
    SetFrameRate(60);
    if (auto* adapter = GetComponentInChildren<Core::UI::Components::SafeAreaAdapter>(true))
        adapter->SetSafeArea(PluginBridgeService::GetSafeArea());
    else
        Log::Error("[Loader] Could not found 'safeAreaAdapter'");
    Run([this] { return Startup(); });
}

// Runs one step until it passes; a cancellation is the one exception that leaves it unretried. The
// run parameter lives in this coroutine's frame, which keeps the captures of a coroutine lambda
// alive across its suspensions. The name is only a view and is read again after the step, so pass
// a literal or a text that outlives the call.
Engine::Task<void> Loader::Step(std::string_view name, std::function<Engine::Task<void>()> run) {
    for (;;) {
        step_ = name;
        Log::Info("[Loader] step " + step_);
        // The text is carried out of the catch block because C++ does not allow co_await inside a
        // handler, and the retry has to be awaited.
        std::string error;
        try {
            auto task = run();
            co_await task;
            Log::Info("[Loader] step " + std::string(name) + " passed");
            autoRetries_ = 0;
            co_return;
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            error = e.what();
        }
        Log::Warning("[Loader] step " + std::string(name) + " failed: " + error);
        // Shared with the button's closure, which the view may still hold. Each failed round makes
        // a new flag, so an old dialog cannot release a later round.
        auto retry = std::make_shared<bool>(false);
        OfferRetry(
            "启动失败，请重试或退出游戏。\n" + error, [retry] { *retry = true; }, true, error);
        auto wait = WaitFor([retry] { return *retry; });
        co_await wait;
    }
}

// The order matters. The agreement's links are bound before CheckAgreement can show it, the
// network is checked before the first backend calls, and the server time is set before ReportEvent
// reads the clock.
Engine::Task<void> Loader::Startup() {
    Services& s = State().services;
    auto step = [this](std::string_view name, std::function<Engine::Task<void>()> run) {
        return Step(name, std::move(run));
    };
    if (s.splash) {
        Log::Info("[Loader] splash");
        auto shown = Engine::Delay(2);
        co_await shown;
        auto fade = Engine::Delay(0.5);
        co_await fade;
    }
    Service::TapTapService::EnableProductionEnv(true);
    if (!TapTapServiceSetting::Instance().EnableProduction) Log::Warning("[Loader] 当前不是生产环境");
    auto res = step("CheckRes", [this] { return CheckRes(); });
    co_await res;
    // This lambda is no coroutine: it picks the service's own loader, if set, and hands its task
    // on. The choice is made again at each retry.
    auto config = step("ConfigManager.Init", [&s]() -> Engine::Task<void> {
        if (s.loadConfig) return s.loadConfig();
        return ::Game::Runtime::ConfigManager::Init();
    });
    co_await config;
    auto language = step("LanguageManager.Init", [&s]() -> Engine::Task<void> {
        if (s.loadLanguage) return s.loadLanguage();
        return ::Game::Runtime::LanguageManager::Instance()->Init();
    });
    co_await language;
    View().BindAgreementTexts([this] { OnClickBtnUser(); }, [this] { OnClickBtnPrivacy(); },
                              [this] { OnClickBtnAgeTips(); });
    auto agreement = step("CheckAgreement", [this] { return CheckAgreement(); });
    co_await agreement;
    auto net = step("CheckNet", [this] { return CheckNet(); });
    co_await net;
    auto sdk = step("OnInitSDK", [this] { return OnInitSDK(); });
    co_await sdk;
    auto version = step("CheckVersion", [this] { return CheckVersion(); });
    co_await version;
    auto time = step("CheckTime", [this] { return CheckTime(); });
    co_await time;
    auto before = step("OnBeforeLogin", [this] { return OnBeforeLogin(); });
    co_await before;
    auto login = step("CheckLogin", [this] { return CheckLogin(); });
    co_await login;
    // Not wrapped in Step, since it is itself a row of steps: an outer retry would repeat those
    // that had already passed.
    auto after = OnAfterLogin();
    co_await after;
    step_ = "Done";
    done_ = true;
    Log::Info("[Loader] start-up done: the game scene is active");
}

Engine::Task<void> Loader::CheckRes() {
    Status("");
    struct Pass {
        bool passed = true;
        bool failed = false;
    };
    // Held by shared ownership because the progress handler, which is not removed here, can
    // outlive this coroutine. It starts as passed, so content that is up to date falls straight
    // through the wait below.
    auto pass = std::make_shared<Pass>();
    Manager::ResManager::ProgressEvent() = [this, pass](float progress, const std::string& text) {
        View().RefreshProgress(progress * 100);
        Status(text);
        if (progress > 0.99f) pass->passed = true;
    };
    auto check = Manager::ResManager::CheckUpdate();
    Manager::ResManager::CheckUpdateResult update = co_await check;
    if (update.downloadNeeded) {
        pass->passed = false;
        std::vector<std::string> keys = update.keys.value_or(std::vector<std::string>{});
        auto download = [pass, keys]() -> Engine::Task<void> {
            auto run = Manager::ResManager::DownloadAssets(keys, false);
            // A download that fails would leave the bar standing for ever: say so instead.
            if (!co_await run) pass->failed = true;
        };
        // On carrier data the player has to agree to the size first, and the download then runs as
        // a routine of its own. On other connections it is awaited right here. Both ways meet in
        // the wait below, which watches the two flags.
        if (Engine::Device::InternetReachability() ==
            Engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
            PopupConfirm(
                "发现新资源，即将下载的资源大小为 " + update.sizeText + "MB",
                [this, download] {
                    View().HideConfirm();
                    Run(download);
                },
                nullptr, nullptr, nullptr, true);
        } else {
            auto run = download();
            co_await run;
        }
    } else {
        Log::Info("[Loader] content is up to date");
    }
    auto wait = WaitFor([pass] { return pass->passed || pass->failed; });
    co_await wait;
    // The exception sends a failed download to Step, whose retry starts with a new update check
    // and a new Pass.
    if (!pass->passed) throw std::runtime_error("资源下载失败，请检查网络环境是否正常！");
}

// The acceptance is stored, so later starts pass at once. Declining exits the game and stores
// nothing, and the agreement is shown again next time.
Engine::Task<void> Loader::CheckAgreement() {
    if (PlayerPrefs::GetInt(_AGREEMENT_KEY, 0) == 1) co_return;
    auto passed = std::make_shared<bool>(false);
    Log::Info("[Loader] the user agreement is shown");
    View().ShowAgreement(
        [passed] {
            PlayerPrefs::SetInt(_AGREEMENT_KEY, 1);
            PlayerPrefs::Save();
            View().HideAgreement();
            Log::Info("[Loader] the user agreement is accepted");
            *passed = true;
        },
        [this] { ExitGame(); });
    auto wait = WaitFor([passed] { return *passed; });
    co_await wait;
}

Engine::Task<void> Loader::CheckNet() {
    Status("正在检查网络环境");
    auto reachable = [] {
        return Engine::Device::InternetReachability() != Engine::NetworkReachability::NotReachable;
    };
    // The wait below polls the connection itself, so the step also passes when the network returns
    // without a tap; that is why the dialog is hidden once more at the end. The retry starts a
    // second check, which can open the dialog anew while the first one keeps waiting.
    if (!reachable())
        OfferRetry(
            "网络连接失败，请检查网络环境是否正常！", [this] { Run([this] { return CheckNet(); }); }, false);
    auto wait = WaitFor(reachable);
    co_await wait;
    View().HideConfirm();
}

Engine::Task<void> Loader::OnInitSDK() {
    Status("正在初始化 SDK");
    Engine::Sdks::Login().Init(TapTapServiceSetting::Instance().AppId);
    auto next = Engine::NextFrame();
    co_await next;
}

// Passes at once without an update. Otherwise the dialog stays until the player skips it; blank or
// empty texts from the server are replaced by defaults.
Engine::Task<void> Loader::CheckVersion() {
    Status("正在检查版本信息");
    auto call = Backend().CheckVersionUpdate();
    VersionCheck check = co_await call;
    auto passed = std::make_shared<bool>(!check.update);
    if (check.update) {
        const Service::Protocol::VersionInfo info = check.info.value_or(Service::Protocol::VersionInfo{});
        const std::string content = IsBlank(info.content) ? "发现新版本，赶快下载吧！" : info.content;
        const std::string ok = info.btnOkText.empty() ? "更新" : info.btnOkText;
        const std::string cancel = info.btnCancelText.empty() ? "跳过" : info.btnCancelText;
        const bool forced = check.forced;
        // OK leaves the dialog up: a forced update has no way on.
        auto show = std::make_shared<std::function<void()>>();
        *show = [this, content, ok, cancel, forced, url = info.url, passed, weak = std::weak_ptr(show)] {
            PopupConfirm(
                content,
                [url, weak] {
                    if (!IsBlank(url)) Engine::Device::OpenURL(url);
                    if (auto again = weak.lock()) (*again)();
                },
                [passed] { *passed = true; }, ok.c_str(), cancel.c_str(), forced);
        };
        Log::Info(std::string("[Loader] a new version is out") + (forced ? " (forced)" : ""));
        (*show)();
        auto wait = WaitFor([passed, show] { return *passed; });
        co_await wait;
    }
}

// A failure does not leave this coroutine. The retry starts another CheckTime, and both wait for
// the same member flag: when the second gets the time, the first, which Step is awaiting, is
// released too. A local flag would leave the first one waiting.
Engine::Task<void> Loader::CheckTime() {
    Status("正在校对信息");
    auto call = Backend().GetServerUnixTime();
    const ServerTime time = co_await call;
    _isPassCheckTime = false;
    if (time.ok) {
        Utils::TimeUtil::SetServerTime(time.seconds);
        _isPassCheckTime = true;
    } else {
        OfferRetry(
            "信息校对失败，请检查网络环境是否正常！", [this] { Run([this] { return CheckTime(); }); }, false,
            time.failure);
    }
    auto wait = WaitFor([this] { return _isPassCheckTime; });
    co_await wait;
}

Engine::Task<void> Loader::OnBeforeLogin() {
    auto next = Engine::NextFrame();
    co_await next;
}

// First carries over a user id stored under the old key, then passes if a record says the player
// is logged in, and shows the panel otherwise. No login path signals this step directly: it polls
// the stored record, so a failed attempt simply leaves it waiting.
Engine::Task<void> Loader::CheckLogin() {
    auto hasLogin = [] {
        auto info = TryInfo();
        return info && info->IsLogin();
    };
    const std::string& oldKey = LoaderSetting::Instance().oldUidKey;
    if (!oldKey.empty() && PlayerPrefs::HasKey(oldKey)) {
        const std::string legacy = PlayerPrefs::GetString(oldKey);
        if (!IsBlank(legacy)) {
            if (auto uid = ParseInt32(legacy)) {
                const std::optional<LoaderInfo> current = TryInfo();
                LoaderInfo info;
                info.userId = *uid;
                // The id from the old key replaces the current one, while the identity of an
                // existing record is kept. The account check later fills in fields such as the
                // creation time.
                if (current) {
                    info.authId = current->authId;
                    info.authSource = current->authSource;
                    info.source = current->source;
                }
                // Saved before the old key is deleted. If the process ends between the two, the
                // next start finds the old key and does the same again; the other order could lose
                // the login.
                SaveLoaderInfo(&info);
                Log::Info("[Loader] the user id of an earlier build (" + legacy +
                          ") is the login record now");
            } else {
                // A text that is no number is no login: it is dropped, not left to fail every start.
                Log::Warning("[Loader] the user id of an earlier build is not a number; it is dropped");
            }
            PlayerPrefs::DeleteKey(oldKey);
            PlayerPrefs::Save();
        }
    }
    Status("");
    if (hasLogin()) {
        Log::Info("[Loader] login record found: user " + std::to_string(Info().userId));
        co_return;
    }
    ShowLoginPanel();
    auto wait = WaitFor(hasLogin);
    co_await wait;
}

void Loader::ShowLoginPanel() {
    Log::Info("[Loader] no login record: the login panel is shown");
    View().ShowLoginPanel([this] { VisitorLogin(); }, [this] { WeChatLogin(); }, [this] { TapTapLogin(); });
}

// The end of every failed login attempt. Clearing the flag first lets the player choose again as
// soon as the dialog is closed.
void Loader::LoginFailed(const std::string& message, const std::string& cause) {
    loggingIn_ = false;
    // The panel stays under the dialog: OK only hides the dialog.
    PopupConfirm(
        message, [] { View().HideConfirm(); }, nullptr, nullptr, nullptr, true);
    // A headless run has nobody at the panel: its player chooses again.
    AutoTap(
        message,
        [this] {
            View().HideConfirm();
            ShowLoginPanel();
        },
        cause);
}

// The ids are taken by value so that they live in the coroutine's frame while the backend is
// awaited; only then are they moved into the record.
Engine::Task<void> Loader::CreateUser(AuthSource authSource, std::string authId, std::string unionId) {
    auto call = Backend().CreateUser2(authSource, authId, unionId);
    Service::Protocol::CreateUserResp2 r = co_await call;
    if (!r.IsSuccess()) {
        LoginFailed(Service::ErrorCodeName(r.errorCode) + ": " + r.errorMessage, r.errorMessage);
        co_return;
    }
    // A success answer with an id below 1 is refused here, before it can be stored as a login
    // record.
    if (r.userId < 1) {
        LoginFailed("Fail: 无效的用户 ID");
        co_return;
    }
    LoaderInfo info;
    info.userId = r.userId;
    info.authSource = authSource;
    info.source = r.source;
    info.authId = std::move(authId);
    // Only TapTap has a union id; the other sources keep it null.
    if (authSource == AuthSource::TapTap) info.unionId = std::move(unionId);
    SaveLoaderInfo(&info);
    loggingIn_ = false;
    View().HideLoginPanel();
    const char* source = authSource == AuthSource::Visitor  ? "visitor"
                         : authSource == AuthSource::WeChat ? "WeChat"
                                                            : "TapTap";
    Log::Info(std::string("[Loader] new ") + source + " account: user " + std::to_string(r.userId));
}

void Loader::VisitorLogin() {
    // One attempt at a time: a second tap would create a second account.
    if (loggingIn_) return;
    // Set before the routine starts, so a second tap is refused even if the coroutine has not run
    // yet. CreateUser clears it on success and LoginFailed on failure.
    loggingIn_ = true;
    Log::Info("[Loader] visitor login");
    Run([this] { return CreateUser(AuthSource::Visitor, "", ""); });
}

// Leaves loggingIn_ clear while WeChat is asked, so a player who comes back without an answer can
// still pick another login. The flag is set in OnWeChatLogin, once an id has arrived. An entry
// that is not set counts as a start that failed.
void Loader::WeChatLogin() {
    if (loggingIn_) return;
    Log::Info("[Loader] WeChat login");
    const StartWeChatLogin& start = State().weChatLogin;
    // The answer may come after the loader is gone: it then reaches nobody.
    Engine::Ref<Loader> self(this);
    const bool started = start && start([self](std::optional<std::string> openId) {
                             if (Loader* loader = self.Get()) loader->OnWeChatLogin(openId);
                         });
    if (!started) LoginFailed("手机尚未安装微信");
}

void Loader::OnWeChatLogin(const std::optional<std::string>& openId) {
    if (!openId || IsBlank(*openId)) {
        LoginFailed("微信登录失败");
        return;
    }
    if (loggingIn_) {
        Log::Info("[Loader] a WeChat answer came while another login runs: it is dropped");
        return;
    }
    loggingIn_ = true;
    Run([this, id = *openId] { return CreateUser(AuthSource::WeChat, id, ""); });
}

void Loader::TapTapLogin() {
    if (loggingIn_) return;
    loggingIn_ = true;
    Log::Info("[Loader] TapTap login");
    Run([this]() -> Engine::Task<void> {
        // The callback copies its result into shared storage, because the reference it gets need
        // not outlive the call. An empty optional means there is no answer yet.
        auto result = std::make_shared<std::optional<Engine::LoginResult>>();
        Engine::Sdks::Login().Login([result](const Engine::LoginResult& r) { *result = r; });
        auto wait = WaitFor([result] { return result->has_value(); });
        co_await wait;
        const Engine::LoginResult r = **result;
        if (r.status != Engine::LoginStatus::Success) {
            LoginFailed(std::to_string(r.errorCode) + ": " + r.errorMessage);
            co_return;
        }
        auto create = CreateUser(AuthSource::TapTap, r.profile.openId, r.profile.unionId);
        co_await create;
    });
}

// The account check comes first, since it rewrites the login record that the minor protection step
// and the login event read afterwards.
Engine::Task<void> Loader::OnAfterLogin() {
    auto user = Step("CheckUserStatus", [this] { return CheckUserStatus(); });
    co_await user;
    auto services = Step("Services", [this]() -> Engine::Task<void> {
        Status("正在初始化服务");
        PluginBridgeService::InitCrashReport();
        if (auto start = State().services.startAnalytics) {
            auto started = start();
            co_await started;
        } else {
            Log::Info("[Loader] analytics is not part of this build: its start is skipped");
        }
    });
    co_await services;
    // Ends only when the service calls back. A missing record makes Info throw, which Step shows
    // as a failure of this step.
    auto gate = Step("AntiAddictionService", []() -> Engine::Task<void> {
        const LoaderInfo info = Info();
        auto passed = std::make_shared<bool>(false);
        Log::Info("[Loader] minor protection: waiting for the gate");
        AntiAddictionService::Instance()->Startup(
            std::to_string(info.userId), info.authSource == AuthSource::TapTap, [passed] { *passed = true; });
        auto wait = WaitFor([passed] { return *passed; });
        co_await wait;
        Log::Info("[Loader] minor protection: the player may play");
    });
    co_await gate;
    ReportEvent();
    auto enter = Step("EnterGame", [this] { return EnterGame(); });
    co_await enter;
}

// Reads the record again on each round and leaves the loop only when the account is confirmed and
// not frozen. Answers that rule the account out end in a quit dialog, all others in a retry inside
// this loop, so the retry count runs on until the step passes.
Engine::Task<void> Loader::CheckUserStatus() {
    Status("数据校验中...");
    for (;;) {
        const LoaderInfo info = Info();
        Service::Protocol::QueryUserReq req;
        req.userId = info.userId;
        req.authId = info.authId;
        // A visitor proves itself by the device it was created on.
        if (IsBlank(req.authId) && info.authSource == AuthSource::Visitor)
            req.authId = Service::CloudService::VisitorAuthId();
        req.unionId = info.unionId.value_or("");
        req.platform = PluginBridgeService::GetPlatform();
        auto call = Backend().QueryUser2(req);
        Service::Protocol::QueryUserResp2 r = co_await call;
        // Calling it opens the dialog at once, and the task it returns never finishes. The code
        // after each co_await on it is therefore not reached, and such an account gets no further.
        auto quitOnly = [this](const std::string& content) -> Engine::Task<void> {
            OfferQuit(content);
            return Forever();
        };
        if (r.errorCode == ErrorCode::Fail) {
            auto stop = quitOnly("检验失败");
            co_await stop;
        }
        if (r.errorCode == ErrorCode::NotFound) {
            auto stop = quitOnly("Not Found");
            co_await stop;
        }
        if (r.errorCode == ErrorCode::Success && r.freezing) {
            auto stop = quitOnly(Replace("账号（{0}）已冻结", "{0}", std::to_string(info.userId)));
            co_await stop;
        }
        if (r.errorCode == ErrorCode::Success) {
            // Built anew from the answer instead of patched, so every field to be kept has to be
            // named here. A visitor whose stored id is blank stays blank if the answer carries
            // none, and the device's id is taken again on the next check.
            LoaderInfo fresh;
            fresh.userId = info.userId;
            // The answer carries the identity only when it is the one sent.
            fresh.authId = r.authId.empty() ? info.authId : r.authId;
            fresh.authSource = r.authSource;
            fresh.createAtChannel = r.channel;
            fresh.createAtUnixTime = r.createAtUnixTime;
            fresh.source = r.source;
            fresh.unionId = info.unionId && !IsBlank(*info.unionId) ? info.unionId : std::optional(r.unionId);
            SaveLoaderInfo(&fresh);
            Log::Info("[Loader] account " + std::to_string(info.userId) + " checked");
            co_return;
        }
        // No answer the check knows (the network, the server): retry or quit, never wait for ever.
        auto retry = std::make_shared<bool>(false);
        OfferRetry(
            "数据校验失败，请检查网络环境是否正常！\n" + Service::ErrorCodeName(r.errorCode),
            [retry] { *retry = true; }, true, r.errorMessage);
        auto wait = WaitFor([retry] { return *retry; });
        co_await wait;
        Status("数据校验中...");
    }
}

// Needs the creation time stored by CheckUserStatus and the clock set by CheckTime, so it has to
// follow both.
void Loader::ReportEvent() {
    const auto& report = State().services.reportEvent;
    const auto info = TryInfo();
    if (!report || !info) {
        Log::Info("[Loader] analytics is not part of this build: the login event is skipped");
        return;
    }
    report(info->createAtUnixTime, Utils::TimeUtil::CurrentUnixTime());
}

// Loads the scene next to the loader scene, counts the progress up to 100 and only then activates
// it. A scene key from the services wins over the one in the settings.
Engine::Task<void> Loader::EnterGame() {
    Status("初始化游戏中...");
    std::string key = State().services.sceneKey;
    if (key.empty()) key = LoaderSetting::Instance().sceneContentKey;
    auto load = Manager::ResManager::LoadSceneAsync(key, Engine::LoadSceneMode::Additive, false, 100);
    int shown = 0;
    while (!load.IsDone()) {
        const int target = static_cast<int>(load.PercentComplete() * 100);
        // The number shown climbs by one per frame instead of jumping: if the load reports 0.37
        // while 0 is shown, the bar needs 37 frames to get there. The load's state is looked at
        // again only after it has caught up.
        while (shown < target) {
            ++shown;
            RefreshProgress(static_cast<float>(shown));
            auto next = Engine::NextFrame();
            co_await next;
        }
        if (!load.IsDone()) {
            auto next = Engine::NextFrame();
            co_await next;
        }
    }
    if (load.Status() != Engine::AsyncOperationStatus::Succeeded || !load.Result()) {
        // The error is copied before the release, as the handle is not to be read afterwards. The
        // throw brings up Step's dialog, and a retry starts a new load with the count at 0.
        const std::string error = load.Error();
        load.Release();
        throw std::runtime_error("the game scene \"" + key + "\" cannot be loaded: " + error);
    }
    // The load may finish while the bar is still behind; the rest is counted here, so the scene is
    // not activated before 100 is shown.
    while (shown < 100) {
        ++shown;
        RefreshProgress(static_cast<float>(shown));
        auto next = Engine::NextFrame();
        co_await next;
    }
    // The game scene lives for the rest of the process: its load is never given back.
    auto activation = load.Result()->ActivateAsync();
    auto wait = WaitFor([activation] { return activation.IsDone(); });
    co_await wait;
    activation.Release();
}

} // namespace Lumo::Game
