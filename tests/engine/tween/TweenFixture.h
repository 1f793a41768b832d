#pragma once
// Frames of exactly 1/8 s, so tween times land on whole frames, and a component that stands in for
// a canvas group's alpha.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace TweenTests {

constexpr double kFrame = 0.125;

class Fader : public Engine::Component {
public:
    float alpha = 0;
};

inline Engine::Tween FadeTo(Fader* f, float alpha, float seconds) {
    return Engine::Tweens::To(
        f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, alpha, seconds);
}

class TweenFixture : public testing::Test {
protected:
    void SetUp() override { Engine::TestLoop::SetFrameTime(kFrame); }
    void TearDown() override { Engine::TestLoop::SetFrameTime(0); }

    // Frames until `seconds` of frame time have passed since the start of the test.
    static void RunTo(double seconds) {
        const auto target = static_cast<int64_t>(seconds / kFrame + 0.5);
        Engine::TestLoop::Frames(static_cast<int>(target - Engine::Time::FrameCount()));
    }
};

} // namespace TweenTests
