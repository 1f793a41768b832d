// The game clock under fixed zones: UTC+8 all year and central Europe with summer time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/PosixTimeZone.h"
#include "framework/utils/TimeUtil.h"
#include "framework/utils/TimeZone.h"

using namespace Lumo::Utils;

namespace {

// POSIX rule strings count hours west of Greenwich as positive, so the -8 here means eight hours
// ahead of UTC. With no second name there is no summer time.
constexpr const char* kChina = "CST-8";
// Summer time starts on the last Sunday of March at the default 02:00 and ends on the last Sunday
// of October at 03:00 summer time. Both moments are 01:00 UTC.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Builds expected values by subtracting two dates and marks the given fields as UTC, so the result
// does not depend on the zone a test has installed. Unix(2024, 5, 20) is midnight UTC of that day.
double Unix(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return (DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc) - DateTime::UnixEpoch()).TotalSeconds();
}

class ClockTest : public testing::Test {
protected:
    // Installs the zone and the clock and keeps what each setter returns, the previous one, for
    // TearDown to put back.
    void SetUp() override {
        previousZone_ = TimeZone::SetLocal(std::make_shared<PosixTimeZone>(kChina));
        // The lambda reads device_ at every call, so a test moves the device clock by assigning to
        // the field.
        previousClock_ = TimeUtil::SetDeviceClock([this] { return device_; });
    }
    // Zone and clock are shared by the whole process. The clock set in SetUp also captures this
    // fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override {
        TimeZone::SetLocal(previousZone_);
        TimeUtil::SetDeviceClock(previousClock_);
    }
    // Drops the zone that SetLocal returns. previousZone_ therefore still holds the one from
    // before SetUp, however often a test switches.
    static void UseZone(const char* rule) { TimeZone::SetLocal(std::make_shared<PosixTimeZone>(rule)); }

    // The quarter second has an exact binary form, so the fraction adds no rounding of its own to
    // the comparisons.
    double device_ = 1'700'000'000.25; // 2023-11-14 22:13:20.25 UTC
    std::shared_ptr<const TimeZone> previousZone_;
    TimeUtil::DeviceClock previousClock_;
};

} // namespace

TEST_F(ClockTest, FollowsTheDeviceUntilTheServerTimeIsSet) {
    EXPECT_DOUBLE_EQ(TimeUtil::CurrentUnixTime(), device_);
    Engine::TestLoop::Seconds(2);
    const double counter = Engine::Time::RealtimeSinceStartup();
    // device_ has not moved since the first check, so the growth expected here comes from the
    // real-time counter alone.
    EXPECT_NEAR(TimeUtil::CurrentUnixTime(), device_ + counter, 0.0015);
}

TEST_F(ClockTest, ServerTimePlusRealTimeIgnoresTheDeviceClock) {
    Engine::TestLoop::Seconds(1);
    // Sampled right before the server time is set, because the clock is expected to advance from
    // that moment: server time plus the counter's growth since c0.
    const double c0 = Engine::Time::RealtimeSinceStartup();
    const double server = Unix(2024, 5, 20, 12, 0, 0);
    TimeUtil::SetServerTime(server);
    // Thirty days is far outside the tolerance below, so any use of the device clock after
    // SetServerTime would show.
    device_ += 86400 * 30;         // the player moves the device clock
    Engine::Time::SetTimeScale(0); // the game's time scale does not touch the real-time counter
    Engine::TestLoop::Seconds(5);
    const double c = Engine::Time::RealtimeSinceStartup();
    EXPECT_NEAR(TimeUtil::CurrentUnixTime(), server + (c - c0), 0.0015);
    EXPECT_EQ(TimeUtil::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtil::LocalNow().Kind(), DateTimeKind::Local);
    // The server time of 12:00 UTC plus five seconds is 20:00:05 in UTC+8.
    EXPECT_EQ(TimeUtil::LocalNow().Hour(), 20);
    // Setting it again replaces the offset.
    TimeUtil::SetServerTime(server - 3600);
    // The loop has not run since the second call, so the clock should read the new value itself,
    // with nothing left over from the five seconds before.
    EXPECT_NEAR(TimeUtil::CurrentUnixTime(), server - 3600, 0.0015);
}

TEST_F(ClockTest, MidnightsOfLocalAndUtcDays) {
    TimeUtil::SetServerTime(Unix(2024, 5, 20, 18, 30, 0)); // 02:30 on the 21st in UTC+8
    // Midnight of 21 May in UTC+8 is 16:00 UTC on the 20th, although the UTC date is still the
    // 20th.
    const double localMidnight = Unix(2024, 5, 20, 16, 0, 0);
    EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(TimeUtil::ToZeroOfTheDay(TimeUtil::LocalNow())), localMidnight);
    // The UTC date's midnight is unspecified and so read as local time: shifted by the offset.
    EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(TimeUtil::ToZeroOfTheDay(TimeUtil::UtcNow())),
                     Unix(2024, 5, 20) - 8 * 3600);
    // The result loses its kind even when the input is local, which is why ToUnixTime reads the
    // midnight as local time in both checks above.
    EXPECT_EQ(TimeUtil::ToZeroOfTheDay(TimeUtil::LocalNow()).Kind(), DateTimeKind::Unspecified);
}

TEST_F(ClockTest, SameDayTests) {
    const double instant = Unix(2024, 5, 20, 17, 0, 0); // 01:00 on the 21st locally
    // One instant gives 20 May as a UTC date and 21 May as a local one. IsSameDay does not convert
    // either side first, so callers must pass two values of the same kind.
    EXPECT_FALSE(TimeUtil::IsSameDay(TimeUtil::ToUtcDateTime(instant), TimeUtil::ToLocalDateTime(instant)))
        << "kinds are compared as they stand";
    const double lastSecond = Unix(2024, 5, 20, 15, 59, 59); // 23:59:59 local
    const double nextMidnight = lastSecond + 1;
    // The two instants are one second apart but on either side of local midnight. In UTC both fall
    // on 20 May, at 15:59:59 and 16:00:00.
    EXPECT_FALSE(TimeUtil::IsLocalSameDay(lastSecond, nextMidnight));
    EXPECT_TRUE(TimeUtil::IsUtcSameDay(lastSecond, nextMidnight));
    // A day runs from its midnight up to second 86399, and the order of the arguments does not
    // matter.
    EXPECT_TRUE(TimeUtil::IsLocalSameDay(nextMidnight, nextMidnight + 86399));
    EXPECT_TRUE(TimeUtil::IsLocalSameDay(nextMidnight + 86399, nextMidnight));
    // Same day of year in different years is not the same day.
    EXPECT_FALSE(TimeUtil::IsSameDay(DateTime(2023, 3, 1), DateTime(2024, 3, 1)));
}

TEST_F(ClockTest, UnixTimeConversions) {
    const double t = Unix(2024, 2, 29, 12, 34, 56) + 0.789;
    EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(TimeUtil::ToUtcDateTime(t)), t);
    EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(TimeUtil::ToLocalDateTime(t)), t);
    EXPECT_DOUBLE_EQ(TimeUtil::DateTimeToUnixTime(TimeUtil::UnixTimeToLocalDateTime(t)), t);
    // With true as second argument the result is in milliseconds. The date was already rounded to
    // the millisecond, so exact equality holds here, while t * 1000 below carries floating-point
    // error and needs a tolerance.
    EXPECT_EQ(TimeUtil::ToUnixTime(TimeUtil::ToUtcDateTime(t), true), 1709210096789.0)
        << "whole milliseconds";
    EXPECT_NEAR(TimeUtil::ToUnixTime(TimeUtil::ToUtcDateTime(t), true), t * 1000, 1e-3);
    // The addition rounds to the millisecond, halves away from zero.
    EXPECT_EQ(TimeUtil::ToUtcDateTime(0.0005).Ticks(), DateTime::UnixEpochTicks + 10'000);
    // A tick is 100 nanoseconds, so 10,000 ticks are one millisecond. Minus half a millisecond
    // becomes minus one, and 0.49 milliseconds below becomes zero.
    EXPECT_EQ(TimeUtil::ToUtcDateTime(-0.0005).Ticks(), DateTime::UnixEpochTicks - 10'000);
    EXPECT_EQ(TimeUtil::ToUtcDateTime(0.00049).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(TimeUtil::UnixTimeToUtcDateTime(t).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtil::ToLocalDateTime(t).Hour(), 20);
    // 3e11 seconds is roughly 9,500 years after 1970, and -7e10 is roughly 2,200 years before it.
    // Both leave the range of DateTime and throw instead of clamping.
    EXPECT_THROW(TimeUtil::ToUtcDateTime(3e11), Lumo::ArgumentOutOfRangeError) << "beyond the year 9999";
    EXPECT_THROW(TimeUtil::ToUtcDateTime(-7e10), Lumo::ArgumentOutOfRangeError) << "before the year 1";
}

TEST_F(ClockTest, SecondsElapsedIsNeverNegative) {
    // The one-argument form measures from the current time, so the clock is fixed at 1000 first:
    // 1500 is 500 ahead and 400 is 600 behind, both reported as positive.
    TimeUtil::SetServerTime(1000);
    EXPECT_NEAR(TimeUtil::SecondsElapsed(1500), 500, 0.002);
    EXPECT_NEAR(TimeUtil::SecondsElapsed(400), 600, 0.002);
    // The two-argument form does not need the clock, so the difference can be compared exactly.
    EXPECT_EQ(TimeUtil::SecondsElapsed(10, 25), 15);
    EXPECT_EQ(TimeUtil::SecondsElapsed(25, 10), 15);
}

TEST_F(ClockTest, CrossDaysSpanCountsCalendarDays) {
    const double start = Unix(2024, 5, 20, 2, 0, 0); // 10:00 local
    // The count runs from the local midnight that begins the start's day, not from the start
    // itself.
    const double startMidnight = Unix(2024, 5, 19, 16, 0, 0);
    struct Case {
        double end;
        int expected;
    };
    // The expected values equal the days since that midnight, rounded up. Exactly 86400 seconds is
    // still 1 and one second more is 2; the midnight itself is 0, and one second before it rounds
    // up to 0 as well.
    const Case cases[] = {
        {start, 1},
        {startMidnight + 86400, 1},
        {startMidnight + 86400 + 1, 2},
        {startMidnight, 0},
        {startMidnight - 1, 0},
        {startMidnight - 86400 - 1, -1},
        {startMidnight + 6 * 86400 + 3600, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeUtil::GetCrossDaysSpan(start, c.end), c.expected) << c.end - start;
    // In UTC the start's midnight is eight hours later.
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(start, Unix(2024, 5, 20, 23, 0, 0), true), 1);
    // The same end is 07:00 on 21 May in UTC+8, so local counting finds a second day where UTC
    // counting finds one.
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(start, Unix(2024, 5, 20, 23, 0, 0)), 2);
}

TEST_F(ClockTest, CrossMonthsSpanIgnoresDaysAndOrder) {
    // One day apart but in neighbouring months, so the span is 1, and swapping the arguments below
    // does not change it.
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2023, 12, 31, 1), Unix(2024, 1, 1, 1), true), 1);
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2024, 1, 1, 1), Unix(2023, 12, 31, 1), true), 1);
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2024, 3, 1), Unix(2024, 3, 31), true), 0);
    // Two years make 24 months, and going from November back to February takes off 9, which leaves
    // 15.
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2022, 11, 15), Unix(2024, 2, 1), true), 15);
    // 31 Jan 20:00 UTC is already 1 Feb in UTC+8.
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2024, 1, 31, 20), Unix(2024, 1, 31, 21), false), 0);
    // The end is 04:00 on 1 February in UTC+8, so the local months differ although both UTC dates
    // are in January.
    EXPECT_EQ(TimeUtil::GetCrossMonthsSpan(Unix(2024, 1, 15), Unix(2024, 1, 31, 20), false), 1);
}

TEST_F(ClockTest, FinishTimeAddsMonthsFirstWithTheDayClamped) {
    const auto jan31 = static_cast<int64_t>(Unix(2023, 1, 31, 9, 30, 0));
    EXPECT_EQ(TimeUtil::GetFinishUnixTime(jan31, 0, 0, 0, 0, 0), static_cast<double>(jan31));
    // One month after 31 January is clamped to 28 February 2023, and the extra day then gives 1
    // March.
    EXPECT_EQ(TimeUtil::GetFinishUnixTime(jan31, 1, 1, 0, 0, 0), Unix(2023, 3, 1, 9, 30, 0));
    EXPECT_EQ(TimeUtil::GetFinishUnixTime(static_cast<int64_t>(Unix(2024, 1, 31)), 1, 0, 0, 0, 0),
              Unix(2024, 2, 29));
    // Two months back is 30 November at 09:30 after clamping. 25 hours lead to 1 December 10:30,
    // 61 minutes to 11:31, and -3600 seconds to 10:31. Amounts may be negative or exceed their
    // unit.
    EXPECT_EQ(TimeUtil::GetFinishUnixTime(jan31, -2, 0, 25, 61, -3600), Unix(2022, 12, 1, 10, 31, 0));
    EXPECT_EQ(TimeUtil::GetFinishUnixTime(jan31, 0, 7, 0, 0, 0), Unix(2023, 2, 7, 9, 30, 0));
}

TEST_F(ClockTest, TimezoneOffsetIsTheStandardHoursTruncated) {
    struct Case {
        const char* rule;
        int hours;
    };
    // Fractions are cut towards zero: 5:45 gives 5, and -9:30 gives -9 where rounding down would
    // give -10. Angle brackets let a zone name contain digits and signs.
    const Case cases[] = {
        {kChina, 8},         {"<+0545>-5:45", 5}, {"<-0930>9:30", -9}, {"<+0530>-5:30", 5},
        {"<-0330>3:30", -3}, {"UTC0", 0},         {kBerlin, 1},        {"EST5EDT,M3.2.0,M11.1.0", -5},
    };
    for (const auto& c : cases) {
        UseZone(c.rule);
        EXPECT_EQ(TimeUtil::TimezoneOffset(), c.hours) << c.rule;
    }
    // Summer time leaves it alone.
    UseZone(kBerlin);
    TimeUtil::SetServerTime(Unix(2024, 7, 1));
    EXPECT_EQ(TimeUtil::TimezoneOffset(), 1);
    // Midnight UTC on 1 July is 02:00 in Berlin, so the local time includes the summer hour that
    // TimezoneOffset leaves out.
    EXPECT_EQ(TimeUtil::LocalNow().Hour(), 2);
}

TEST_F(ClockTest, DaylightSavingTransitions) {
    UseZone(kBerlin);
    // Clocks go forward at 01:00 UTC on 31 March 2024 (02:00 to 03:00 local).
    const double spring = Unix(2024, 3, 31, 1, 0, 0);
    EXPECT_EQ(TimeUtil::ToLocalDateTime(spring - 1).Hour(), 1);
    EXPECT_EQ(TimeUtil::ToLocalDateTime(spring).Hour(), 3);
    // A skipped wall-clock time takes the standard offset; a doubled one counts as standard time.
    EXPECT_EQ(TimeUtil::ToUnixTime(DateTime(2024, 3, 31, 2, 30, 0)), Unix(2024, 3, 31, 1, 30, 0));
    // 02:30 happens twice on this night, at 00:30 and 01:30 UTC, and the later one is taken. 01:30
    // below happens once, still in summer time.
    EXPECT_EQ(TimeUtil::ToUnixTime(DateTime(2024, 10, 27, 2, 30, 0)), Unix(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(TimeUtil::ToUnixTime(DateTime(2024, 10, 27, 1, 30, 0)), Unix(2024, 10, 26, 23, 30, 0));
    EXPECT_EQ(TimeUtil::ToUnixTime(DateTime(2024, 7, 1, 12, 0, 0)), Unix(2024, 7, 1, 10, 0, 0));
    // Clocks go back at 01:00 UTC on 27 October 2024.
    const double autumn = Unix(2024, 10, 27, 1, 0, 0);
    // The hour is 2 on both sides of the change: 02:59:59 in summer time is followed by 02:00:00
    // in standard time.
    EXPECT_EQ(TimeUtil::ToLocalDateTime(autumn - 1).Hour(), 2);
    EXPECT_EQ(TimeUtil::ToLocalDateTime(autumn).Hour(), 2);
    // The 23-hour day still counts as one calendar day.
    const double startOfShortDay = Unix(2024, 3, 30, 23, 0, 0); // local midnight of 31 March
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(startOfShortDay + 3600, Unix(2024, 3, 31, 21, 59, 59)), 1);
    // Only 82,801 seconds have passed since local midnight, less than a full 86,400, yet the date
    // is already 1 April. Dividing elapsed seconds by the length of a normal day would miss it.
    EXPECT_EQ(TimeUtil::GetCrossDaysSpan(startOfShortDay + 3600, Unix(2024, 3, 31, 22, 0, 1)), 2);
    EXPECT_FALSE(TimeUtil::IsLocalSameDay(Unix(2024, 3, 31, 21, 59, 59), Unix(2024, 3, 31, 22, 0, 0)));
}

TEST_F(ClockTest, Iso8601RoundTripKeepsTheKind) {
    const double t = Unix(2024, 1, 5, 3, 4, 5);
    // The added ticks are 0.1234567 seconds, which fills all seven fraction digits, one digit for
    // each decimal place a tick can hold.
    const DateTime utc = TimeUtil::ToUtcDateTime(t).AddTicks(1234567);
    EXPECT_EQ(TimeUtil::ToISO8601String(utc), "2024-01-05T03:04:05.1234567Z");
    EXPECT_EQ(TimeUtil::ToISO8601String(utc.ToLocalTime()), "2024-01-05T11:04:05.1234567+08:00");
    // A value of unspecified kind is written without Z or offset, since it names no instant.
    EXPECT_EQ(TimeUtil::ToISO8601String(DateTime(2024, 1, 5, 3, 4, 5)), "2024-01-05T03:04:05.0000000");
    UseZone(kBerlin);
    EXPECT_EQ(TimeUtil::ToISO8601String(TimeUtil::ToLocalDateTime(Unix(2024, 7, 1))),
              "2024-07-01T02:00:00.0000000+02:00");
    UseZone("<-0930>9:30");
    EXPECT_EQ(TimeUtil::ToISO8601String(TimeUtil::ToLocalDateTime(Unix(2024, 7, 1))),
              "2024-06-30T14:30:00.0000000-09:30");
    // The text expected further down ends in +08:00, so the zone must be back at UTC+8 before
    // parsing.
    UseZone(kChina);

    // One value of each kind. Ticks and kind are both compared, because the same ticks under
    // another kind would stand for another instant.
    for (const DateTime& value : {utc, utc.ToLocalTime(), DateTime(2024, 1, 5, 3, 4, 5)}) {
        DateTime parsed;
        ASSERT_TRUE(TimeUtil::TryParseISO8601String(TimeUtil::ToISO8601String(value), parsed));
        EXPECT_EQ(parsed.Ticks(), value.Ticks());
        EXPECT_EQ(parsed.Kind(), value.Kind());
    }
    // An offset names an instant, which comes back in the device's local time.
    DateTime parsed;
    ASSERT_TRUE(TimeUtil::TryParseISO8601String("2024-01-01T00:00:00.0000000+05:00", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    // Midnight at +05:00 is 19:00 UTC on the day before, which is 03:00 in UTC+8.
    EXPECT_EQ(TimeUtil::ToISO8601String(parsed), "2024-01-01T03:00:00.0000000+08:00");
    ASSERT_TRUE(TimeUtil::TryParseISO8601String("2024-01-01T00:00:00.123Z", parsed));
    EXPECT_EQ(parsed.Millisecond(), 123);
    ASSERT_TRUE(TimeUtil::TryParseISO8601String("2024-01-01T00:00:00", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
}

TEST_F(ClockTest, Iso8601RejectsOtherTexts) {
    // Among the refused forms are a fraction with no digits or with eight, an offset without its
    // colon or beyond the allowed range, and a date whose offset would move it before the year 1.
    for (const char* text :
         {"", "2024-01-01", "2024-01-01 00:00:00", "2024-13-01T00:00:00", "2024-02-30T00:00:00",
          "2024-01-01T24:00:00", "2024-01-01T00:00:00.", "2024-01-01T00:00:00.12345678",
          "2024-01-01T00:00:00Zx", "2024-01-01T00:00:00+0800", "0000-01-01T00:00:00",
          "2024-01-01T00:00:00+15:00", "0001-01-01T00:00:00+01:00"}) {
        // Starts from a date with non-zero ticks, so the checks below prove that a failed parse
        // resets the output instead of leaving it alone.
        DateTime dt = DateTime::UnixEpoch();
        EXPECT_FALSE(TimeUtil::TryParseISO8601String(text, dt)) << text;
        EXPECT_EQ(dt.Ticks(), 0) << text;
        EXPECT_EQ(dt.Kind(), DateTimeKind::Unspecified) << text;
    }
}

TEST(DateTimeTest, CalendarFieldsAndMonthArithmetic) {
    const DateTime leap(2024, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(leap.DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    // Weekdays count from Sunday as 0: 1 January 1970 was a Thursday, hence 4.
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);
    EXPECT_EQ(DateTime(2024, 5, 20).DayOfWeek(), 1);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 999 milliseconds and 9,999 ticks make the last tick before the year 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).Day(), 29);
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1).Day(), 28);
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13).Month(), 2);
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13).Year(), 2023);
    EXPECT_EQ(DateTime(2024, 5, 20, 7, 8, 9, 10, DateTimeKind::Local).AddMonths(3).Kind(),
              DateTimeKind::Local);
    EXPECT_EQ(DateTime(2024, 5, 20, 7, 8, 9, 10).AddMonths(3).Hour(), 7);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), Lumo::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2023, 2, 29), Lumo::ArgumentOutOfRangeError);
    // The extreme values clamp when shifted by a zone instead of failing.
    auto previous = TimeZone::SetLocal(std::make_shared<PosixTimeZone>(kChina));
    // 03:00 on the first day minus eight hours would be negative, so it stops at tick 0. The line
    // below stops at the upper end in the same way.
    EXPECT_EQ(DateTime(1, 1, 1, 3, 0, 0).ToUniversalTime().Ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    // No fixture restores the zone for this test, so it does so itself.
    TimeZone::SetLocal(previous);
}

TEST(PosixTimeZoneTest, RejectsMalformedRules) {
    for (const char* rule : {"", "C-8", "CST", "CST-8CDT,M3.2", "CST-8CDT,M13.1.0,M11.1.0", "CST-8x",
                             "<+05-5", "CET-1CEST,M3.5.0,M10.5.0/200"}) {
        // The braces matter: with parentheses the statement would declare a variable called rule
        // instead of constructing a zone from the string.
        EXPECT_THROW(PosixTimeZone{rule}, Lumo::ArgumentError) << rule;
    }
    EXPECT_EQ(PosixTimeZone("EST5EDT").OffsetAt(static_cast<int64_t>(Unix(2024, 7, 1))).seconds, -4 * 3600)
        << "the C library's default rule";
    // South of the equator summer time starts in October and ends in April, so it spans the new
    // year and January has to count as summer.
    const PosixTimeZone southern("AEST-10AEDT,M10.1.0,M4.1.0/3");
    EXPECT_EQ(southern.OffsetAt(static_cast<int64_t>(Unix(2024, 1, 15))).seconds, 11 * 3600);
    EXPECT_EQ(southern.OffsetAt(static_cast<int64_t>(Unix(2024, 7, 15))).seconds, 10 * 3600);
}

// The operating system's zone database gives the same answers as the rule strings.
class SystemZoneTest : public testing::Test {
protected:
    // Copies the text, since a later setenv may invalidate the pointer from getenv. An empty
    // optional records that TZ was not set, which differs from being set to an empty string.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own zone state, so it must read TZ again after every change.
        tzset();
    }
    static void UseSystemZone(const char* name) {
        setenv("TZ", name, 1);
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(SystemZoneTest, MatchesTheRulesForBerlinAndShanghai) {
    struct Case {
        const char* name;
        const char* rule;
        int standardHours;
    };
    for (Case c : {Case{"Europe/Berlin", kBerlin, 1}, Case{"Asia/Shanghai", kChina, 8},
                   Case{"America/New_York", "EST5EDT,M3.2.0,M11.1.0", -5}}) {
        UseSystemZone(c.name);
        // Created after UseSystemZone, so that it sees the zone chosen for this case.
        const SystemTimeZone system;
        const PosixTimeZone rule(c.rule);
        EXPECT_EQ(system.StandardOffset(), c.standardHours * 3600) << c.name;
        // Half-hour steps through six full years cross every change of the clocks in that time,
        // about 105,000 instants a zone. The ASSERTs stop at the first mismatch instead of
        // reporting thousands.
        for (int64_t t = static_cast<int64_t>(Unix(2021, 1, 1)); t < Unix(2027, 1, 1); t += 1800) {
            const ZoneOffset a = system.OffsetAt(t), b = rule.OffsetAt(t);
            ASSERT_EQ(a.seconds, b.seconds) << c.name << " at " << t;
            ASSERT_EQ(a.isDst, b.isDst) << c.name << " at " << t;
        }
        // A wall-clock time written as seconds as if it were UTC. In Berlin 02:30 is skipped on
        // this date, while in Shanghai and New York it is an ordinary time.
        const int64_t gap = static_cast<int64_t>(Unix(2024, 3, 31, 2, 30, 0));
        EXPECT_EQ(system.OffsetForLocal(gap), rule.OffsetForLocal(gap)) << c.name;
    }
}
