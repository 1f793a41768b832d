#pragma once
// The game scene's entry. GameEntry prepares the view root, starts the save archive (loaded,
// merged with the cloud copy, every storage model created) and then runs the game's start:
// the product list, the common atlases, the two backend gates, the first use of the architecture
// (which builds every model and system) and the choice of the first screen. Then it unloads the
// loader scene. A step whose hook the game did not set is skipped with a log line; the first
// screen is chosen by a hook the home and stage features fill in (without it, a stand-in that
// only logs).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Lumo::Game {

class GameEntry : public Engine::Behaviour {
public:
    float uploadDataInterval = 600;
    bool enableGuide = false;
    bool enableOldStorage = false;

    template <class V> void Fields(V& v) {
        v("uploadDataInterval", uploadDataInterval);
        v("enableGuide", enableGuide);
        v("enableOldStorage", enableOldStorage);
    }

    Engine::Task<void> Startup();
    bool Started() const { return started_; }
    // Some game entry of this world has finished its start.
    static bool StartFinished();

protected:
    void Start() override;
    virtual Engine::Task<void> OnStart();
    // With enableGuide, after the first screen is up and the loader is gone: the tutorial starts.
    virtual void TouchGuide();

private:
    bool started_ = false;
};

} // namespace Lumo::Game

namespace Game::Runtime {

class GameStart : public Lumo::Game::GameEntry {
public:
    static constexpr const char* ClassName = "GameStart";
    const char* TypeName() const override { return ClassName; }

    std::vector<std::string> commonResKeys{"Icon",       "IconEquip", "IconHero",
                                           "IconCheats", "IconItem",  "IconArtifact"};
    int commonLoadCount = 0;

    // The first screen after the architecture is built: the tutorial level, the home screen or the
    // resumed run. Empty: the stand-in, which logs that it was reached.
    using FirstScreen = std::function<Engine::Task<void>()>;
    static void SetFirstScreen(FirstScreen choose);

    // What the game layer takes from the start: the profanity list's text and the two gates.
    // Empty: the step is skipped, and the start says so.
    struct Hooks {
        std::function<void(std::string_view words)> initProfanity;
        std::function<void(bool isCanPay, bool isIOSCheck)> setGates;
    };
    static void SetHooks(Hooks hooks);
    // The push cards' answer, asked once the architecture is built (PushCardSystem.DoAction): true
    // takes the place of the first screen. Empty: no push cards, and the start says so.
    static void SetPushCardAction(std::function<bool()> doAction);
    // What starts the tutorial's engine (the guide feature); empty: skipped, and the start says so.
    static void SetGuideEntry(std::function<void()> touch);

    // The payments' steps: the purchase flow's user, the product list (repeated until it loads)
    // and, at the end, the recovery of a bound account's open orders. Empty: skipped.
    struct PaymentHooks {
        std::function<void(const std::string& userId, const std::string& authId)> initialize;
        std::function<Engine::Task<void>()> updateProducts;
        std::function<void(int32_t userId)> recoverUnfinished;
    };
    static void SetPaymentHooks(PaymentHooks hooks);

    // The gates read at the start.
    static bool IsCanPay();
    static bool IsIOSCheck();

    Engine::Task<void> LoadCommonRes();

protected:
    Engine::Task<void> OnStart() override;
    void TouchGuide() override;
};

} // namespace Game::Runtime
