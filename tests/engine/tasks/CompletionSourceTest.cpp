/*
 * Checks tasks that are completed by hand through a source, and the combinators built on such
 * tasks. Most tests start Report coroutines on a source's task, complete the source and compare
 * the notes gathered in g_events. Each note ends in "@" and the number of the frame it was made
 * in, which shows whether an awaiter resumed inside the completing call or only when frames ran.
 * The WhenAll and WhenAny tests complete several sources in a chosen order and read the combined
 * task directly.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tasks/TaskTestSupport.h"

using namespace Engine;
using namespace TaskTests;

namespace {

// Notes "<name>:<value>", "<name>:failed:<what>" or "<name>:canceled".
Task<> Report(Task<int> t, std::string name) {
    try {
        Note(name + ":" + std::to_string(co_await t));
    } catch (const OperationCanceledException&) {
        // Handlers are tried in order, so cancellation stands ahead of std::exception to be told
        // apart from a failure.
        Note(name + ":canceled");
    } catch (const std::exception& e) {
        Note(name + ":failed:" + e.what());
    }
}

using CompletionSourceTest = TaskTest;

TEST_F(CompletionSourceTest, SetResultResumesEveryAwaiterInsideTheCall) {
    TaskCompletionSource<int> source;
    auto a = Report(source.GetTask(), "a");
    auto b = Report(source.GetTask(), "b");
    // The source is a parameter, not a capture: the closure is a temporary that dies at the end of
    // this statement, while the coroutine frame keeps its own parameters. It also awaits the
    // source itself rather than its task.
    auto c = [](TaskCompletionSource<int> s) -> Task<> { Note("c:" + std::to_string(co_await s)); }(source);
    EXPECT_TRUE(g_events.empty());
    source.SetResult(4);
    // No frame has run, so all three awaiters must have resumed within SetResult, in the order
    // they began to wait.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:4@0", "b:4@0", "c:4@0"}));
    // Awaiting a completed source goes on at once.
    auto late = Report(source.GetTask(), "late");
    EXPECT_EQ(g_events.back(), "late:4@0");
}

TEST_F(CompletionSourceTest, ExceptionsAndCancellationReachTheAwaiters) {
    TaskCompletionSource<int> failing, canceled, canceledByException;
    auto a = Report(failing.GetTask(), "a");
    auto b = Report(canceled.GetTask(), "b");
    auto c = Report(canceledByException.GetTask(), "c");
    failing.SetException(std::make_exception_ptr(std::runtime_error("no data")));
    canceled.SetCanceled();
    // A cancellation handed over as an exception counts as canceled, not faulted.
    canceledByException.SetException(std::make_exception_ptr(OperationCanceledException()));
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:failed:no data@0", "b:canceled@0", "c:canceled@0"}));
    EXPECT_TRUE(failing.GetTask().IsFaulted());
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
    EXPECT_TRUE(canceledByException.GetTask().IsCanceled());
}

TEST_F(CompletionSourceTest, OnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    // The Try forms report a refused completion with false; the plain forms throw instead. Neither
    // changes the stored 1.
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
    EXPECT_EQ(source.GetTask().Result(), 1);

    TaskCompletionSource<> plain;
    EXPECT_TRUE(plain.TrySetResult());
    EXPECT_THROW(plain.SetResult(), std::logic_error);
}

TEST_F(CompletionSourceTest, ASourceDestroyedWhileAwaitedCancelsItsAwaitersNextFrame) {
    Task<> waiting;
    {
        TaskCompletionSource<int> source;
        // The copy shares the pending task, so the task is abandoned only when both handles have
        // gone at the end of this block.
        TaskCompletionSource<int> copy = source;
        waiting = Report(source.GetTask(), "a");
    }
    // Losing the source resumes nobody on the spot; the cancellation arrives with the next frame.
    EXPECT_TRUE(g_events.empty());
    TestLoop::Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:canceled@0"}));
    // Report catches the cancellation and returns normally, so its own task succeeds although the
    // awaited one was canceled.
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(CompletionSourceTest, ACopyKeepsTheTaskAlive) {
    auto keeper = std::make_unique<TaskCompletionSource<int>>();
    Task<> waiting;
    {
        TaskCompletionSource<int> source;
        *keeper = source;
        waiting = Report(source.GetTask(), "a");
    }
    // An abandoned source would cancel its awaiter in the first of these frames, so silence shows
    // that the keeper holds the task.
    TestLoop::Frames(2);
    EXPECT_TRUE(g_events.empty());
    keeper->SetResult(9);
    // Two frames have run, and the note is made inside SetResult, hence "@2".
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:9@2"}));
}

// ---- WhenAll and WhenAny ---------------------------------------------------------------------

TEST_F(CompletionSourceTest, WhenAllGivesTheResultsInListOrderOnceAllHaveEnded) {
    TaskCompletionSource<int> s0, s1, s2;
    auto all = WhenAll(std::vector<Task<int>>{s0.GetTask(), s1.GetTask(), s2.GetTask()});
    // The sources end in the order 2, 0, 1, yet the results must come out as 0, 1, 2.
    s2.SetResult(2);
    s0.SetResult(0);
    EXPECT_FALSE(all.IsCompleted());
    s1.SetResult(1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{0, 1, 2}));

    // With nothing to wait for, the combined task is complete as soon as it is made.
    auto none = WhenAll(std::vector<Task<int>>{});
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(CompletionSourceTest, WhenAllWaitsForEveryTaskThenRethrowsTheFirstFault) {
    TaskCompletionSource<> s0, s1, s2;
    auto all = WhenAll(std::vector<Task<>>{s0.GetTask(), s1.GetTask(), s2.GetTask()});
    s0.SetCanceled();
    s1.SetException(std::make_exception_ptr(std::runtime_error("second failed")));
    // A cancellation and a fault are already in, but the third task is still pending, and WhenAll
    // does not end early.
    EXPECT_FALSE(all.IsCompleted());
    s2.SetResult();
    ASSERT_TRUE(all.IsFaulted()); // a fault wins over a cancellation
    EXPECT_THROW(all.Result(), std::runtime_error);

    TaskCompletionSource<> c0, c1;
    auto canceled = WhenAll(c0.GetTask(), c1.GetTask());
    c1.SetCanceled();
    c0.SetResult();
    // Without a fault, one cancellation is enough to make the whole canceled, even though the
    // other task succeeded.
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(CompletionSourceTest, VariadicWhenAll) {
    TaskCompletionSource<int> a, b;
    auto same = WhenAll(a.GetTask(), b.GetTask());
    // Tasks of one result type give a vector of results; differing types give a plain task that
    // only signals the end.
    static_assert(std::is_same_v<decltype(same), Task<std::vector<int>>>);
    TaskCompletionSource<std::string> text;
    TaskCompletionSource<> plain;
    auto mixed = WhenAll(a.GetTask(), text.GetTask(), plain.GetTask());
    static_assert(std::is_same_v<decltype(mixed), Task<void>>);
    b.SetResult(2);
    a.SetResult(1);
    // b ended first, but results follow the argument order.
    EXPECT_EQ(same.Result(), (std::vector<int>{1, 2}));
    text.SetResult("x");
    EXPECT_FALSE(mixed.IsCompleted());
    plain.SetResult();
    EXPECT_TRUE(mixed.IsCompletedSuccessfully());
}

TEST_F(CompletionSourceTest, WhenAnyGivesTheIndexOfTheFirstToEnd) {
    TaskCompletionSource<int> s0, s1, s2;
    std::vector<Task<int>> tasks{s0.GetTask(), s1.GetTask(), s2.GetTask()};
    auto any = WhenAny(tasks);
    EXPECT_FALSE(any.IsCompleted());
    // A failure counts as an end: the WhenAny task itself succeeds with index 1, and the exception
    // stays in the task at that index.
    s1.SetException(std::make_exception_ptr(std::runtime_error("first to end")));
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_THROW((void)tasks[1].Result(), std::runtime_error);
    s0.SetResult(0);
    s2.SetResult(2);
    EXPECT_EQ(any.Result(), 1u);

    TaskCompletionSource<std::string> text;
    auto mixed = WhenAny(Task<int>::FromResult(1), text.GetTask());
    // The first task was complete before the call, so index 0 is there with no wait.
    EXPECT_EQ(mixed.Result(), 0u);
    TaskCompletionSource<> plain;
    auto mixedLater = WhenAny(text.GetTask(), plain.GetTask());
    plain.SetResult();
    // text is still pending, so the second argument wins with index 1.
    EXPECT_EQ(mixedLater.Result(), 1u);
}

} // namespace
