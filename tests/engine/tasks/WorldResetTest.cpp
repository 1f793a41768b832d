#include <vector>

#include "engine/tasks/detail/Scheduler.h"
#include "tests/engine/tasks/TaskTestSupport.h"

using namespace Engine;
using namespace TaskTests;

namespace {

int g_after = 0; // code after a wait; a reset must never run it

Task<> WaitOn(FrameWait wait) {
    FrameProbe probe;
    co_await std::move(wait);
    ++g_after;
}

template <class T> Task<> WaitOnTask(Task<T> t) {
    FrameProbe probe;
    co_await std::move(t);
    ++g_after;
}

// Starts a routine while it is being destroyed by the reset.
class LastWords : public Behaviour {
public:
    Task<> routineWaits;

protected:
    void OnDestroy() override { routineWaits = WaitOn(NextFrame()); }
};

class WorldResetTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        g_after = 0;
    }
};

TEST_F(WorldResetTest, AResetUnwindsEveryPendingWait) {
    Time::SetTimeScale(0);
    auto* owner = SceneObject::Create("owner")->AddComponent<LastWords>();
    TestLoop::Frames(2);
    TaskCompletionSource<int> neverSet;
    std::vector<Task<>> tasks;
    tasks.push_back(WaitOn(NextFrame(FramePhase::LateUpdate)));
    tasks.push_back(WaitOn(DelayFrame(1000)));
    tasks.push_back(WaitOn(Delay(5)));
    tasks.push_back(WaitOn(WaitUntil([] { return false; })));
    tasks.push_back(WaitOnTask(neverSet.GetTask()));
    tasks.push_back(WaitOnTask(WaitOn(Delay(5, DelayType::Realtime)))); // a chain of two
    CancellationTokenSource source;
    {
        CancellationScope scope(source.Token());
        tasks.push_back(WaitOnTask(neverSet.GetTask())); // watched for cancellation
    }
    Routines::Start(owner, [] { return WaitOn(NextFrame()); }); // a routine awaiting its task
    ASSERT_EQ(World::Get().Service<detail::Scheduler>().PendingWaits(), 10u);

    World::Reset();

    EXPECT_EQ(g_unwound, 10); // nine frames with a probe, and the one started by OnDestroy
    EXPECT_EQ(g_after, 0);
    for (auto& t : tasks)
        EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(neverSet.IsCompleted());
}

TEST_F(WorldResetTest, AfterAResetTheNewWorldRunsTasksAsUsual) {
    auto stale = WaitOn(NextFrame());
    World::Reset();
    EXPECT_TRUE(stale.IsCanceled());
    auto fresh = WaitOn(NextFrame());
    TestLoop::Frames(1);
    EXPECT_TRUE(fresh.IsCompletedSuccessfully());
    EXPECT_EQ(g_after, 1);
}

} // namespace
