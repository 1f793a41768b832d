/*
 * Runs two start-up sequences that rely on the loader's login data: GameEntry brings up the canvas
 * and the save archive, and GameStart prepares resources, payments and feature gates, builds the
 * architecture and opens the first screen. Both are coroutines that await their steps one after
 * another, so the order of the code is the order of events. Hooks and results live in World
 * services, not in the two objects. A hook must be set before GameStart::OnStart reaches the step
 * that uses it; otherwise that step is skipped.
 */
#include "startup/loader/GameStart.h"

#include <memory>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Canvas.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/components/SafeAreaAdapter.h"
#include "startup/backend/CloudService.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/Loader.h"
#include "startup/platform/PluginBridgeService.h"
#include "startup/storage/StorageManager.h"

namespace Lumo::Game {

using Engine::Log;

namespace {
struct EntryState final : Engine::WorldService {
    bool startFinished = false;
};
} // namespace

bool GameEntry::StartFinished() {
    return Engine::World::Get().Service<EntryState>().startFinished;
}

// Start is no coroutine itself, so it hands the sequence to a routine started with this object;
// StartFinished tells when the sequence is through.
void GameEntry::Start() {
    Engine::Routines::Start(this, [this] { return Startup(); });
}

// Lets the frame end after the switch to camera mode, before Startup reports itself finished.
Engine::Task<void> GameEntry::OnStart() {
    auto end = Engine::WaitForEndOfFrame();
    co_await end;
}

Engine::Task<void> GameEntry::Startup() {
    auto* ui = Lumo::UI::UIManager::Instance();
    // Overlay mode lasts while the safe area is set and the archive loads; camera mode follows
    // once both are done.
    ui->SwitchCanvasRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    auto* adapter =
        ui->SafeAreaRT
            ? ui->SafeAreaRT->GetSceneObject()->GetComponentInChildren<Core::UI::Components::SafeAreaAdapter>(
                  true)
            : nullptr;
    // A missing adapter is only logged, and the start-up goes on without setting the safe area.
    if (adapter)
        adapter->SetSafeArea(PluginBridgeService::GetSafeArea());
    else
        Log::Error("[GameEntry] Could not found 'safeAreaAdapter'");
    // With enableOldStorage set, no archive is loaded here and the canvas switch follows directly.
    if (!enableOldStorage) {
        const LoaderInfo info = Loader::Info();
        Log::Info("[GameEntry] loading the save archive of user " + std::to_string(info.userId));
        auto storage = Storage::StorageManager::Startup(std::to_string(info.userId), info.userId, info.authId,
                                                        true, uploadDataInterval);
        // The archive must be ready before Progress and StorageModels are read below.
        co_await storage;
        // Progress counts the writes: 0 after start-up means no save was ever made on either side.
        const int32_t progress = Storage::StorageManager::Progress();
        Log::Info(std::string("[GameEntry] save archive ready: ") +
                  (progress > 0 ? "returning player, progress " + std::to_string(progress) : "new player") +
                  ", " + std::to_string(Storage::StorageManager::StorageModels().size()) + " storage models");
    }
    ui->SwitchCanvasRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    auto start = OnStart();
    co_await start;
    // Set only after the archive and the frame wait, so an exception in an earlier step leaves
    // StartFinished false.
    started_ = true;
    Engine::World::Get().Service<EntryState>().startFinished = true;
    {
        // The unload is started but not awaited, so the guide does not wait for it. The inner
        // block ends the detached scope right after the call, which keeps later steps out of it.
        Engine::DetachedScope detached;
        Loader::Unload().Forget();
    }
    if (enableGuide) TouchGuide();
}

void GameEntry::TouchGuide() {
    Log::Info("[GameEntry] no tutorial guide is set: skipped");
}

} // namespace Lumo::Game

namespace Game::Runtime {
namespace {

using Engine::Log;

// Both gates are false until OnStart has its answers, so a caller that asks early sees payments
// closed and the store audit off.
struct GameStartState final : Engine::WorldService {
    GameStart::FirstScreen firstScreen;
    GameStart::Hooks hooks;
    GameStart::PaymentHooks payments;
    std::function<void()> guideEntry;
    std::function<bool()> pushCardAction;
    bool isCanPay = false;
    bool isIOSCheck = false;
};

GameStartState& State() {
    return Engine::World::Get().Service<GameStartState>();
}

// Without the home feature (tools and cases that start the loader alone) no screen follows.
Engine::Task<void> NoFirstScreen() {
    Log::Info("[GameStart] no first screen is set: the start-up ends here");
    co_return;
}

} // namespace

void GameStart::SetHooks(Hooks hooks) {
    State().hooks = std::move(hooks);
}

void GameStart::SetPushCardAction(std::function<bool()> doAction) {
    State().pushCardAction = std::move(doAction);
}

void GameStart::SetPaymentHooks(PaymentHooks hooks) {
    State().payments = std::move(hooks);
}

void GameStart::SetGuideEntry(std::function<void()> touch) {
    State().guideEntry = std::move(touch);
}

void GameStart::TouchGuide() {
    // An entry set through SetGuideEntry wins; GameEntry's version only writes a log line.
    if (State().guideEntry)
        State().guideEntry();
    else
        GameEntry::TouchGuide();
}

void GameStart::SetFirstScreen(FirstScreen choose) {
    State().firstScreen = std::move(choose);
}

bool GameStart::IsCanPay() {
    return State().isCanPay;
}

bool GameStart::IsIOSCheck() {
    return State().isIOSCheck;
}

Engine::Task<void> GameStart::LoadCommonRes() {
    // Reset so that a second run does not count the atlases of the first.
    commonLoadCount = 0;
    int expected = 0;
    for (const auto& key : commonResKeys) {
        // A missing atlas is not added to expected and so cannot hold up the wait: with three keys
        // and one of them missing, expected is 2.
        if (!Engine::Assets::Locate(key)) {
            Log::Info("[GameStart] the atlas " + key + " is not in the content yet: skipped");
            continue;
        }
        ++expected;
        // The callback ignores its argument, so it counts calls back, not atlases that are there.
        // It captures this, so the object must live until the last one has come in.
        Lumo::Manager::ResManager::LoadSpriteAtlasAsync(key,
                                                        [this](Engine::SpriteAtlas*) { ++commonLoadCount; });
    }
    // With nothing to load the condition is 0 >= 0 and holds at the first check. Callbacks that
    // came before this line are already in the count.
    auto wait = Engine::WaitUntil([this, expected] { return commonLoadCount >= expected; });
    co_await wait;
}

Engine::Task<void> GameStart::OnStart() {
    // A reference into the World's state, not a copy, so a hook set during one of the waits is
    // still seen by the steps after it.
    auto& hooks = State().hooks;
    if (!hooks.initProfanity) {
        Log::Info("[GameStart] no profanity filter is set: skipped");
    } else if (!Engine::Assets::Locate("profanity")) {
        Log::Info("[GameStart] no \"profanity\" text in the content: the filter is not set up");
    } else {
        auto load = Lumo::Manager::ResManager::LoadAssetAsync<Engine::TextAsset>("profanity");
        Engine::TextAsset* words = co_await load;
        const std::string text = words ? words->Text() : std::string();
        // A null asset or a text of white space alone counts as no words, and the hook is not
        // called.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) hooks.initProfanity(text);
    }
    auto& payments = State().payments;
    // Both hooks are needed: with just one of them set, neither is called.
    if (payments.initialize && payments.updateProducts) {
        const auto login = Lumo::Game::Loader::Info();
        payments.initialize(std::to_string(login.userId), login.authId);
        auto products = payments.updateProducts();
        co_await products;
    } else {
        Log::Info("[GameStart] no payments are set: the product list is skipped");
    }
    auto atlases = LoadCommonRes();
    co_await atlases;
    auto pay = Lumo::Service::CloudService::CanPay();
    State().isCanPay = co_await pay;
    auto audit = Lumo::Service::CloudService::CanUnlockFunction(Lumo::Service::GameFunction::AppStoreAudit,
                                                                false, false);
    State().isIOSCheck = co_await audit;
    // The gates go out before the architecture is built, so models and systems can already read
    // the fetched values while they are created.
    if (hooks.setGates) hooks.setGates(State().isCanPay, State().isIOSCheck);
    Log::Info(std::string("[GameStart] gates: pay ") + (State().isCanPay ? "open" : "closed") +
              ", store audit " + (State().isIOSCheck ? "on" : "off"));
    // The first use of the architecture builds every model and system.
    GameArchitecture::Interface();
    Log::Info("[GameStart] architecture built");
    const auto& pushCard = State().pushCardAction;
    if (!pushCard) Log::Info("[GameStart] no push cards are set: the first screen follows");
    // An action that returns true has taken over, and the chooser is not even asked. False, like a
    // missing action, leads on to the first screen.
    if (pushCard && pushCard()) {
        Log::Info("[GameStart] the push cards take the place of the first screen");
    } else {
        auto& choose = State().firstScreen;
        // NoFirstScreen gives a task as well, so the await below needs no special case.
        auto first = choose ? choose() : NoFirstScreen();
        co_await first;
    }
    // Reached only when the first screen's task has completed, or at once after push cards. The
    // login is read again because the earlier copy exists only inside the payment branch.
    const auto info = Lumo::Game::Loader::Info();
    // A visitor pays only in review mode: then its open orders are resumed too.
    if (info.authSource != Lumo::Service::AuthSource::Visitor || State().isIOSCheck) {
        // Checked apart from the other two payment hooks, so recovery can run even when the
        // product list was skipped.
        if (payments.recoverUnfinished)
            payments.recoverUnfinished(info.userId);
        else
            Log::Info("[GameStart] no payments are set: unfinished purchases are not recovered");
    }
}

} // namespace Game::Runtime
