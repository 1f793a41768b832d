#pragma once
// The desktop's stand-in of the phone's host application for payments: WeChat and Alipay pay as
// a payment platform would, by telling the backend that the order is paid (a notification signed
// with the platform's key, the settings asset "PayNotifySetting"), then answering the bridge as
// the host would ("0" for WeChat, "支付成功" for Alipay; a refused notification fails the payment).
// WeChat login is not available here (the login answers as cancelled). Everything else answers
// as the plain desktop does.
#include <memory>
#include <string>

#include "engine/host/HostBridge.h"

namespace Lumo::Pay {

class DesktopPayHost : public Engine::HostBackend {
public:
    // `baseUrl`: the backend's address ("http://127.0.0.1:PORT"); `notifyKey`: the platform's key.
    DesktopPayHost(std::string baseUrl, std::string notifyKey);
    // With the backend's address and the settings asset's key; null (logged) without a key.
    static std::shared_ptr<DesktopPayHost> FromSettings(const std::string& baseUrl);

    std::shared_ptr<Engine::HostObject> CurrentActivity() override;
    std::shared_ptr<Engine::HostObject> CreateObject(const std::string& className,
                                                     const Engine::HostArgs& args) override;
    std::optional<Engine::HostValue> CallStatic(const std::string& className, const std::string& method,
                                                const Engine::HostArgs& args) override;

    // Posts the notification for one order and answers the receiver with `paid` or `failed`.
    void Pay(const std::string& transactionId, const std::string& receiver, const std::string& method,
             const std::string& paid, const std::string& failed);

private:
    std::string baseUrl_, key_;
};

} // namespace Lumo::Pay
