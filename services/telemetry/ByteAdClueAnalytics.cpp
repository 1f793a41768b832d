/*
 * Reports ad-attribution events as GET requests whose fields travel in the query string. Startup
 * only stores the click and promotion ids of the launch; SuccessCallback then trades a login code
 * at the server, and its answer sets _isInit. Until that has succeeded, SendDetached drops events
 * without queuing them. After it, the Track methods build their fields and send without waiting
 * for the answer.
 */
#include "services/telemetry/ByteAdClueAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "framework/utils/TimeUtil.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "startup/loader/Loader.h"

namespace Lumo::Game::Analytics {
namespace {

// Percent-escapes everything but the unreserved characters.
std::string EscapeData(const std::string& text) {
    // A byte outside the kept set becomes two hex digits, high half first: '/' is 0x2F and gives
    // "%2F". The loop reads unsigned chars so that bytes of 0x80 and above, as in UTF-8 text, do
    // not turn negative and index outside this table.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A missing key gives an empty string, so a launch without ad parameters still starts.
std::string ValueOr(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

} // namespace

Engine::Task<void> ByteAdClueAnalytics::Startup() {
    Init(ValueOr(launchQuery_, "clickid"), ValueOr(launchQuery_, "promotionid"));
    co_return;
}

void ByteAdClueAnalytics::Init(std::string clickId, std::string promotionId) {
    clickId_ = std::move(clickId);
    promotionId_ = std::move(promotionId);
}

// Empty while there is no login info; it is read anew for each event, so a later login is picked
// up.
std::string ByteAdClueAnalytics::OpenId() {
    const auto login = Lumo::Game::Loader::TryInfo();
    return login ? login->authId : std::string();
}

// Base and path are joined with nothing between them, so the base has to bring its own separator.
// Only values are escaped; field names must already fit a URL.
std::string ByteAdClueAnalytics::Url(const std::string& base, const std::string& path, const Query& fields) {
    std::string url = base + path + "?";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) url += '&';
        url += fields[i].first + "=" + EscapeData(fields[i].second);
    }
    return url;
}

Engine::Task<bool> ByteAdClueAnalytics::Send(std::string path, Query fields) {
    // The request stays in a local because the awaited response is a reference. Path and fields
    // are taken by value, as this task can outlive its caller's strings.
    auto request = Engine::WebRequest::Get(Url(AnalyticsSetting::Instance().byteAdClueUrl, path, fields));
    const Engine::WebResponse& r = co_await *request;
    if (!r.Succeeded() || r.responseCode >= 400)
        throw std::runtime_error("ByteAdClueAnalytics: " + path + " was not taken");
    // Parsing without exceptions turns a malformed body into a value that is not an object, which
    // ends as false.
    const auto answer = nlohmann::json::parse(r.Text(), nullptr, false);
    // A missing code counts as -1 and so as a refusal. Callers thus see three outcomes: true for
    // code 0, false for another answer, and an exception for a failed request or a status of 400
    // and up.
    co_return answer.is_object() && answer.value("code", -1) == 0;
}

std::string ByteAdClueAnalytics::ConversionBody(const std::string& eventType, int32_t payAmount) {
    nlohmann::ordered_json body;
    body["event_type"] = eventType;
    // Seconds become whole milliseconds: 1700000000.25 gives 1700000000250.
    body["timestamp"] = static_cast<int64_t>(Utils::TimeUtil::DeviceUnixTime() * 1000);
    // Set explicitly to an empty object, since a key that is only touched would be written as
    // null.
    body["context"]["ad"] = nlohmann::ordered_json::object();
    body["properties"]["pay_amount"] = payAmount;
    return body.dump();
}

Engine::Task<void> ByteAdClueAnalytics::Request(std::string eventType, int32_t payAmount) {
    auto request = Engine::WebRequest::Post(
        AnalyticsSetting::Instance().oceanEngineUrl + "/api/v2/conversion",
        ConversionBody(eventType, payAmount), {{"Content-Type", "application/json"}});
    co_await *request;
}

void ByteAdClueAnalytics::SendDetached(std::string path, Query fields) {
    if (!_isInit) return;
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine, while captures would die with the lambda when this function returns. The object
    // itself is held by plain pointer and must outlive the send.
    auto send = [](ByteAdClueAnalytics* self, std::string p, Query f) -> Engine::Task<void> {
        auto sent = self->Send(std::move(p), std::move(f));
        co_await sent;
    };
    send(this, std::move(path), std::move(fields)).Forget();
}

Engine::Task<void> ByteAdClueAnalytics::SuccessCallback(std::string code, std::string, bool) {
    auto sent = Send("getZjOpenId", {{"code", std::move(code)},
                                     {"game", AnalyticsSetting::Instance().byteAdClueGame},
                                     {"clickid", clickId_},
                                     {"promotionid", promotionId_}});
    // Must be set before TrackRegister, which goes through SendDetached and would be dropped
    // otherwise. On a refusal the registration is therefore not sent, and if Send throws, neither
    // line takes effect.
    _isInit = co_await sent;
    TrackRegister();
}

// The properties are JSON text inside one query field, so Url escapes them whole:
// {"pay_amount":600} travels as %7B%22pay_amount%22%3A600%7D.
void ByteAdClueAnalytics::SendEvent(const std::string& eventName, const std::string& propertiesJson) {
    SendDetached("adZhiTou",
                 {{"openid", OpenId()}, {"eventType", eventName}, {"properties", propertiesJson}});
}

void ByteAdClueAnalytics::Track(const std::string& eventName, const Properties* properties) {
    // No properties are sent as the text null, the same as the retention events do.
    SendEvent(eventName, properties ? nlohmann::json(*properties).dump() : std::string("null"));
}

void ByteAdClueAnalytics::TrackPay(const PayEventData& data) {
    // The amount goes as a number, which the text properties cannot carry.
    SendEvent("active_pay", nlohmann::json{{"pay_amount", data.payAmount}}.dump());
}

void ByteAdClueAnalytics::TrackAdShow(const AdShowEventData&) {
    SendDetached("adkanwan", {{"openid", OpenId()}});
}

void ByteAdClueAnalytics::TrackRegister() {
    SendDetached("zjRegister", {{"openid", OpenId()}});
}

// The service's day-span events are translated here into the event names this server is sent.
void ByteAdClueAnalytics::TrackTwice() {
    SendEvent("next_day_open", "null");
}
void ByteAdClueAnalytics::TrackThrice() {
    SendEvent("retention_3d", "null");
}
void ByteAdClueAnalytics::TrackSevenTimes() {
    SendEvent("retention_7d", "null");
}

} // namespace Lumo::Game::Analytics
