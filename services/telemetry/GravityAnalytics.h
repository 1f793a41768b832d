#pragma once
// The back-end of the Gravity Engine service, through a helper object of the phone's host
// application: the game makes the helper, calls its methods by name and gets one callback, the
// end of the user's registration. Without the helper (the desktop) its start fails and the
// back-end is dropped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/HostBridge.h"
#include "services/telemetry/IAnalytics.h"

namespace Lumo::Game::Analytics {

class GravityAnalytics final : public IAnalytics {
public:
    static constexpr const char* kHelperClass = "lumo.sdk.gravity.GravityEngineHelper";
    // The helper's nested callback interface that the registration proxy implements.
    static constexpr const char* _ANDROID_INTERFACE_NAME =
        "lumo.sdk.gravity.GravityEngineHelper$RegisterCallback";
    // A host that never calls back must not hold the start.
    static constexpr double kRegisterWaitSeconds = 5;

    // The proxy through which the host reports the registration, on a host thread.
    class HostRegisterCallback final : public Engine::HostProxy {
    public:
        explicit HostRegisterCallback(std::function<void(bool)> callback);
        // Subscribers run on the main thread.
        std::vector<std::function<void(bool)>> onRegisterCompleteEvent;
        void onRegisterComplete(bool isSuc);
        void Invoke(const std::string& method, const Engine::HostArgs& args) override;
    };

    std::string Name() const override { return "GravityAnalytics"; }
    Engine::Task<void> Startup() override;
    void Track(const std::string& eventName, const Properties* properties) override;
    void TrackPay(const PayEventData& data) override;
    void TrackAdShow(const AdShowEventData& data) override;
    void TrackRegister() override {}
    void TrackLogin() override;
    void TrackLogout() override;
    void TrackTwice() override;
    void TrackThrice() override;
    void TrackSevenTimes() override;

    // The direct web path to the service's event centre; nothing calls it in this program.
    // The endpoint's address, a setting of the deployment.
    static const std::string& _API_URL();
    // POSTs the JSON text; the answer is not looked at.
    static Engine::Task<void> Request(std::string url, std::string postData);
    // A cleared object from the pool holding the device's common event fields, in the service's order.
    static std::shared_ptr<nlohmann::ordered_json> GetCommonData();

private:
    Engine::Task<void> Register();
    // Throws when the helper is missing or has no such method.
    void Call(const std::string& method, Engine::HostArgs args);
    // Event calls: a failure is logged, never passed on.
    void CallDetached(const std::string& method, Engine::HostArgs args);

    std::shared_ptr<Engine::HostObject> _ajo;
};

} // namespace Lumo::Game::Analytics
