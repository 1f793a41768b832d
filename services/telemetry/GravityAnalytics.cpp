/*
 * Passes game events to the host's helper object by method name and positional arguments. Startup
 * creates the helper, initialises it, turns on automatic tracking, registers the user and then
 * calibrates the time; a call that fails on the way throws and ends the start. Event methods go
 * through CallDetached instead, so their failures end in the log. Registration joins two threads:
 * the host's callback posts to the main thread, where a shared flag is set that the waiting
 * coroutine polls.
 */
#include "services/telemetry/GravityAnalytics.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/tasks/Waits.h"
#include "engine/tasks/WhenAll.h"
#include "engine/web/WebRequest.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/utils/TimeUtil.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::Analytics {
namespace {

// Reads the login at each call and gives "0" while nobody is logged in.
std::string UserIdText() {
    const auto login = Lumo::Game::Loader::TryInfo();
    return std::to_string(login ? login->userId : 0);
}

// An absent value reaches the host as null.
Engine::HostValue TextOrNull(const std::string& text) {
    if (text.empty()) return std::monostate{};
    return text;
}

// Wraps the delay in a task so that it can stand beside Until in one WhenAny.
Engine::Task<void> RealSeconds(double seconds) {
    auto wait = Engine::Delay(seconds, Engine::DelayType::Realtime);
    co_await wait;
}

// The condition holds its own share of the flag, so the flag lives as long as something may still
// poll it, even after Register has gone on.
Engine::Task<void> Until(std::shared_ptr<bool> flag) {
    auto wait = Engine::WaitUntil([flag] { return *flag; }, Engine::FramePhase::Update);
    co_await wait;
}

// The member names of the orientation, in member order.
const char* OrientationName(Engine::ScreenOrientation o) {
    static constexpr const char* kNames[] = {
        "Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "FaceUp", "FaceDown"};
    // A negative value becomes a huge index in the cast, so this one bound covers both ends: 7 or
    // -1 answers "Unknown".
    const auto i = static_cast<size_t>(o);
    return i < std::size(kNames) ? kNames[i] : kNames[0];
}

} // namespace

// The interface name tells the host which callback this proxy stands for; the given function
// becomes the first subscriber.
GravityAnalytics::HostRegisterCallback::HostRegisterCallback(std::function<void(bool)> callback)
    : Engine::HostProxy(_ANDROID_INTERFACE_NAME) {
    onRegisterCompleteEvent.push_back(std::move(callback));
}

// Copies the subscribers into the posted task, so the task does not need this proxy to be alive
// when it runs. They run in the order they were added, and empty ones are skipped.
void GravityAnalytics::HostRegisterCallback::onRegisterComplete(bool isSuc) {
    auto subscribers = onRegisterCompleteEvent;
    Engine::MainThread::Post([subscribers = std::move(subscribers), isSuc] {
        for (const auto& s : subscribers)
            if (s) s(isSuc);
    });
}

// Host calls arrive as a name with arguments, and other names are ignored. A missing first
// argument, or one that is not a bool, counts as false but still reports the end of the
// registration.
void GravityAnalytics::HostRegisterCallback::Invoke(const std::string& method, const Engine::HostArgs& args) {
    if (method != "onRegisterComplete") return;
    const bool* isSuc = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
    onRegisterComplete(isSuc && *isSuc);
}

// Tells two failures apart: there is no helper object, or the helper does not take this method.
void GravityAnalytics::Call(const std::string& method, Engine::HostArgs args) {
    if (!_ajo) throw std::runtime_error(std::string("the host has no ") + kHelperClass);
    if (!_ajo->Call(method, args)) throw std::runtime_error(std::string("the host helper has no ") + method);
}

// Keeps an exception of Call away from the game code that reported the event.
void GravityAnalytics::CallDetached(const std::string& method, Engine::HostArgs args) {
    try {
        Call(method, std::move(args));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GravityAnalytics: ") + method + " failed: " + e.what());
    }
}

Engine::Task<void> GravityAnalytics::Startup() {
    // Where the host has no such class this stays empty, and the first Call below throws.
    _ajo = Engine::Host::Backend().CreateObject(kHelperClass, {});
    const auto& setting = AnalyticsSetting::Instance();
    Call("initGravityEngineSDK", {setting.geAccessTokenForAndroid, setting.geAesKeyForAndroid, false});
    Call("enableAutoTrack", {});
    auto reg = Register();
    co_await reg;
    // The clock is read after the registration, whose wait can last 5 s, so the host does not get
    // a stale time.
    const auto now = static_cast<int64_t>(Utils::TimeUtil::ToUnixTime(Utils::TimeUtil::UtcNow(), true));
    Call("calibrateTime", {now});
}

// Races the host's confirmation against a timer, so the start goes on in either case.
Engine::Task<void> GravityAnalytics::Register() {
    // Whatever the host reports, the registration is over; its result is not kept.
    auto pass = std::make_shared<bool>(false);
    // The callback captures only the shared flag, not this object; one that comes after the
    // time-out sets a flag nobody waits for.
    auto proxy = std::make_shared<HostRegisterCallback>([pass](bool) { *pass = true; });
    const std::string user = UserIdText();
    Call("register", {AnalyticsSetting::Instance().geAccessTokenForAndroid, user, user,
                      Service::GameChannelName(Lumo::PluginBridgeService::GetChannel()),
                      std::static_pointer_cast<Engine::HostProxy>(proxy)});
    // The order counts: the result of WhenAny is compared with 0, the position of the flag's wait.
    // The timer is 1, so a time-out leads to the warning.
    std::vector<Engine::Task<void>> waits;
    waits.push_back(Until(pass));
    waits.push_back(RealSeconds(kRegisterWaitSeconds));
    auto first = Engine::WhenAny(std::move(waits));
    if (co_await first != 0)
        Engine::Log::Warning("GravityAnalytics: the host has not confirmed the registration after " +
                             std::to_string(static_cast<int>(kRegisterWaitSeconds)) + " s; going on");
}

const std::string& GravityAnalytics::_API_URL() {
    return AnalyticsSetting::Instance().geApiUrl;
}

Engine::Task<void> GravityAnalytics::Request(std::string url, std::string postData) {
    auto request =
        Engine::WebRequest::Post(std::move(url), std::move(postData),
                                 {{"Content-Type", "application/json"}, {"Turbo-Debug-Mode", "0"}});
    co_await *request;
}

// The ordered JSON type keeps members as they are inserted, so the order of the assignments is the
// order in the text. Assigning a new object first removes whatever a pooled one still held.
std::shared_ptr<nlohmann::ordered_json> GravityAnalytics::GetCommonData() {
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    auto data = pools ? pools->Spawn<nlohmann::ordered_json>() : std::make_shared<nlohmann::ordered_json>();
    *data = nlohmann::ordered_json::object();
    (*data)["$os_version"] = Engine::Device::OperatingSystem();
    (*data)["$screen_height"] = static_cast<int32_t>(Engine::Screen::Height());
    (*data)["$screen_width"] = static_cast<int32_t>(Engine::Screen::Width());
    (*data)["$app_version"] = Lumo::PluginBridgeService::GetVersion();
    (*data)["$screen_orientation"] = OrientationName(Engine::Screen::Orientation());
    (*data)["$timezone_offset"] = Utils::TimeUtil::TimezoneOffset();
    (*data)["$lib"] = "API";
    (*data)["$system_language"] = std::string(Engine::ToString(Engine::Device::Language()));
    return data;
}

// Flattens the properties behind the event name: "buy" with a=1 and b=2 becomes "buy", "a", "1",
// "b", "2".
void GravityAnalytics::Track(const std::string& eventName, const Properties* properties) {
    Engine::HostArgs args{eventName};
    if (properties) {
        // The host's call takes at most three pairs.
        int pairs = 0;
        // The map is walked in key order, so when there are more than three properties the first
        // three keys are the ones sent.
        for (const auto& [key, value] : *properties) {
            // Counts before adding: the checks see 0, 1 and 2 for the pairs that go out and stop
            // at 3, which leaves at most seven arguments.
            if (pairs++ == 3) break;
            args.emplace_back(key);
            args.emplace_back(value);
        }
    }
    CallDetached("track", std::move(args));
}

// The arguments are matched by position, so their order and types must stay as the helper's method
// expects them.
void GravityAnalytics::TrackPay(const PayEventData& data) {
    CallDetached("trackPayEvent", {data.payAmount, data.payType, data.orderId, data.payReason,
                                   Service::PayChannelName(data.payChannel), data.isFirstPay});
}

// Reports a show once, at its close; the requested and playing states return here.
void GravityAnalytics::TrackAdShow(const AdShowEventData& data) {
    if (data.state != AdShowEventData::kClosed) return;
    CallDetached("trackAdShowEvent", {std::string("topon"), data.adUnitId, TextOrNull(data.adSourceId),
                                      data.adType, TextOrNull(data.adnType), data.ecpm});
}

// Sends the id known at this moment, so the login must be in place before this call.
void GravityAnalytics::TrackLogin() {
    CallDetached("login", {UserIdText()});
}

void GravityAnalytics::TrackLogout() {
    CallDetached("logout", {});
}

// This and the next two go out as ordinary custom events without properties.
void GravityAnalytics::TrackTwice() {
    Track(std::string(TrackEvent::Twice), nullptr);
}
void GravityAnalytics::TrackThrice() {
    Track(std::string(TrackEvent::Thrice), nullptr);
}
void GravityAnalytics::TrackSevenTimes() {
    Track(std::string(TrackEvent::SevenTimes), nullptr);
}

} // namespace Lumo::Game::Analytics
