#pragma once
// The app store's provider: the store itself takes the payment and reports the completed
// purchase, which is verified with the store's receipt. Never made in this program.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/payment/Providers.h"

namespace Lumo::Game::IAP::Internal {

class AppleProvider final : public IProvider {
public:
    static constexpr std::string_view name = "itunes";

    // A completed store purchase, as the store reports it.
    struct CbData {
        std::string orderId;
        std::string productIdentifier;
        std::string userId; // decimal
        std::string transactionIdentifier;
        std::string transactionDate;
        std::string receipt;

        template <class V> void Fields(V& v) {
            v("orderId", orderId);
            v("productIdentifier", productIdentifier);
            v("userId", userId);
            v("transactionIdentifier", transactionIdentifier);
            v("transactionDate", transactionDate);
            v("receipt", receipt);
        }
    };

    static std::unique_ptr<AppleProvider> Create(std::shared_ptr<Config> config);
    // Opens the store session for the config's user and takes the store bridge's purchase and
    // product-list answers.
    explicit AppleProvider(std::shared_ptr<Config> config);
    ~AppleProvider() override;
    AppleProvider(const AppleProvider&) = delete;
    AppleProvider& operator=(const AppleProvider&) = delete;

    Service::PayChannel PayChannel() const override { return Service::PayChannel::AppleIAP; }
    // The store starts its payments itself.
    void PurchaseItem(const Item&, TransactionPtr, const std::string&) override {}
    // The first call asks the store which of the items it sells and marks them when it answers;
    // later calls mark every item. The first call's list must outlive the provider (the purchase
    // flow's product list does).
    void Enumerate(std::vector<Item>& items) override;
    // Tells the store the purchase is delivered.
    void Complete(const TransactionPtr& t) override;

    // Store answers: a completed purchase (CbData), the product list (a JSON array of products
    // with "productIdentifier"), a cancel and a failure. Only the first two come through the
    // store bridge; its cancel and failure answers only log.
    void OnStorePurchase(const std::string& ret);
    void OnStoreProducts(const std::string& ret);
    void OnStoreCanceled(const std::string& ret);
    void OnStoreFailed(const std::string& ret);

private:
    std::shared_ptr<Config> mConfig;
    std::vector<Item>* mItems = nullptr; // the first Enumerate's list, until the store answers
    bool mAsked = false;
};

} // namespace Lumo::Game::IAP::Internal
