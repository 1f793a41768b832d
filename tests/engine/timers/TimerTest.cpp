/*
 * Checks on which frame timers fire and what ends them: expiry, a cancel through the handle,
 * CancelAll, the death of the owner or a world reset. The fixture sets frames of 0.1 s and makes
 * an owner for each test. Callbacks add to local counters while the test steps frames, so timing
 * shows up as a frame number or as a count after a known number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/timers/Timer.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// An empty component, there only to give timers an owner whose lifetime they follow.
class Owner : public Behaviour {};

class TimerTest : public testing::Test {
protected:
    void SetUp() override {
        TestLoop::SetFrameTime(0.1);
        owner = SceneObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override { TestLoop::SetFrameTime(0); }

    // Frame numbers at which `fired` grew, over `frames` frames.
    std::vector<int64_t> FiringFrames(const int& fired, int frames) {
        std::vector<int64_t> at;
        for (int i = 0; i < frames; ++i) {
            int before = fired;
            TestLoop::Frames(1);
            // The frame count has moved on by the time Frames returns, so the frame that just ran
            // is one less. Several firings within one frame would still add a single entry.
            if (fired > before) at.push_back(Time::FrameCount() - 1);
        }
        return at;
    }
    Owner* owner = nullptr;
};

TEST_F(TimerTest, AOneShotTimerFiresOnceWhenItsTimeHasPassed) {
    int fired = 0;
    auto handle = Timers::Once(owner, 0.3, [&] { ++fired; });
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(FiringFrames(fired, 10), (std::vector<int64_t>{2})); // frame 2 ends at 0.3 s
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TimerTest, ARepeatingTimerFiresEachInterval) {
    int fired = 0;
    auto handle = Timers::Repeat(owner, 0.2, [&] { ++fired; });
    // Frames count from 0 and last 0.1 s, so frame 1 ends at 0.2 s and frame 3 at 0.4 s: every
    // second frame fires, five times in ten frames.
    EXPECT_EQ(FiringFrames(fired, 10), (std::vector<int64_t>{1, 3, 5, 7, 9}));
    EXPECT_TRUE(handle.IsActive());
    handle.Cancel();
    TestLoop::Frames(4);
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TimerTest, ARepeatingTimerSkipsIntervalsALongFrameMissed) {
    // A single frame of 1 s passes the due times 0.25, 0.5, 0.75 and 1.0 but fires once. The
    // missed ones are not made up later: two frames of 0.1 s reach 1.2 s with nothing due, and the
    // third reaches 1.3 s and passes 1.25 s.
    TestLoop::SetFrameTime(1.0);
    int fired = 0;
    Timers::Repeat(
        owner, 0.25, [&] { ++fired; }, DelayType::Realtime);
    TestLoop::Frames(1);
    EXPECT_EQ(fired, 1); // once per frame at most
    TestLoop::SetFrameTime(0.1);
    TestLoop::Frames(2); // next due at 1.25 s
    EXPECT_EQ(fired, 1);
    TestLoop::Frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, ScaledTimersStopAtTimeScaleZeroUnscaledAndRealtimeOnesRun) {
    int scaled = 0, unscaled = 0, realtime = 0;
    Timers::Once(owner, 0.5, [&] { ++scaled; });
    Timers::Once(
        owner, 0.5, [&] { ++unscaled; }, DelayType::Unscaled);
    Timers::Once(
        owner, 0.5, [&] { ++realtime; }, DelayType::Realtime);
    Time::SetTimeScale(0);
    TestLoop::Seconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(realtime, 1);
    Time::SetTimeScale(1);
    // Scaled time did not move during the second above, so this timer still has its whole 0.5 s to
    // wait.
    TestLoop::Seconds(0.6);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, ACancelledTimerNeverFires) {
    int fired = 0;
    auto handle = Timers::Once(owner, 0.2, [&] { ++fired; });
    TestLoop::Frames(1);
    handle.Cancel();
    // Cancelling twice is allowed; the second call has nothing left to stop.
    handle.Cancel();
    TestLoop::Seconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(handle.IsActive());
    TimerHandle().Cancel(); // an empty handle is harmless
}

TEST_F(TimerTest, TimersDieWithTheirOwner) {
    int fired = 0;
    auto once = Timers::Once(owner, 0.3, [&] { ++fired; });
    auto repeat = Timers::Repeat(owner, 0.1, [&] { ++fired; });
    auto* other = SceneObject::Create("other")->AddComponent<Owner>();
    int otherFired = 0;
    auto survivor = Timers::Once(other, 0.3, [&] { ++otherFired; });
    // The owner goes at once, with no frame in between, so the handles must report inactive right
    // away. The fixture's owner pointer must not be used after this.
    Object::DestroyImmediate(owner->GetSceneObject());
    EXPECT_FALSE(once.IsActive()); // handles stay safe to hold
    EXPECT_FALSE(repeat.IsActive());
    TestLoop::Seconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(otherFired, 1);
    once.Cancel();
    EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TimerTest, CancelAllStopsOnlyThatOwnersTimers) {
    auto* other = SceneObject::Create("other")->AddComponent<Owner>();
    int mine = 0, theirs = 0;
    Timers::Repeat(owner, 0.1, [&] { ++mine; });
    Timers::Once(owner, 0.2, [&] { ++mine; });
    Timers::Repeat(other, 0.1, [&] { ++theirs; });
    // No frame has run yet, so none of the owner's timers has had a chance to fire and mine must
    // stay at 0.
    Timers::CancelAll(owner);
    TestLoop::Frames(3);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 3);
}

TEST_F(TimerTest, RestartingIsACancelAndANewTimer) {
    int completions = 0;
    auto handle = Timers::Once(
        owner, 0.3, [&] { ++completions; }, DelayType::Realtime);
    TestLoop::Frames(2); // 0.2 s in: close again
    handle.Cancel();
    // The new timer counts its full 0.3 s from here. It is due at 0.5 s, so two more frames bring
    // nothing and the third completes it.
    handle = Timers::Once(
        owner, 0.3, [&] { ++completions; }, DelayType::Realtime);
    TestLoop::Frames(2);
    EXPECT_EQ(completions, 0);
    TestLoop::Frames(1);
    EXPECT_EQ(completions, 1);
    TestLoop::Seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, ATimerMayCancelItselfAndAFailingCallbackIsLogged) {
    TestSupport::ExpectLog("callback broke");
    int fired = 0, failing = 0;
    TimerHandle self;
    // self is captured by reference because it gets its value only after Repeat returns; a copy
    // would hold the empty handle and cancel nothing.
    self = Timers::Repeat(owner, 0.1, [&] {
        if (++fired == 2) self.Cancel();
    });
    Timers::Repeat(owner, 0.1, [&] {
        ++failing;
        throw std::runtime_error("callback broke");
    });
    TestLoop::Frames(5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(failing, 5); // a repeating timer goes on after a failure
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Exception, "callback broke"));
}

TEST_F(TimerTest, AnInvalidTimerLogsAnErrorAndDoesNotRun) {
    TestSupport::ExpectLog("Timers::Start");
    // The owner is valid in each row, so only the definition can be the reason for the refusal.
    // NaN needs its own row because every ordered comparison with it is false: a plain test for a
    // value below 0 would let it through.
    struct Case {
        const char* name;
        Component* owner;
        TimerDef def;
    };
    const Case cases[] = {
        {"negative", owner, TimerDef{-1, false, DelayType::Scaled}},
        {"not a number", owner, TimerDef{std::nan(""), false, DelayType::Scaled}},
        {"repeating every 0 s", owner, TimerDef{0, true, DelayType::Scaled}},
    };
    int fired = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto handle = Timers::Start(c.owner, c.def, [&] { ++fired; });
        EXPECT_FALSE(handle.IsActive());
    }
    TestLoop::Seconds(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, AnOwnerlessRepeatingTimerRunsOnGameTimeUntilItsHandleCancelsIt) {
    int fired = 0;
    auto handle = Timers::Repeat(nullptr, 0.2, [&] { ++fired; });
    ASSERT_TRUE(handle.IsActive());
    EXPECT_EQ(FiringFrames(fired, 6), (std::vector<int64_t>{1, 3, 5}));
    Time::SetTimeScale(0); // game time stands still, so does the timer
    TestLoop::Frames(5);
    EXPECT_EQ(fired, 3);
    Time::SetTimeScale(1);
    // Game time stopped at 0.6 s with the next firing due at 0.8 s, so two frames of 0.1 s bring
    // the fourth.
    TestLoop::Frames(2);
    EXPECT_EQ(fired, 4);
    handle.Cancel();
    TestLoop::Frames(5);
    EXPECT_EQ(fired, 4);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TimerTest, OwnerlessTimersEndWithTheWorld) {
    int fired = 0;
    auto handle = Timers::Repeat(nullptr, 0.1, [&] { ++fired; });
    TestLoop::Frames(2);
    EXPECT_EQ(fired, 2);
    World::Reset();
    EXPECT_FALSE(handle.IsActive());
    TestLoop::SetFrameTime(0.1);
    // A timer that had outlived the reset would fire on each of these frames and take fired to 5.
    TestLoop::Frames(3);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, CancelAllOfNoOwnerCancelsOnlyTheOwnerlessTimers) {
    int world = 0, owned = 0;
    Timers::Repeat(nullptr, 0.1, [&] { ++world; });
    Timers::Repeat(owner, 0.1, [&] { ++owned; });
    // Null stands for the group of ownerless timers, not for all timers: the owned one still fires
    // on both frames.
    Timers::CancelAll(nullptr);
    TestLoop::Frames(2);
    EXPECT_EQ(world, 0);
    EXPECT_EQ(owned, 2);
}

} // namespace
