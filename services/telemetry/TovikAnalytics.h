#pragma once
// Reports of players who came through one partner channel to the Tovik service. The platform
// reports are the mini-game builds' own and empty here; what remains is the channel check.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

// The role report of the service; nothing fills it in this program.
struct TrackRoleInfo {
    int64_t userRoleId = 0;
    std::string userRoleName;
    int32_t userRoleBalance = 0;
    int64_t serverId = 0;
    std::string serverName;
    int32_t userLevel = 0;
    std::string productCode, channelCode;
    int64_t uid = 0;
    std::string username, authToken, openId;
    int32_t gameRoleId = 0;
    std::string gameRoleName, trueOpenId;
};

class TovikAnalytics final : public IAnalytics {
public:
    // The partner channel's name, GameChannel member 1000.
    static const std::string& source();

    std::string Name() const override { return "TovikAnalytics"; }
    Engine::Task<void> Startup() override { co_return; }
    void Track(const std::string&, const Properties*) override {}
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData&) override {}
    void TrackRegister() override {}
    void TrackLogin() override { Verify(); }
    void TrackLogout() override {}
    void TrackTwice() override {}
    void TrackThrice() override {}
    void TrackSevenTimes() override {}

    // What a purchase-status change runs; the payments layer calls it where this back-end is used.
    void OnPurchaseStatus() { Verify(); }
    void TrackRole(int32_t roleId);
    // Whether the logged-in player came through the partner channel.
    bool Verify();

    // GET: the parsed answer (null for an empty body), nothing on any failure.
    static Engine::Task<std::optional<nlohmann::json>> GetRequest(std::string url, std::string originName);
    // POST of the JSON text: whether the exchange succeeded.
    static Engine::Task<bool> Post(std::string url, std::optional<nlohmann::json> data,
                                   std::string originName);

private:
    nlohmann::json _byteLoginData = nlohmann::json::object(), _byteCreateOrderData = nlohmann::json::object();
    nlohmann::json _weChatLoginData = nlohmann::json::object(),
                   _weChatCreateOrderData = nlohmann::json::object();
    bool _isLoginSucc = false;
};

} // namespace Lumo::Game::Analytics
