#pragma once
// Reports of players who came through one partner channel to the Tovik service. The platform
// reports are the mini-game builds' own and empty here; what remains is the channel check.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Unregister.h"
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

    TovikAnalytics() = default;
    TovikAnalytics(const TovikAnalytics&) = delete;
    TovikAnalytics& operator=(const TovikAnalytics&) = delete;
    // A back-end lives for the process; one that goes earlier takes its listener with it.
    ~TovikAnalytics() override;

    std::string Name() const override { return "TovikAnalytics"; }
    // Listens to the payments' order-state changes on the global bus.
    Engine::Task<void> Startup() override;
    void Track(const std::string&, const Properties*) override {}
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData&) override {}
    void TrackRegister() override {}
    void TrackLogin() override { Verify(); }
    void TrackLogout() override {}
    void TrackTwice() override {}
    void TrackThrice() override {}
    void TrackSevenTimes() override {}

    // What an order-state change runs (the platforms' order reports are empty).
    void OnPurchaseStatus() { Verify(); }
    void TrackRole(int32_t roleId);
    // Whether the logged-in player came through the partner channel.
    bool Verify();

    // The mini-game platforms' reports, empty in this build.
    Engine::Task<void> ByteDanceLogin() { co_return; }
    Engine::Task<void> WeChatLogin() { co_return; }
    Engine::Task<void> ByteDanceCreateOrder(const PayEventData&) { co_return; }
    Engine::Task<void> WeChatCreateOrder(const PayEventData&) { co_return; }
    Engine::Task<void> ByteDancePay(const PayEventData&) { co_return; }
    Engine::Task<void> WeChatPay(const PayEventData&) { co_return; }
    Engine::Task<void> ByteDanceTrackRole(const TrackRoleInfo&) { co_return; }
    Engine::Task<void> WeChatTrackRole(const TrackRoleInfo&) { co_return; }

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
    Engine::UnregisterPtr _purchaseStatusListener;
};

} // namespace Lumo::Game::Analytics
