#pragma once
// The mini-game channels' providers: WeChat mini-game pay, which the backend settles from the
// player's game balance, and the Byte mini-game, whose payment the platform runs outside this
// flow. Never made in this program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/features/payment/Providers.h"
#include "startup/backend/ServiceEnums.h"

namespace Lumo::Game::IAP {

// The page parameters of a WeChat mini-game pay message; nothing fills it in this program.
struct WXSendMessagePathParam {
    std::string userId;
    std::string pid;
    std::string oid;
    std::string dummyName;
    std::string pName;
    int32_t price = 0;

    template <class V> void Fields(V& v) {
        v("userId", userId);
        v("pid", pid);
        v("oid", oid);
        v("dummyName", dummyName);
        v("pName", pName);
        v("price", price);
    }
};

namespace Internal {

class IAPWaChatMinigameProvider final : public AppPayProvider {
public:
    static std::unique_ptr<IAPWaChatMinigameProvider> Create(std::shared_ptr<Config> config);
    explicit IAPWaChatMinigameProvider(std::shared_ptr<Config> config) : AppPayProvider(std::move(config)) {}
    Service::PayChannel PayChannel() const override { return Service::PayChannel::WeChatMinigamePay; }
    // The open id and the backend client's dummy name.
    std::string BeforeBuy(const TransactionPtr&) override;
    // Paid at once when the backend says the balance is enough; otherwise nothing more happens.
    void PurchaseItem(const Item& item, TransactionPtr transaction, const std::string& extraInfo) override;
    void OnPayResult(int32_t code) override;
    void Verify(const TransactionPtr& t) override;
};

class IAPByteMinigameProvider final : public IProvider {
public:
    // For the platform this program runs as.
    static std::unique_ptr<IAPByteMinigameProvider> Create(std::shared_ptr<Config> config);
    // The open id travels with the order and its verification only on Android.
    IAPByteMinigameProvider(std::shared_ptr<Config> config, Service::GamePlatform platform)
        : mConfig(std::move(config)), mPlatform(platform) {}
    Service::PayChannel PayChannel() const override { return Service::PayChannel::ByteMinigamePay; }
    std::string BeforeBuy(const TransactionPtr&) override;
    void PurchaseItem(const Item&, TransactionPtr, const std::string&) override {}
    void Enumerate(std::vector<Item>& items) override { ValidateAll(*mConfig, items); }
    void Verify(const TransactionPtr& t) override;
    void Complete(const TransactionPtr&) override {}

private:
    std::shared_ptr<Config> mConfig;
    Service::GamePlatform mPlatform;
};

} // namespace Internal
} // namespace Lumo::Game::IAP
