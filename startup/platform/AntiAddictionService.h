#pragma once
// The bridge to the minor-protection service (real-name check, play-time limits). The loader
// starts it after login and loads the game only once it lets the player in; afterwards it reports
// the application's pauses and resumes for as long as the process runs.
#include <functional>
#include <string>

#include "framework/singleton/MonoSingleton.h"

namespace Lumo {

class AntiAddictionService : public Singleton::MonoSingleton<AntiAddictionService> {
public:
    static constexpr std::string_view ClassName = "AntiAddictionService";
    static constexpr std::string_view FullClassName = "Lumo.AntiAddictionService";

    // `startGame` runs once the service answers 500; 9002 starts over with the same values.
    void Startup(std::string userIdentifier, bool isTapLogin, std::function<void()> startGame);
    float RemainingTime() const;

    void OnSingletonInit() override;
    void OnApplicationPause(bool paused) override;
    void OnObjectDestroyed() override;
    const char* TypeName() const override { return "AntiAddictionService"; }

private:
    void OnResult(int code);

    std::string userIdentifier_;
    bool isTapLogin_ = false;
    std::function<void()> startGame_;
};

} // namespace Lumo
