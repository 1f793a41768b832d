/*
 * Points two of the loader's hooks at the analytics singleton, which this code reaches only when a
 * hook runs.
 */
#include "app/Telemetry.h"

#include "services/telemetry/AnalyticsService.h"

namespace App {

void ConnectAnalytics(Lumo::Game::Loader::Services& loader) {
    using Lumo::Game::Analytics::AnalyticsService;
    // Captures nothing, so the hook stays valid after main moves `loader` into SetServices.
    loader.startAnalytics = [] { return AnalyticsService::Instance().Startup(); };
    loader.reportEvent = [](int64_t createAtUnixTime, double now) {
        AnalyticsService::Instance().ReportEvent(createAtUnixTime, now);
    };
}

} // namespace App
