#pragma once
// The purchase module's own records: a product on sale, one order handled by this client, what
// the providers are given, and the order-state event of the global bus.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "startup/backend/PaymentRecords.h"
#include "startup/backend/ServiceEnums.h"

namespace Lumo::Game::IAP {

enum class ItemType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A purchasable product (not the bag's item).
struct Item {
    int32_t cents = 0;
    float cost = 0; // yuan
    std::string icon;
    std::string localizedDesc;
    std::string localizedTitle;
    std::string packageId; // set on the copy made for a purchase
    std::string productId;
    std::string rewards; // RewardsInfo::ListToString text, set on the copy made for a purchase
    std::string thirdPartyId;
    ItemType type = ItemType::Consumable;
    bool valid = false;

    static Item FromProduct(const Service::Protocol::ProductInfo& info);
    Item Clone() const;
};

class ClientTransaction {
public:
    // Seconds waited after the n-th failed verification.
    static constexpr std::array<int32_t, 11> retryIntervalList{2, 5, 8, 16, 32, 48, 64, 80, 96, 112, 100000};

    int32_t createTime = 0;
    int32_t userId = 0;
    std::string payload;
    Service::PayChannel channel = Service::PayChannel::None;
    int32_t retryCount = 0;
    std::string transactionId;
    std::optional<Service::Protocol::TransactionInfo> transactionInfo;

    void ResetCreatTime();
    bool CheckRetry() const;
    int32_t RetryInterval() const;
};

using TransactionPtr = std::shared_ptr<ClientTransaction>;

// What the providers report back through.
struct Config {
    std::string userID;
    std::string openID;
    std::function<void()> OnEnumerate;
    std::function<void(TransactionPtr)> OnPurchaseCanceled;
    std::function<void(const std::string& message, TransactionPtr)> OnPurchaseFailed;
    std::function<void()> OnPurchaseNoResult;
    std::function<void(const std::string&)> OnShowMessage;
    std::string PublicKey;
    std::function<void(TransactionPtr)> Verify;
};

// An order's state changed on the client side (global bus).
struct PurchaseStatusEvent {
    TransactionPtr clientTransaction;
};

} // namespace Lumo::Game::IAP
