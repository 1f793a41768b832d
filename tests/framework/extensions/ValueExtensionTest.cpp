/*
 * Checks helpers for colours, dates, enums, shuffling and vectors, mostly by comparing a returned
 * value with a literal one. Dates are measured against a fixed moment passed in, apart from one
 * test that sets the game clock and the shared local time zone and puts the zone back at its end.
 * The shuffle tests seed the engine's random source before drawing, so that their results can be
 * repeated. Floating-point results that go through trigonometry are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/base/Exceptions.h"
#include "framework/extensions/ColorExtension.h"
#include "framework/extensions/DateTimeExtension.h"
#include "framework/extensions/EnumExtension.h"
#include "framework/extensions/RandomExtension.h"
#include "framework/extensions/VectorExtension.h"
#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/TimeUtil.h"
#include "framework/utils/TimeZone.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using TestSupport::ColorEq;
using namespace Lumo::Extension;
using Lumo::Utils::DateTime;
using Lumo::Utils::DateTimeKind;

namespace {

// Builds a moment of Local kind with zero milliseconds; the parts left out give midnight.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

TEST(ColorExtension, ChannelSetters) {
    EXPECT_EQ(ColorExtension::SetAlpha(Color32(10, 20, 30, 40), 255), Color32(10, 20, 30, 255));
    EXPECT_EQ(ColorExtension::SetRed(Color32(10, 20, 30, 40), 1), Color32(1, 20, 30, 40));
    EXPECT_EQ(ColorExtension::SetGreen(Color32(10, 20, 30, 40), 2), Color32(10, 2, 30, 40));
    EXPECT_EQ(ColorExtension::SetBlue(Color32(10, 20, 30, 40), 3), Color32(10, 20, 3, 40));
    // 40, 30, 20 and 10 are 28, 1E, 14 and 0A in hexadecimal, read from the highest byte down.
    EXPECT_EQ(Color32(10, 20, 30, 40).Packed(), 0x281E140Au) << "r in the lowest byte, a in the highest";
    // For the float colour a channel value of 1 means full strength, whereas for Color32 above it
    // is one step of 255.
    EXPECT_EQ(ColorExtension::SetGreen(Color{0.1f, 0.2f, 0.3f, 0.4f}, 1), (Color{0.1f, 1, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtension::SetRed(Color{0.1f, 0.2f, 0.3f, 0.4f}, 0), (Color{0, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorExtension::SetBlue(Color{0.1f, 0.2f, 0.3f, 0.4f}, 0), (Color{0.1f, 0.2f, 0, 0.4f}));
    EXPECT_EQ(ColorExtension::SetAlpha(Color{0.1f, 0.2f, 0.3f, 0.4f}, 1), (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST(ColorExtension, HtmlColours) {
    EXPECT_THAT(ColorExtension::HtmlStringToColor("#FF0000"), ColorEq({1, 0, 0, 1}));
    EXPECT_THAT(ColorExtension::HtmlStringToColor("#ff000080"), ColorEq({1, 0, 0, 128 / 255.0f}));
    // In the short form each digit is doubled, so F80 reads as FF 88 00. Without alpha digits the
    // colour is opaque.
    EXPECT_THAT(ColorExtension::HtmlStringToColor("#F80"), ColorEq({1, 0x88 / 255.0f, 0, 1}));
    EXPECT_THAT(ColorExtension::HtmlStringToColor("#F808"), ColorEq({1, 0x88 / 255.0f, 0, 0x88 / 255.0f}));
    // After the # there must be 3, 4, 6 or 8 hexadecimal digits; colour names are not understood.
    // Anything else gives opaque magenta, unless the caller passes a fallback as below.
    for (const char* bad : {"FF0000", "#FF000", "#GG0000", "#FF000000F", "", "#", "red"})
        EXPECT_THAT(ColorExtension::HtmlStringToColor(bad), ColorEq({1, 0, 1, 1}));
    EXPECT_THAT(ColorExtension::HtmlStringToColor("nope", Color::Black()), ColorEq({0, 0, 0, 1}));
    EXPECT_THAT(ColorExtension::ToColor("#00FF00"), ColorEq({0, 1, 0, 1}));
    EXPECT_THAT(ColorExtension::ToColor("x", Color::Clear()), ColorEq({0, 0, 0, 0}));

    // 0.5 * 255 is 127.5; cutting off the fraction would give 7F instead of 80.
    EXPECT_EQ(ColorExtension::ToHtmlStringRGB({1, 0.5f, 0, 1}), "FF8000") << "127.5 rounds to the even 128";
    EXPECT_EQ(ColorExtension::ToHtmlStringRGB({1.5f, -0.2f, 0.0f, 1}), "FF0000")
        << "channels are limited to 0..255";
    EXPECT_EQ(ColorExtension::ToHtmlStringRGB({0.5f / 255 * 3, 0, 0, 1}), "020000")
        << "1.5 rounds to the even 2";
    EXPECT_EQ(ColorExtension::ToHtmlStringRGBA({1, 1, 1, 0.5f}), "FFFFFF80");
    // The float channels have to keep enough precision for each byte to come back unchanged.
    EXPECT_EQ(ColorExtension::ToHtmlStringRGBA(ColorExtension::HtmlStringToColor("#12AB34CD")), "12AB34CD");
}

TEST(DateTimeExtension, StartOfWeekIsMondayMidnight) {
    EXPECT_EQ(DateTimeExtension::StartOfWeek(Local(2024, 5, 15, 15, 30)), Local(2024, 5, 13)); // Wednesday
    EXPECT_EQ(DateTimeExtension::StartOfWeek(Local(2024, 5, 13)), Local(2024, 5, 13));         // Monday
    // Sunday closes the week, so it goes back six days to Monday the 13th and does not start a
    // week of its own.
    EXPECT_EQ(DateTimeExtension::StartOfWeek(Local(2024, 5, 19, 23, 59)), Local(2024, 5, 13)); // Sunday
    // 3 March 2024 is a Sunday; six days back passes 29 February of the leap year and ends on the
    // 26th.
    EXPECT_EQ(DateTimeExtension::StartOfWeek(Local(2024, 3, 3)), Local(2024, 2, 26)) << "across a month";
}

TEST(DateTimeExtension, FriendlyTexts) {
    // The week of this moment starts on Monday 13 May and the week before on 6 May, which are the
    // borders the cases below probe.
    const DateTime now = Local(2024, 5, 17, 12, 0, 0); // a Friday
    // Calendar borders go before elapsed time. 23:59 of the day before is about twelve hours back,
    // yet reads as yesterday; Sunday 23:00 is four whole days back, yet reads as last week. Within
    // today and this week, elapsed hours and days are rounded down. Earlier in the same month,
    // weeks are rounded up. Beyond that, the difference of month or year numbers counts: May minus
    // February is 3.
    struct Case {
        DateTime when;
        const char* text;
    } cases[] = {
        {now.AddSeconds(-30), "刚刚"},
        {now.AddHours(2), "刚刚"}, // later today
        {now.AddSeconds(-90), "1分钟前"},
        {now.AddMinutes(-59), "59分钟前"},
        {now.AddMinutes(-90), "1小时前"},
        {now.AddMinutes(-190), "3小时前"},
        {Local(2024, 5, 17, 0, 0, 1), "11小时前"},
        {Local(2024, 5, 16, 23, 59), "昨天"},
        {Local(2024, 5, 16, 0, 0), "昨天"},
        {Local(2024, 5, 14, 12, 0), "3天前"}, // Tuesday, exactly three days back
        {Local(2024, 5, 14, 16, 0), "2天前"}, // two days and twenty hours back
        {Local(2024, 5, 13, 0, 0), "4天前"},
        {Local(2024, 5, 12, 23, 0), "上周"},
        {Local(2024, 5, 6, 0, 0), "上周"},
        {Local(2024, 5, 2, 12, 0), "3周前"}, // 15 days: ceiling of 15/7
        {Local(2024, 5, 5, 23, 0), "2周前"},
        {Local(2024, 4, 10), "上个月"},
        {Local(2024, 2, 10), "3个月前"},
        {Local(2023, 12, 31), "去年"},
        {Local(2022, 12, 31), "2年前"},
        {Local(2014, 1, 1), "10年前"},
        {Local(2024, 6, 20), "2024年6月20日"}, // in the future
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(c.when, now), c.text);

    // In January, December of the year before is last year, not last month.
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(Local(2023, 12, 5), Local(2024, 1, 20)), "去年");
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(Local(2022, 1, 20), Local(2024, 1, 20)), "2年前");
}

// The one-argument form measures against the game clock, not the device.
TEST(DateTimeExtension, NowComesFromTheGameClock) {
    // In a POSIX zone text the sign is reversed: CST-8 is eight hours ahead of UTC, so 04:00 UTC
    // is noon local time. The zone in use before is kept for the end of the test.
    auto previous = Lumo::Utils::TimeZone::SetLocal(std::make_shared<Lumo::Utils::PosixTimeZone>("CST-8"));
    Lumo::Utils::TimeUtil::SetServerTime(Lumo::Utils::TimeUtil::ToUnixTime(
        DateTime(2024, 5, 17, 4, 0, 0, 0, DateTimeKind::Utc))); // 12:00 local
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(Local(2024, 5, 17, 11, 59, 30)), "刚刚");
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(Local(2024, 5, 17, 9, 0, 0)), "3小时前");
    EXPECT_EQ(DateTimeExtension::ToFriendlyDateTime(Local(2024, 5, 16, 20, 0, 0)), "昨天");
    // The local zone is shared by the whole process, so it has to be put back for later tests.
    // EXPECT lets the test go on after a mismatch, so a failed check above does not skip this
    // line.
    Lumo::Utils::TimeZone::SetLocal(previous);
}

// These types differ in width and sign to find the limits of the bit count: a value must fit a
// signed 32-bit integer. Wide and Unsigned::Top go past that limit, while Unsigned::Low is the
// largest value within it.
enum class Flags : int32_t { A = 1, B = 2, C = 8 };
enum class Wide : int64_t { Big = int64_t{1} << 40 };
enum class Unsigned : uint32_t { Top = 0x80000000u, Low = 0x7FFFFFFFu };
enum Plain : uint8_t { All = 0xFF };

TEST(EnumExtension, CountsTheSetBits) {
    EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(static_cast<Flags>(0b1011)), 3);
    EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(static_cast<Flags>(0)), 0);
    // All 32 bits are set. A loop that shifts a negative number right until it is zero would not
    // end here, since the sign bit is copied in.
    EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(static_cast<Flags>(-1)), 32) << "the sign bit counts";
    EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(All), 8);
    EXPECT_EQ(EnumExtension::GetNumberOfSetFlags(Unsigned::Low), 31);
    // Only one bit is set, but it is bit 40. Narrowing to 32 bits would lose it and report 0, so
    // an error is raised instead.
    EXPECT_THROW(EnumExtension::GetNumberOfSetFlags(Wide::Big), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(EnumExtension::GetNumberOfSetFlags(Unsigned::Top), Lumo::ArgumentOutOfRangeError);
}

TEST(RandomExtension, ShuffledArrayIsAPermutation) {
    EXPECT_TRUE(RandomExtension::ShuffledArray(0).empty());
    EXPECT_EQ(RandomExtension::ShuffledArray(1), std::vector<int32_t>{0});
    // A length of zero is valid and gives an empty array; a negative one is an error.
    EXPECT_THROW(RandomExtension::ShuffledArray(-1), Lumo::ArgumentOutOfRangeError);
    Engine::Random::InitState(9);
    auto a = RandomExtension::ShuffledArray(50);
    Engine::Random::InitState(9);
    EXPECT_EQ(RandomExtension::ShuffledArray(50), a);
    // Sorting a copy and comparing it with 0 to 49 shows that each index occurs exactly once.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

// Exchanging only the first half of the positions cannot give, for example, 0 1 3 2.
TEST(RandomExtension, EveryOrderCanComeOut) {
    // Four entries have 4! = 24 orders, so 2400 shuffles give about 100 of each if they are even.
    // With that many draws an order missing by chance is next to impossible, and the fixed seed
    // keeps the outcome the same.
    Engine::Random::InitState(11);
    std::set<std::vector<int32_t>> seen;
    for (int i = 0; i < 2400; ++i)
        seen.insert(RandomExtension::ShuffledArray(4));
    EXPECT_EQ(seen.size(), 24u);
    EXPECT_TRUE(seen.count({0, 1, 3, 2}));
}

TEST(VectorExtension, SettersAndTests) {
    EXPECT_EQ(VectorExtension::SetX(Vector2{1, 2}, 5), (Vector2{5, 2}));
    EXPECT_EQ(VectorExtension::SetY(Vector2{1, 2}, 5), (Vector2{1, 5}));
    EXPECT_EQ(VectorExtension::SetX(Vector3{1, 2, 3}, 5), (Vector3{5, 2, 3}));
    EXPECT_EQ(VectorExtension::SetY(Vector3{1, 2, 3}, 5), (Vector3{1, 5, 3}));
    EXPECT_EQ(VectorExtension::SetZ(Vector3{1, 2, 3}, 5), (Vector3{1, 2, 5}));
    EXPECT_EQ(VectorExtension::SetX(Vector2Int{1, 2}, 5), (Vector2Int{5, 2}));
    EXPECT_EQ(VectorExtension::SetY(Vector2Int{1, 2}, 5), (Vector2Int{1, 5}));
    EXPECT_EQ(VectorExtension::SetX(Vector3Int{1, 2, 3}, 5), (Vector3Int{5, 2, 3}));
    EXPECT_EQ(VectorExtension::SetY(Vector3Int{1, 2, 3}, 5), (Vector3Int{1, 5, 3}));
    EXPECT_EQ(VectorExtension::SetZ(Vector3Int{1, 2, 3}, 5), (Vector3Int{1, 2, 5}));

    // Both limits belong to the range, and both components have to lie inside it: one value just
    // past a limit is enough to fail.
    EXPECT_TRUE(VectorExtension::IsWithin01({1, 0}));
    EXPECT_TRUE(VectorExtension::IsWithin01({0.5f, 0.5f}));
    EXPECT_FALSE(VectorExtension::IsWithin01({1.0001f, 0.5f}));
    EXPECT_FALSE(VectorExtension::IsWithin01({0.5f, -0.0001f}));
}

TEST(VectorExtension, RotateCounterClockwise) {
    // Angles are in degrees and a positive one turns the x axis towards the y axis. Turning (1, 1)
    // by 45 puts it on the y axis at its length, the square root of 2.
    struct Case {
        Vector2 v;
        float degrees;
        Vector2 expected;
    } cases[] = {
        {{1, 0}, 90, {0, 1}},          {{1, 0}, -90, {0, -1}}, {{0, 2}, 180, {0, -2}},
        {{1, 1}, 45, {0, 1.4142135f}}, {{3, 4}, 0, {3, 4}},
    };
    for (const auto& c : cases) {
        Vector2 r = VectorExtension::Rotate(c.v, c.degrees);
        // The float cosine of 90 degrees is not exactly zero, so exact equality would fail.
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f) << c.degrees;
    }
}

} // namespace
