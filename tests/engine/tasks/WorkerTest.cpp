/*
 * Follows a RunOnWorker job from start to end: its result or its exception comes back through
 * co_await on the main thread, a cancelled token or a world reset ends the task without delivery,
 * and lockstep fixes the frame on which it arrives. The tests start a task and then run frames
 * until it is done. Flags shared with a job still at work are atomic; the plain variables a job
 * writes are read only after its task is done.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/tasks/detail/Scheduler.h"
#include "tests/engine/tasks/TaskTestSupport.h"
#include "tests/support/Await.h"

using namespace Engine;
using namespace TaskTests;

namespace {

using WorkerTest = TaskTest;

TEST_F(WorkerTest, WorkRunsOnAWorkerAndResumesOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id workerId, resumedId;
    // The variables are passed as reference parameters, not captured. The closure is a temporary
    // that dies at the end of this statement, while parameters live on in the coroutine frame, so
    // a capture would dangle after the first suspension.
    auto t = [](std::thread::id& workerId, std::thread::id& resumedId) -> Task<int> {
        auto job = RunOnWorker([&workerId] {
            workerId = std::this_thread::get_id();
            int s = 0;
            for (int i = 1; i <= 100; ++i)
                s += i;
            return s;
        });
        int sum = co_await job;
        resumedId = std::this_thread::get_id();
        co_return sum;
    }(workerId, resumedId);
    ASSERT_TRUE(TestSupport::RunUntilDone(t));
    EXPECT_EQ(t.Result(), 5050);
    EXPECT_NE(workerId, mainId);
    EXPECT_EQ(resumedId, mainId);
    EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(WorkerTest, AnExceptionOnTheWorkerReachesTheAwaiter) {
    std::string caught;
    auto t = [](std::string& caught) -> Task<> {
        try {
            auto job = RunOnWorker([]() -> int { throw std::runtime_error("disk full"); });
            co_await job;
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    }(caught);
    ASSERT_TRUE(TestSupport::RunUntilDone(t));
    EXPECT_EQ(caught, "disk full");
}

TEST_F(WorkerTest, ACancelledTokenGivesUpTheTaskAndDropsTheLateResult) {
    // The job waits for the test itself, so frames must run while it is out.
    MainThread::SetLockstep(0);
    // release keeps the job in its loop, so the cancel surely comes while the job is still out.
    std::atomic<bool> release{false}, finished{false};
    CancellationTokenSource source;
    auto t = RunOnWorker(
        [&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finished = true;
        },
        source.Token());
    TestLoop::Frames(1);
    source.Cancel();
    TestLoop::Frames(1);
    EXPECT_TRUE(t.IsCanceled());
    // Only now can the job end. It uses locals of this test by reference, so the test must see
    // finished before it returns.
    release = true;
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return finished.load(); }));
    TestLoop::Frames(2);
    EXPECT_TRUE(t.IsCanceled());

    CancellationTokenSource already;
    already.Cancel();
    EXPECT_TRUE(RunOnWorker([] { return 1; }, already.Token()).IsCanceled());
}

TEST_F(WorkerTest, AWorldResetJoinsTheWorkersAndCancelsWhatWasNotDelivered) {
    std::atomic<bool> started{false}, ran{false};
    int after = 0;
    auto t = [](std::atomic<bool>& started, std::atomic<bool>& ran, int& after) -> Task<> {
        FrameProbe probe;
        auto job = RunOnWorker([&started, &ran] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ran = true;
        });
        co_await job;
        ++after;
    }(started, ran, after);
    // Without this wait the reset could come before the job had begun, and ran would say nothing
    // about a join.
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    World::Reset();
    EXPECT_TRUE(ran); // joined
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(g_unwound, 1);

    // The new world starts with nothing of the old one.
    auto fresh = RunOnWorker([] { return 3; });
    ASSERT_TRUE(TestSupport::RunUntilDone(fresh));
    EXPECT_EQ(fresh.Result(), 3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(World::Get().Service<detail::Scheduler>().PendingWaits(), 0u);
}

TEST_F(WorkerTest, InLockstepAJobResumesItsAwaiterOnAFixedFrameHoweverLongItRuns) {
    auto frameOf = [](std::chrono::milliseconds delay) {
        auto job = RunOnWorker([delay] {
            std::this_thread::sleep_for(delay);
            return 1;
        });
        const int64_t start = Time::FrameCount();
        EXPECT_TRUE(TestLoop::FramesUntil([&] { return job.IsCompleted(); }));
        return Time::FrameCount() - start;
    };
    const int64_t quick = frameOf(std::chrono::milliseconds(0));
    // Only equality is checked: a job of 0 ms and one of 50 ms must take the same number of
    // frames, whatever that number is.
    EXPECT_EQ(frameOf(std::chrono::milliseconds(50)), quick);
}

} // namespace
