// Test entry point. Every case starts with a fresh engine world on the virtual clock, and an error
// logged without being expected fails the case, so silent failures surface.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace {

class EngineListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Engine::MainThread::BindToCurrentThread();
        Engine::World::Reset();
        TestSupport::LogCapture::Begin();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        Engine::World::Reset();
        TestSupport::LogCapture::End();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A completion that never comes stops the case with "hung" before ctest's own time-out does.
    Engine::MainThread::SetHangTimeout(std::chrono::seconds(300));
    Engine::Log::SetConsoleEnabled(getenv("GAME_TEST_LOG") != nullptr);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineListener);
    return RUN_ALL_TESTS();
}
