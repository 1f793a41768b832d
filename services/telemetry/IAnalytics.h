#pragma once
// One outside analytics service. Every call but Startup returns at once: a back-end that talks to
// the network starts its exchange detached and drops what fails.
#include <map>
#include <string>

#include "engine/tasks/Task.h"
#include "services/telemetry/AnalyticsRecords.h"

namespace Lumo::Game::Analytics {

// A custom event's properties (texts, as every back-end sends them).
using Properties = std::map<std::string, std::string>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // The back-end's name in the log.
    virtual std::string Name() const = 0;
    virtual Engine::Task<void> Startup() = 0;
    virtual void Track(const std::string& eventName, const Properties* properties) = 0;
    virtual void TrackPay(const PayEventData& data) = 0;
    virtual void TrackAdShow(const AdShowEventData& data) = 0;
    virtual void TrackRegister() = 0;
    virtual void TrackLogin() = 0;
    virtual void TrackLogout() = 0;
    virtual void TrackTwice() = 0;
    virtual void TrackThrice() = 0;
    virtual void TrackSevenTimes() = 0;
};

} // namespace Lumo::Game::Analytics
