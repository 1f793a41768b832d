#pragma once
// What the pay views, first recharge and the pass purchase ask of the mall and the purchase flow:
// the cumulative charge, a package's price and whether payments are on, and the pay channel the
// player chose.
#include <cstdint>
#include <optional>
#include <string>

#include "startup/backend/ServiceEnums.h"

namespace Game::Runtime::PayViewTerms {

// The cumulative real-money charge in whole yuan.
int32_t CumulativeCharge();
// The price of a mall package's product in cents; 0 for a package the mall does not sell.
int32_t PackageCents(const std::string& packageId);
// Payments are switched on for this player.
bool IsCanPay();
// Makes `channel` the purchase flow's provider for the next purchases.
void ChangeProvider(Lumo::Service::PayChannel channel);
Lumo::Service::PayChannel CurrentProvider();

// Cases set the charge the views see in place of the mall's; Reset puts everything back.
struct ForTests {
    static void SetCumulativeCharge(std::optional<int32_t> yuan);
    static void Reset();
};

} // namespace Game::Runtime::PayViewTerms
