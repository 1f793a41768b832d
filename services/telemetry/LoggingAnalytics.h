#pragma once
// The back-end of a build without outside analytics services: each event is a line of the log.
#include <string>

#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class LoggingAnalytics final : public IAnalytics {
public:
    std::string Name() const override { return "LoggingAnalytics"; }
    Engine::Task<void> Startup() override;
    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister() override;
    void TrackLogin() override;
    void TrackLogout() override;
    void TrackTwice() override;
    void TrackThrice() override;
    void TrackSevenTimes() override;
};

} // namespace Lumo::Game::Analytics
