#pragma once
// The game's only client of its backend (REST 1.1): cloud functions by name, the server date, and
// an administration toolkit for stored classes that nothing in the game calls.
//
// Cloud calls never fail toward the caller: a connection failure, an error status, an answer that
// is not JSON or has no "result", or a result that does not map to the record all become a record
// with errorCode ClientException (-3) and the failure's text, and the failure is logged. Nothing
// is retried here. Every call builds one request, awaits it on the frame loop and lets it go.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tasks/Task.h"
#include "engine/web/WebRequest.h"
#include "startup/backend/SharedRecords.h"
#include "startup/backend/WireFormat.h"

namespace Lumo::Service {

class TapTapService {
public:
    TapTapService() = delete;

    // Who the cloud calls speak for: the logged-in account and the identity it holds, sent with
    // every call, so that the backend acts on that account only. No source (or none from it): no
    // caller headers.
    static constexpr const char* kCallerUserHeader = "X-LC-UId";
    static constexpr const char* kCallerAuthHeader = "X-LC-UAuth";
    struct CallerIdentity {
        int32_t userId = 0;
        std::string authId;
    };
    static void SetCallerSource(std::function<std::optional<CallerIdentity>()> source);

    // The typed form: the function's answer mapped onto T (ResponseBase or a record derived from it).
    template <class T> static Engine::Task<T> CallFunc(std::string functionName, std::string json);
    // The text form: the answer's "result" text, or on failure the JSON of a ResponseBase that
    // carries it.
    static Engine::Task<std::string> CallFunc(std::string functionName, std::string json);

    // (true, Unix seconds) from the server's date; (false, 0) when the date text does not parse,
    // and also (logged) for a transport failure or an answer that is not JSON or has no "iso".
    // `failure`, when given, is told why it failed.
    static Engine::Task<std::pair<bool, double>> GetServerUnixTime(std::string* failure = nullptr);

    // Every request to the backend takes its time-outs from the settings' RequestTimeout.
    static void BoundRequest(Engine::WebRequestDef& request);
    // The failure text of a request that ran out of time starts with this.
    static constexpr const char* kNoAnswer = "the backend did not answer";
    static bool DidNotAnswer(const std::string& errorMessage);
    // The failure text of a request: the network layer's error (said as no answer for a time-out),
    // then the answer's body when there is one.
    static std::string TransportError(const Engine::WebResponse& response);

    // X-LC-Sign: md5(timestamp + key) "," timestamp [",master"], the timestamp being the device
    // clock in milliseconds.
    static Engine::Task<std::string> GetSign(bool useMasterKey);
    // X-LC-Id, X-LC-Sign, X-LC-Prod, Content-Type, in that order.
    static Engine::Task<void> SetRequestHeader(Engine::WebRequestDef& request, bool useMasterKey);

    // Administration of stored classes; every failure fails the task.
    static Engine::Task<nlohmann::json> CreateObject(std::string className, std::string json);
    static Engine::Task<nlohmann::json> UpdateObject(std::string className, std::string objectId,
                                                     std::string json);
    static Engine::Task<nlohmann::json> QueryObject(std::string className, std::string order,
                                                    std::string keys, std::string whereStr, int skip);
    static Engine::Task<int> QueryObjectCount(std::string className, std::string whereStr);
    static Engine::Task<std::vector<std::string>> GetTables();
    // Field name and type name, in the answer's order.
    static Engine::Task<std::vector<std::pair<std::string, std::string>>>
    GetTableFields(std::string className);

    // "1" when the setting's EnableProduction is set, else "0"; independent of the triple chosen.
    static std::string GetEnvironment();
    static std::string GetAppId();
    static std::string GetAppKey();
    static std::string GetUrl();
    // The client holds no master key: always the empty text.
    static Engine::Task<std::string> GetMasterKey();
    static void EnableProductionEnv(bool isProduction);
    static bool IsProduction();

    // The address of a function and the body that carries a request's JSON text.
    static std::string FunctionUrl(const std::string& functionName);
    static std::string FunctionBody(const std::string& json);
    // Signature of a timestamp text with a key (what GetSign computes for now).
    static std::string Sign(const std::string& timestampText, const std::string& key, bool master);
    // The device clock in milliseconds as the default number text (a fraction only when not whole).
    static std::string TimestampText(double milliseconds);

private:
    struct Answer {
        bool ok = false;
        std::string result; // the text of "result"
        std::string error;  // why it failed
    };
    static Engine::Task<Answer> CallRaw(std::string functionName, std::string json);
    static void LogFailure(const std::string& functionName, const std::string& error);
};

template <class T> Engine::Task<T> TapTapService::CallFunc(std::string functionName, std::string json) {
    Engine::Task<Answer> call = CallRaw(functionName, std::move(json));
    Answer answer = co_await call;
    if (answer.ok) {
        try {
            co_return Protocol::FromJson<T>(answer.result);
        } catch (const std::exception& e) {
            answer.error = e.what();
        }
    }
    LogFailure(functionName, answer.error);
    T failed{};
    failed.errorCode = ErrorCode::ClientException;
    failed.errorMessage = answer.error;
    co_return failed;
}

} // namespace Lumo::Service
