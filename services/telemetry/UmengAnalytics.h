#pragma once
// The back-end of the Umeng service, through the engine's Umeng SDK: custom events and payments;
// everything else sends nothing. It keeps no state of its own.
#include <memory>
#include <string>

#include "engine/sdk/AnalyticsSdk.h"
#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class UmengAnalytics final : public IAnalytics {
public:
    static constexpr const char* kSdkName = "Umeng";
    // The engine's SDK of that name; a logging one where the engine has none.
    UmengAnalytics();
    explicit UmengAnalytics(std::shared_ptr<Engine::AnalyticsSink> sdk) : sdk_(std::move(sdk)) {}

    std::string Name() const override { return "UmengAnalytics"; }
    Engine::Task<void> Startup() override;
    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData&) override {}
    void TrackRegister() override {}
    void TrackLogin() override {}
    void TrackLogout() override {}
    void TrackTwice() override {}
    void TrackThrice() override {}
    void TrackSevenTimes() override {}

    // The service's pay-source code of a channel: 4 WeChat Pay, 2 Alipay, 1 the App Store, else 9.
    static int PaySource(Service::PayChannel channel);

private:
    std::shared_ptr<Engine::AnalyticsSink> sdk_;
};

} // namespace Lumo::Game::Analytics
