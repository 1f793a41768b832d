// Completions from other threads in lockstep: each lands a fixed number of frames after its work
// started, however long the thread takes, so a run replays frame for frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Starts work on its own thread that posts its completion after `delay`; the completion notes the
// frame it ran in.
class Outside {
public:
    ~Outside() {
        for (auto& t : threads_)
            t.join();
    }
    void Start(int id, std::chrono::milliseconds delay) {
        const auto ticket = MainThread::Expect();
        threads_.emplace_back([this, id, delay, ticket] {
            std::this_thread::sleep_for(delay);
            MainThread::Post(ticket, [this, id] { ran.push_back({id, Time::FrameCount()}); });
        });
    }
    struct Ran {
        int id;
        int64_t frame;
        bool operator==(const Ran&) const = default;
    };
    std::vector<Ran> ran;

private:
    std::vector<std::thread> threads_;
};

TEST(MainThreadTest, InLockstepACompletionRunsOnTheFrameAfterItsWorkStartedHoweverLongTheWorkTakes) {
    ASSERT_EQ(MainThread::Lockstep(), 1); // the virtual clock's default
    Outside outside;
    TestLoop::Frames(3);
    const int64_t start = Time::FrameCount();
    // The slow one started first, so it runs first; the quick one waits for its frame too.
    outside.Start(1, std::chrono::milliseconds(60));
    outside.Start(2, std::chrono::milliseconds(0));
    TestLoop::Frames(1);
    EXPECT_TRUE(outside.ran.empty());
    TestLoop::Frames(1);
    EXPECT_EQ(outside.ran, (std::vector<Outside::Ran>{{1, start + 1}, {2, start + 1}}));
}

TEST(MainThreadTest, OffLockstepACompletionRunsAtTheFirstFrameAfterItArrives) {
    MainThread::SetLockstep(0);
    Outside outside;
    outside.Start(1, std::chrono::milliseconds(0));
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return !outside.ran.empty(); }));
    EXPECT_EQ(outside.ran.size(), 1u);
}

TEST(MainThreadTest, ACompletionOfAnOldWorldStillRunsInTheNewOne) {
    std::thread late;
    bool ran = false;
    {
        const auto ticket = MainThread::Expect();
        World::Reset(); // forgets the ticket
        late = std::thread([ticket, &ran] { MainThread::Post(ticket, [&ran] { ran = true; }); });
        late.join();
    }
    TestLoop::Frames(1);
    EXPECT_TRUE(ran);
}

TEST(MainThreadDeathTest, ACompletionThatNeverComesStopsTheProcessAsHung) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MainThread::SetHangTimeout(std::chrono::seconds(1));
            MainThread::Expect();
            TestLoop::Frames(2);
        },
        "hung: the completion of ticket [0-9]+, due at frame [0-9]+, has not arrived");
}

} // namespace
