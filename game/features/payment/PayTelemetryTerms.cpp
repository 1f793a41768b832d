/*
 * Turns a pay record into one info log line, with the amount left in cents and the channel written
 * as its enum number, and does nothing else.
 */
#include "game/features/payment/PayTelemetryTerms.h"

#include "engine/core/Log.h"

namespace Lumo::Game::IAP {

void TrackPayTelemetry(const PayTelemetryRecord& record) {
    Engine::Log::Info("pay analytics (stand-in): order " + record.orderId + ", package " + record.payReason +
                      ", " + std::to_string(record.payAmount) + " cents, channel " +
                      std::to_string(static_cast<int32_t>(record.payChannel)) + ", quantity " +
                      std::to_string(record.quantity));
}

} // namespace Lumo::Game::IAP
