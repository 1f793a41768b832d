// The easing curves: end points, their characteristic shapes and the lookup by value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/utils/EaseProvider.h"

using namespace Lumo::Utils::Provider;

TEST(EaseProviderTest, EveryCurveRunsFromZeroToOne) {
    // Covers all the values that Get maps, 0 to 30. The tolerance allows for float rounding in the
    // curves, and the printed index tells which one failed.
    for (int i = 0; i <= 30; ++i) {
        const EaseFunc f = EaseProvider::Get(static_cast<Ease>(i));
        EXPECT_NEAR(f(0), 0, 1e-5) << i;
        EXPECT_NEAR(f(1), 1, 1e-5) << i;
    }
    // The Expo curves reach them exactly, through the nearly-equal tests.
    EXPECT_EQ(EaseProvider::InExpo(0), 0.0f);
    EXPECT_EQ(EaseProvider::OutExpo(1), 1.0f);
    EXPECT_EQ(EaseProvider::InOutExpo(0), 0.0f);
    EXPECT_EQ(EaseProvider::InOutExpo(1), 1.0f);
}

TEST(EaseProviderTest, NearlyEqualIsTheEnginesTightTest) {
    // Only zero itself or a subnormal close to it counts as zero: a millionth already follows the curve.
    EXPECT_NEAR(EaseProvider::InExpo(1e-6f), std::pow(2.0f, -10.0f), 1e-6);
    // Near zero InExpo returns its input, not a constant 0, so the smallest positive float comes
    // back as itself.
    EXPECT_EQ(EaseProvider::InExpo(std::numeric_limits<float>::denorm_min()),
              std::numeric_limits<float>::denorm_min());
    // Floats just below 1 are about 6e-8 apart, so this is the last one before 1. It too is
    // returned as it came.
    EXPECT_EQ(EaseProvider::OutExpo(1 - 5e-8f), 1 - 5e-8f);
    EXPECT_NEAR(EaseProvider::OutExpo(0.99f), 1 - std::pow(2.0f, -9.9f), 1e-6);
}

TEST(EaseProviderTest, CharacteristicShapes) {
    EXPECT_LT(EaseProvider::InBack(0.3f), 0) << "dips below the start";
    EXPECT_GT(EaseProvider::OutBack(0.7f), 1) << "overshoots the end";
    for (float touch : {4 / 11.0f, 8 / 11.0f, 9 / 10.0f, 1.0f})
        EXPECT_NEAR(EaseProvider::OutBounce(touch), 1, 1e-5);
    // The point midway between the touches at 4/11 and 8/11.
    EXPECT_LT(EaseProvider::OutBounce(6 / 11.0f), 0.8f) << "dips between the bounces";
    EXPECT_NEAR(EaseProvider::InOutQuad(0.5f), 0.5f, 1e-6);
    // The first half is 4t³: 4 * 0.015625 = 0.0625. The second halves below mirror theirs from the
    // end, so the quartic at 0.75 is 1 - 8 * 0.25⁴ = 0.96875.
    EXPECT_NEAR(EaseProvider::InOutCubic(0.25f), 0.0625f, 1e-6);
    EXPECT_NEAR(EaseProvider::InOutQuart(0.75f), 1 - 8 * std::pow(0.25f, 4), 1e-6);
    EXPECT_NEAR(EaseProvider::InOutQuint(0.75f), 1 - 16 * std::pow(0.25f, 5), 1e-6);
    EXPECT_NEAR(EaseProvider::InOutCirc(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(EaseProvider::InOutBounce(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(EaseProvider::InOutBack(0.5f), 0.5f, 1e-6);
    // sin(13π/4) is -0.7071, so the expected value is about -0.011: the curve is slightly below
    // its start here.
    EXPECT_NEAR(EaseProvider::InOutElastic(0.25f), std::sin(13 * 3.14159265f / 4) * std::pow(2.0f, -5.0f) / 2,
                1e-6);
    // Not clamped.
    EXPECT_NEAR(EaseProvider::InQuad(-1), 1, 1e-6);
    // Past the end the sine keeps going: sin(2 * π/2) = 0.
    EXPECT_NEAR(EaseProvider::OutSine(2), 0, 1e-6);
}

TEST(EaseProviderTest, GetFallsBackToLinear) {
    // 0 is a value of its own, while 31, -1 and 1000 lie outside the table and get the same line
    // instead of an error. The input 2.5 shows that it is not clamped either.
    for (int value : {0, 31, -1, 1000}) {
        const EaseFunc f = EaseProvider::Get(static_cast<Ease>(value));
        EXPECT_EQ(f(0.3f), 0.3f) << value;
        EXPECT_EQ(f(2.5f), 2.5f) << value;
    }
    EXPECT_EQ(EaseProvider::Get(Ease::InQuad)(0.5f), 0.25f);
    EXPECT_EQ(EaseProvider::Get(Ease::OutQuad)(0.5f), 0.75f);
    EXPECT_EQ(EaseProvider::Get(Ease::InOutSine)(0.5f), EaseProvider::InOutSine(0.5f));
}
