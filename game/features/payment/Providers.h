#pragma once
// The payment providers: one adapter per pay channel between the purchase flow and a platform,
// owned by Manager, which knows the current one. This program makes two, WeChat Pay and Alipay,
// both paying through the host application's bridges; the store, mini-game and debug providers
// (AppleProvider.h, MinigameProviders.h, DebugProvider) are never made here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/features/payment/IAPTypes.h"

namespace Lumo::Game::IAP {

struct WeChatSDKResultCode {
    static constexpr int32_t Succ = 0, PayFailed = -1, Cancel = -2, LoginReject = -4,
                             WechatInstalledFailed = -8;
};
struct AlipaySDKResultCode {
    static constexpr int32_t Succ = 0, Failed = 1;
};
struct WeChatMiniGameResultCode {
    static constexpr int32_t Succ = 0, Failed = -1;
};
struct ByteMiniGameResultCode {
    static constexpr int32_t Succ = 0, Failed = -1;
};

// The backend's WeChat app-pay order, the order's extra info.
struct WeChatOrderData {
    std::string appid, partnerid, noncestr, package, prepayid, sign, timestamp;

    template <class V> void Fields(V& v) {
        v("appid", appid);
        v("partnerid", partnerid);
        v("noncestr", noncestr);
        v("package", package);
        v("prepayid", prepayid);
        v("sign", sign);
        v("timestamp", timestamp);
    }
};

namespace Internal {

class IProvider {
public:
    virtual ~IProvider() = default;
    virtual Service::PayChannel PayChannel() const = 0;
    virtual std::string BeforeBuy(const TransactionPtr&) { return {}; }
    virtual void PurchaseItem(const Item& item, TransactionPtr transaction, const std::string& extraInfo) = 0;
    virtual void Enumerate(std::vector<Item>& items) = 0;
    virtual void Verify(const TransactionPtr&) {}
    virtual void Complete(const TransactionPtr&) = 0;
    virtual void OnPayCallbackFromServer(const std::string&) {}
    virtual std::string GetPayload(const TransactionPtr&) { return {}; }
};

// Every item can be sold: all become valid, then the flow hears of it.
void ValidateAll(const Config& config, std::vector<Item>& items);

// What WeChat Pay, Alipay and the WeChat mini-game share: one current purchase, handed to
// verification when paid.
class AppPayProvider : public IProvider {
public:
    explicit AppPayProvider(std::shared_ptr<Config> config) : mConfig(std::move(config)) {}
    void Enumerate(std::vector<Item>& items) override;
    // Only the order's own purchase is dropped: a later purchase may be current by now.
    void Complete(const TransactionPtr& t) override;
    // The platform's result for the current purchase.
    virtual void OnPayResult(int32_t code) = 0;
    const TransactionPtr& Current() const { return mCurrent; }

protected:
    // An older purchase still current goes to verification as paid (the backend decides).
    void TakeOver(const Item& item, TransactionPtr transaction);
    void MakeCurrent(const Item& item, TransactionPtr transaction);
    // False, logged, for a result without a purchase of its own (a late or repeated answer).
    bool ForCurrent(const char* platform, int32_t code) const;
    void Paid();
    void Failed(const std::string& message);
    void Drop();

    std::shared_ptr<Config> mConfig;
    TransactionPtr mCurrent;
    std::shared_ptr<Item> mCurrentItem;
};

class WeChatSDKProvider final : public AppPayProvider {
public:
    static std::unique_ptr<WeChatSDKProvider> Create(std::shared_ptr<Config> config);
    explicit WeChatSDKProvider(std::shared_ptr<Config> config);
    Service::PayChannel PayChannel() const override { return Service::PayChannel::WeChatPay; }
    std::string BeforeBuy(const TransactionPtr&) override;
    void PurchaseItem(const Item& item, TransactionPtr transaction, const std::string& extraInfo) override;
    void OnPayResult(int32_t code) override;
};

class AlipaySDKProvider final : public AppPayProvider {
public:
    static std::unique_ptr<AlipaySDKProvider> Create(std::shared_ptr<Config> config);
    explicit AlipaySDKProvider(std::shared_ptr<Config> config);
    Service::PayChannel PayChannel() const override { return Service::PayChannel::Alipay; }
    void PurchaseItem(const Item& item, TransactionPtr transaction, const std::string& extraInfo) override;
    void OnPayResult(int32_t code) override;
};

// A test provider: every product can be sold and a purchase is verified at once, with no
// platform payment.
class DebugProvider final : public IProvider {
public:
    explicit DebugProvider(std::shared_ptr<Config> config) : mConfig(std::move(config)) {}
    Service::PayChannel PayChannel() const override { return Service::PayChannel::None; }
    void PurchaseItem(const Item& item, TransactionPtr transaction, const std::string& extraInfo) override;
    void Enumerate(std::vector<Item>& items) override { ValidateAll(*mConfig, items); }
    void Complete(const TransactionPtr&) override {}

private:
    std::shared_ptr<Config> mConfig;
};

} // namespace Internal

// Only WeChat Pay and Alipay: the other providers serve platforms this program does not run on.
struct ProviderFactory {
    static std::unique_ptr<Internal::IProvider> Create(std::shared_ptr<Config> config,
                                                       Service::PayChannel channel);
};

class Manager {
public:
    explicit Manager(std::shared_ptr<Config> config);
    Service::PayChannel ProviderChannel() const;
    void ChangeProvider(Service::PayChannel channel);
    std::string BeforeBuy(const TransactionPtr& t);
    void Verify(const TransactionPtr& t);
    void PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo);
    void Complete(const TransactionPtr& t);
    void OnPayCallbackFromServer(const TransactionPtr& t);
    std::string GetPayload(const TransactionPtr& t);
    void Enumerate(std::vector<Item>& items);
    // The provider of a channel, or null.
    Internal::IProvider* Provider(Service::PayChannel channel) const;

private:
    std::map<Service::PayChannel, std::unique_ptr<Internal::IProvider>> _providerDic;
    Internal::IProvider* _provider = nullptr;
};

} // namespace Lumo::Game::IAP
