#include "game/features/payment/DesktopPayHost.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/web/WebRequest.h"
#include "framework/utils/SecureRandom.h"
#include "startup/backend/PaymentRecords.h"
#include "startup/backend/SettingsAssetReader.h"
#include "startup/backend/WireFormat.h"
#include "startup/platform/PluginBridgeService.h"

namespace Lumo::Pay {

using Engine::HostArgs;
using Engine::HostValue;
using Engine::Log;
namespace Protocol = Service::Protocol;

namespace {

std::string Text(const HostArgs& args, size_t i) {
    const std::string* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : std::string();
}

// Built in place: copying a variant into the optional trips a false uninitialised-use warning.
std::optional<HostValue> Answer(bool value) {
    return std::optional<HostValue>(std::in_place, value);
}
std::optional<HostValue> Done() {
    return std::optional<HostValue>(std::in_place, std::monostate{});
}

std::string PaymentId() {
    try {
        return "desk-" + Lumo::Utils::Security::SecureRandomHex(12);
    } catch (const std::exception&) {
        return "desk-unrandom";
    }
}

class Activity final : public Engine::HostObject {
public:
    explicit Activity(DesktopPayHost* host) : host_(host) {}
    std::string ClassName() const override { return "activity"; }
    std::optional<HostValue> Call(const std::string& method, const HostArgs& args) override {
        if (method == "wechatInit") return Done();
        if (method == "isWeChatInstalled") return Answer(true);
        if (method == "wechatLogin") {
            Engine::Host::SendMessage(Text(args, 2), Text(args, 3), "用户取消授权");
            return Done();
        }
        if (method == "wechatPay") {
            // appid, partnerid, prepayid (the order), noncestr, timestamp, sign, receiver, method
            host_->Pay(Text(args, 2), Text(args, 6), Text(args, 7), "0", "-1");
            return Done();
        }
        return std::nullopt;
    }

private:
    DesktopPayHost* host_;
};

class Alipay final : public Engine::HostObject {
public:
    explicit Alipay(DesktopPayHost* host) : host_(host) {}
    std::string ClassName() const override { return "lumo.sdk.alipay.AliSDKActivity"; }
    std::optional<HostValue> Call(const std::string& method, const HostArgs& args) override {
        if (method != "pay") return std::nullopt;
        host_->Pay(Text(args, 0), Text(args, 1), Text(args, 2), "支付成功", "支付失败");
        return Done();
    }

private:
    DesktopPayHost* host_;
};

} // namespace

DesktopPayHost::DesktopPayHost(std::string baseUrl, std::string notifyKey)
    : baseUrl_(std::move(baseUrl)), key_(std::move(notifyKey)) {}

std::shared_ptr<DesktopPayHost> DesktopPayHost::FromSettings(const std::string& baseUrl) {
    auto setting = ReadSettingsAsset<Protocol::PayNotifySetting>("PayNotifySetting");
    if (setting.notifyKey.empty()) {
        Log::Warning("desktop pay host: no PayNotifySetting key; payments are not available");
        return nullptr;
    }
    return std::make_shared<DesktopPayHost>(baseUrl, setting.notifyKey);
}

std::shared_ptr<Engine::HostObject> DesktopPayHost::CurrentActivity() {
    return std::make_shared<Activity>(this);
}

std::shared_ptr<Engine::HostObject> DesktopPayHost::CreateObject(const std::string& className,
                                                                 const HostArgs&) {
    if (className == "lumo.sdk.alipay.AliSDKActivity") return std::make_shared<Alipay>(this);
    return nullptr;
}

// The utility calls answer as the desktop does without a host.
std::optional<HostValue> DesktopPayHost::CallStatic(const std::string& className, const std::string& method,
                                                    const HostArgs&) {
    if (className != PluginBridgeService::kHostUtil) return std::nullopt;
    if (method == "getChannel") return std::optional<HostValue>(std::in_place, Engine::Device::ChannelName());
    return Answer(false);
}

void DesktopPayHost::Pay(const std::string& transactionId, const std::string& receiver,
                         const std::string& method, const std::string& paid, const std::string& failed) {
    Protocol::PayNotifyReq notice{transactionId, PaymentId(), "paid"};
    const std::string body = Protocol::ToJson(notice);
    Log::Info("desktop pay host: paying order " + transactionId);
    auto request = Engine::WebRequest::Post(
        baseUrl_ + Protocol::kPayNotifyPath, body,
        {{"Content-Type", "application/json"},
         {Protocol::kPayNotifySignHeader, Protocol::PayNotifySignature(key_, body)}});
    request->OnCompleted([receiver, method, paid, failed, transactionId](const Engine::WebResponse& r) {
        const bool ok = r.Succeeded() && r.responseCode == 200;
        if (!ok)
            Log::Warning("desktop pay host: the payment of order " + transactionId + " was refused (" +
                         std::to_string(r.responseCode) + " " + r.body + ")");
        Engine::Host::SendMessage(receiver, method, ok ? paid : failed);
    });
}

} // namespace Lumo::Pay
