#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Keys (0, 0, out 0), (1, 2, in 4, out -1), (3, 1, in 0): values worked out by hand from the
// Hermite basis h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
AnimationCurve Authored() {
    return AnimationCurve({{0, 0, 0, 0}, {1, 2, 4, -1}, {3, 1, 0, 0}});
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAtHandComputedPoints) {
    AnimationCurve c = Authored();
    struct Point {
        float t, expected;
    };
    const Point points[] = {
        {0, 0},
        // s = 0.5, dt = 1: h01 = 0.5, h11 = -0.125: 0.5 * 2 + -0.125 * 1 * 4
        {0.5f, 0.5f},
        // s = 0.25: h01 = 0.15625, h11 = -0.046875: 0.3125 - 0.1875
        {0.25f, 0.125f},
        {1, 2},
        // second segment, dt = 2, s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5:
        // 0.5 * 2 + 0.125 * 2 * -1 + 0.5 * 1
        {2, 1.25f},
        {3, 1},
        {-5, 0}, // clamped before
        {10, 1}, // clamped after
    };
    for (const Point& p : points)
        EXPECT_NEAR(c.Evaluate(p.t), p.expected, 1e-5) << "at " << p.t;
}

TEST(AnimationCurve, WrapsLoopsAndPingPongsOutsideItsKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(2.5f), 1.0f, 1e-5);  // loop: back to t = 0.5
    EXPECT_NEAR(c.Evaluate(-0.5f), 1.0f, 1e-5); // ping-pong: mirrored to t = 0.5
    EXPECT_NEAR(c.Evaluate(-3.0f), 2.0f, 1e-5); // mirrored twice: t = 1
}

TEST(AnimationCurve, EdgeCases) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(-2), 7.0f);
    // A step: an infinite tangent holds the value until the next key.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    // Keys are kept in time order, whatever order they are given in.
    AnimationCurve c({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(c.Keys().front().time, 0.0f);
    EXPECT_EQ(c.AddKey({0.5f, 3, 0, 0}), 1);
    EXPECT_EQ(c.Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, ReadsItsTemplateForm) {
    auto j = nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 0},
        {"time": 1, "value": 2, "inTangent": 4, "outTangent": -1}, {"time": 3, "value": 1}],
        "postWrapMode": "Loop"})");
    AnimationCurve c = ReadAnimationCurve(j);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
    EXPECT_EQ(c.preWrapMode, WrapMode::Clamp);

    const char* bad[] = {
        R"([1, 2])",
        R"({"keys": 3})",
        R"({"keys": [{"time": "soon"}]})",
        R"({"keys": [], "preWrapMode": "Bounce"})",
        R"({"keys": [{"time": 0, "value": "Infinity"}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(ReadAnimationCurve(nlohmann::json::parse(text)), std::invalid_argument) << text;
}

TEST(AnimationCurve, ItsTemplateFormRoundTrips) {
    AnimationCurve c({{0, 1, 0, INFINITY}, {0.5f, 2, -1, 3}, {1, 0, 0, 0}});
    c.postWrapMode = WrapMode::PingPong;
    nlohmann::json j;
    WriteTemplateValue(j, c);
    AnimationCurve back;
    ReadTemplateValue(j, back);
    ASSERT_EQ(back.Length(), 3);
    EXPECT_TRUE(std::isinf(back.Keys()[0].outTangent));
    EXPECT_EQ(back.postWrapMode, WrapMode::PingPong);
    for (float t : {-0.3f, 0.2f, 0.6f, 1.7f})
        EXPECT_EQ(back.Evaluate(t), c.Evaluate(t)) << t;
    EXPECT_THROW(ReadTemplateValue(nlohmann::json::array(), back), TemplateError);
}

TEST(AnimationCurve, DrivesATweenAsItsEase) {
    // A curve that overshoots to 1.5 halfway and settles at 1.
    AnimationCurve c({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    TestLoop::SetFrameTime(0.25);
    Transform* t = SceneObject::Create("moved")->GetTransform();
    Tweens::LocalMoveX(t, 10.0f, 1.0f).SetEase(c.AsEase());
    TestLoop::Frames(2);
    EXPECT_NEAR(t->LocalPosition().x, 15.0f, 1e-3);
    TestLoop::Frames(3);
    EXPECT_NEAR(t->LocalPosition().x, 10.0f, 1e-3);
    TestLoop::SetFrameTime(0);
}

} // namespace
