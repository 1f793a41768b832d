#pragma once
// The game's clock: the server time taken once at start-up plus the real time elapsed since, so
// changing the device clock while the game runs changes nothing. Until the server time is set
// the clock follows the device. Local calendar questions follow TimeZone::Local(). Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/utils/DateTime.h"

namespace Lumo::Utils {

class TimeUtil {
public:
    TimeUtil() = delete;

    static DateTime UtcNow();
    static DateTime LocalNow();
    // Unix seconds, the fraction holding the milliseconds.
    static double CurrentUnixTime();
    // Whole hours of the zone's standard offset, daylight saving left out (+05:30 gives 5,
    // -03:30 gives -3).
    static int32_t TimezoneOffset();
    // Ignored while the clock is pinned.
    static void SetServerTime(double unixTime);
    // Pins the game's date to `startUnixTime` plus the world's real-time counter, which on the
    // virtual clock is the game time played: a replayed session sees the same dates whatever the
    // wall clock or the server says. Request stamps (DeviceUnixTime) stay on the device clock.
    static void PinClock(double startUnixTime);
    static bool IsPinned();

    static DateTime ToUtcDateTime(double unixTime);
    static DateTime UnixTimeToUtcDateTime(double unixTime) { return ToUtcDateTime(unixTime); }
    static DateTime ToLocalDateTime(double unixTime);
    static DateTime UnixTimeToLocalDateTime(double unixTime) { return ToLocalDateTime(unixTime); }
    // Seconds (or milliseconds) since the Unix epoch; a local or unspecified value counts as local time.
    static double ToUnixTime(DateTime dateTime, bool toMillisecond = false);
    static double DateTimeToUnixTime(DateTime dateTime) { return ToUnixTime(dateTime, false); }

    static double SecondsElapsed(double unixTime);
    static double SecondsElapsed(double unixTime1, double unixTime2);

    // Same year and day of year, each read as it stands: no conversion between kinds.
    static bool IsSameDay(DateTime dt1, DateTime dt2);
    static bool IsUtcSameDay(double unixTime1, double unixTime2);
    static bool IsLocalSameDay(double unixTime1, double unixTime2);
    // Midnight of the value's date, kind unspecified.
    static DateTime ToZeroOfTheDay(DateTime dt);

    // Adds months (day clamped to the month's end), then days, hours, minutes and seconds, in UTC.
    static double GetFinishUnixTime(int64_t startUnixTime, int32_t addMonths, int32_t addDays,
                                    int32_t addHours, int32_t addMinutes, int32_t addSeconds);
    // The calendar day of the end counted from the start's day: 1 on the start's own day, 2 on
    // the next; 0 or less at or before the start's midnight.
    static int32_t GetCrossDaysSpan(double startUnixTime, double endUnixTime, bool useUtc = false);
    // Calendar months between the two, days ignored, never negative.
    static int32_t GetCrossMonthsSpan(double startUnixTime, double endUnixTime, bool useUtc = false);

    // "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z" (UTC), the zone offset "+hh:mm" (local) or nothing.
    static std::string ToISO8601String(DateTime dt);
    // Reads that form (1 to 7 fraction digits, or none). A "Z" gives UTC, an offset gives the
    // instant in local time, neither gives unspecified. False and the zero value otherwise.
    static bool TryParseISO8601String(std::string_view isoDateTimeString, DateTime& dt);

    // Where the clock starts before the server time is set: the device's UTC time in Unix
    // seconds. Returns the one replaced; null restores the system clock.
    using DeviceClock = std::function<double()>;
    static DeviceClock SetDeviceClock(DeviceClock clock);
    // The device clock itself, in Unix seconds: what request signatures are stamped with.
    static double DeviceUnixTime();
};

} // namespace Lumo::Utils
