#pragma once
// Calendar date-time: 100-nanosecond ticks since 0001-01-01 00:00 of the proleptic Gregorian
// calendar, with a kind (UTC, local or unspecified). Local conversions follow TimeZone::Local().
// Results outside the years 1 to 9999 raise Lumo::ArgumentOutOfRangeError.
#include <compare>
#include <cstdint>

namespace Lumo::Utils {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A length of time in ticks.
struct TimeSpan {
    int64_t Ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(Ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const; // 1 to 366
    int DayOfWeek() const; // 0 Sunday to 6 Saturday
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Ticks past the last whole second.
    int64_t TicksOfSecond() const { return ticks_ % TimeSpan::TicksPerSecond; }
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return {ticks_ % TimeSpan::TicksPerDay}; }

    // The amount is first rounded to a whole millisecond, halves away from zero; the kind stays.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddTicks(int64_t value) const;
    // Keeps the day of the month unless the target month is shorter: then its last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // UTC to local by the zone's offset at that instant; an unspecified value counts as UTC.
    DateTime ToLocalTime() const;
    // Local to UTC; an unspecified value counts as local time.
    DateTime ToUniversalTime() const;

    // Kinds are ignored, as the platform's date-time does.
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks_ - b.ticks_}; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    DateTime AddScaled(double value, int64_t millisecondsPerUnit) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Lumo::Utils
