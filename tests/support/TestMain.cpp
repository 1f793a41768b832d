// Test entry point. Every case starts with a fresh engine world on the virtual clock and the
// process-wide state (registries, backends, buses, clocks, stored settings) as the program
// started, and an error logged without being expected fails the case, so silent failures surface.
// A program passes whole, its cases in any order in one process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

// Cases run as parallel processes; each process keeps its data folder to itself, emptied before
// every case, so one case's preferences or saves never reach another's.
std::filesystem::path g_dataFolder;

void FreshDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_dataFolder, ec);
    std::filesystem::create_directories(g_dataFolder, ec);
    Engine::Application::SetPersistentDataPath(g_dataFolder);
}

// The world goes first: its objects may still reach process-wide state as they are torn down.
void ResetEverything() {
    Engine::World::Reset();
    Engine::ProcessReset::RunAll();
}

class EngineListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Engine::MainThread::BindToCurrentThread();
        ResetEverything();
        FreshDataFolder();
        TestSupport::LogCapture::Begin();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        ResetEverything();
        TestSupport::LogCapture::End();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A completion that never comes stops the case with "hung" before ctest's own time-out does.
    Engine::MainThread::SetHangTimeout(std::chrono::seconds(300));
    Engine::Log::SetConsoleEnabled(getenv("GAME_TEST_LOG") != nullptr);
    char folder[] = "/tmp/game-test-XXXXXX";
    if (!mkdtemp(folder)) {
        perror("mkdtemp");
        return 2;
    }
    g_dataFolder = folder;
    testing::UnitTest::GetInstance()->listeners().Append(new EngineListener);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(g_dataFolder, ec);
    return result;
}
