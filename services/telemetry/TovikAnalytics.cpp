#include "services/telemetry/TovikAnalytics.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/events/TypeEventSystem.h"
#include "startup/backend/ServiceEnums.h"
#include "startup/loader/Loader.h"

// The payments' order-state event. Named, not included: the payments already report to the
// analytics, and the bus matches the type, not its contents.
namespace Lumo::Game::IAP {
struct PurchaseStatusEvent;
} // namespace Lumo::Game::IAP

namespace Lumo::Game::Analytics {
namespace {

constexpr const char* kPrefix = "[TovikAnalytics] ";

// The query may carry tokens: only the address before it reaches the log.
std::string Redacted(const std::string& url) {
    const auto q = url.find('?');
    return q == std::string::npos ? url : url.substr(0, q) + "?…";
}

} // namespace

const std::string& TovikAnalytics::source() {
    static const std::string name = Service::GameChannelName(Service::GameChannel::Channel_1000);
    return name;
}

TovikAnalytics::~TovikAnalytics() {
    if (_purchaseStatusListener) _purchaseStatusListener->Unregister();
}

Engine::Task<void> TovikAnalytics::Startup() {
    using Event = IAP::PurchaseStatusEvent;
    _purchaseStatusListener = Lumo::Event::TypeEventSystem::Global().Register<Event>(
        Lumo::Action<const Event&>([this](const Event&) { OnPurchaseStatus(); }));
    co_return;
}

bool TovikAnalytics::Verify() {
    const auto login = Lumo::Game::Loader::TryInfo();
    if (!login) return false;
    Engine::Log::Info("TovikAnalytics Verify：" + login->source + ", " + source());
    return login->source == source();
}

void TovikAnalytics::TrackPay(const PayEventData&) {
    Verify(); // the payment report of the mini-game platforms is empty
}

void TovikAnalytics::TrackRole(int32_t) {
    Verify(); // the role report has no caller and sends nothing
}

Engine::Task<std::optional<nlohmann::json>> TovikAnalytics::GetRequest(std::string url,
                                                                       std::string originName) {
    Engine::Log::Info(kPrefix + originName + " GET " + Redacted(url));
    try {
        auto request = Engine::WebRequest::Get(url);
        const Engine::WebResponse& r = co_await *request;
        if (!r.Succeeded() || r.responseCode >= 400) {
            Engine::Log::Info(kPrefix + originName + " failed: " + std::to_string(r.responseCode));
            co_return std::nullopt;
        }
        Engine::Log::Info(kPrefix + originName + " answered " + std::to_string(r.Text().size()) + " bytes");
        if (r.Text().empty()) co_return nlohmann::json();
        co_return nlohmann::json::parse(r.Text());
    } catch (const std::exception& e) {
        Engine::Log::Error(kPrefix + originName + " " + e.what());
        co_return std::nullopt;
    }
}

Engine::Task<bool> TovikAnalytics::Post(std::string url, std::optional<nlohmann::json> data,
                                        std::string originName) {
    if (!data || data->is_null()) {
        Engine::Log::Info(std::string(kPrefix) + "Post data wrong!");
        co_return false;
    }
    // The body carries the player's tokens: its size is logged, not its text.
    const std::string body = data->dump();
    Engine::Log::Info(kPrefix + originName + " POST " + Redacted(url) + " (" + std::to_string(body.size()) +
                      " bytes)");
    try {
        auto request = Engine::WebRequest::Post(url, body, {{"Content-Type", "application/json"}});
        const Engine::WebResponse& r = co_await *request;
        const bool ok = r.Succeeded() && r.responseCode < 400;
        Engine::Log::Info(kPrefix + originName + (ok ? " succeeded" : " failed"));
        co_return ok;
    } catch (const std::exception& e) {
        Engine::Log::Error(kPrefix + originName + " " + e.what());
        co_return false;
    }
}

} // namespace Lumo::Game::Analytics
