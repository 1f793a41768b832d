/*
 * Starts a WeChat login through the SDK bridge, storing the callback before the login begins so
 * that the answer finds its receiver.
 */
#include "game/features/payment/WeChatLogin.h"

#include <utility>

#include "game/features/payment/PayBridges.h"

namespace Lumo::Pay {

bool StartWeChatLogin(std::function<void(std::optional<std::string> openId)> wechatLoginCallback) {
    auto* wechat = WeChatSDKManager::Instance();
    if (!wechat || !wechat->IsWeChatInstalled()) return false;
    wechat->wechatLoginCallback = std::move(wechatLoginCallback);
    wechat->WeChatLogin();
    return true;
}

} // namespace Lumo::Pay
