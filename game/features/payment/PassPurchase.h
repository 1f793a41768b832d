#pragma once
// The purchase of a pass track, shared by every pass (the dungeon pass, the growth fund, the
// competition's order): its price label, its item tips, the confirmation dialog listing what the
// track unlocks, and the real-money purchase through the mall, whose after-purchase hooks deliver it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

struct OrderBuyViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "OrderBuyViewParam";
    std::vector<cfg::item::Simple> ListSimples; // an item id of 0: an item of the player's choice
    std::string title;
    std::string ContentText;
    std::string PackageId;
};

namespace PassPurchase {

inline constexpr const char* kOrderBuyViewName = "OrderBuyView";

// The package's price in whole yuan (its product's cents / 100, the fraction dropped).
int32_t GetActivePayValue(const std::string& packageId);
// The tips of an item of a track.
void ShowTips(int32_t itemId);
// Starts the real-money purchase of the package; the mall's hooks deliver it.
void BuyProductComfirm(const std::string& packageId);
// The confirmation dialog; logs and opens nothing in a build without the payment views.
void OpenOrderBuyView(std::shared_ptr<OrderBuyViewParam> param);

} // namespace PassPurchase
} // namespace Game::Runtime
