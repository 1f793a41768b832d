// Big numbers: the value type and its unit-suffix text.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/Exceptions.h"
#include "framework/utils/BigNumber.h"
#include "framework/utils/BigNumberExtension.h"
#include "tests/support/LogCapture.h"

using Lumo::Extension::BigNumberExtension;
using Lumo::Utils::BigNumber;

TEST(BigNumberTest, NormalisesAndAdds) {
    // 1234 is held as 1.234 times 10^3: the mantissa keeps one digit before the point and the
    // exponent takes the rest.
    const BigNumber n(1234);
    EXPECT_DOUBLE_EQ(n.Mantissa, 1.234);
    EXPECT_EQ(n.Exponent, 3);
    EXPECT_EQ(BigNumber(0).Exponent, 0);
    EXPECT_EQ(BigNumber::FromParts(15, 3), BigNumber::FromParts(1.5, 4));
    // -0.05 times 10^2 is -5, so the exponent drops by two to 0 and the sign stays in the
    // mantissa.
    EXPECT_EQ(BigNumber::FromParts(-0.05, 2).Exponent, 0);
    EXPECT_DOUBLE_EQ(BigNumber::FromParts(-0.05, 2).Mantissa, -5);
    // Sums of 64-bit damage values, beyond the double range.
    BigNumber total;
    // A thousand times 9e18 is 9e21. A signed 64-bit integer ends near 9.22e18 and would overflow
    // at the second addition.
    for (int i = 0; i < 1000; ++i)
        total += BigNumber(9.0e18);
    EXPECT_EQ(total.Exponent, 21);
    EXPECT_NEAR(total.Mantissa, 9.0, 1e-12);
    const BigNumber huge = BigNumber::FromParts(3, 500) * BigNumber::FromParts(2, 600);
    // The exponents add up to 1100, far past the limit of a double near 1.8e308, so the product
    // cannot go through one.
    EXPECT_EQ(huge.Exponent, 1100);
    EXPECT_NEAR((BigNumber(5000) / BigNumber(20000)).ToDouble(), 0.25, 1e-15);
    EXPECT_LT(BigNumber(999), BigNumber(1000));
    // For negative numbers the larger exponent means the smaller value, so comparing exponents
    // alone would get this wrong.
    EXPECT_LT(BigNumber(-1e10), BigNumber(-5));
    EXPECT_GT(BigNumber::FromParts(1, 400), BigNumber(1e300));
    EXPECT_EQ((BigNumber(7) - BigNumber(7)).Mantissa, 0);
    EXPECT_EQ(BigNumber(1e20).ToFixed(0), "100000000000000000000");
    EXPECT_EQ(BigNumber::FromParts(1.5, 20).ToFixed(1), "150000000000000000000.0");
}

TEST(BigNumberTest, HumanReadableUnits) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    // A unit stands for three powers of ten, and two decimals appear unless the scaled value is
    // whole: 1000 gives 1K, 1001 gives 1.00K. After K, M, B and T each letter pattern spans 26
    // units, or 78 powers: aa is 10^15, zz is 10^90 and Aa follows at 10^93. 4.2 times 10^172 is
    // 42 times 10^171, hence 42AA.
    const Case cases[] = {
        {BigNumber(15000), "15K"},
        {BigNumber::FromParts(2.5, 15), "2.50aa"},
        {BigNumber(1e6), "1M"},
        {BigNumber(-15000), "-15K"},
        {BigNumber(999), "999"},
        {BigNumber(999.5), "1000"}, // the number's own whole-number text
        {BigNumber(0.25), "0"},
        {BigNumber(0), "0"},
        {BigNumber(1000), "1K"},
        {BigNumber(1001), "1.00K"},
        {BigNumber(1234), "1.23K"},
        {BigNumber(1235), "1.24K"},
        {BigNumber(2e9), "2B"},
        {BigNumber(7.5e12), "7.50T"},
        {BigNumber::FromParts(1, 90), "1zz"},
        {BigNumber::FromParts(1, 93), "1Aa"},
        {BigNumber::FromParts(4.2, 172), "42AA"},
        {BigNumber::FromParts(1, 249), "1aaa"},
        {BigNumber::FromParts(1, 405), "1AAa"},
        {BigNumber::FromParts(1, 561), "1aaaa"},
        {BigNumber::FromParts(1, 873), "1AAAA"},
        {BigNumber::FromParts(1, 948), "1ZZZZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigNumberExtension::ToHumanReadable(c.value), c.text) << c.text;
    // From 10^951 on there is no unit: the whole digits are written out.
    const std::string beyond = BigNumberExtension::ToHumanReadable(BigNumber::FromParts(1, 951));
    // 10^951 is a 1 followed by 951 zeros, which makes 952 characters.
    EXPECT_EQ(beyond.size(), 952u);
    EXPECT_EQ(beyond.find_first_not_of('0', 1), std::string::npos);
    EXPECT_EQ(beyond[0], '1');
}

TEST(BigNumberTest, ParsesUnitText) {
    struct Case {
        const char* text;
        BigNumber value;
    };
    const Case cases[] = {
        {"15K", BigNumber::FromParts(1.5, 4)},
        {"2.50aa", BigNumber::FromParts(2.5, 15)},
        {"  15K\t", BigNumber::FromParts(1.5, 4)},
        {"999", BigNumber(999)},
        {"1e20", BigNumber::FromParts(1, 20)},
        {"3ZZZZ", BigNumber::FromParts(3, 948)},
        {"-42", BigNumber(-42)},
        {"1,000", BigNumber(1000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigNumberExtension::ToBigNumber(c.text), c.value) << c.text;
    // The loop covers all 316 units from K to ZZZZ. A mantissa of 1 is written without decimals,
    // so nothing is rounded away and the values can be compared exactly.
    for (int e = 3; e <= 948; e += 3) {
        const BigNumber n = BigNumber::FromParts(1, e);
        EXPECT_EQ(BigNumberExtension::ToBigNumber(BigNumberExtension::ToHumanReadable(n)), n) << e;
    }
}

TEST(BigNumberTest, UnparsableTextGivesZeroOrRaises) {
    TestSupport::ExpectLog(" -> ");
    // Units are case-sensitive, a space before the unit is not accepted, and a minus sign works
    // only without a unit: -42 parses, -15K gives zero.
    for (const char* text : {"-15K", "15k", "15 K", "abc", ""}) {
        EXPECT_EQ(BigNumberExtension::ToBigNumber(text), BigNumber()) << text;
        EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Error, std::string(text) + " -> "))
            << text;
    }
    // Here the unit is recognised but the number before it is malformed or absent, and that raises
    // an error instead of logging and giving zero.
    EXPECT_THROW(BigNumberExtension::ToBigNumber("1.2.3K"), Lumo::FormatError);
    EXPECT_THROW(BigNumberExtension::ToBigNumber("K"), Lumo::FormatError);
}
