/*
 * Connects three pay bridges to the host application and the store SDK. Each bridge registers a
 * receiver under its scene object's name when it starts, passes calls out, and gets the answers
 * back as a method name and a text, which Listen routes to a member function. That function turns
 * the text into a code, an open id or a plain string and hands it to a callback that other code
 * sets; an answer that finds no callback set goes no further. The receiver is removed when the
 * scene object is destroyed.
 */
#include "game/features/payment/PayBridges.h"

#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/sdk/Sdks.h"
#include "engine/tasks/Routines.h"
#include "startup/backend/CloudService.h"

namespace Lumo::Pay {

using Engine::Log;

namespace {

// Host answers reach a bridge only under the method names it knows.
template <class B> using Answers = std::map<std::string, void (B::*)(const std::string&)>;

// Registers one receiver that looks up the method name and calls the matching member with the
// text. The lambda copies the name and the table, since callers pass a temporary table, but holds
// the bridge as a raw pointer, so each bridge has to unregister before it goes away. A new host
// answer needs an entry in the caller's table, or it is logged and dropped.
template <class B> void Listen(B* bridge, const std::string& objectName, const Answers<B>& table) {
    Engine::Host::RegisterReceiver(
        objectName, Engine::Host::Receiver([bridge, objectName, table](const std::string& method,
                                                                       const std::string& text) {
            auto it = table.find(method);
            if (it == table.end()) {
                Log::Warning("pay bridge " + objectName + ": the host answered an unknown method '" + method +
                             "'; dropped");
                return;
            }
            (bridge->*(it->second))(text);
        }));
}

} // namespace

// ---- WeChat ------------------------------------------------------------------------------

void WeChatSDKManager::OnSingletonInit() {
    // The name is stored first because the registration, every later host call and the
    // unregistration must all use the same one.
    weChatSDKCallObjName = GetSceneObject()->name;
    Listen<WeChatSDKManager>(this, weChatSDKCallObjName,
                             {{"LoginCallback", &WeChatSDKManager::LoginCallback},
                              {"WeChatPayCallback", &WeChatSDKManager::WeChatPayCallback}});
    // Stays null without a host application; login then does nothing, pay only logs, and the
    // installed check answers false.
    activity_ = Engine::Host::Backend().CurrentActivity();
    if (activity_)
        activity_->Call("wechatInit", {PaySetting::Instance().wechatAppId});
    else
        Log::Info("WeChat bridge: no host application; WeChat login and pay are not available");
}

void WeChatSDKManager::OnObjectDestroyed() {
    // Ends the receiver's use of the raw bridge pointer.
    Engine::Host::UnregisterReceiver(weChatSDKCallObjName);
}

bool WeChatSDKManager::IsWeChatInstalled() {
    if (!activity_) return false;
    auto answer = activity_->Call("isWeChatInstalled", {});
    // No answer, or an answer of another type than bool, counts as not installed.
    const bool* installed = answer ? std::get_if<bool>(&*answer) : nullptr;
    return installed && *installed;
}

void WeChatSDKManager::WeChatLogin() {
    if (!activity_) return;
    // The last two arguments name the object and method the answer comes back to; the method must
    // match a key in the table given to Listen.
    activity_->Call("wechatLogin",
                    {PaySetting::Instance().wechatAppId, weChatSDKCallObjName + "_LoginCallback",
                     weChatSDKCallObjName, std::string("LoginCallback")});
}

void WeChatSDKManager::WeChatPay(const std::string& appid, const std::string& partnerid,
                                 const std::string& prepayid, const std::string& noncestr,
                                 const std::string& timestamp, const std::string& sign) {
    if (!activity_) {
        Log::Warning("WeChat bridge: no host application to pay with");
        return;
    }
    activity_->Call("wechatPay", {appid, partnerid, prepayid, noncestr, timestamp, sign, weChatSDKCallObjName,
                                  std::string("WeChatPayCallback")});
}

void WeChatSDKManager::LoginCallback(const std::string& code) {
    if (!wechatLoginCallback) return;
    // The host sends refusals through the same text as the login code, so these two exact strings
    // have to be sorted out before the text is used as a code.
    if (code == kUserRefused || code == kUserCancelled) {
        wechatLoginCallback(std::nullopt);
        return;
    }
    // The code is copied into the lambda and again into FinishLogin's by-value parameter, so the
    // coroutine owns its string and does not depend on the reference passed to this method.
    Engine::Routines::Start(this, [this, code] { return FinishLogin(code); });
}

// An error answer is a refused login: its open id, if any, is not taken.
Engine::Task<> WeChatSDKManager::FinishLogin(std::string code) {
    auto call = Service::CloudService::GetWeChatSdkData(code);
    Service::Protocol::WeChatSdkDataResp resp = co_await call;
    // Checked again because the callback may have been cleared while the request was running.
    if (!wechatLoginCallback) co_return;
    // All three checks must pass, so the callback never receives an empty open id: a successful
    // answer with errcode 0 but no id is still reported as no login. The log prefers errmsg and
    // falls back to errorMessage when that is empty.
    if (!resp.IsSuccess() || resp.errcode != 0 || resp.openid.empty()) {
        Log::Warning("WeChat login refused by the backend: " +
                     (resp.errmsg.empty() ? resp.errorMessage : resp.errmsg));
        wechatLoginCallback(std::nullopt);
        co_return;
    }
    wechatLoginCallback(resp.openid);
}

void WeChatSDKManager::WeChatPayCallback(const std::string& retCode) {
    int32_t code = 0;
    auto [end, ec] = std::from_chars(retCode.data(), retCode.data() + retCode.size(), code);
    // The whole text must be one number that fits in int32_t. "-2" gives -2, while "0 " stops
    // before the space and is dropped instead of passing as 0; a number too large sets ec and is
    // dropped too.
    if (ec != std::errc{} || end != retCode.data() + retCode.size() || retCode.empty()) {
        Log::Error("WeChat bridge: the pay result '" + retCode + "' is not a number; dropped");
        return;
    }
    if (wechatPayCallback) wechatPayCallback(code);
}

// ---- Alipay ------------------------------------------------------------------------------

void AlipaySDKManager::OnSingletonInit() {
    _aliSDKCallObjName = GetSceneObject()->name;
    Listen<AlipaySDKManager>(this, _aliSDKCallObjName,
                             {{"AlipayCallback", &AlipaySDKManager::AlipayCallback}});
    // Created once and kept for every payment; when the host cannot supply it, Pay logs a warning
    // and returns without an answer to the callback.
    host_ = Engine::Host::Backend().CreateObject(kHostClass, {});
    if (!host_) Log::Info("Alipay bridge: no host application; Alipay is not available");
}

void AlipaySDKManager::OnObjectDestroyed() {
    Engine::Host::UnregisterReceiver(_aliSDKCallObjName);
}

void AlipaySDKManager::Pay(const std::string& orderInfo) {
    if (!host_) {
        Log::Warning("Alipay bridge: no host application to pay with");
        return;
    }
    // The host gets the object and method name to answer to. _aliSDKCallFuncName has to stay equal
    // to the key registered in OnSingletonInit, or the result is dropped as an unknown method.
    host_->Call("pay", {orderInfo, _aliSDKCallObjName, _aliSDKCallFuncName});
}

void AlipaySDKManager::AlipayCallback(const std::string& result) {
    if (!alipayCallback) return;
    // Only an exact match with kPaySucceeded gives 0; every other text, an empty one included,
    // gives 1, so the callback cannot tell a cancelled payment from a failed one.
    alipayCallback(result == kPaySucceeded ? 0 : 1);
}

// ---- App Store ---------------------------------------------------------------------------

void AppleSdkManager::OnSingletonInit() {
    // Unlike the other two bridges, this one keeps no host object: its calls go straight to the
    // engine's store, and only the answers use the receiver.
    receiverName_ = GetSceneObject()->name;
    Listen<AppleSdkManager>(this, receiverName_,
                            {{"OnIAPComplete", &AppleSdkManager::OnIAPComplete},
                             {"OnIAPEnumerate", &AppleSdkManager::OnIAPEnumerate},
                             {"OnIAPPurchaseCanceled", &AppleSdkManager::OnIAPPurchaseCanceled},
                             {"OnIAPFinalize", &AppleSdkManager::OnIAPFinalize},
                             {"OnIAPPurchaseFailed", &AppleSdkManager::OnIAPPurchaseFailed}});
}

void AppleSdkManager::OnObjectDestroyed() {
    Engine::Host::UnregisterReceiver(receiverName_);
}

void AppleSdkManager::Init(const std::string& userId) {
    Engine::Sdks::Store().Init(userId);
}
void AppleSdkManager::Enumerate(const std::string& offersString) {
    Engine::Sdks::Store().Enumerate(offersString);
}
// By its log line, this is meant to be called once the server has handed out the goods, not when
// the store reports the payment.
void AppleSdkManager::Complete(const std::string& transactionId) {
    Log::Info("---Apple---Complete():服务器已经下发商品相应的东西transaction:" + transactionId);
    Engine::Sdks::Store().Complete(transactionId);
}
void AppleSdkManager::OnIAPComplete(const std::string& ret) {
    Log::Info("---Apple---OnIAPComplete():iossdk购买完成 ret:" + ret);
    // The text is passed on unparsed, so reading it is up to whoever set the callback.
    if (iosPayCallback) iosPayCallback(ret);
}
void AppleSdkManager::OnIAPEnumerate(const std::string& ret) {
    Log::Info("---Apple---OnIAPEnumerate():iossdk刷新商品列表ret:" + ret);
    if (iosEnumerateCallback) iosEnumerateCallback(ret);
}
void AppleSdkManager::OnIAPPurchaseCanceled(const std::string& ret) {
    Log::Info("---Apple---OnIAPPurchaseCanceled():iossdk购买取消ret:" + ret);
}
void AppleSdkManager::OnIAPFinalize(const std::string& ret) {
    Log::Info("---Apple---OnIAPFinalize():iossdk订单完成ret:" + ret);
}
void AppleSdkManager::OnIAPPurchaseFailed(const std::string& ret) {
    Log::Info("---Apple---OnIAPPurchaseFailed():iossdk购买失败ret:" + ret);
}

} // namespace Lumo::Pay
