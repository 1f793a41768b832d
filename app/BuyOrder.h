#pragma once
// The verdict of `game --buy` on its order, apart from the program so its tests link it alone.
#include <string>
#include <vector>

#include "game/features/payment/IAPTypes.h"

namespace App {

// What is left open of one purchase, given its orders, the grants seen and why the last save failed
// (empty: written): empty when its one order is Complete, granted once, and saved.
std::string OpenOrder(const std::vector<Lumo::Game::IAP::TransactionPtr>& orders, int grants,
                      const std::string& saveError);

} // namespace App
