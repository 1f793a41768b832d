/*
 * Writes one informational log line for each analytics call; it keeps no state and needs no order
 * of calls.
 */
#include "services/telemetry/LoggingAnalytics.h"

#include "engine/core/Log.h"

namespace Lumo::Game::Analytics {
namespace {

// The common prefix is added here alone, so the lines can be found together in the log.
void Line(const std::string& what) {
    Engine::Log::Info("analytics: " + what);
}

} // namespace

// Returns a finished task, so whoever awaits the start goes on at once.
Engine::Task<void> LoggingAnalytics::Startup() {
    Line("started (each event is also written here)");
    return Engine::Task<void>::Completed();
}
// Writes the number of properties, not their contents: "buy with 2 properties". An empty map gives
// "with 0 properties", a null pointer just the name.
void LoggingAnalytics::Track(const std::string& eventName, const Properties* properties) {
    Line(eventName + (properties ? " with " + std::to_string(properties->size()) + " properties" : ""));
}
// The channel appears as its enum number, not as a name.
void LoggingAnalytics::TrackPay(const PayEventData& data) {
    Line("pay of order " + data.orderId + ", package " + data.payReason + ", " +
         std::to_string(data.payAmount) + " cents " + data.payType + ", channel " +
         std::to_string(static_cast<int>(data.payChannel)));
}
void LoggingAnalytics::TrackAdShow(const AdShowEventData& data) {
    Line("ad show " + data.adUnitId + " state " + std::to_string(data.state));
}
void LoggingAnalytics::TrackRegister() {
    Line(std::string(TrackEvent::Register));
}
void LoggingAnalytics::TrackLogin() {
    Line(std::string(TrackEvent::Login));
}
void LoggingAnalytics::TrackLogout() {
    Line(std::string(TrackEvent::Logout));
}
void LoggingAnalytics::TrackTwice() {
    Line(std::string(TrackEvent::Twice));
}
void LoggingAnalytics::TrackThrice() {
    Line(std::string(TrackEvent::Thrice));
}
void LoggingAnalytics::TrackSevenTimes() {
    Line(std::string(TrackEvent::SevenTimes));
}

} // namespace Lumo::Game::Analytics
