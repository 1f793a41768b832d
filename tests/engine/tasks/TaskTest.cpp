/*
 * Checks when tasks resume and how they end: frame phases, delays, predicates, failures, foreign
 * awaiters and cancellation. Small coroutines wait once and then note a name or raise a counter,
 * so a test can start them, drive TestLoop and see from g_events or the counter whether and in
 * which frame the code after the wait ran. Cancellation tokens are either passed to a wait or made
 * ambient with a CancellationScope while a coroutine is started. Failure tests read the task's
 * state or the captured log.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tasks/TaskTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace TaskTests;

namespace {

// Notes its own callbacks, so that a test can compare the place of a resumed task in the frame
// with that of ordinary behaviours.
class Recorder : public Behaviour {
public:
    std::function<void()> onUpdate; // runs once, inside this behaviour's Update

protected:
    void FixedUpdate() override { Note("behaviour.fixed"); }
    void Update() override {
        Note("behaviour.update");
        // The member is emptied before the call, so the function runs in one Update only, and the
        // local copy keeps it alive while it runs.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    void LateUpdate() override { Note("behaviour.late"); }
};

Task<> NoteAfter(FrameWait wait, std::string name) {
    co_await std::move(wait);
    Note(name);
}

// The counter is held by reference across the wait, so it must outlive the task.
Task<> CountAfter(FrameWait wait, int& after) {
    co_await std::move(wait);
    ++after;
}

// The message is taken by value because it is read after the suspension, when a caller's temporary
// would be gone.
Task<int> FailsNextFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<> FailsAtOnce(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but it makes the function a coroutine; without it the throw would go straight
    // to the caller instead of into the task.
    co_return;
}

Task<> Probed() {
    FrameProbe probe;
    co_await NextFrame();
}

// Places tasks and behaviours in one frame. The recorder has already started and the notes of
// frame 0 are cleared, so each test begins with frame 1.
class PhaseTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        // One fixed step per frame.
        Time::SetFixedDeltaTime(0.02f);
        // The frame time equals the fixed step, which is why the expected lists hold exactly one
        // "behaviour.fixed" for each frame.
        TestLoop::SetFrameTime(0.02);
        recorder = SceneObject::Create("recorder")->AddComponent<Recorder>();
        TestLoop::Frames(1); // frame 0: the recorder starts
        g_events.clear();
    }
    Recorder* recorder = nullptr;
};

TEST_F(PhaseTest, NextFrameResumesAtItsPhaseOfTheNextFrame) {
    std::vector<Task<>> tasks;
    // Started in the reverse of the phase order, so the order of the notes can only come from the
    // phases.
    tasks.push_back(NoteAfter(NextFrame(FramePhase::EndOfFrame), "task.end"));
    tasks.push_back(NoteAfter(NextFrame(FramePhase::LateUpdate), "task.late"));
    tasks.push_back(NoteAfter(NextFrame(FramePhase::Update), "task.update"));
    tasks.push_back(NoteAfter(NextFrame(FramePhase::FixedUpdate), "task.fixed"));
    tasks.push_back(NoteAfter(NextFrame(FramePhase::Initialization), "task.init"));
    TestLoop::Frames(1);
    // Within a phase the behaviours run first and the waiting tasks resume after them.
    EXPECT_EQ(g_events, (std::vector<std::string>{"task.init@1", "behaviour.fixed@1", "task.fixed@1",
                                                  "behaviour.update@1", "task.update@1", "behaviour.late@1",
                                                  "task.late@1", "task.end@1"}));
    for (auto& t : tasks)
        EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(PhaseTest, YieldMayResumeThisFrameWhileNextFrameWaitsForTheNext) {
    std::vector<Task<>> tasks;
    // The waits start inside Update of frame 1, before the tasks of that phase resume.
    // Yield(Update) can therefore still resume in frame 1, while NextFrame(Update) has to wait for
    // frame 2.
    recorder->onUpdate = [&] {
        tasks.push_back(NoteAfter(Yield(FramePhase::Update), "yield.update"));
        tasks.push_back(NoteAfter(Yield(FramePhase::LateUpdate), "yield.late"));
        tasks.push_back(NoteAfter(WaitForEndOfFrame(), "end-of-frame"));
        tasks.push_back(NoteAfter(NextFrame(FramePhase::Update), "next.update"));
        tasks.push_back(NoteAfter(NextFrame(FramePhase::LateUpdate), "next.late"));
    };
    TestLoop::Frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"behaviour.fixed@1", "behaviour.update@1", "yield.update@1",
                                                  "behaviour.late@1", "yield.late@1", "end-of-frame@1",
                                                  "behaviour.fixed@2", "behaviour.update@2", "next.update@2",
                                                  "behaviour.late@2", "next.late@2"}));
}

TEST_F(PhaseTest, AWaitStartedWhileResumingWaitsForTheNextTick) {
    auto loop = []() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            // From the second pass on, this wait starts while the phase is resuming its tasks. If
            // the same tick picked it up again, all three ticks would land in frame 1.
            co_await Yield(FramePhase::Update);
            Note("tick");
        }
    }();
    TestLoop::Frames(3);
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "behaviour.fixed@1", "behaviour.update@1", "tick@1", "behaviour.late@1",
                            "behaviour.fixed@2", "behaviour.update@2", "tick@2", "behaviour.late@2",
                            "behaviour.fixed@3", "behaviour.update@3", "tick@3", "behaviour.late@3"}));
    EXPECT_TRUE(loop.IsCompleted());
}

TEST_F(TaskTest, DelayFrameCountsFrameStarts) {
    TestLoop::Frames(1);
    // Started between frames 0 and 1, so the starts of frames 1, 2 and 3 are counted and it
    // resumes in frame 3.
    auto t = NoteAfter(DelayFrame(3), "resumed");
    TestLoop::Frames(2);
    EXPECT_TRUE(g_events.empty());
    TestLoop::Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"resumed@3"}));
}

TEST_F(TaskTest, ScaledDelaysFreezeAtTimeScaleZeroWhileUnscaledAndRealtimeOnesRun) {
    struct Case {
        DelayType type;
        bool doneWhilePaused;
    };
    for (Case c :
         {Case{DelayType::Scaled, false}, Case{DelayType::Unscaled, true}, Case{DelayType::Realtime, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World::Reset();
        Time::SetTimeScale(0);
        int done = 0;
        auto t = CountAfter(Delay(1.0, c.type), done);
        // Longer than the delay, so whatever is still waiting afterwards was held back by the time
        // scale.
        TestLoop::Seconds(1.5);
        EXPECT_EQ(done, c.doneWhilePaused ? 1 : 0);
        Time::SetTimeScale(1);
        // The scaled delay made no progress during the pause and needs its full second now; 1.1 s
        // covers it. The other two must not count a second time.
        TestLoop::Seconds(1.1);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TaskTest, RealtimeDelaysAreNotLimitedByTheMaximumFrameTime) {
    TestLoop::SetFrameTime(0.5); // above the maximum delta of 1/3 s
    int unscaled = 0, realtime = 0;
    auto a = CountAfter(Delay(1.0, DelayType::Unscaled), unscaled);
    auto b = CountAfter(Delay(1.0, DelayType::Realtime), realtime);
    TestLoop::Frames(2);
    // Real time gains 0.5 s a frame and reaches 1.0 after two. Unscaled time gains at most 1/3 s,
    // stands at 2/3 after two frames and needs a third.
    EXPECT_EQ(realtime, 1);
    EXPECT_EQ(unscaled, 0);
    TestLoop::Frames(1);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TaskTest, WaitUntilAndWaitWhileFollowTheirPredicate) {
    bool flag = false;
    int until = 0, whileSet = 0;
    auto a = CountAfter(WaitUntil([&] { return flag; }), until);
    TestLoop::Frames(1);
    // Changing the flag resumes nothing by itself; the predicate is looked at again in the next
    // update.
    flag = true;
    // The flag is set at this point, so this wait has to suspend.
    auto b = CountAfter(WaitWhile([&] { return flag; }), whileSet);
    EXPECT_EQ(until, 0); // tested at the next update
    TestLoop::Frames(1);
    EXPECT_EQ(until, 1);
    EXPECT_EQ(whileSet, 0);
    flag = false;
    TestLoop::Frames(1);
    EXPECT_EQ(whileSet, 1);

    // A predicate that already holds does not suspend.
    int atOnce = 0;
    auto c = CountAfter(WaitWhile([&] { return flag; }), atOnce);
    EXPECT_EQ(atOnce, 1);
}

TEST_F(TaskTest, APredicateThatThrowsFailsTheWait) {
    int calls = 0;
    auto t = CountAfter(WaitUntil([&]() -> bool {
                            // The first call comes when the wait begins and returns false, which
                            // suspends the task; the second comes in the next frame and throws
                            // there.
                            if (++calls == 2) throw std::runtime_error("predicate broke");
                            return false;
                        }),
                        calls);
    TestLoop::Frames(1);
    // The exception goes into the waiting task and does not escape from the frame loop.
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

// ---- failures -------------------------------------------------------------------------------

Task<int> Middle() {
    // The exception is rethrown here, so the addition is skipped and this task fails with the same
    // exception.
    int v = co_await FailsNextFrame("inner failed");
    co_return v + 1;
}

TEST_F(TaskTest, AFailureReachesTheAwaiterThroughTwoLevels) {
    std::string caught;
    // The string comes in as a parameter because the closure is gone once the statement ends; the
    // reference stays valid as caught outlives the task.
    auto outer = [](std::string& caught) -> Task<> {
        try {
            co_await Middle();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    }(caught);
    // A second chain with no handler, to look at a failure kept in the task itself.
    auto unhandled = Middle();
    TestLoop::Frames(1);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    ASSERT_TRUE(unhandled.IsFaulted());
    try {
        (void)unhandled.Result();
        ADD_FAILURE() << "Result() of a faulted task must rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "inner failed");
    }
}

TEST_F(TaskTest, StatusAndResult) {
    TaskCompletionSource<int> source;
    auto t = [](TaskCompletionSource<int> s) -> Task<int> { co_return 2 * co_await s; }(source);
    EXPECT_EQ(t.Status(), TaskStatus::Pending);
    EXPECT_FALSE(t.IsCompleted());
    // Asking a pending task for its result throws; it does not wait.
    EXPECT_THROW((void)t.Result(), std::logic_error);
    source.SetResult(21);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_FALSE(t.IsCanceled());
    // The source's 21 is doubled by the coroutine.
    EXPECT_EQ(t.Result(), 42);

    // A default-constructed task refers to no operation at all.
    EXPECT_FALSE(Task<>().IsValid());
    EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
    EXPECT_TRUE(Task<>::FromCanceled().IsCanceled());
    EXPECT_TRUE(Task<>::Completed().IsCompletedSuccessfully());
    auto faulted = Task<>::FromException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_TRUE(faulted.Exception() != nullptr);
}

TEST_F(TaskTest, ForgetLogsAFailureButNotACancellation) {
    TestSupport::ExpectLog("forgotten failure");
    FailsNextFrame("forgotten failure").Forget();
    CancellationTokenSource source;
    // g_unwound merely serves as a counter that outlives the forgotten task; its value is not
    // tested here.
    CountAfter(NextFrame(FramePhase::Update, source.Token()), g_unwound).Forget();
    source.Cancel();
    TestLoop::Frames(1);
    int exceptions = 0;
    for (auto& e : TestSupport::LogCapture::Entries())
        exceptions += e.level == LogLevel::Exception;
    // Two tasks were forgotten, one failed and one canceled, and only the failure may leave an
    // entry.
    EXPECT_EQ(exceptions, 1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "forgotten failure"));
}

TEST_F(TaskTest, AFailureNobodyAwaitedIsLoggedWhenTheLastHandleGoes) {
    TestSupport::ExpectLog("Unobserved task failure: dropped at once");
    TestSupport::ExpectLog("Unobserved task failure: dropped before failing");
    {
        auto t = FailsAtOnce("dropped at once");
        EXPECT_TRUE(t.IsFaulted());
        // The failure is not reported while a handle exists, as its holder could still look at it.
        EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Exception, "dropped at once"));
    }
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "dropped at once"));
    (void)FailsNextFrame("dropped before failing");
    // The handle went while the task was still pending, so the report can come only now, when the
    // coroutine fails.
    TestLoop::Frames(1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "dropped before failing"));
}

TEST_F(TaskTest, TheFrameIsFreedWhenTheCoroutineEndsWhetherOrNotAHandleIsHeld) {
    Probed().Forget();
    auto held = Probed();
    EXPECT_EQ(g_unwound, 0);
    TestLoop::Frames(1);
    // The held handle keeps the task's state readable but not the coroutine's frame, so both
    // probes are gone.
    EXPECT_EQ(g_unwound, 2);
    EXPECT_TRUE(held.IsCompleted());
}

TEST_F(TaskTest, OneTaskResumesEveryAwaiterInOrder) {
    TaskCompletionSource<int> source;
    // One task with two awaiters: the coroutine runs once, 1 + 1 = 2, and both awaiters read that
    // result.
    auto shared = [](TaskCompletionSource<int> s) -> Task<int> { co_return co_await s + 1; }(source);
    auto awaitIt = [](Task<int> t, std::string name) -> Task<> { Note(name + std::to_string(co_await t)); };
    auto a = awaitIt(shared, "a");
    auto b = awaitIt(shared, "b");
    source.SetResult(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a2@0", "b2@0"}));
}

// ---- any awaitable --------------------------------------------------------------------------

// An awaiter of some other module, resumed by hand.
struct ManualEvent {
    // Set on suspension and not owned here; the test resumes it exactly once.
    std::coroutine_handle<> waiter;
    int value = 0;
    // Never ready, so a co_await always suspends and stores the handle.
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) { waiter = h; }
    int await_resume() const { return value; }
};

TEST_F(TaskTest, AnyStandardAwaiterCanBeAwaited) {
    ManualEvent ev;
    auto t = [](ManualEvent& ev) -> Task<int> { co_return co_await ev; }(ev);
    // A task runs up to its first suspension inside the call that creates it, so the handle is
    // already there.
    ASSERT_TRUE(ev.waiter);
    // Must be set before the resume, because await_resume reads it at that moment.
    ev.value = 5;
    ev.waiter.resume();
    EXPECT_EQ(t.Result(), 5);
}

TEST_F(TaskTest, CodeAfterAnyAwaiterDoesNotRunOnceTheOwnerIsGone) {
    ManualEvent ev;
    CancellationTokenSource owner;
    int after = 0;
    Task<> t;
    {
        // The token is ambient only inside this block, but the coroutine started here keeps it
        // after the scope has closed.
        CancellationScope scope(owner.Token());
        t = [](ManualEvent& ev, int& after) -> Task<> {
            co_await ev;
            ++after;
        }(ev, after);
    }
    owner.Cancel();
    // The event knows nothing of tokens, so canceling alone does not wake the coroutine. The check
    // happens on this resume, which ends it before the increment.
    ev.waiter.resume();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(t.IsCanceled());
}

// ---- cancellation ---------------------------------------------------------------------------

TEST_F(TaskTest, ACancelledTokenEndsEveryKindOfWaitAtTheNextTick) {
    struct Case {
        const char* name;
        std::function<FrameWait(CancellationToken)> wait;
    };
    const Case cases[] = {
        {"next frame", [](CancellationToken t) { return NextFrame(FramePhase::Update, t); }},
        {"end of frame", [](CancellationToken t) { return WaitForEndOfFrame(t); }},
        {"delay frames", [](CancellationToken t) { return DelayFrame(100, FramePhase::LateUpdate, t); }},
        {"delay", [](CancellationToken t) { return Delay(100, DelayType::Realtime, t); }},
        {"until", [](CancellationToken t) { return WaitUntil([] { return false; }, FramePhase::Update, t); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource source;
        int after = 0;
        g_unwound = 0;
        auto t = [](FrameWait w, int& after) -> Task<> {
            FrameProbe probe;
            co_await std::move(w);
            ++after;
        }(c.wait(source.Token()), after);
        source.Cancel();
        // The first two waits would have ended in this frame anyway, yet they too must end as
        // canceled: the token wins over a wait that is due.
        TestLoop::Frames(1);
        EXPECT_TRUE(t.IsCanceled());
        EXPECT_EQ(after, 0);
        EXPECT_EQ(g_unwound, 1);
    }
}

TEST_F(TaskTest, AWaitOnAnAlreadyCancelledTokenEndsAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    int after = 0;
    auto t = CountAfter(Delay(5, DelayType::Scaled, source.Token()), after);
    // No frame has run, so the canceled token was noticed as the wait began.
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(after, 0);
}

Task<> ChildDelay(int& after) {
    co_await Delay(1.0);
    ++after;
}
Task<> ParentOf(int& after) {
    co_await ChildDelay(after);
    ++after;
}

TEST_F(TaskTest, ChildTasksInheritTheTokenOfTheirOwner) {
    CancellationTokenSource owner;
    int after = 0;
    Task<> parent;
    {
        CancellationScope scope(owner.Token());
        // Parent and child both run up to the delay inside the scope, so the child's wait has the
        // owner's token without being handed one.
        parent = ParentOf(after);
    }
    TestLoop::Frames(2);
    owner.Cancel();
    // Well past the child's one second, so a delay that had survived would have raised the
    // counter.
    TestLoop::Seconds(2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(parent.IsCanceled());
}

TEST_F(TaskTest, AnAwaiterWhoseOwnerIsGoneStopsWaitingForADetachedTask) {
    CancellationTokenSource owner;
    TaskCompletionSource<int> source;
    auto load = [](TaskCompletionSource<int> s) -> Task<int> { co_return co_await s + 1; };
    int after = 0;
    Task<int> shared;
    Task<> caller;
    {
        CancellationScope scope(owner.Token());
        {
            // Hides the owner's token while the load starts, so the load belongs to nobody and
            // outlives the owner.
            DetachedScope detached;
            shared = load(source);
        }
        // Started under the owner's token again, so only this awaiter is bound to the owner.
        caller = [](Task<int> t, int& after) -> Task<> {
            co_await t;
            ++after;
        }(shared, after);
    }
    owner.Cancel();
    TestLoop::Frames(1);
    EXPECT_TRUE(caller.IsCanceled());
    // Canceling the awaiter leaves the task it waited for untouched.
    EXPECT_FALSE(shared.IsCompleted());
    source.SetResult(1);
    // The load still finishes with 1 + 1 = 2, and its end does not resume the canceled caller, so
    // after stays 0.
    EXPECT_EQ(shared.Result(), 2);
    EXPECT_EQ(after, 0);
}

} // namespace
