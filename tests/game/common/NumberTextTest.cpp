/*
 * Checks that floats become short label text, and that the cut to one decimal drops digits instead
 * of rounding them.
 */
#include "game/common/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Lumo::Game::CutToOneDecimal;
using Lumo::Game::FloatText;

// The product 0.15f * 100.0f lands slightly above 15 in binary; seven digits hide that error.
// Negative zero loses its sign.
TEST(NumberText, FloatsShowSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.15f * 100.0f, "15"},
        {12.5f, "12.5"},
        {104.9f, "104.9"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {-3.25f, "-3.25"},
        {0.1f, "0.1"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST(NumberText, TheCutGoesTowardZeroInSinglePrecision) {
    // 1 * 5 / 100 + 1 times 100 is just below 105 in single precision: the label shows 104.9.
    const float justBelow = (1.0f * 5.0f / 100.0f + 1.0f) * 100.0f;
    ASSERT_LT(justBelow, 105.0f);
    EXPECT_EQ(FloatText(CutToOneDecimal(justBelow)), "104.9");
    EXPECT_EQ(FloatText(CutToOneDecimal(7.0f * (1.0f + 15.0f * 3.0f / 100.0f))), "10.1");
    // Rounding would give 12.4 here.
    EXPECT_EQ(FloatText(CutToOneDecimal(12.36f)), "12.3");
    // Toward zero also for negatives: -2.37 becomes -2.3, where a floor would give -2.4.
    EXPECT_EQ(FloatText(CutToOneDecimal(-2.37f)), "-2.3");
    EXPECT_EQ(FloatText(CutToOneDecimal(26.0f)), "26");
}

} // namespace
