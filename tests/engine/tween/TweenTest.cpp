/*
 * Checks tween values, callbacks and handle states at exact points of a clock that moves 1/8 s per
 * frame. A test builds tweens with Tweens::To or a transform shortcut, steps the loop, then reads
 * the variable or transform the tween wrote. TestLoop::Frames steps by a count, while RunTo steps
 * to a time measured from the start of the test, so its times must rise within a test. Loops over
 * cases call World::Reset first, which clears the earlier tweens and lets RunTo count from zero
 * again. Callbacks capture locals and handles by reference and see their values at call time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using TweenTests::Fader;

namespace {

class TweenTest : public TweenTests::TweenFixture {
protected:
    float value = 0;
    // The target is null, so the tween belongs to no object and kills by target pass it by. Getter
    // and setter both go through the fixture's value, so a test can change the start by writing
    // value before the tween first reads it.
    Tween ValueTo(float end, float seconds) {
        return Tweens::To(
            nullptr, [this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
};

// OutQuad is 1 - (1 - t)^2. One frame of a 1 s tween gives t = 1/8, so 1 - 49/64 = 0.234375, and
// times 10 that is 2.34375.
TEST_F(TweenTest, FloatTweenFollowsItsEaseFrameByFrame) {
    struct Case {
        int frames; // of 1/8 s
        float linear, byDefault;
    };
    // 0 -> 10 over 1 s; the default ease is OutQuad.
    const Case cases[] = {
        {1, 1.25f, 2.34375f}, {2, 2.5f, 4.375f}, {4, 5, 7.5f}, {6, 7.5f, 9.375f}, {8, 10, 10}};
    float linear = 0;
    int completions = 0;
    Tween a = Tweens::To(
                  nullptr, [&] { return linear; }, [&](float v) { linear = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completions; });
    Tween b = ValueTo(10, 1);
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cases hold frame counts from the start, so only the difference is run: 1, 1, 2, 2
        // and 2 frames.
        TestLoop::Frames(c.frames - done);
        done = c.frames;
        EXPECT_FLOAT_EQ(linear, c.linear);
        EXPECT_FLOAT_EQ(value, c.byDefault);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Runs past the end to show that a finished tween doesn't report completion a second time.
    TestLoop::Frames(3);
    EXPECT_EQ(completions, 1);
}

// With a 0.5 s delay, time 1.75 is 1.25 s into the tween: one whole loop of 1 s plus 0.25 s of the
// second. Passing false asks for the figures of a single loop instead of the sum over loops.
TEST_F(TweenTest, ElapsedAndDurationExcludeTheDelay) {
    Tween t = ValueTo(10, 1).SetDelay(0.5f).SetLoops(2);
    EXPECT_FLOAT_EQ(t.Duration(), 2);
    EXPECT_FLOAT_EQ(t.Duration(false), 1);
    RunTo(0.25);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0);
    RunTo(1.75);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    int starts = 0;
    ValueTo(10, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    TestLoop::Frames(1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(starts, 0);
    value = 4; // changed during the delay: the tween starts from here
    // The second frame uses up the 0.25 s delay exactly, so the tween starts with no time of its
    // own elapsed and value stays 4. Two frames later it is halfway from 4 to 10, at 7.
    TestLoop::Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 4);
    TestLoop::Frames(2);
    EXPECT_FLOAT_EQ(value, 7);
    TestLoop::Frames(2);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
}

// A loop boundary counts as the start of the next loop: at 0.5 s Restart is back at 0 while Yoyo
// stands at its turning point, 10. The last boundary is different, since there is no next loop: at
// 1.5 s both rest on 10. Yoyo ends there because its third loop runs forward.
TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        double at;
        float restart, yoyo;
    };
    // 0 -> 10 over 0.5 s, linear, three loops.
    const Case cases[] = {{0.25, 5, 5}, {0.5, 0, 10}, {0.75, 5, 5}, {0.875, 7.5f, 2.5f},
                          {1.0, 0, 0},  {1.25, 5, 5}, {1.5, 10, 10}};
    float restart = 0, yoyo = 0;
    int completions = 0;
    Tweens::To(
        nullptr, [&] { return restart; }, [&](float v) { restart = v; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    Tween y = Tweens::To(
                  nullptr, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 10.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_FLOAT_EQ(restart, c.restart);
        EXPECT_FLOAT_EQ(yoyo, c.yoyo);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(y.IsActive());
}

// On the way back the ease's input runs from 1 down to 0. At 0.75 s the input is 0.5 and OutQuad
// gives 0.75, so 7.5. Easing the return as a fresh movement from 10 to 0 would give 2.5.
TEST_F(TweenTest, YoyoBackwardsPlaysTheEaseInReverse) {
    ValueTo(10, 0.5f).SetLoops(2, LoopType::Yoyo);
    RunTo(0.75); // a quarter second back from the end: the value of OutQuad at one half
    EXPECT_FLOAT_EQ(value, 7.5f);
    RunTo(1.0);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompletedAndCompleteEndsTheCurrentLoop) {
    int completions = 0;
    Tween t = ValueTo(10, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    // 10.25 / 0.5 = 20.5, so twenty loops are done and the next is half over. Even loops counted
    // from zero run forward, which is why Complete lands on 10 and not on 0.
    RunTo(10.25); // loop 20, forward
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(value, 5);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

// From swaps the roles: the argument becomes the start and the current value the end. Relative
// adds the current value to the argument first, so with both set the tween runs from 2 + 3 = 5
// back to 2.
TEST_F(TweenTest, RelativeAndFrom) {
    struct Case {
        const char* name;
        bool relative, from;
        float atStart, atEnd;
    };
    // Value 2, tween argument 3.
    const Case cases[] = {
        {"to", false, false, 2, 3},
        {"relative", true, false, 2, 5},
        {"from", false, true, 3, 2},
        {"relative from", true, true, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        value = 2;
        Tween t = ValueTo(3, 0.5f).SetRelative(c.relative);
        // SetRelative has to be in force by now, because From writes the start value straight
        // away. Without From, value stays 2 until a frame runs.
        if (c.from) t.From();
        EXPECT_FLOAT_EQ(value, c.from ? c.atStart : 2); // From jumps at once
        TestLoop::Frames(1);
        EXPECT_NE(value, c.atEnd);
        TestLoop::Frames(3);
        EXPECT_FLOAT_EQ(value, c.atEnd);
    }
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    ValueTo(10, 1).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    RunTo(0.375);
    EXPECT_FLOAT_EQ(value, 0);
    RunTo(0.5);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteFirstJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    // At half time OutQuad gives 7.5. A plain kill leaves that value and skips OnComplete, while
    // Kill(true) writes 10 and runs it. OnKill runs once either way.
    for (const Case c : {Case{false, 7.5f, 0}, Case{true, 10, 1}}) {
        SCOPED_TRACE(c.complete);
        World::Reset();
        value = 0;
        int completions = 0, kills = 0;
        Tween t = ValueTo(10, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        RunTo(0.5);
        EXPECT_FLOAT_EQ(value, 7.5f);
        t.Kill(c.complete);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        // Eight frames would have carried the 1 s tween past its end, so an unchanged value shows
        // it has really stopped.
        TestLoop::Frames(8);
        EXPECT_FLOAT_EQ(value, c.value);
        t.Kill(true); // a dead handle does nothing
        t.Restart();
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
    }
}

// Two tweens on one transform are killed with one call, which returns how many it killed. Halfway
// through, the move is at 7.5 and the scale at 1 + 0.75 = 1.75; completing takes them to 10 and 2.
TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        World::Reset();
        Transform* a = SceneObject::Create("a")->GetTransform();
        Transform* b = SceneObject::Create("b")->GetTransform();
        int completions = 0;
        Tweens::LocalMoveX(a, 10, 1).OnComplete([&] { ++completions; });
        Tweens::LocalScale(a, 2.0f, 1).OnComplete([&] { ++completions; });
        Tweens::LocalMoveX(b, 10, 1);
        RunTo(0.5);
        EXPECT_EQ(Tweens::PlayingCount(a), 2);
        EXPECT_EQ(Tweens::PlayingCount(b), 1);

        EXPECT_EQ(Tweens::Kill(a, complete), 2);
        EXPECT_EQ(Tweens::PlayingCount(a), 0);
        EXPECT_EQ(completions, complete ? 2 : 0);
        const float x = complete ? 10 : 7.5f, s = complete ? 2 : 1.75f;
        EXPECT_FLOAT_EQ(a->LocalPosition().x, x);
        EXPECT_FLOAT_EQ(a->LocalScale().y, s);

        // The tween on b must still reach its end, and a second kill on a finds nothing left to
        // count.
        RunTo(1.0);
        EXPECT_FLOAT_EQ(a->LocalPosition().x, x);
        EXPECT_FLOAT_EQ(b->LocalPosition().x, 10);
        EXPECT_EQ(Tweens::Kill(a), 0);
    }
}

// The time scale is zero throughout, so these tweens move only because of SetUnscaledTime. RunTo
// still works because it counts frames, not scaled time.
TEST_F(TweenTest, ReopenAnimationReplacesACloseAnimationWhilePaused) {
    Time::SetTimeScale(0);
    Transform* child = SceneObject::Create("content")->GetTransform();
    int closeDone = 0;
    Tweens::LocalScale(child, 0.5f, 0.3f).SetEase(Ease::InBack).SetUnscaledTime().OnComplete([&] {
        ++closeDone;
    });
    RunTo(0.125);
    // Reopened mid-close: its tweens go without completing, then it grows back with an overshoot.
    EXPECT_EQ(Tweens::Kill(child), 1);
    child->SetLocalScale({0.5f, 0.5f, 0.5f});
    Tweens::LocalScale(child, 1.0f, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime();
    // The second tween began at 0.125, so here it is 0.25 s into its 0.3 s, where OutBack is above
    // its end value. By 0.5 its time has run out and the scale must be exactly 1, with no
    // overshoot left.
    RunTo(0.375);
    EXPECT_GT(child->LocalScale().x, 1.0f);
    RunTo(0.5);
    EXPECT_EQ(child->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(closeDone, 0);
}

// PlayingCount leaves out paused tweens, but ActiveCount and KillAll include them, so a paused
// tween still has to be killed or resumed.
TEST_F(TweenTest, PausedTweensDoNotCountAsPlaying) {
    Transform* t = SceneObject::Create("t")->GetTransform();
    Tween a = Tweens::LocalMoveX(t, 10, 1);
    Tweens::LocalMoveY(t, 10, 1);
    a.Pause();
    EXPECT_EQ(Tweens::PlayingCount(t), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// One tween targets the transform and the other a component, and both must notice that the object
// is gone. That ends them through OnKill, never through OnComplete.
TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    SceneObject* o = SceneObject::Create("o");
    Fader* f = o->AddComponent<Fader>();
    int kills = 0, completions = 0;
    Tween move = Tweens::LocalMoveX(o->GetTransform(), 10, 1).OnKill([&] { ++kills; }).OnComplete([&] {
        ++completions;
    });
    Tween fade = TweenTests::FadeTo(f, 1, 1).OnKill([&] { ++kills; });
    TestLoop::Frames(2);
    Object::Destroy(o); // at the end of this frame
    TestLoop::Frames(1);
    EXPECT_TRUE(move.IsActive()); // still alive during the frame of the request
    // The object went at the end of the previous frame, so this is the first update that finds the
    // targets gone and kills both tweens.
    TestLoop::Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completions, 0);
    move.Complete(); // safe on the dead handle
    TestLoop::Frames(8);
    EXPECT_EQ(completions, 0);
}

// The setter writes through f, so a third update would write to a destroyed component. The target
// has to be checked again after the callback and before the next write.
TEST_F(TweenTest, TargetDestroyedByItsOwnCallbackIsNotTouchedAgain) {
    SceneObject* o = SceneObject::Create("o");
    Fader* f = o->AddComponent<Fader>();
    int updates = 0;
    Tween t = TweenTests::FadeTo(f, 1, 1).OnUpdate([&] {
        if (++updates == 2) Object::DestroyImmediate(f);
    });
    TestLoop::Frames(4);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0;
    // Declared before the lambdas that capture them. The callback of a reads tb when it runs, by
    // which time tb has been assigned.
    Tween tb, tc;
    int bKills = 0;
    // a kills b (made after it) in their first frame, and makes c when it completes.
    Tween ta = Tweens::To(
                   nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f)
                   .OnUpdate([&] { tb.Kill(); })
                   .OnComplete([&] {
                       tc = Tweens::To(
                                nullptr, [&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.25f)
                                .SetEase(Ease::Linear);
                   });
    tb = Tweens::To(
             nullptr, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
             .OnKill([&] { ++bKills; });
    // Tweens update in the order they were made, so a kills b before b has moved. The callback
    // calls Kill again in the second frame, yet OnKill has run only once.
    TestLoop::Frames(1);
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(bKills, 1);
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(a, 1);
    ASSERT_TRUE(tc.IsActive());
    EXPECT_EQ(tc.Elapsed(), 0); // made during this update: starts next frame
    EXPECT_EQ(c, 0);
    // The first frame that advances c: 0.125 of 0.25 s is half of the linear way.
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FALSE(ta.IsActive());
}

// The handle is assigned only after the chain is built, so the callbacks capture the variable and
// read it later. Both tweens end inside their own update, which must not go on to use them as if
// they were alive.
TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsCallbacks) {
    int completions = 0, kills = 0;
    Tween self;
    self = ValueTo(10, 1).OnUpdate([&] { self.Kill(); }).OnKill([&] { ++kills; });
    float other = 0;
    Tween completer;
    completer = Tweens::To(
                    nullptr, [&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f)
                    .OnUpdate([&] { completer.Complete(); })
                    .OnComplete([&] { ++completions; });
    TestLoop::Frames(3);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(value, 2.34375f); // moved once, then killed
    EXPECT_FLOAT_EQ(other, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completer.IsActive());
}

// KillAll(true) runs while the first tween is still updating. It has to finish that tween as well
// as the one not yet updated in this frame, each with a single OnKill.
TEST_F(TweenTest, KillAllFromACallbackStopsEveryTween) {
    float b = 0;
    int kills = 0;
    ValueTo(10, 1).OnUpdate([] { Tweens::KillAll(true); }).OnKill([&] { ++kills; });
    Tweens::To(
        nullptr, [&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f)
        .OnKill([&] { ++kills; });
    TestLoop::Frames(2);
    EXPECT_EQ(kills, 2);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Play continues from the 0.25 s reached before the pause, so the four paused frames are not
// caught up. Restart writes the start value at once, without waiting for a frame, and doesn't run
// OnStart again.
TEST_F(TweenTest, PausePlayAndRestart) {
    int starts = 0;
    Tween t = ValueTo(10, 1).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    RunTo(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    TestLoop::Frames(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    TestLoop::Frames(2);
    EXPECT_FLOAT_EQ(value, 5);
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(t.IsPlaying());
    TestLoop::Frames(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(starts, 1);
}

// With auto-kill off, completion leaves the tween active but not playing, so it still counts in
// ActiveCount. Restart plays it again, and OnComplete runs once per playthrough.
TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysForRestart) {
    int completions = 0;
    Tween t = ValueTo(10, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    TestLoop::Frames(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    TestLoop::Frames(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Tweens::To(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    // Set after both tweens exist, so the scale is applied as frames pass. Four frames are 0.5 s:
    // the scaled tween gets 0.25 s and reads 2.5, the unscaled one gets it all and reads 5.
    Time::SetTimeScale(0.5f);
    TestLoop::Frames(4);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 5);
    Time::SetTimeScale(0);
    TestLoop::Frames(4);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 10);
}

// Each shortcut for one axis must leave the other components at their odd starting values. The
// parent stands at x = 100 to tell world from local: moving to world 0 means local x = -100.
TEST_F(TweenTest, TransformShortcutsMoveOnlyWhatTheyName) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    SceneObject* o = SceneObject::Create("o", parent->GetTransform());
    Transform* t = o->GetTransform();
    t->SetLocalPosition({1, 2, 3});
    RectTransform* rt = SceneObject::Create("rt")->EnsureRectTransform();
    rt->SetAnchoredPosition({5, 6});
    rt->SetSizeDelta({10, 20});

    Tweens::LocalMoveY(t, 12, 0.5f);
    Tweens::AnchorPosX(rt, 15, 0.5f);
    Tweens::SizeDelta(rt, {30, 40}, 0.5f);
    TestLoop::Frames(4);
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 12, 3));
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(15, 6));
    EXPECT_EQ(rt->SizeDelta(), Vector2(30, 40));

    Tweens::Move(t, {0, 0, 0}, 0.5f);
    Tweens::LocalScale(t, Vector3(2, 3, 4), 0.5f);
    TestLoop::Frames(4);
    EXPECT_NEAR(t->Position().x, 0, 1e-4);
    EXPECT_NEAR(t->LocalPosition().x, -100, 1e-4);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 3, 4));
}

// From 350 to 10 is 20 degrees forward through 360, so the halfway angle is 0. The long way round
// would be at 180.
TEST_F(TweenTest, LocalRotateTurnsTheShortWayRound) {
    Transform* t = SceneObject::Create("o")->GetTransform();
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    RunTo(0.5);
    const float z = std::fmod(t->LocalEulerAngles().z + 360.0f, 360.0f);
    // Takes the distance to 0 in either direction, since rounding may leave the angle just below
    // 360 instead of just above 0.
    EXPECT_NEAR(std::fmin(z, 360 - z), 0, 1e-3); // through 0, not through 180
    RunTo(1);
    EXPECT_NEAR(std::fmod(t->LocalEulerAngles().z + 360.0f, 360.0f), 10, 1e-3);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheWorldIsReset) {
    Transform* t = SceneObject::Create("o")->GetTransform();
    Tween a = Tweens::LocalMoveX(t, 10, 1);
    Sequence s = Tweens::NewSequence().Append(Tweens::LocalMoveY(t, 10, 1));
    World::Reset();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
    a.Kill(true);
    s.Complete();
    // The argument is evaluated first, so the value tween exists before the dead sequence ignores
    // it. It is left running on its own.
    s.Append(ValueTo(1, 1));
    EXPECT_EQ(a.Elapsed(), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1); // only the value tween just made
}

// The expected messages are registered before the calls that log them. A negative duration becomes
// 0 and the NaN delay is dropped, so the last tween finishes in its first frame.
TEST_F(TweenTest, InvalidArgumentsAreReported) {
    TestSupport::ExpectLog("the transform is null");
    TestSupport::ExpectLog("the duration must be a finite number");
    TestSupport::ExpectLog("seconds must be a finite number");
    EXPECT_FALSE(Tweens::LocalScale(nullptr, 1.0f, 1).IsActive());
    Tween t = ValueTo(10, -1);
    EXPECT_EQ(t.Duration(), 0);
    t.SetDelay(std::nanf(""));
    TestLoop::Frames(1);
    EXPECT_FLOAT_EQ(value, 10);
}

} // namespace
