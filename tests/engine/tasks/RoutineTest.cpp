/*
 * Checks coroutines that run on behalf of a component through Routines::Start. The first step runs
 * inside Start, later steps run as their waits end, and a routine is ended by its handle, by
 * StopAll or by the destruction of its component. The tests advance frames with TestLoop and then
 * read two global counters: g_afterWait for steps taken after a wait, and g_unwound for coroutine
 * frames that were torn down. Both can still be read once the component is gone.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tasks/TaskTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace TaskTests;

namespace {

int g_afterWait = 0; // must stay put once a blinker is gone

// A routine without end. It counts in steps before each wait and in g_afterWait after it, so a
// lone running blinker has steps one ahead of g_afterWait.
class Blinker : public Behaviour {
public:
    int steps = 0;

    RoutineHandle StartBlinking(FrameWait each) {
        // The body reads its captures after every wait, so the callable has to live as long as the
        // coroutine made from it.
        return Routines::Start(this, [this, each]() -> Task<> {
            FrameProbe probe;
            for (;;) {
                ++steps;
                co_await each;
                ++g_afterWait;
            }
        });
    }
};

class LateRecorder : public Behaviour {
protected:
    void LateUpdate() override { Note("late"); }
};

class RoutineTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        // The counter is global and would otherwise carry over from the test before.
        g_afterWait = 0;
    }
    Blinker* MakeBlinker(const char* name = "blinker") {
        return SceneObject::Create(name)->AddComponent<Blinker>();
    }
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndEachStepEndsWithAWait) {
    auto* b = MakeBlinker();
    auto handle = b->StartBlinking(NextFrame());
    EXPECT_EQ(b->steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    TestLoop::Frames(3);
    // One step inside Start plus one for each of three frames makes 4, while only three waits have
    // ended.
    EXPECT_EQ(b->steps, 4);
    EXPECT_EQ(g_afterWait, 3);
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutinesBeforeTheirNextStep) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        World::Reset();
        g_unwound = 0;
        g_afterWait = 0;
        auto* b = MakeBlinker();
        auto handle = b->StartBlinking(NextFrame());
        int childAfterWait = 0;
        // A child task started by the routine belongs to the component too.
        Routines::Start(b, [&childAfterWait]() -> Task<> {
            auto child = [](int& after) -> Task<> {
                co_await Delay(0.1);
                ++after;
            };
            // Forget gives up the only handle, so nothing but the component's end can stop this
            // child.
            child(childAfterWait).Forget();
            co_await NextFrame();
        });
        TestLoop::Frames(2);
        if (immediate)
            Object::DestroyImmediate(b);
        else
            Object::Destroy(b->GetSceneObject()); // at the end of the next frame
        // Two frames have given 2. DestroyImmediate stops the routine there, while Destroy lets
        // the third frame's step run first, which makes 3.
        int expected = immediate ? 2 : 3;
        TestLoop::Frames(1);
        EXPECT_EQ(g_afterWait, expected);
        // Long enough for the child's 0.1 s delay to run out, so a child that outlived the
        // component would show in childAfterWait.
        TestLoop::Seconds(1);
        EXPECT_EQ(g_afterWait, expected);
        EXPECT_EQ(childAfterWait, 0);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(g_unwound, 1); // the routine's frame unwound
    }
}

TEST_F(RoutineTest, ARoutineStopsByHandleAndWithAllOfItsComponentsRoutines) {
    auto* a = MakeBlinker("a");
    auto* other = MakeBlinker("other");
    auto first = a->StartBlinking(NextFrame());
    auto second = a->StartBlinking(Delay(10));
    auto elsewhere = other->StartBlinking(NextFrame());
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    TestLoop::Frames(2);
    // first is stopped and second is still in its ten second delay, so both counts come from the
    // other component.
    EXPECT_EQ(g_afterWait, 2); // only the other component's
    EXPECT_TRUE(second.IsRunning());
    Routines::StopAll(a);
    TestLoop::Frames(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(elsewhere.IsRunning());
    EXPECT_EQ(g_afterWait, 3);
    // The two routines of a have unwound; the one on the other component is still suspended and
    // keeps its frame.
    EXPECT_EQ(g_unwound, 2);
    first.Stop(); // stopping a stopped routine does nothing
    RoutineHandle().Stop();
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndDestroyItsOwner) {
    auto* b = MakeBlinker();
    // The body needs the handle that Start has yet to return, so both share a holder that is
    // filled in afterwards.
    auto handle = std::make_shared<RoutineHandle>();
    *handle = Routines::Start(b, [b, handle]() -> Task<> {
        co_await Delay(0.5, DelayType::Realtime);
        // Stopping from within does not cut off the code that is running: the lines up to the next
        // wait still execute, and b must not be used after the destroy.
        handle->Stop();
        Object::DestroyImmediate(b->GetSceneObject());
        Note("destroyed");
    });
    TestLoop::Seconds(1);
    // Half a second is 30 frames of 1/60 s, and counting from frame 0 the thirtieth is frame 29.
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroyed@29"}));
    EXPECT_FALSE(handle->IsRunning());
}

TEST_F(RoutineTest, RoutinesWaitForEndOfFrameRealTimeAndOtherOperations) {
    auto* b = SceneObject::Create("recorder")->AddComponent<LateRecorder>();
    TaskCompletionSource<std::string> loaded;
    // Game time stands still, so only a real-time delay can get past the second wait.
    Time::SetTimeScale(0);
    auto handle = Routines::Start(b, [loaded]() -> Task<> {
        co_await WaitForEndOfFrame();
        Note("end of frame");
        co_await Delay(0.5, DelayType::Realtime);
        Note("half a second");
        Note(co_await loaded);
    });
    TestLoop::Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"late@0", "end of frame@0"}));
    TestLoop::Seconds(0.5);
    // The delay begins at the end of frame 0 and ends 30 frames later. The last entry is that
    // frame's "late" note, as the delay resumes ahead of LateUpdate, so the routine's note is
    // second from the end.
    EXPECT_EQ(g_events.end()[-2], "half a second@30");
    loaded.SetResult("loaded");
    // Frames 0 to 30 have run, and SetResult resumes the routine outside the loop, so the count
    // reads 31.
    EXPECT_EQ(g_events.back(), "loaded@31");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AFailureInsideARoutineIsLogged) {
    TestSupport::ExpectLog("routine broke");
    auto* b = MakeBlinker();
    auto handle = Routines::Start(b, []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    });
    TestLoop::Frames(1);
    // Nobody awaits a routine, so its failure is reported through the log, and the handle then
    // counts as stopped.
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "routine broke"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ADeadOwnerRunsNothing) {
    TestSupport::ExpectLog("Routines::Start");
    int ran = 0;
    auto handle = Routines::Start(nullptr, [&ran]() -> Task<> {
        ++ran;
        co_return;
    });
    // Without an owner the callable is not even invoked, and the handle that comes back is not
    // running.
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
