// A component's own coroutines end with it: when it is destroyed, a wait of theirs resumes as
// cancelled while the component can still be read, and nothing resumes into it afterwards (not
// the frame loop, not the world's shutdown).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tasks/detail/Scheduler.h"
#include "tests/engine/tasks/TaskTestSupport.h"

using namespace Engine;
using namespace TaskTests;

namespace {

class Waiter : public Behaviour {
public:
    std::string name = "waiter";

    // A member coroutine, as a manager's: its handler reads the component, so a resume after the
    // component was freed would read freed memory.
    Task<> Wait(std::function<Task<>()> wait) {
        FrameProbe probe;
        try {
            auto waiting = wait();
            co_await waiting;
        } catch (const OperationCanceledException&) {
            Note(name + " cancelled");
            throw;
        }
        Note(name + " ran on");
    }
};

Task<> Await(FrameWait wait) {
    co_await std::move(wait);
}
// Waits of one kind, one after another, for good.
Task<> Forever(std::function<FrameWait()> next) {
    for (;;) {
        auto wait = next();
        co_await std::move(wait);
    }
}
Task<> AwaitTask(Task<int> t) {
    co_await t;
}

struct WaitCase {
    const char* what;
    std::function<Task<>()> wait;
};

std::vector<WaitCase> Waits(TaskCompletionSource<int>& neverSet) {
    return {
        {"next frame", [] { return Forever([] { return NextFrame(); }); }},
        {"end of frame", [] { return Forever([] { return WaitForEndOfFrame(); }); }},
        {"delay", [] { return Await(Delay(30)); }},
        {"condition", [] { return Await(WaitUntil([] { return false; })); }},
        {"another task", [&neverSet] { return AwaitTask(neverSet.GetTask()); }},
    };
}

class OwnerLifetimeTest : public TaskTest {};

TEST_F(OwnerLifetimeTest, ADestroyedOwnersWaitEndsBeforeTheOwnerIsFreed) {
    enum class Destroyed { Component, ItsObject, ItsParent };
    for (const Destroyed destroyed : {Destroyed::Component, Destroyed::ItsObject, Destroyed::ItsParent}) {
        TaskCompletionSource<int> neverSet;
        for (const WaitCase& c : Waits(neverSet)) {
            SCOPED_TRACE(std::string(c.what) + ", destroyed: " +
                         (destroyed == Destroyed::Component   ? "the component"
                          : destroyed == Destroyed::ItsObject ? "its object"
                                                              : "its parent"));
            World::Reset();
            g_events.clear();
            g_unwound = 0;
            auto* parent = SceneObject::Create("parent");
            auto* child = SceneObject::Create("child");
            child->GetTransform()->SetParent(parent->GetTransform());
            auto* waiter = child->AddComponent<Waiter>();
            TestLoop::Frames(1);
            auto task = waiter->Wait(c.wait);
            TestLoop::Frames(2);
            ASSERT_FALSE(task.IsCompleted());

            Object::Destroy(destroyed == Destroyed::Component   ? static_cast<Object*>(waiter)
                            : destroyed == Destroyed::ItsObject ? static_cast<Object*>(child)
                                                                : static_cast<Object*>(parent));
            TestLoop::Frames(1);
            EXPECT_TRUE(task.IsCanceled());
            EXPECT_EQ(g_events, std::vector<std::string>{"waiter cancelled@3"}) << "in the frame it went";
            EXPECT_EQ(g_unwound, 1);

            TestLoop::Frames(3);
            World::Reset();
            EXPECT_EQ(g_events.size(), 1u) << "nothing resumes into the freed component";
            EXPECT_EQ(g_unwound, 1);
        }
    }
}

// Destroyed at once by a task that resumes just before the owner's own wait in the same tick: the
// owner's wait must not be resumed after the owner is freed.
TEST_F(OwnerLifetimeTest, AnOwnerDestroyedAtOnceInTheTickOfItsWaitEndsItThere) {
    auto* waiter = SceneObject::Create("o")->AddComponent<Waiter>();
    TestLoop::Frames(1);
    auto destroyer = [](Waiter* w) -> Task<> {
        auto next = NextFrame();
        co_await next;
        Object::DestroyImmediate(w->GetSceneObject());
        Note("destroyed");
    }(waiter);
    auto task = waiter->Wait([] { return Await(NextFrame()); });
    TestLoop::Frames(1);
    EXPECT_TRUE(destroyer.IsCompletedSuccessfully());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(g_events, (std::vector<std::string>{"waiter cancelled@1", "destroyed@1"}));
    World::Reset();
    EXPECT_EQ(g_events.size(), 2u);
}

// A coroutine that is not a member of the object keeps the ambient token only: destroying an
// unrelated object does not end it.
TEST_F(OwnerLifetimeTest, OnlyTheOwnersOwnCoroutinesEndWithIt) {
    auto* waiter = SceneObject::Create("o")->AddComponent<Waiter>();
    auto* other = SceneObject::Create("other")->AddComponent<Waiter>();
    other->name = "other";
    TestLoop::Frames(1);
    auto own = waiter->Wait([] { return Await(Delay(1)); });
    auto loose = Await(Delay(1));
    auto survivor = other->Wait([] { return Await(Delay(1)); });
    Object::Destroy(waiter);
    TestLoop::Seconds(2);
    EXPECT_TRUE(own.IsCanceled());
    EXPECT_TRUE(loose.IsCompletedSuccessfully());
    EXPECT_TRUE(survivor.IsCompletedSuccessfully());
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[0], "waiter cancelled@1");
    EXPECT_TRUE(g_events[1].starts_with("other ran on")) << g_events[1];
}

} // namespace
