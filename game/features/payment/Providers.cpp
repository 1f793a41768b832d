/*
 * Carries purchases from Manager to the WeChat Pay and Alipay bridges and turns the bridges'
 * result codes into calls on the shared Config callbacks. Manager routes each order by the channel
 * stored on it, while its current provider only decides the channel of new orders. An app provider
 * holds one current purchase: PurchaseItem sets it, OnPayResult judges it, and a failure, a cancel
 * or Complete clears it. A paid purchase stays current until the flow completes it or another
 * purchase takes its place.
 */
#include "game/features/payment/Providers.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/features/payment/PayBridges.h"
#include "startup/backend/WireFormat.h"

namespace Lumo::Game::IAP {

using Engine::Log;
using Service::PayChannel;
namespace Protocol = Service::Protocol;

namespace Internal {

void ValidateAll(const Config& config, std::vector<Item>& items) {
    // The loop ends before the callback runs, because the callback may erase from this same vector
    // and would break a running iteration.
    for (Item& item : items)
        item.valid = true;
    if (config.OnEnumerate) config.OnEnumerate();
}

void AppPayProvider::Enumerate(std::vector<Item>& items) {
    ValidateAll(*mConfig, items);
}

void AppPayProvider::TakeOver(const Item& item, TransactionPtr transaction) {
    // Code 0 is Succ for both app providers, so the older purchase takes the normal paid path. If
    // A is current when B is bought, A goes to Verify first and then B becomes current. Without a
    // Verify callback A is simply replaced.
    if (mCurrent && mCurrentItem && mConfig->Verify) OnPayResult(0);
    MakeCurrent(item, std::move(transaction));
}

void AppPayProvider::MakeCurrent(const Item& item, TransactionPtr transaction) {
    mCurrent = std::move(transaction);
    // Keeps its own copy of the item, since the caller's may be gone when the result arrives.
    mCurrentItem = std::make_shared<Item>(item);
}

bool AppPayProvider::ForCurrent(const char* platform, int32_t code) const {
    // A result carries a code but no order id, so it can only be credited to the current purchase.
    if (mCurrent) return true;
    Log::Warning(std::string(platform) + ": a pay result (" + std::to_string(code) +
                 ") without a current purchase; ignored");
    return false;
}

void AppPayProvider::Paid() {
    // The purchase is not dropped here, so a repeated success passes it to Verify again and the
    // receiver must ignore duplicates. The local pointer keeps the transaction alive if the
    // callback leads to Complete.
    TransactionPtr t = mCurrent;
    if (!mConfig->Verify) {
        Drop();
        return;
    }
    mConfig->Verify(t);
}

void AppPayProvider::Failed(const std::string& message) {
    // The pointer is saved because Drop clears it, and Drop comes before the callback so that a
    // purchase started from within the callback is not wiped afterwards.
    TransactionPtr t = mCurrent;
    Drop();
    if (mConfig->OnPurchaseFailed) mConfig->OnPurchaseFailed(message, t);
}

void AppPayProvider::Complete(const TransactionPtr& t) {
    // The id is compared too, because a recovered order is a different object from the purchase
    // held here.
    if (mCurrent && t && (mCurrent == t || mCurrent->transactionId == t->transactionId)) Drop();
}

void AppPayProvider::Drop() {
    mCurrent.reset();
    mCurrentItem.reset();
}

std::unique_ptr<WeChatSDKProvider> WeChatSDKProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<WeChatSDKProvider>(std::move(config));
}

WeChatSDKProvider::WeChatSDKProvider(std::shared_ptr<Config> config) : AppPayProvider(std::move(config)) {
    // The callback holds a plain this, so the provider must live as long as the bridge can call
    // it.
    if (auto* bridge = Pay::WeChatSDKManager::Instance())
        bridge->wechatPayCallback = [this](int32_t code) { OnPayResult(code); };
}

std::string WeChatSDKProvider::BeforeBuy(const TransactionPtr&) {
    Protocol::WeChatClientExtraInfo info;
    // The open id goes to the backend as extra info when the order is created, before any payment
    // data exists.
    info.openId = mConfig->openID;
    info.apiType = "app";
    return Protocol::ToJson(info);
}

void WeChatSDKProvider::PurchaseItem(const Item& item, TransactionPtr transaction,
                                     const std::string& extraInfo) {
    // The purchase becomes current before the bridge is called, so a result that arrives at once
    // finds it.
    TakeOver(item, std::move(transaction));
    WeChatOrderData order;
    try {
        order = Protocol::FromJson<WeChatOrderData>(extraInfo);
    } catch (const std::exception& e) {
        Log::Error(std::string("WeChat Pay: the order data is unreadable: ") + e.what());
        return;
    }
    if (auto* bridge = Pay::WeChatSDKManager::Instance())
        bridge->WeChatPay(order.appid, order.partnerid, order.prepayid, order.noncestr, order.timestamp,
                          order.sign);
}

void WeChatSDKProvider::OnPayResult(int32_t code) {
    if (!ForCurrent("WeChat Pay", code)) return;
    // A cancel has its own callback and carries no message. Codes without a branch end as a
    // general failure: -2 cancels, -1 fails by name, and -4 (LoginReject) reaches the last branch.
    if (code == WeChatSDKResultCode::Cancel) {
        TransactionPtr t = mCurrent;
        Drop();
        if (mConfig->OnPurchaseCanceled) mConfig->OnPurchaseCanceled(t);
    } else if (code == WeChatSDKResultCode::Succ) {
        Paid();
    } else if (code == WeChatSDKResultCode::PayFailed) {
        Failed("Error Code From Wechat SDK——WeChatSDKResultCode.PayFailed");
    } else if (code == WeChatSDKResultCode::WechatInstalledFailed) {
        Failed("Error Code From Wechat SDK——WeChatSDKResultCode.WechatInstalledFailed");
    } else {
        Failed("Error Code From Wechat SDK");
    }
}

std::unique_ptr<AlipaySDKProvider> AlipaySDKProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<AlipaySDKProvider>(std::move(config));
}

AlipaySDKProvider::AlipaySDKProvider(std::shared_ptr<Config> config) : AppPayProvider(std::move(config)) {
    if (auto* bridge = Pay::AlipaySDKManager::Instance())
        bridge->alipayCallback = [this](int32_t code) { OnPayResult(code); };
}

void AlipaySDKProvider::PurchaseItem(const Item& item, TransactionPtr transaction,
                                     const std::string& extraInfo) {
    TakeOver(item, std::move(transaction));
    // True for an empty string as well, so blank order data never reaches the parser or the
    // bridge. The unsigned char parameter matters: isspace is undefined for negative char values.
    if (std::all_of(extraInfo.begin(), extraInfo.end(), [](unsigned char c) { return std::isspace(c); }))
        return;
    Protocol::AlipayServerExtraInfo info;
    try {
        info = Protocol::FromJson<Protocol::AlipayServerExtraInfo>(extraInfo);
    } catch (const std::exception& e) {
        Log::Error(std::string("Alipay: the order data is unreadable: ") + e.what());
        return;
    }
    if (auto* bridge = Pay::AlipaySDKManager::Instance()) bridge->Pay(info.orderInfo);
}

void AlipaySDKProvider::OnPayResult(int32_t code) {
    if (!ForCurrent("Alipay", code)) return;
    // There is no cancel branch: 0 is paid, 1 is a named failure and any other code a general one.
    if (code == AlipaySDKResultCode::Succ)
        Paid();
    else if (code == AlipaySDKResultCode::Failed)
        Failed("Error Code From Alipay SDK——AlipaySDKResultCode.Failed");
    else
        Failed("Error Code From Alipay SDK");
}

void DebugProvider::PurchaseItem(const Item&, TransactionPtr transaction, const std::string&) {
    // Nothing is kept as current, which is why this provider's Complete has nothing to do.
    if (mConfig->Verify) mConfig->Verify(std::move(transaction));
}

} // namespace Internal

std::unique_ptr<Internal::IProvider> ProviderFactory::Create(std::shared_ptr<Config> config,
                                                             PayChannel channel) {
    switch (channel) {
    case PayChannel::WeChatPay:
        return Internal::WeChatSDKProvider::Create(std::move(config));
    case PayChannel::Alipay:
        return Internal::AlipaySDKProvider::Create(std::move(config));
    // Null tells Manager's constructor to leave the channel out of its map.
    default:
        return nullptr;
    }
}

Manager::Manager(std::shared_ptr<Config> config) {
    // Walks the channels by their numeric value, so the first one that yields a provider, the
    // lowest value, becomes the current provider.
    for (int32_t c = static_cast<int32_t>(PayChannel::None);
         c <= static_cast<int32_t>(PayChannel::QQMinigamePay); ++c) {
        auto channel = static_cast<PayChannel>(c);
        auto provider = ProviderFactory::Create(config, channel);
        if (!provider) continue;
        if (!_provider) _provider = provider.get();
        // Moving the unique_ptr into the map does not move the provider itself, so the plain
        // pointer in _provider stays valid while the map holds it.
        _providerDic[channel] = std::move(provider);
    }
}

PayChannel Manager::ProviderChannel() const {
    return _provider ? _provider->PayChannel() : PayChannel::None;
}

void Manager::ChangeProvider(PayChannel channel) {
    // A channel without a provider leaves the current one in place.
    if (auto* p = Provider(channel)) _provider = p;
}

Internal::IProvider* Manager::Provider(PayChannel channel) const {
    auto it = _providerDic.find(channel);
    return it == _providerDic.end() ? nullptr : it->second.get();
}

std::string Manager::BeforeBuy(const TransactionPtr& t) {
    // Looks up the order's own channel rather than _provider, so an order stays with its provider
    // after a change. The calls below do the same, and without a provider they do nothing or
    // return an empty string.
    auto* p = Provider(t->channel);
    return p ? p->BeforeBuy(t) : std::string();
}
void Manager::Verify(const TransactionPtr& t) {
    if (auto* p = Provider(t->channel)) p->Verify(t);
}
void Manager::PurchaseItem(const Item& item, const TransactionPtr& t, const std::string& extraInfo) {
    if (auto* p = Provider(t->channel)) p->PurchaseItem(item, t, extraInfo);
}
void Manager::Complete(const TransactionPtr& t) {
    if (auto* p = Provider(t->channel)) p->Complete(t);
}
void Manager::OnPayCallbackFromServer(const TransactionPtr& t) {
    if (auto* p = Provider(t->channel)) p->OnPayCallbackFromServer(t->transactionId);
}
std::string Manager::GetPayload(const TransactionPtr& t) {
    auto* p = Provider(t->channel);
    return p ? p->GetPayload(t) : std::string();
}
void Manager::Enumerate(std::vector<Item>& items) {
    // Each provider goes over the same list and fires OnEnumerate, so with two providers the
    // callback runs twice.
    for (auto& [channel, provider] : _providerDic)
        provider->Enumerate(items);
}

} // namespace Lumo::Game::IAP
