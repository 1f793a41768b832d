#pragma once
// The mall's events on the architecture bus.
#include <cstdint>

namespace Game::Runtime {

// The cumulative real-money charge changed; the new total in whole yuan.
struct CumulativeChargeEvent {
    int32_t CumulativeCharge = 0;
};

} // namespace Game::Runtime
