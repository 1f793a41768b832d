// The whole start against the real stand-in server: a new player goes from the loader scene to
// the first screen as a visitor and writes its first save; the next start finds the login record
// and the save and enters as a returning player.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Register.h"
#include "framework/ui/Register.h"
#include "startup/backend/CloudService.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/loader/CloudAdapters.h"
#include "startup/loader/GameArchitecture.h"
#include "startup/loader/GameStart.h"
#include "startup/loader/Loader.h"
#include "startup/loader/LoaderView.h"
#include "startup/loader/Register.h"
#include "startup/storage/StorageManager.h"
#include "tests/startup/backend/StandinProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Lumo::Game::Loader;
using Lumo::Game::Storage::StorageManager;
using TestSupport::LogCapture;

class StartupEndToEnd : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new BackendTest::StandinProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // The URL override, the function cache and the content path are process-wide and would outlast
    // the fixture, so they are put back here.
    void TearDown() override {
        Lumo::TapTapServiceSetting::Unload();
        Lumo::Service::CloudService::ClearFunctionCache();
        Engine::Application::SetContentPath("content");
    }

    // One start of the game in a fresh world, up to its first screen and its first save.
    void StartGame() {
        Engine::World::Reset();
        LogCapture::Begin();
        Engine::RegisterUI();
        Lumo::UI::RegisterUIFramework();
        Lumo::Game::RegisterLoader();
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        // The folder belongs to the fixture and not to this call, so a second StartGame reads what
        // the first one wrote.
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::Screen::SetResolution(1080, 2160);
        Lumo::TapTapServiceSetting::Unload();
        Lumo::TapTapServiceSetting::OverrideURL(server->url());
        Lumo::Service::CloudService::ClearFunctionCache();
        Loader::Services s;
        s.backend = Lumo::Game::MakeCloudLoaderBackend();
        s.view = std::make_shared<Lumo::Game::LoaderView>(true);
        s.splash = false;
        // The tables and texts have tests of their own; here they load nothing.
        s.loadConfig = s.loadLanguage = []() -> Engine::Task<void> { co_return; };
        s.exit = [] { ADD_FAILURE() << "the start quit"; };
        Loader::SetServices(std::move(s));
        StorageManager::SetServices(Lumo::Game::MakeStorageServices());
        Game::Runtime::GameArchitecture::SetOrder({});
        // The fixture's members survive from one StartGame to the next, so what the first start
        // recorded is cleared before the hooks can fire again.
        reached = false;
        gates.reset();
        Game::Runtime::GameStart::SetHooks({{}, [this](bool pay, bool audit) {
                                                gates = std::pair{pay, audit};
                                            }});
        pushCardsAsked = 0;
        // Returning false lets the start go on; the check inside pins the order, cards before
        // first screen.
        Game::Runtime::GameStart::SetPushCardAction([this] {
            ++pushCardsAsked;
            EXPECT_FALSE(reached) << "the push cards are asked before the first screen";
            return false;
        });
        Game::Runtime::GameStart::SetFirstScreen([this]() -> Engine::Task<void> {
            reached = true;
            co_return;
        });
        auto load = Engine::Assets::LoadSceneAsync("Scenes/Loader");
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return reached; }, 20000));
        // Reaching the first screen does not mean the save is on disk. Waiting for a progress
        // above 0 with no save running lets the next start find a finished archive.
        ASSERT_TRUE(Engine::TestLoop::FramesUntil(
            [] { return StorageManager::Progress() > 0 && !StorageManager::IsSaving(); }, 2000));
        load.Release();
    }

    static inline BackendTest::StandinProcess* server = nullptr;
    TestSupport::TempDir data;
    bool reached = false;
    int pushCardsAsked = 0;
    // Empty until the hook runs, so a hook that was never called differs from one called with two
    // false values.
    std::optional<std::pair<bool, bool>> gates;
};

TEST_F(StartupEndToEnd, ANewPlayerThenTheSamePlayerReturning) {
    ASSERT_FALSE(server->url().empty()) << server->error();
    StartGame();
    // This is a copy, because the second start fills the loader's record anew and the old user id
    // is needed for comparison.
    const auto first = Loader::Info();
    EXPECT_GT(first.userId, 0);
    EXPECT_EQ(first.authSource, Lumo::Service::AuthSource::Visitor);
    EXPECT_GT(first.createAtUnixTime, 0) << "the account check filled the record in";
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info, "new visitor account"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info, "save archive ready: new player"));
    EXPECT_TRUE(StorageManager::FileExists(std::to_string(first.userId)));
    ASSERT_TRUE(gates) << "the game layer got the two gates";
    EXPECT_EQ(*gates, std::pair(true, false)) << "the stand-in lets payments in and is not in store audit";
    EXPECT_EQ(pushCardsAsked, 1);

    // Same folder and same server, but a fresh world: the id can only match through the stored
    // login record.
    StartGame();
    EXPECT_EQ(Loader::Info().userId, first.userId);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Info, "login record found"));
    // The first start did log this line, so the check holds only because StartGame begins a new
    // capture.
    EXPECT_FALSE(LogCapture::Contains(Engine::LogLevel::Info, "new visitor account"));
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Info, "save archive ready: returning player, progress 1"));
}

} // namespace
