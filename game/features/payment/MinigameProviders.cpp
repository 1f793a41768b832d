/*
 * Supplies what two mini-game pay channels add to an order and to its verification, and settles
 * the WeChat one. BeforeBuy returns JSON to go with the order, PurchaseItem takes the order's
 * extra data back, and Verify writes the payload into the transaction. The WeChat provider turns
 * that extra data into a pay result itself, while the Byte provider only adds data, and only on
 * Android.
 */
#include "game/features/payment/MinigameProviders.h"

#include "engine/core/Log.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/backend/WireFormat.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Game::IAP::Internal {

using Engine::Log;
namespace Protocol = Service::Protocol;

// ---- WeChat mini-game ------------------------------------------------------------------------

std::unique_ptr<IAPWaChatMinigameProvider> IAPWaChatMinigameProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPWaChatMinigameProvider>(std::move(config));
}

std::string IAPWaChatMinigameProvider::BeforeBuy(const TransactionPtr&) {
    return Protocol::ToJson(
        Protocol::WeChatMinigameClientExtraInfo{mConfig->openID, TapTapServiceSetting::Instance().dummyName});
}

void IAPWaChatMinigameProvider::PurchaseItem(const Item& item, TransactionPtr transaction,
                                             const std::string& extraInfo) {
    // The transaction is made current before any result is reported, because OnPayResult receives
    // only a code and settles whatever is current.
    MakeCurrent(item, std::move(transaction));
    Protocol::WeChatMinigameServerExtraInfo info;
    try {
        info = Protocol::FromJson<Protocol::WeChatMinigameServerExtraInfo>(extraInfo);
    } catch (const std::exception& e) {
        Log::Error(std::string("WeChat mini-game pay: the order data is unreadable: ") + e.what());
        return;
    }
    if (info.isEnough) OnPayResult(WeChatMiniGameResultCode::Succ);
}

void IAPWaChatMinigameProvider::OnPayResult(int32_t code) {
    if (!ForCurrent("WeChat mini-game pay", code)) return;
    if (code == WeChatMiniGameResultCode::Succ)
        Paid();
    else if (code == WeChatMiniGameResultCode::Failed)
        Failed("Error Code From Wechat SDK——WeChatMiniGameResultCode.Failed");
    else
        Failed("Error Code From Wechat SDK");
}

void IAPWaChatMinigameProvider::Verify(const TransactionPtr& t) {
    if (!t) return;
    // Verify replaces the payload with the same two values BeforeBuy sent, so a second call
    // changes nothing while the config and dummy name stay the same.
    t->payload = Protocol::ToJson(
        Protocol::WeChatMinigameVerifyExtraInfo{mConfig->openID, TapTapServiceSetting::Instance().dummyName});
}

// ---- Byte mini-game --------------------------------------------------------------------------

std::unique_ptr<IAPByteMinigameProvider> IAPByteMinigameProvider::Create(std::shared_ptr<Config> config) {
    return std::make_unique<IAPByteMinigameProvider>(std::move(config), PluginBridgeService::GetPlatform());
}

std::string IAPByteMinigameProvider::BeforeBuy(const TransactionPtr&) {
    // Off Android the order gets an empty string rather than empty JSON, and Verify then leaves
    // the payload as it was.
    if (mPlatform != Service::GamePlatform::Android) return {};
    return Protocol::ToJson(Protocol::ByteMinigameClientExtraInfo{mConfig->openID});
}

void IAPByteMinigameProvider::Verify(const TransactionPtr& t) {
    if (mPlatform != Service::GamePlatform::Android || !t) return;
    t->payload = Protocol::ToJson(Protocol::ByteMinigameVerifyExtraInfo{mConfig->openID});
}

} // namespace Lumo::Game::IAP::Internal
