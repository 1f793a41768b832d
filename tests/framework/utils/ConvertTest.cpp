// Byte counts as text and the typed text parsers.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/Exceptions.h"
#include "framework/utils/ByteUtil.h"
#include "framework/utils/StringConverter.h"

using namespace Lumo::Utils;
using namespace Lumo::Utils::StringConvert;

// A count moves up a unit only once it exceeds 512 of the current one, so 512 stays in Bytes while
// 513 / 1024 = 0.501 prints as 0.5KB. The same edge returns a unit later: 524288 is exactly 512
// KB, and one byte more gives 0.5MB.
TEST(ByteUtilTest, MovesToTheNextUnitPastHalfOf1024) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0Bytes"},
        {1, "1.0Bytes"},
        {512, "512.0Bytes"},
        {513, "0.5KB"},
        {1023, "1.0KB"},
        {1280, "1.3KB"}, // 1.25 rounds half away from zero
        {1536, "1.5KB"},
        {524288, "512.0KB"},
        {524289, "0.5MB"},
        {1048576, "1.0MB"},
        {1073741824LL * 3 / 2, "1.5GB"},
        {1099511627776LL, "1.0TB"},
        {-5, "-5.0Bytes"},
        {-100000, "-100,000.0Bytes"},
        {INT64_MAX, "8,192.0PB"}, // past the last unit the count stays in PB
    };
    // Negative counts are not scaled, so -100000 stays in Bytes with only the thousands separator.
    // INT64_MAX is about 2^63, and 2^63 / 2^50 = 8192 PB.
    for (const auto& c : cases)
        EXPECT_EQ(ByteUtil::ToHumanReadable(c.bytes), c.text) << c.bytes;
}

TEST(StringConverterTest, RegistryHoldsRectTextAndBool) {
    EXPECT_NE(StringConverter::Get<Engine::Rect>(), nullptr);
    EXPECT_NE(StringConverter::Get<std::string>(), nullptr);
    EXPECT_NE(StringConverter::Get<bool>(), nullptr);
    // A type without a converter differs from text that does not parse: Get answers null, and
    // TryConvert raises instead of returning false.
    EXPECT_EQ(StringConverter::Get<int>(), nullptr);
    int n = 0;
    EXPECT_THROW(StringConverterExtension::TryConvert<int>("1", n), Lumo::NullReferenceError);
    std::string s;
    // Text converts to itself with its outer spaces kept, unlike the rectangle and bool parsers,
    // which trim.
    EXPECT_TRUE(StringConverterExtension::TryConvert(" any text ", s));
    EXPECT_EQ(s, " any text ");
    EXPECT_EQ(StringConverter::Get<bool>()->ConvertToString(true), "True");
    EXPECT_EQ(StringConverter::Get<Engine::Rect>()->ConvertToString({1, 2.5f, 3, 4}),
              "(x:1.00, y:2.50, width:3.00, height:4.00)");
}

TEST(StringConverterTest, RectFromFourNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Engine::Rect rect;
    };
    // Fields are split at commas and trimmed, and the first four decide. A fifth is ignored even
    // when it is no number, while a missing or empty one among the four fails the whole text.
    const Case cases[] = {
        {"1,2,3,4", true, {1, 2, 3, 4}},
        {" 1.5 , -2,3e1 ,.5", true, {1.5f, -2, 30, 0.5f}},
        {"1,2,3,4,5", true, {1, 2, 3, 4}},
        {"1,2,3,4,junk", true, {1, 2, 3, 4}},
        {"1,2,3", false, {}},
        {"1,,3,4", false, {}},
        {"1,2,3,x", false, {}},
        {"1,2,3,1e39", false, {}}, // beyond the float range
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // Starting from nines shows that a failed parse resets the output to the zero rectangle
        // instead of leaving it as it was.
        Engine::Rect r{9, 9, 9, 9};
        EXPECT_EQ(StringConverterExtension::TryConvert(c.text, r), c.ok) << c.text;
        EXPECT_EQ(r, c.rect) << c.text;
    }
}

TEST(StringConverterTest, BoolFromTrueOrFalseOnly) {
    struct Case {
        const char* text;
        bool ok, value;
    };
    const Case cases[] = {{" true ", true, true}, {"FALSE", true, false}, {"True", true, true},
                          {"1", false, false},    {"yes", false, false},  {"", false, false},
                          {"tru e", false, false}};
    for (const auto& c : cases) {
        // The start value is the opposite of the expected one, so a parser that left the output
        // untouched would be noticed. On failure it must be set to false.
        bool b = !c.value;
        EXPECT_EQ(StringConverterExtension::TryConvert(c.text, b), c.ok) << c.text;
        EXPECT_EQ(b, c.value) << c.text;
    }
}
