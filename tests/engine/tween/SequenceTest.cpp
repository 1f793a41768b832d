/*
 * Plays sequences on the test clock and compares positions, alpha values and callback counts with
 * a timeline worked out by hand. Several tests share the toast that the fixture builds; others
 * animate local floats through getter and setter lambdas, with null as the target. A sequence is
 * put together first and then played by RunTo, which takes a point on the clock and not a length,
 * so the times within a test go up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using TweenTests::Fader;
using TweenTests::FadeTo;

namespace {

class SequenceTest : public TweenTests::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        toast = SceneObject::Create("Toast");
        fader = toast->AddComponent<Fader>();
    }

    // A toast: rise 90 while appearing (0.5 s), stay 1 s, rise to 180 while vanishing (0.5 s),
    // back to the start in 0 s, whose completion reports the toast done.
    Sequence PlayToast() {
        Transform* t = toast->GetTransform();
        // x is 20 so that a test can tell that moves along y leave it alone.
        t->SetLocalPosition({20, kY, 0});
        fader->alpha = 0;
        // Join starts the fade together with the move appended just before it and adds nothing to
        // the length: 0.5 + 1 + 0.5 + 0 = 2 s.
        return Tweens::NewSequence()
            .Append(Tweens::LocalMoveY(t, kY + 90, 0.5f))
            .Join(FadeTo(fader, 1, 0.5f))
            .AppendInterval(1)
            .Append(Tweens::LocalMoveY(t, kY + 180, 0.5f))
            .Join(FadeTo(fader, 0, 0.5f))
            .Append(Tweens::LocalMoveY(t, kY, 0).OnComplete([this] { ++done; }))
            .OnComplete([this] { ++sequenceDone; });
    }
    float Y() const { return toast->GetTransform()->LocalPosition().y; }

    static constexpr float kY = 100;
    SceneObject* toast = nullptr;
    Fader* fader = nullptr;
    // Counted apart: done belongs to the last step, sequenceDone to the sequence as a whole.
    int done = 0, sequenceDone = 0;
};

TEST_F(SequenceTest, ToastOnUnscaledTimePlaysWhileTheTimeScaleIsZero) {
    Time::SetTimeScale(0);
    Sequence s = PlayToast().SetUnscaledTime();
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    struct Case {
        double at;
        float y, alpha;
        int done;
    };
    // The steps use the default ease, OutQuad: 0.4375 of the way at a quarter, 0.75 at a half.
    const Case cases[] = {
        {0.125, 139.375f, 0.4375f, 0},
        {0.25, 167.5f, 0.75f, 0},
        {0.5, 190, 1, 0},
        {1.0, 190, 1, 0},
        {1.5, 190, 1, 0},
        {1.75, 257.5f, 0.25f, 0},
        {1.875, 274.375f, 0.0625f, 0},
        {2.0, kY, 0, 1},
        {2.5, kY, 0, 1},
    };
    // At 1.75 s the second rise, begun at 1.5 s, is half through: y = 190 + 0.75 * 90 = 257.5 and
    // alpha = 1 - 0.75 = 0.25. At 1.875 s it is three quarters through, where OutQuad gives
    // 0.9375: y = 274.375 and alpha = 0.0625.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        // Scaled time stands still at each of these points, so the motion can only come from the
        // unscaled clock.
        EXPECT_EQ(Time::DeltaTime(), 0);
        EXPECT_FLOAT_EQ(Y(), c.y);
        EXPECT_FLOAT_EQ(fader->alpha, c.alpha);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(toast->GetTransform()->LocalPosition().x, 20);
    }
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ToastOnScaledTimeIsFrozenAtTimeScaleZero) {
    Time::SetTimeScale(0);
    Sequence s = PlayToast();
    RunTo(5);
    EXPECT_FLOAT_EQ(Y(), kY);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Elapsed(), 0);

    Time::SetTimeScale(1);
    // The sequence began to move only at 5 s, so this is 0.25 s into it: 100 + 0.75 * 90 = 167.5.
    // Its 2 s are over at 7 s.
    RunTo(5.25);
    EXPECT_FLOAT_EQ(Y(), 167.5f);
    RunTo(7);
    EXPECT_FLOAT_EQ(Y(), kY);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingASequenceRunsEveryStepInOrder) {
    std::vector<float> seen;
    Sequence s = PlayToast().OnComplete([&] { seen.push_back(Y()); });
    TestLoop::Frames(1);
    // The two rises end at 190 and 280, so y is back at kY only if the last move was applied after
    // them. The single entry in seen shows that the callback ran once, with the final position
    // already in place.
    s.Complete();
    EXPECT_FLOAT_EQ(Y(), kY);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, std::vector<float>{kY});
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildrenWithoutCompleting) {
    Tween child = Tweens::LocalMoveX(toast->GetTransform(), 50, 1);
    Sequence s = Tweens::NewSequence().Append(child).SetTarget(toast);
    RunTo(0.5);
    EXPECT_EQ(Tweens::PlayingCount(toast->GetTransform()), 0); // the child belongs to the sequence
    EXPECT_EQ(Tweens::PlayingCount(toast), 1);
    EXPECT_TRUE(child.IsActive());
    // Kill returns 1, so the child is not counted beside its sequence. x stays where the child had
    // brought it, 0.75 * 50 = 37.5, and does not jump to 50.
    EXPECT_EQ(Tweens::Kill(toast), 1);
    EXPECT_FALSE(child.IsActive());
    EXPECT_FLOAT_EQ(toast->GetTransform()->LocalPosition().x, 37.5f);
}

TEST_F(SequenceTest, DestroyedChildTargetKillsTheWholeSequence) {
    int kills = 0;
    Sequence s = PlayToast().OnKill([&] { ++kills; });
    RunTo(0.25);
    // The sequence was given no target of its own, so it ends because its children lose theirs.
    // Running on to 3 s passes the planned end at 2 s and shows that no completion is reported
    // late.
    Object::Destroy(toast);
    RunTo(1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(kills, 1);
    RunTo(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(sequenceDone, 0);
}

TEST_F(SequenceTest, InsertPrependAndCallbacksPlaceThingsOnTheTimeline) {
    std::vector<std::pair<std::string, double>> log;
    auto note = [&](std::string what) {
        // what is captured by value because the parameter is gone once note returns; log outlives
        // the callbacks and is shared by reference.
        return [&log, what] { log.emplace_back(what, Time::UnscaledTime()); };
    };
    float x = 0;
    Tween move = Tweens::To(
                     nullptr, [&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .OnStart(note("move starts"))
                     .OnComplete(note("move ends"));
    // PrependInterval comes last but moves everything placed before it by 0.25 s: a goes from 0 to
    // 0.25, b from 0.25 to 0.5, the end of the move from 0.5 to 0.75, and c from 0.75 to 1.
    Sequence s = Tweens::NewSequence()
                     .AppendCallback(note("a"))
                     .Append(move)
                     .InsertCallback(0.25f, note("b"))
                     .AppendInterval(0.25f)
                     .AppendCallback(note("c"))
                     .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    RunTo(0.5);
    EXPECT_FLOAT_EQ(x, 5);
    RunTo(2);
    const std::vector<std::pair<std::string, double>> expected = {
        {"a", 0.25}, {"move starts", 0.25}, {"b", 0.5}, {"move ends", 0.75}, {"c", 1.0}};
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, JoinStartsWithTheLastThingAdded) {
    float a = 0, b = 0, c = 0;
    // v is itself a reference, so the inner captures refer to the caller's float and stay valid
    // after this lambda returns.
    auto to = [](float& v, float seconds) {
        return Tweens::To(
                   nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, seconds)
            .SetEase(Ease::Linear);
    };
    // Join goes with the Insert, not with the Append, so c starts at 1 s beside b. At 1.125 s both
    // are 0.125 s in: b is 0.125 / 0.5 = 0.25 and c is 0.125 / 0.25 = 0.5.
    Tweens::NewSequence().Append(to(a, 0.5f)).Insert(1, to(b, 0.5f)).Join(to(c, 0.25f));
    RunTo(1.125);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, ChildrenReadTheirStartValuesWhenTheSequenceReachesThem) {
    Transform* t = toast->GetTransform();
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(t, 5, 0.5f).SetRelative())
        .Append(Tweens::LocalMoveX(t, 5, 0.5f).SetRelative());
    // Had both moves read their start when they were built, x would end at 5. The second reads 5
    // when its turn comes at 0.5 s, so halfway through it x is 5 + 0.75 * 5 = 8.75.
    RunTo(0.75);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 8.75f);
    RunTo(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);
}

TEST_F(SequenceTest, NestedSequencesAndSequenceLoops) {
    struct Case {
        double at;
        float restartX, restartY, yoyoX, yoyoY;
        int yoyoCalls;
    };
    // Each: an inner sequence (x 0 -> 10 in 0.5 s), a callback, then y 0 -> 10 in 0.5 s; linear;
    // two loops. Restart rewinds both at 1 s; yoyo plays back, y first, passing the callback again.
    const Case cases[] = {
        {0.25, 5, 0, 5, 0, 0},  {0.75, 10, 5, 10, 5, 1}, {1.0, 0, 0, 10, 10, 1}, {1.25, 5, 0, 10, 5, 1},
        {1.5, 10, 0, 10, 0, 2}, {1.75, 10, 5, 5, 0, 2},  {2.0, 10, 10, 0, 0, 2},
    };
    float rx = 0, ry = 0, yx = 0, yy = 0;
    int restartCalls = 0, yoyoCalls = 0;
    auto to = [](float& v) {
        return Tweens::To(
                   nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 0.5f)
            .SetEase(Ease::Linear);
    };
    Sequence restart = Tweens::NewSequence()
                           .Append(Tweens::NewSequence().Append(to(rx)))
                           .AppendCallback([&] { ++restartCalls; })
                           .Append(to(ry))
                           .SetLoops(2, LoopType::Restart);
    Sequence yoyo = Tweens::NewSequence()
                        .Append(Tweens::NewSequence().Append(to(yx)))
                        .AppendCallback([&] { ++yoyoCalls; })
                        .Append(to(yy))
                        .SetLoops(2, LoopType::Yoyo);
    // The second yoyo loop shows the first one mirrored: 1.25 s looks like 0.75 s, and 1.75 s like
    // 0.25 s. Its callback is passed at 0.5 s and again at 1.5 s. At exactly 1 s the restarting
    // sequence is already back at its start, while at 2 s, with no loop left, it keeps its end
    // values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_FLOAT_EQ(rx, c.restartX);
        EXPECT_FLOAT_EQ(ry, c.restartY);
        EXPECT_FLOAT_EQ(yx, c.yoyoX);
        EXPECT_FLOAT_EQ(yy, c.yoyoY);
        EXPECT_EQ(yoyoCalls, c.yoyoCalls);
    }
    EXPECT_EQ(restartCalls, 2);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, ChangesAfterTheStartAndBadChildrenAreRefused) {
    TestSupport::ExpectLog("the sequence has started playing");
    TestSupport::ExpectLog("the tween is in a sequence already");
    TestSupport::ExpectLog("the tween has started playing");
    TestSupport::ExpectLog("a sequence cannot contain itself");
    TestSupport::ExpectLog("infinite loops cannot be nested");
    float v = 0;
    auto make = [&] {
        return Tweens::To(
            nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    };
    Tween child = make();
    // This is the one append that is accepted. The refused ones below must leave s as it is, which
    // the final duration of 1 s confirms.
    Sequence s = Tweens::NewSequence().Append(child);
    Tweens::NewSequence().Append(child);
    s.Append(s);
    s.Append(make().SetLoops(-1));
    Tween running = make();
    // One frame starts both s and running, so the next two appends fail for different reasons: the
    // first because the sequence is playing, the second because the tween is.
    TestLoop::Frames(1);
    s.Append(make());
    Tweens::NewSequence().Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "Sequence::Append"));
}

TEST_F(SequenceTest, ChildrenAreDrivenByTheirSequenceOnly) {
    TestSupport::ExpectLog("control the sequence instead");
    Tween child = Tweens::LocalMoveX(toast->GetTransform(), 10, 1);
    Sequence s = Tweens::NewSequence().Append(child);
    // Neither call takes effect on a child inside a sequence: it stays active and still arrives at
    // 10 after 1 s.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    RunTo(1);
    EXPECT_FLOAT_EQ(toast->GetTransform()->LocalPosition().x, 10);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "control the sequence instead"));
}

TEST_F(SequenceTest, RestartRewindsEveryChild) {
    // Hides the fixture's done, which the toast's last step goes on counting; this one counts
    // completions of the sequence.
    int done = 0;
    Sequence s = PlayToast().SetAutoKill(false).OnComplete([&] { ++done; });
    RunTo(1.75);
    // The rewind shows at once, before another frame runs. The second run starts at 1.75 s, so 2 s
    // is 0.25 s into it and it ends at 3.75 s. The first run was cut short, which leaves one
    // completion in all.
    s.Restart();
    EXPECT_FLOAT_EQ(Y(), kY);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    RunTo(2);
    EXPECT_FLOAT_EQ(Y(), 167.5f);
    RunTo(4);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(s.IsComplete());
}

} // namespace
