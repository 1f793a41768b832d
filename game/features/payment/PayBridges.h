#pragma once
// The thin layer to the pay and login SDKs of the phone's host application: WeChat (login and app
// pay) and Alipay (app pay), plus a store bridge that does nothing on this platform. Calls go out
// as host method calls with text arguments; answers come back as host messages to the bridge's
// own scene object, dispatched by method name through a fixed table on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host/HostBridge.h"
#include "engine/tasks/Task.h"
#include "framework/singleton/MonoSingleton.h"
#include "startup/platform/PaySetting.h"

namespace Lumo::Pay {

class WeChatSDKManager : public Singleton::MonoSingleton<WeChatSDKManager> {
public:
    static constexpr std::string_view ClassName = "WeChatSDKManager";
    static constexpr std::string_view FullClassName = "Lumo.Pay.WeChatSDKManager";
    const char* TypeName() const override { return "WeChatSDKManager"; }

    static constexpr const char* kUserRefused = "用户拒绝授权";
    static constexpr const char* kUserCancelled = "用户取消授权";

    std::string weChatSDKCallObjName;
    // The open id, or none for a refused or failed login.
    std::function<void(std::optional<std::string> openId)> wechatLoginCallback;
    std::function<void(int32_t code)> wechatPayCallback;

    bool IsWeChatInstalled();
    void WeChatLogin();
    void WeChatPay(const std::string& appid, const std::string& partnerid, const std::string& prepayid,
                   const std::string& noncestr, const std::string& timestamp, const std::string& sign);

    // Host answers.
    void LoginCallback(const std::string& code);
    void WeChatPayCallback(const std::string& retCode);

protected:
    void OnSingletonInit() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> FinishLogin(std::string code);
    std::shared_ptr<Engine::HostObject> activity_;
};

class AlipaySDKManager : public Singleton::MonoSingleton<AlipaySDKManager> {
public:
    static constexpr std::string_view ClassName = "AlipaySDKManager";
    static constexpr std::string_view FullClassName = "Lumo.Pay.AlipaySDKManager";
    const char* TypeName() const override { return "AlipaySDKManager"; }

    static constexpr const char* kHostClass = "lumo.sdk.alipay.AliSDKActivity";
    static constexpr const char* kPaySucceeded = "支付成功";

    std::string _aliSDKCallObjName;
    const std::string _aliSDKCallFuncName = "AlipayCallback";
    std::function<void(int32_t code)> alipayCallback;

    void Pay(const std::string& orderInfo);
    void AlipayCallback(const std::string& result);

protected:
    void OnSingletonInit() override;
    void OnObjectDestroyed() override;

private:
    std::shared_ptr<Engine::HostObject> host_;
};

// The store bridge: its calls go to the engine's store SDK, which has no store on this platform;
// the store answers as host messages. A completed purchase and the product list reach the
// callbacks; the other answers only log.
class AppleSdkManager : public Singleton::MonoSingleton<AppleSdkManager> {
public:
    static constexpr std::string_view ClassName = "AppleSdkManager";
    static constexpr std::string_view FullClassName = "Lumo.Pay.AppleSdkManager";
    const char* TypeName() const override { return "AppleSdkManager"; }

    std::function<void(const std::string&)> iosPayCallback;
    std::function<void(const std::string&)> iosEnumerateCallback;

    void Init(const std::string& userId);
    void IosPay(const std::string&, const std::string&, const std::string&) {}
    void Enumerate(const std::string& offersString);
    void Complete(const std::string& transactionId);

    // Store answers.
    void OnIAPComplete(const std::string& ret);
    void OnIAPEnumerate(const std::string& ret);
    void OnIAPPurchaseCanceled(const std::string& ret);
    void OnIAPFinalize(const std::string& ret);
    void OnIAPPurchaseFailed(const std::string& ret);

protected:
    void OnSingletonInit() override;
    void OnObjectDestroyed() override;

private:
    std::string receiverName_;
};

} // namespace Lumo::Pay
