#pragma once
// The stand-in's cloud functions over a store of their own, in this process: calls go straight to
// CloudFunctions::Invoke, or through a server on a free loopback port when one is started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "startup/backend/WireFormat.h"
#include "support/backend/CloudFunctions.h"
#include "support/backend/StandinServer.h"
#include "support/backend/Store.h"

namespace BackendTest {

inline Backend::StandinSettings ContentSettings() {
    std::string error;
    auto s = Backend::StandinSettings::Read(std::string(GAME_SOURCE_DIR) + "/content/settings", &error);
    if (!s) throw std::runtime_error(error);
    return *s;
}

class InProcessStandin {
public:
    explicit InProcessStandin(const std::string& db = ":memory:")
        : settings_(ContentSettings()), store_(db), functions_(store_, settings_) {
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
