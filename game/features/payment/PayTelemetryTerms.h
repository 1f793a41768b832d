#pragma once
// What the purchase flow hands to the analytics service when an order is rewarded.
#include <cstdint>
#include <string>

#include "startup/backend/ServiceEnums.h"

namespace Lumo::Game::IAP {

struct PayTelemetryRecord {
    int32_t payAmount = 0; // cents
    std::string orderId;
    std::string payReason; // the package id
    Service::PayChannel payChannel = Service::PayChannel::None;
    int32_t quantity = 1;
};

// FIXME: logs only; the analytics service's TrackPay takes its place when it lands.
void TrackPayTelemetry(const PayTelemetryRecord& record);

} // namespace Lumo::Game::IAP
