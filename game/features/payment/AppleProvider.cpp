/*
 * Translates between the purchase flow and the app store bridge. Enumerate sends the product ids
 * out, and the answer comes back through OnStoreProducts, which marks the items and calls
 * OnEnumerate. A reported purchase becomes a ClientTransaction in OnStorePurchase, and Complete
 * later returns its id to the bridge. Unreadable answers are logged and dropped without calling
 * the config.
 */
#include "game/features/payment/AppleProvider.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/features/payment/PayBridges.h"
#include "startup/backend/WireFormat.h"

namespace Lumo::Game::IAP::Internal {

using Engine::Log;
namespace Protocol = Service::Protocol;

std::unique_ptr<AppleProvider> AppleProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<AppleProvider>(std::move(config));
}

AppleProvider::AppleProvider(std::shared_ptr<Config> config) : mConfig(std::move(config)) {
    auto* bridge = Pay::AppleSdkManager::Instance();
    // Without a bridge no callback is set and Enumerate has nowhere to send its question, so the
    // items are not marked.
    if (!bridge) return;
    bridge->Init(mConfig->userID);
    bridge->iosPayCallback = [this](const std::string& ret) { OnStorePurchase(ret); };
    bridge->iosEnumerateCallback = [this](const std::string& ret) { OnStoreProducts(ret); };
}

// The bridge outlives its providers: it must not call a gone one.
AppleProvider::~AppleProvider() {
    // Asked before Instance(), so a provider destroyed after the bridge leaves it alone.
    if (!Pay::AppleSdkManager::HasInstance()) return;
    auto* bridge = Pay::AppleSdkManager::Instance();
    bridge->iosPayCallback = nullptr;
    bridge->iosEnumerateCallback = nullptr;
}

void AppleProvider::Enumerate(std::vector<Item>& items) {
    if (mAsked) {
        ValidateAll(*mConfig, items);
        return;
    }
    mAsked = true;
    // Set before the bridge is called, so an answer that arrives during that call already finds
    // its list.
    mItems = &items;
    // Joins the ids with commas and no trailing one: "a" and "b" become "a,b".
    std::string offers;
    for (const Item& item : items)
        offers += (offers.empty() ? "" : ",") + item.thirdPartyId;
    if (auto* bridge = Pay::AppleSdkManager::Instance()) bridge->Enumerate(offers);
}

// A non-null mItems means an answer is still awaited.
void AppleProvider::OnStoreProducts(const std::string& ret) {
    if (!mItems) {
        Log::Warning("App Store: a product list nobody asked for (or a second one); ignored");
        return;
    }
    std::set<std::string> sold;
    try {
        const auto list = nlohmann::json::parse(ret);
        if (!list.is_array()) throw std::runtime_error("not an array");
        for (const auto& entry : list) {
            // One odd entry is skipped and does not spoil the rest of the list.
            if (!entry.is_object()) continue;
            auto id = entry.find("productIdentifier");
            if (id != entry.end() && id->is_string()) sold.insert(id->get<std::string>());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("App Store: the product list is unreadable: ") + e.what());
        // mItems is kept here, so a later readable answer is still accepted.
        return;
    }
    std::vector<Item>& items = *mItems;
    // Cleared before OnEnumerate runs, so a second list is ignored.
    mItems = nullptr;
    // Sets the mark both ways: an item missing from the answer becomes invalid, and an empty array
    // makes all of them invalid but still calls OnEnumerate.
    for (Item& item : items)
        item.valid = sold.count(item.thirdPartyId) > 0;
    if (mConfig->OnEnumerate) mConfig->OnEnumerate();
}

void AppleProvider::OnStorePurchase(const std::string& ret) {
    CbData data;
    int32_t userId = 0;
    try {
        data = Protocol::FromJson<CbData>(ret);
    } catch (const std::exception& e) {
        Log::Error(std::string("App Store: the purchase report is unreadable: ") + e.what());
        return;
    }
    // The whole string must be a number that fits 32 bits: "42" gives 42, while "42a", an empty
    // string and "99999999999" are refused and no transaction is made.
    const char* end = data.userId.data() + data.userId.size();
    auto [stop, ec] = std::from_chars(data.userId.data(), end, userId);
    if (data.userId.empty() || ec != std::errc{} || stop != end) {
        Log::Error("App Store: the purchase of order " + data.orderId + " names no user number ('" +
                   data.userId + "')");
        return;
    }
    auto t = std::make_shared<ClientTransaction>();
    t->channel = Service::PayChannel::AppleIAP;
    // The order id serves as the transaction id, not the report's transactionIdentifier; Complete
    // hands this same value back to the bridge.
    t->transactionId = data.orderId;
    t->payload = Protocol::ToJson(Protocol::IosVerifyExtraInfo{data.receipt});
    t->userId = userId;
    if (mConfig->Verify)
        mConfig->Verify(t);
    else
        Complete(t);
}

// There is no transaction to name at this point, so the handler must accept null.
void AppleProvider::OnStoreCanceled(const std::string&) {
    if (mConfig->OnPurchaseCanceled) mConfig->OnPurchaseCanceled(nullptr);
}

// The store's own text is dropped; the handler gets a fixed message and a null transaction.
void AppleProvider::OnStoreFailed(const std::string&) {
    if (mConfig->OnPurchaseFailed) mConfig->OnPurchaseFailed("Not supported", nullptr);
}

void AppleProvider::Complete(const TransactionPtr& t) {
    if (!t) return;
    if (auto* bridge = Pay::AppleSdkManager::Instance()) bridge->Complete(t->transactionId);
}

} // namespace Lumo::Game::IAP::Internal
