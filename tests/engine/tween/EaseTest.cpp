/*
 * Compares EvaluateEase with a table of midpoints and with the shapes of the curves that leave the
 * plain rise from 0 to 1. The table test covers the two ends and the middle of each listed curve;
 * the other tests look at the overshoot of Back and the contact points of Bounce, which three
 * samples cannot show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using Engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// In and Out are mirror images, so their midpoints add up to 1: InQuad 0.25 and OutQuad 0.75. An
// InOut curve joins its halves at 0.5. This is a quick check for a new row.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    // Back with the overshoot 1.70158.
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidpoints) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, 0), 0, 1e-5);
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, 1), 1, 1e-5);
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST(EaseTest, OutBackOvershootsByAboutTenPerCentAndInBackDipsBelowZero) {
    // The extremes lie near 0.58 for OutBack and 0.42 for InBack, so they are searched for in
    // steps of 0.001 instead of being read at one point.
    float high = 0, low = 1;
    for (int i = 0; i <= 1000; ++i) {
        high = std::fmax(high, Engine::EvaluateEase(Ease::OutBack, i / 1000.0f));
        low = std::fmin(low, Engine::EvaluateEase(Ease::InBack, i / 1000.0f));
    }
    EXPECT_NEAR(high, 1.1f, 0.001f);
    EXPECT_NEAR(low, -0.1f, 0.001f);
}

TEST(EaseTest, OutBounceTouchesOneAtItsBounces) {
    EXPECT_NEAR(Engine::EvaluateEase(Ease::OutBounce, 4.0f / 11), 1, 1e-5);
    EXPECT_NEAR(Engine::EvaluateEase(Ease::OutBounce, 8.0f / 11), 1, 1e-5);
    // 6/11 is midway between the two contacts, where the curve dips to 0.75.
    EXPECT_LT(Engine::EvaluateEase(Ease::OutBounce, 6.0f / 11), 0.8f);
}

} // namespace
