#include "startup/backend/TapTapService.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "framework/utils/MD5.h"
#include "framework/utils/TimeUtil.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/backend/WireDateTime.h"

namespace Lumo::Service {

namespace {

bool g_isProduction = true;

bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

// Sends a request and gives the answer's text; a failed request raises.
Engine::Task<std::string> SendForText(Engine::WebRequestDef def) {
    TapTapService::BoundRequest(def);
    auto request = Engine::WebRequest::Send(std::move(def));
    const Engine::WebResponse& r = co_await *request;
    if (!r.Succeeded()) throw std::runtime_error(TapTapService::TransportError(r));
    co_return r.body;
}

// As SendForText, the answer parsed as JSON.
Engine::Task<nlohmann::json> SendForJson(Engine::WebRequestDef def) {
    Engine::Task<std::string> send = SendForText(std::move(def));
    std::string body = co_await send;
    co_return nlohmann::json::parse(body);
}

Engine::Task<Engine::WebRequestDef> SignedRequest(std::string method, std::string url, std::string body,
                                                  bool master) {
    Engine::WebRequestDef def;
    def.method = std::move(method);
    def.url = std::move(url);
    def.body = std::move(body);
    Engine::Task<void> headers = TapTapService::SetRequestHeader(def, master);
    co_await headers;
    co_return def;
}

} // namespace

namespace {
std::function<std::optional<TapTapService::CallerIdentity>()>& CallerSource() {
    static std::function<std::optional<TapTapService::CallerIdentity>()> source;
    return source;
}
} // namespace

void TapTapService::SetCallerSource(std::function<std::optional<CallerIdentity>()> source) {
    CallerSource() = std::move(source);
}

void TapTapService::BoundRequest(Engine::WebRequestDef& request) {
    const double seconds = TapTapServiceSetting::Instance().RequestTimeoutSeconds();
    request.timeoutSeconds = seconds;
    request.connectTimeoutSeconds = seconds / 2;
}

bool TapTapService::DidNotAnswer(const std::string& errorMessage) {
    return errorMessage.starts_with(kNoAnswer);
}

std::string TapTapService::TransportError(const Engine::WebResponse& r) {
    std::string msg = r.error.empty() ? "HTTP/1.1 " + std::to_string(r.responseCode) : r.error;
    if (r.timedOut) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g",
                      TapTapServiceSetting::Instance().RequestTimeoutSeconds());
        msg = std::string(kNoAnswer) + " within " + seconds + " s: " + msg;
    }
    if (!r.body.empty()) msg += "\n" + r.body;
    return msg;
}

std::string TapTapService::GetEnvironment() {
    return TapTapServiceSetting::Instance().EnableProduction ? "1" : "0";
}
std::string TapTapService::GetAppId() {
    auto& s = TapTapServiceSetting::Instance();
    return g_isProduction ? s.AppId : s.TestAppId;
}
std::string TapTapService::GetAppKey() {
    auto& s = TapTapServiceSetting::Instance();
    return g_isProduction ? s.AppKey : s.TestAppKey;
}
std::string TapTapService::GetUrl() {
    auto& s = TapTapServiceSetting::Instance();
    return g_isProduction ? s.URL : s.TestURL;
}
Engine::Task<std::string> TapTapService::GetMasterKey() {
    co_return std::string();
}
void TapTapService::EnableProductionEnv(bool isProduction) {
    g_isProduction = isProduction;
}
bool TapTapService::IsProduction() {
    return g_isProduction;
}

std::string TapTapService::FunctionUrl(const std::string& functionName) {
    return GetUrl() + "/1.1/functions/" + functionName;
}

std::string TapTapService::FunctionBody(const std::string& json) {
    return Protocol::ToJson(Protocol::FunctionCallBody{json});
}

std::string TapTapService::TimestampText(double ms) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, ms, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(static_cast<long long>(ms));
    return std::string(buf, p);
}

std::string TapTapService::Sign(const std::string& ts, const std::string& key, bool master) {
    std::string sign = Lumo::Utils::Security::MD5::GetHash(ts + key, true) + "," + ts;
    if (master) sign += ",master";
    return sign;
}

Engine::Task<std::string> TapTapService::GetSign(bool useMasterKey) {
    std::string ts = TimestampText(Lumo::Utils::TimeUtil::DeviceUnixTime() * 1000.0);
    std::string key;
    if (useMasterKey) {
        Engine::Task<std::string> master = GetMasterKey();
        key = co_await master;
    } else {
        key = GetAppKey();
    }
    co_return Sign(ts, key, useMasterKey);
}

Engine::Task<void> TapTapService::SetRequestHeader(Engine::WebRequestDef& req, bool useMasterKey) {
    req.headers.emplace_back("X-LC-Id", GetAppId());
    Engine::Task<std::string> sign = GetSign(useMasterKey);
    std::string value = co_await sign;
    req.headers.emplace_back("X-LC-Sign", value);
    req.headers.emplace_back("X-LC-Prod", GetEnvironment());
    req.headers.emplace_back("Content-Type", "application/json");
}

Engine::Task<TapTapService::Answer> TapTapService::CallRaw(std::string functionName, std::string json) {
    Answer a;
    Engine::WebRequestDef def;
    def.method = "POST";
    def.url = FunctionUrl(functionName);
    def.body = FunctionBody(json);
    def.headers = {
        {"X-LC-Id", GetAppId()}, {"X-LC-Prod", GetEnvironment()}, {"Content-Type", "application/json"}};
    if (auto& source = CallerSource())
        if (auto caller = source()) {
            def.headers.emplace_back(kCallerUserHeader, std::to_string(caller->userId));
            def.headers.emplace_back(kCallerAuthHeader, caller->authId);
        }
    BoundRequest(def);
    auto request = Engine::WebRequest::Send(std::move(def));
    const Engine::WebResponse& r = co_await *request;
    if (!r.Succeeded()) {
        a.error = TransportError(r);
        co_return a;
    }
    try {
        auto answer = nlohmann::json::parse(r.body);
        if (!answer.is_object()) throw std::runtime_error("the answer is not a JSON object");
        auto it = answer.find("result");
        if (it == answer.end()) throw std::runtime_error("the answer has no \"result\"");
        a.result = it->is_string() ? it->get<std::string>() : it->dump();
        a.ok = true;
    } catch (const std::exception& e) {
        a.error = e.what();
    }
    co_return a;
}

void TapTapService::LogFailure(const std::string& functionName, const std::string& error) {
    Engine::Log::Error("Cloud function " + functionName + " failed: " + error);
}

Engine::Task<std::string> TapTapService::CallFunc(std::string functionName, std::string json) {
    Engine::Task<Answer> call = CallRaw(functionName, std::move(json));
    Answer answer = co_await call;
    if (answer.ok) co_return answer.result;
    LogFailure(functionName, answer.error);
    Protocol::ResponseBase failed;
    failed.errorCode = ErrorCode::ClientException;
    failed.errorMessage = answer.error;
    co_return Protocol::ToJson(failed);
}

Engine::Task<std::pair<bool, double>> TapTapService::GetServerUnixTime(std::string* failure) {
    Engine::WebRequestDef def;
    def.url = GetUrl() + "/1.1/date";
    def.headers.emplace_back("X-LC-Id", GetAppId());
    Engine::Task<std::string> sign = GetSign(false);
    std::string value = co_await sign;
    def.headers.emplace_back("X-LC-Sign", value);
    // Every failure is (false, 0), which the caller answers with its retry: a failure raised here
    // would end the start-up with nobody to tell the player.
    std::string iso;
    try {
        Engine::Task<nlohmann::json> send = SendForJson(std::move(def));
        nlohmann::json answer = co_await send;
        iso = answer.at("iso").get<std::string>();
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Server time failed: ") + e.what());
        if (failure) *failure = e.what();
        co_return std::pair{false, 0.0};
    }
    const std::optional<double> when = Protocol::ParseIsoUnixTime(iso);
    if (!when) {
        if (failure) *failure = "the server's date \"" + iso + "\" does not read";
        co_return std::pair{false, 0.0};
    }
    co_return std::pair{true, *when};
}

Engine::Task<nlohmann::json> TapTapService::CreateObject(std::string className, std::string json) {
    Engine::Task<Engine::WebRequestDef> make =
        SignedRequest("POST", GetUrl() + "/1.1/classes/" + className, std::move(json), false);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<nlohmann::json> send = SendForJson(std::move(def));
    co_return co_await send;
}

Engine::Task<nlohmann::json> TapTapService::UpdateObject(std::string className, std::string objectId,
                                                         std::string json) {
    Engine::Task<Engine::WebRequestDef> make =
        SignedRequest("PUT", GetUrl() + "/1.1/classes/" + className + "/" + objectId, std::move(json), false);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<nlohmann::json> send = SendForJson(std::move(def));
    co_return co_await send;
}

Engine::Task<nlohmann::json> TapTapService::QueryObject(std::string className, std::string order,
                                                        std::string keys, std::string whereStr, int skip) {
    // Every parameter is escaped: unescaped order or keys text could add parameters of its own.
    std::string url = GetUrl() + "/1.1/classes/" + className + "?limit=1000&skip=" + std::to_string(skip);
    if (!Blank(order)) url += "&order=" + Engine::WebRequest::EscapeURL(order);
    if (!Blank(keys)) url += "&keys=" + Engine::WebRequest::EscapeURL(keys);
    if (!Blank(whereStr)) url += "&where=" + Engine::WebRequest::EscapeURL(whereStr);
    Engine::Task<Engine::WebRequestDef> make = SignedRequest("GET", url, {}, false);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<nlohmann::json> send = SendForJson(std::move(def));
    co_return co_await send;
}

Engine::Task<int> TapTapService::QueryObjectCount(std::string className, std::string whereStr) {
    std::string url = GetUrl() + "/1.1/classes/" + className + "?limit=0&count=1";
    if (!Blank(whereStr)) url += "&where=" + Engine::WebRequest::EscapeURL(whereStr);
    Engine::Task<Engine::WebRequestDef> make = SignedRequest("GET", url, {}, false);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<nlohmann::json> send = SendForJson(std::move(def));
    nlohmann::json answer = co_await send;
    co_return answer.at("count").get<int>();
}

Engine::Task<std::vector<std::string>> TapTapService::GetTables() {
    Engine::Task<Engine::WebRequestDef> make = SignedRequest("GET", GetUrl() + "/1.1/schemas", {}, true);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<std::string> send = SendForText(std::move(def));
    std::string body = co_await send;
    std::vector<std::string> names;
    auto answer = nlohmann::ordered_json::parse(body);
    for (auto& [name, value] : answer.items())
        names.push_back(name);
    co_return names;
}

Engine::Task<std::vector<std::pair<std::string, std::string>>>
TapTapService::GetTableFields(std::string className) {
    Engine::Task<Engine::WebRequestDef> make =
        SignedRequest("GET", GetUrl() + "/1.1/schemas/" + className, {}, true);
    Engine::WebRequestDef def = co_await make;
    Engine::Task<std::string> send = SendForText(std::move(def));
    std::string body = co_await send;
    auto answer = nlohmann::ordered_json::parse(body);
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto& [name, value] : answer.items())
        fields.emplace_back(name, value.at("type").get<std::string>());
    co_return fields;
}

} // namespace Lumo::Service
