/*
 * Runs the minor-protection SDK for one player and holds the start of the game until it lets the
 * player in. Startup keeps the user, login kind and start callback, then configures, initialises
 * and starts the SDK. The SDK's codes come back through OnResult, which either enters play and
 * calls the callback or goes through Startup again with the kept values. After that, pauses and
 * resumes are passed on as Leave and Enter, and the object's destruction as Exit.
 */
#include "startup/platform/AntiAddictionService.h"

#include "engine/core/Scene.h"
#include "engine/sdk/Sdks.h"
#include "startup/backend/TapTapServiceSetting.h"

namespace Lumo {

void AntiAddictionService::OnSingletonInit() {
    Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
}

void AntiAddictionService::Startup(std::string userIdentifier, bool isTapLogin,
                                   std::function<void()> startGame) {
    userIdentifier_ = std::move(userIdentifier);
    isTapLogin_ = isTapLogin;
    startGame_ = std::move(startGame);
    Engine::MinorProtectionConfig config;
    config.gameId = TapTapServiceSetting::Instance().AppId;
    config.showSwitchAccount = false;
    config.regionChina = true;
    config.useAccountLogin = isTapLogin;
    auto& sdk = Engine::Sdks::MinorProtection();
    // The callback may come after this object is gone; it asks for the instance then.
    sdk.Init(config, [](int code, const std::string&) {
        if (auto* self = Instance()) self->OnResult(code);
    });
    sdk.Start(userIdentifier_);
}

void AntiAddictionService::OnResult(int code) {
    if (code == Engine::MinorProtectionSdk::kLoginSuccess) {
        Engine::Sdks::MinorProtection().Enter();
        if (startGame_) startGame_();
    } else if (code == Engine::MinorProtectionSdk::kRealNameStop) {
        // The parameters are taken by value, so the members are copied before Startup moves those
        // copies back into the same members; reference parameters would make each member move from
        // itself.
        Startup(userIdentifier_, isTapLogin_, startGame_);
    }
}

float AntiAddictionService::RemainingTime() const {
    return static_cast<float>(Engine::Sdks::MinorProtection().RemainingTimeSeconds());
}

void AntiAddictionService::OnApplicationPause(bool paused) {
    if (paused)
        Engine::Sdks::MinorProtection().Leave();
    else
        Engine::Sdks::MinorProtection().Enter();
}

void AntiAddictionService::OnObjectDestroyed() {
    Engine::Sdks::MinorProtection().Exit();
}

} // namespace Lumo
