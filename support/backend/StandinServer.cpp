#include "support/backend/StandinServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"

namespace Backend {

using Lumo::Service::TapTapService;
namespace Protocol = Lumo::Service::Protocol;

namespace {

void Error(httplib::Response& res, int status, int code, const std::string& message) {
    res.status = status;
    // A parser's message may quote the bad bytes it met: those are replaced, not sent back raw.
    res.set_content(nlohmann::json{{"code", code}, {"error", message}}.dump(
                        -1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

// Requests larger than this are refused before they are read.
constexpr size_t kMaxBody = 16 * 1024 * 1024;

} // namespace

struct StandinServer::Impl {
    Impl(CloudFunctions& f, const StandinSettings& s) : functions(f), settings(s) {}
    CloudFunctions& functions;
    const StandinSettings& settings;
    httplib::Server server;
    int port = -1;
    socket_t listenSocket = INVALID_SOCKET;

    // The key of the application an X-LC-Id names; null for an unknown one.
    const std::string* AppKey(const std::string& appId) const {
        if (!appId.empty() && appId == settings.app.AppId) return &settings.app.AppKey;
        if (!appId.empty() && appId == settings.app.TestAppId) return &settings.app.TestAppKey;
        return nullptr;
    }

    // X-LC-Sign "md5,timestamp[,master]" against the app's key or the master key.
    enum class Signed { No, App, Master };
    Signed CheckSign(const httplib::Request& req, const std::string& appKey) const {
        std::string sign = req.get_header_value("X-LC-Sign");
        auto comma = sign.find(',');
        if (comma == std::string::npos || comma != 32) return Signed::No;
        std::string rest = sign.substr(comma + 1);
        bool master = false;
        if (rest.size() > 7 && rest.ends_with(",master")) {
            master = true;
            rest.resize(rest.size() - 7);
        }
        if (rest.empty() || rest.find(',') != std::string::npos) return Signed::No;
        const std::string& key = master ? settings.masterKey : appKey;
        if (TapTapService::Sign(rest, key, master) != sign) return Signed::No;
        return master ? Signed::Master : Signed::App;
    }

    void Function(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        if (!key) return Error(res, 401, 401, "Unauthorized.");
        std::string prod = req.get_header_value("X-LC-Prod");
        if (!prod.empty() && prod != "0" && prod != "1")
            return Error(res, 400, 400, "X-LC-Prod must be 0 or 1");
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            return Error(res, 415, 415, "the body must be application/json");
        if (!functions.Exists(name)) return Error(res, 404, 1, "Cloud function not found: " + name);
        if (functions.IsAdministration(name) && CheckSign(req, *key) != Signed::Master)
            return Error(res, 401, 401, "The master key is required.");
        Protocol::FunctionCallBody body;
        try {
            body = Protocol::FromJson<Protocol::FunctionCallBody>(req.body, true);
        } catch (const Protocol::WireFormatError& e) {
            return Error(res, 400, 107, std::string("Malformed body: ") + e.what());
        }
        try {
            std::string result = functions.Invoke(name, body.jsonString);
            res.set_content(Protocol::ToJson(Protocol::FunctionAnswerBody{result}), "application/json");
        } catch (const BadRequest& e) {
            Error(res, 400, 141, e.what());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "backend-standin: %s failed: %s\n", name.c_str(), e.what());
            Error(res, 500, 1, "internal error");
        }
    }

    void Date(const httplib::Request& req, httplib::Response& res) {
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        // The device clock may be wrong at this step, so the stamp's age is not checked.
        if (!key || CheckSign(req, *key) == Signed::No) return Error(res, 401, 401, "Unauthorized.");
        auto now = std::chrono::system_clock::now();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        std::time_t t = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[80];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      static_cast<int>(ms % 1000));
        res.set_content(nlohmann::json{{"__type", "Date"}, {"iso", buf}}.dump(), "application/json");
    }

    void Save(const httplib::Request& req, httplib::Response& res) {
        const std::string token = req.matches[1];
        if (token.size() != 32 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Error(res, 404, 404, "Not Found");
        auto bytes = functions.Download(token);
        if (!bytes) return Error(res, 404, 404, "Not Found");
        res.set_content(*bytes, "application/octet-stream");
    }

    // Stored classes and schemas are not kept here; only the master key may even ask.
    void Classes(const httplib::Request& req, httplib::Response& res) {
        const std::string* key = AppKey(req.get_header_value("X-LC-Id"));
        if (!key || CheckSign(req, *key) != Signed::Master)
            return Error(res, 401, 401, "The master key is required.");
        Error(res, 501, 501, "stored classes are not served by the stand-in");
    }
};

StandinServer::StandinServer(CloudFunctions& functions, const StandinSettings& settings)
    : impl_(std::make_unique<Impl>(functions, settings)) {
    auto& s = impl_->server;
    Impl* self = impl_.get();
    // Every client of the load test keeps its connection: enough workers for all of them.
    s.new_task_queue = [] { return new httplib::ThreadPool(64); };
    s.set_payload_max_length(kMaxBody);
    // Answers are small: waiting to fill a packet only adds the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    s.set_socket_options([self](socket_t sock) {
        httplib::default_socket_options(sock);
        self->listenSocket = sock;
    });
    s.set_keep_alive_max_count(100000);
    s.Post(R"(/1\.1/functions/([A-Za-z0-9_]{1,64}))",
           [self](const auto& req, auto& res) { self->Function(req, res); });
    s.Get("/1.1/date", [self](const auto& req, auto& res) { self->Date(req, res); });
    s.Get(R"(/saves/([0-9a-f]{32}))", [self](const auto& req, auto& res) { self->Save(req, res); });
    auto classes = [self](const httplib::Request& req, httplib::Response& res) { self->Classes(req, res); };
    s.Get(R"(/1\.1/(classes|schemas)(/.*)?)", classes);
    s.Post(R"(/1\.1/classes(/.*)?)", classes);
    s.Put(R"(/1\.1/classes(/.*)?)", classes);
    s.set_exception_handler(
        [](const auto&, auto& res, std::exception_ptr) { Error(res, 500, 1, "internal error"); });
}

StandinServer::~StandinServer() {
    Stop();
}

int StandinServer::Bind(int port) {
    if (port == 0)
        impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    else
        impl_->port = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
    if (impl_->port <= 0) return -1;
    // The library listens with a queue of five connections; many clients that connect at the same
    // moment (the load test starts fifty) would overflow it. A second listen() makes it longer.
    if (impl_->listenSocket != INVALID_SOCKET) ::listen(impl_->listenSocket, 512);
    impl_->functions.SetBaseUrl(BaseUrl());
    return impl_->port;
}

void StandinServer::Listen() {
    impl_->server.listen_after_bind();
}

void StandinServer::Stop() {
    impl_->server.stop();
}

bool StandinServer::IsRunning() const {
    return impl_->server.is_running();
}

std::string StandinServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

} // namespace Backend
