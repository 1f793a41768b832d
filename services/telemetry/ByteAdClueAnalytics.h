#pragma once
// Advertising conversions of players acquired through ByteDance ads, reported to the makers'
// attribution server. Only a mini-game build logs in through that platform; until that login's
// exchange succeeds every event is dropped, so an app build sends nothing.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class ByteAdClueAnalytics final : public IAnalytics {
public:
    // Query fields in the order they are sent.
    using Query = std::vector<std::pair<std::string, std::string>>;

    // The launch query of a mini-game; empty in an app build.
    explicit ByteAdClueAnalytics(std::map<std::string, std::string> launchQuery = {})
        : launchQuery_(std::move(launchQuery)) {}

    std::string Name() const override { return "ByteAdClueAnalytics"; }
    Engine::Task<void> Startup() override;
    void Init(std::string clickId, std::string promotionId);
    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister() override;
    void TrackLogin() override {}
    void TrackLogout() override {}
    void TrackTwice() override;
    void TrackThrice() override;
    void TrackSevenTimes() override;

    // The platform's login answer; nothing calls it in an app build.
    Engine::Task<void> SuccessCallback(std::string code, std::string anonymousCode, bool isLogin);
    // One GET to the attribution server: true when the answer's "code" is 0.
    Engine::Task<bool> Send(std::string path, Query fields);
    // base + path + "?" + k=v joined by "&", values escaped as URI data, keys as they are.
    static std::string Url(const std::string& base, const std::string& path, const Query& fields);
    // One conversion to the Ocean Engine service; the answer is not looked at. Nothing calls it.
    static Engine::Task<void> Request(std::string eventType, int32_t payAmount);
    // The conversion's JSON body, its members in the service's order.
    static std::string ConversionBody(const std::string& eventType, int32_t payAmount);
    bool IsInit() const { return _isInit; }

private:
    // The raw JSON text of `properties` goes out as one value.
    void SendEvent(const std::string& eventName, const std::string& propertiesJson);
    void SendDetached(std::string path, Query fields);
    static std::string OpenId();

    std::map<std::string, std::string> launchQuery_;
    bool _isInit = false;
    std::string clickId_, promotionId_;
};

} // namespace Lumo::Game::Analytics
