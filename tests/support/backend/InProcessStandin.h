#pragma once
// The stand-in's cloud functions over a store of their own, in this process: calls go straight to
// CloudFunctions::Invoke, or through a server on a free loopback port when one is started.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "startup/backend/Base64.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/WireFormat.h"
#include "support/backend/CloudFunctions.h"
#include "support/backend/StandinServer.h"
#include "support/backend/Store.h"
#include "tests/fixtures/storage/HeroSave.h"

namespace BackendTest {

inline Backend::StandinSettings ContentSettings() {
    std::string error;
    auto s = Backend::StandinSettings::Read(std::string(GAME_SOURCE_DIR) + "/content/settings", &error);
    if (!s) throw std::runtime_error(error);
    return *s;
}

class InProcessStandin {
public:
    // `startAt` pins the stand-in's clock (Unix seconds) before the store is opened, as its
    // command line's start time does.
    explicit InProcessStandin(const std::string& db = ":memory:",
                              std::optional<int64_t> startAt = std::nullopt)
        : settings_(ContentSettings()), store_(db), functions_(store_, settings_) {
        if (startAt) functions_.Clock().StartAt(*startAt);
        functions_.CreateSchema();
        functions_.Seed(std::string(GAME_SOURCE_DIR) + "/support/backend/seed.json");
        functions_.LoadCatalogue(std::string(GAME_SOURCE_DIR) + "/content/config");
        functions_.LoadCompetitionTables(std::string(GAME_SOURCE_DIR) + "/content/config");
    }
    ~InProcessStandin() { StopServer(); }

    // The answer record of a call with this request text.
    template <class Resp> Resp Call(const char* name, const std::string& json) {
        return Lumo::Service::Protocol::FromJson<Resp>(functions_.Invoke(name, json));
    }
    template <class Resp, Lumo::Service::Protocol::WireRecord Req>
    Resp Call(const char* name, const Req& req) {
        return Call<Resp>(name, Lumo::Service::Protocol::ToJson(req));
    }

    // The same, logged in as `caller`.
    template <class Resp>
    Resp CallAs(const Backend::Caller& caller, const char* name, const std::string& json) {
        return Lumo::Service::Protocol::FromJson<Resp>(functions_.Invoke(name, json, caller));
    }
    template <class Resp, Lumo::Service::Protocol::WireRecord Req>
    Resp CallAs(const Backend::Caller& caller, const char* name, const Req& req) {
        return CallAs<Resp>(caller, name, Lumo::Service::Protocol::ToJson(req));
    }

    // Stores the archive text as the account's save, enciphered as the game does under `password`
    // (the build's save password when empty).
    Lumo::Service::Protocol::ResponseBase UploadSave(const Backend::Caller& as, const std::string& archive,
                                                     int32_t progress, const std::string& password = "") {
        const auto bytes =
            TestSupport::EncipheredSave(archive, password.empty() ? settings_.savePassword : password);
        Lumo::Service::Protocol::UploadGameSaveReq3 req;
        req.userId = static_cast<int32_t>(as.userId);
        req.authId = as.authId;
        req.data = Lumo::Service::Base64::Encode(bytes);
        req.hash = Lumo::Service::CloudService::SaveHash(req.data);
        req.progress = progress;
        return CallAs<Lumo::Service::Protocol::ResponseBase>(as, "UploadGameSaveV3", req);
    }

    // Serves on a free loopback port until the fixture goes; the base address.
    std::string StartServer(Backend::ServerLimits limits = {}) {
        server_ = std::make_unique<Backend::StandinServer>(functions_, settings_, limits);
        port_ = server_->Bind(0);
        EXPECT_GT(port_, 0);
        serving_ = std::thread([this] { server_->Listen(); });
        while (!server_->IsRunning())
            std::this_thread::yield();
        return server_->BaseUrl();
    }
    void StopServer() {
        if (!server_) return;
        server_->Stop();
        serving_.join();
        server_.reset();
    }
    int Port() const { return port_; }
    Backend::StandinServer& Server() { return *server_; }
    const Backend::StandinSettings& Settings() const { return settings_; }
    Backend::Store& Store() { return store_; }
    Backend::CloudFunctions& Functions() { return functions_; }

private:
    Backend::StandinSettings settings_;
    Backend::Store store_;
    Backend::CloudFunctions functions_;
    std::unique_ptr<Backend::StandinServer> server_;
    std::thread serving_;
    int port_ = -1;
};

} // namespace BackendTest
