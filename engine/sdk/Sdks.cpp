/*
 * Holds the process's one set of SDK back-ends and implements the desktop and fake ones. Login,
 * minor protection, ads, crash reports and store get a default on first use unless a setter came
 * first; analytics starts as an empty list, and payment providers must be registered by name.
 * Login, payment and minor-protection answers are posted to the main thread, so they arrive after
 * the request rather than inside it, while ad events run on a thread per showing.
 */
#include "engine/sdk/Sdks.h"

#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessReset.h"

namespace Engine {

namespace {
struct Registry {
    std::shared_ptr<LoginSdk> login;
    std::shared_ptr<MinorProtectionSdk> minor;
    std::shared_ptr<AdSdk> ads;
    std::shared_ptr<CrashReporter> crash;
    std::vector<std::shared_ptr<AnalyticsSink>> analytics;
    std::map<std::string, std::shared_ptr<PayProvider>> pay;
    std::shared_ptr<StoreSdk> store;
};
// Built on first use, so static initialisers elsewhere can already register. The language guards
// only this construction; filling and replacing entries needs callers that do not overlap.
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

// The reference lasts only while something holds the object, so fetch it again after SetLogin or
// Reset.
LoginSdk& Sdks::Login() {
    if (!R().login) R().login = std::make_shared<DesktopLoginSdk>();
    return *R().login;
}
MinorProtectionSdk& Sdks::MinorProtection() {
    if (!R().minor) R().minor = std::make_shared<DesktopMinorProtectionSdk>();
    return *R().minor;
}
AdSdk& Sdks::Ads() {
    if (!R().ads) R().ads = std::make_shared<DesktopAdSdk>();
    return *R().ads;
}
CrashReporter& Sdks::Crash() {
    if (!R().crash) R().crash = std::make_shared<LogCrashReporter>();
    return *R().crash;
}
// This is the live list: callers add and remove sinks directly in it.
std::vector<std::shared_ptr<AnalyticsSink>>& Sdks::Analytics() {
    return R().analytics;
}
// Null for a name nobody registered; no desktop provider is made in its place.
PayProvider* Sdks::Pay(const std::string& name) {
    auto it = R().pay.find(name);
    return it == R().pay.end() ? nullptr : it->second.get();
}
StoreSdk& Sdks::Store() {
    if (!R().store) R().store = std::make_shared<DesktopStoreSdk>();
    return *R().store;
}
// Setting null brings the desktop version back at the next Login().
void Sdks::SetLogin(std::shared_ptr<LoginSdk> s) {
    R().login = std::move(s);
}
void Sdks::SetMinorProtection(std::shared_ptr<MinorProtectionSdk> s) {
    R().minor = std::move(s);
}
void Sdks::SetAds(std::shared_ptr<AdSdk> s) {
    R().ads = std::move(s);
}
void Sdks::SetCrash(std::shared_ptr<CrashReporter> s) {
    R().crash = std::move(s);
}
void Sdks::SetPay(const std::string& name, std::shared_ptr<PayProvider> p) {
    R().pay[name] = std::move(p);
}
void Sdks::SetStore(std::shared_ptr<StoreSdk> s) {
    R().store = std::move(s);
}
void Sdks::Reset() {
    // Releases every back-end at once. If this was the last hold on a FakeAdSdk, its destructor
    // waits here for the event threads.
    R() = Registry{};
}

// ---- login --------------------------------------------------------------------------------

void DesktopLoginSdk::Login(std::function<void(const LoginResult&)> done) {
    LoginResult r;
    r.status = LoginStatus::Error;
    r.errorCode = -1;
    r.errorMessage = "not supported";
    MainThread::Post([done, r] { done(r); });
}

void FakeLoginSdk::Login(std::function<void(const LoginResult&)> done) {
    LoginResult r;
    // The count of earlier logins is the index, held at the last result: two results answer three
    // calls with 0, 1, 1. An empty script leaves the default Error.
    if (!results.empty()) r = results[std::min<size_t>(static_cast<size_t>(logins), results.size() - 1)];
    ++logins;
    // A cancelled or failed login keeps the profile of an earlier success.
    if (r.status == LoginStatus::Success) current_ = r.profile;
    MainThread::Post([done, r] { done(r); });
}

// ---- minor protection ---------------------------------------------------------------------

void DesktopMinorProtectionSdk::Start(const std::string&) {
    if (!callback_) return;
    // Posting a copy frees the later call from this object's lifetime and from another Init.
    auto cb = callback_;
    MainThread::Post([cb] { cb(kLoginSuccess, ""); });
}

void FakeMinorProtectionSdk::Start(const std::string& user) {
    calls.push_back("start:" + user);
    // A code is used up even when no callback is set, since the check comes after.
    int code = next_ < codes.size() ? codes[next_++] : kLoginSuccess;
    if (!callback_) return;
    auto cb = callback_;
    MainThread::Post([cb, code] { cb(code, ""); });
}

// ---- ads ----------------------------------------------------------------------------------

void FakeAdSdk::Show(const std::string& placement) {
    AdListener l;
    {
        // The lock covers only the copy, so a listener may call SetListener without deadlock, and
        // this showing keeps the listener it began with.
        std::lock_guard lock(mutex_);
        l = listener_;
    }
    ++shows;
    AdInfo i = info;
    // Copied on the calling thread, so changing these plain fields afterwards cannot race with the
    // events.
    const bool reward = rewarded, late = rewardAfterClose, click = clicked, failing = fail;
    threads_.emplace_back([l, i, reward, late, click, failing, placement] {
        if (failing) {
            if (l.onError) l.onError(placement, 5001, "no fill");
            return;
        }
        if (l.onStart) l.onStart(placement, i);
        if (click && l.onClick) l.onClick(placement, i);
        if (reward && !late && l.onReward) l.onReward(placement, i);
        if (l.onClose) l.onClose(placement, i);
        if (reward && late && l.onReward) l.onReward(placement, i);
    });
}

void FakeAdSdk::Join() {
    // A std::thread destroyed while joinable ends the process, so the joins must precede the
    // clear. Do not call this from a listener: a thread cannot join itself.
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

// ---- analytics and crash reports ----------------------------------------------------------

void LogAnalyticsSink::Init(const std::string&, const std::string& channel) {
    Log::Info("analytics " + name_ + ": started for channel " + channel);
}

void LogAnalyticsSink::Track(const std::string& event, const AnalyticsProperties& properties) {
    std::ostringstream s;
    // The map iterates in key order, so properties are logged sorted, however they were added.
    s << "analytics " << name_ << ": " << event;
    for (auto& [k, v] : properties)
        s << ' ' << k << '=' << v;
    Log::Info(s.str());
}

void LogAnalyticsSink::TrackPay(double cash, int source, const std::string& item, int amount, double price) {
    std::ostringstream s;
    s << "analytics " << name_ << ": pay cash=" << cash << " source=" << source << " item=" << item
      << " amount=" << amount << " price=" << price;
    Log::Info(s.str());
}

void LogCrashReporter::Init(const std::string&, const std::string& channel, const std::string& version) {
    Log::Info("crash reports: started for channel " + channel + ", version " + version);
}

void LogCrashReporter::ReportException(const std::string& message) {
    Log::Warning("crash report: " + message);
}

// ---- payments -----------------------------------------------------------------------------

void DesktopPayProvider::Pay(const PayOrder&, std::function<void(const PayResult&)> done) {
    PayResult r{PayCode::NotInstalled, "not installed"};
    MainThread::Post([done, r] { done(r); });
}

void FakePayProvider::Pay(const PayOrder& order, std::function<void(const PayResult&)> done) {
    // The number of orders so far picks the result, so the order is stored only afterwards. An
    // empty script gives the default Failed.
    PayResult r = results.empty() ? PayResult{} : results[std::min(orders.size(), results.size() - 1)];
    orders.push_back(order);
    MainThread::Post([done, r] { done(r); });
}

namespace {
const Engine::ProcessReset kReset(&Sdks::Reset, Engine::ProcessReset::Order::Late);
} // namespace

} // namespace Engine
