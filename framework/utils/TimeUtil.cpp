/*
 * Keeps the game's clock and does calendar arithmetic on Unix times and DateTime values. The
 * current time is a stored offset plus the world's real-time counter; the offset comes from the
 * device clock on first use, or from a server time or a pinned start. The local-time helpers
 * convert through the device's time zone. ISO 8601 text is written and parsed here too, down to
 * single ticks.
 */
#include "framework/utils/TimeUtil.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ProcessReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/TimeZone.h"

namespace Lumo::Utils {
namespace {

// The offset belongs to the world's real-time counter, so a fresh world starts a fresh clock.
struct ClockState final : Engine::WorldService {
    bool initialised = false;
    bool pinned = false;
    double diffUnixTime = 0; // Unix time minus the real-time counter when the clock was set
};

double SystemUnixTime() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A function-local static, so the clock exists whenever it is first asked for, even during static
// initialisation. It returns a reference so that callers can replace the clock.
TimeUtil::DeviceClock& Device() {
    static TimeUtil::DeviceClock clock = SystemUnixTime;
    return clock;
}

double Counter() {
    return Engine::Time::RealtimeSinceStartup();
}

// Reads the device clock just once per world, unless a time was set before. Later changes to the
// device clock therefore do not move the game's time.
double DiffUnixTime() {
    auto& state = Engine::World::Get().Service<ClockState>();
    if (!state.initialised) {
        state.diffUnixTime = Device()() - Counter();
        state.initialised = true;
    }
    return state.diffUnixTime;
}

int64_t LocalSeconds(const DateTime& dt) {
    const int64_t t = dt.Ticks() - DateTime::UnixEpochTicks;
    // Rounds down, not toward zero: one tick before the epoch gives 0 - 1 = -1, while exactly one
    // second before gives -1 - 0 = -1.
    return t / TimeSpan::TicksPerSecond - (t % TimeSpan::TicksPerSecond < 0);
}

// Fixed-width decimal field; gives -1 when a character is not a digit.
int Digits(std::string_view s, size_t pos, size_t count) {
    // The bounds check comes first, so text that is too short gives -1 and is never read past its
    // end.
    if (pos + count > s.size()) return -1;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

// Returns the previous clock so the caller can restore it; null selects the system clock. An
// offset already stored in a world is left as it is.
TimeUtil::DeviceClock TimeUtil::SetDeviceClock(DeviceClock clock) {
    if (!clock) clock = SystemUnixTime;
    std::swap(Device(), clock);
    return clock;
}

double TimeUtil::DeviceUnixTime() {
    return Device()();
}

DateTime TimeUtil::UtcNow() {
    // Fetched in its own statement, so on first use the offset is set before the counter is read
    // below.
    const double diff = DiffUnixTime();
    return DateTime::UnixEpoch().AddSeconds(diff + Counter());
}

DateTime TimeUtil::LocalNow() {
    return UtcNow().ToLocalTime();
}

double TimeUtil::CurrentUnixTime() {
    return ToUnixTime(UtcNow());
}

int32_t TimeUtil::TimezoneOffset() {
    return TimeZone::Local()->StandardOffset() / 3600;
}

void TimeUtil::SetServerTime(double unixTime) {
    auto& state = Engine::World::Get().Service<ClockState>();
    // A pinned clock ignores server times, so a later sync cannot shift it.
    if (state.pinned) return;
    // With the counter at 50, a server time of 1000 stores 950; when the counter reaches 60 the
    // clock reads 1010.
    state.diffUnixTime = unixTime - Counter();
    state.initialised = true;
}

// Pins the offset, not the time: the clock still advances with the counter. A second call pins it
// anew.
void TimeUtil::PinClock(double startUnixTime) {
    auto& state = Engine::World::Get().Service<ClockState>();
    state.diffUnixTime = startUnixTime - Counter();
    state.initialised = true;
    state.pinned = true;
}

bool TimeUtil::IsPinned() {
    // A world with no clock state yet counts as not pinned.
    auto* state = Engine::World::Get().FindService<ClockState>();
    return state && state->pinned;
}

DateTime TimeUtil::ToUtcDateTime(double unixTime) {
    return DateTime::UnixEpoch().AddSeconds(unixTime);
}

DateTime TimeUtil::ToLocalDateTime(double unixTime) {
    return ToUtcDateTime(unixTime).ToLocalTime();
}

double TimeUtil::ToUnixTime(DateTime dateTime, bool toMillisecond) {
    // Converted to universal time first, so a local DateTime gives the Unix time of its instant.
    const TimeSpan span = dateTime.ToUniversalTime() - DateTime::UnixEpoch();
    return toMillisecond ? span.TotalMilliseconds() : span.TotalSeconds();
}

double TimeUtil::SecondsElapsed(double unixTime) {
    // The distance is absolute, so a time in the future also gives a positive number.
    return std::fabs(CurrentUnixTime() - unixTime);
}

double TimeUtil::SecondsElapsed(double unixTime1, double unixTime2) {
    return std::fabs(unixTime1 - unixTime2);
}

bool TimeUtil::IsSameDay(DateTime dt1, DateTime dt2) {
    return dt1.Year() == dt2.Year() && dt1.DayOfYear() == dt2.DayOfYear();
}

bool TimeUtil::IsUtcSameDay(double unixTime1, double unixTime2) {
    return IsSameDay(ToUtcDateTime(unixTime1), ToUtcDateTime(unixTime2));
}

bool TimeUtil::IsLocalSameDay(double unixTime1, double unixTime2) {
    return IsSameDay(ToLocalDateTime(unixTime1), ToLocalDateTime(unixTime2));
}

DateTime TimeUtil::ToZeroOfTheDay(DateTime dt) {
    return DateTime(dt.Year(), dt.Month(), dt.Day());
}

double TimeUtil::GetFinishUnixTime(int64_t startUnixTime, int32_t addMonths, int32_t addDays,
                                   int32_t addHours, int32_t addMinutes, int32_t addSeconds) {
    DateTime dt = ToUtcDateTime(static_cast<double>(startUnixTime));
    // Months go on before days, and the order matters: 28 February in a common year plus one month
    // and one day is 29 March, while days first would give 1 April.
    dt = dt.AddMonths(addMonths)
             .AddDays(addDays)
             .AddHours(addHours)
             .AddMinutes(addMinutes)
             .AddSeconds(addSeconds);
    return ToUnixTime(dt);
}

int32_t TimeUtil::GetCrossDaysSpan(double startUnixTime, double endUnixTime, bool useUtc) {
    const DateTime start = useUtc ? ToUtcDateTime(startUnixTime) : ToLocalDateTime(startUnixTime);
    const DateTime end = useUtc ? ToUtcDateTime(endUnixTime) : ToLocalDateTime(endUnixTime);
    // Counts from the midnight that begins the start day. From 10:00 to 09:00 the next day is
    // 1.375 days, which rounds up to 2; a later time on the same day gives 1.
    const double days = (end - ToZeroOfTheDay(start)).TotalDays();
    // Narrowing to float first drops a tiny excess, so 1.00000001 days stays 1 and does not round
    // up to 2.
    return static_cast<int32_t>(std::ceil(static_cast<float>(days)));
}

int32_t TimeUtil::GetCrossMonthsSpan(double startUnixTime, double endUnixTime, bool useUtc) {
    const DateTime start = useUtc ? ToUtcDateTime(startUnixTime) : ToLocalDateTime(startUnixTime);
    const DateTime end = useUtc ? ToUtcDateTime(endUnixTime) : ToLocalDateTime(endUnixTime);
    // Compares calendar months and ignores the day: December 2023 to February 2024 is 12 * 1 + (2
    // - 12) = 2, and 31 January to 1 February is 1.
    return std::abs(12 * (end.Year() - start.Year()) + (end.Month() - start.Month()));
}

std::string TimeUtil::ToISO8601String(DateTime dt) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", dt.Year(), dt.Month(), dt.Day(),
                  dt.Hour(), dt.Minute(), dt.Second(), static_cast<long long>(dt.TicksOfSecond()));
    std::string out = buf;
    if (dt.Kind() == DateTimeKind::Utc) {
        out += 'Z';
    } else if (dt.Kind() == DateTimeKind::Local) {
        const int32_t offset = TimeZone::Local()->OffsetForLocal(LocalSeconds(dt));
        // The sign is printed apart from the size: an offset of -5400 seconds is 90 minutes,
        // written "-01:30". An unspecified kind gets no suffix.
        const int32_t minutes = std::abs(offset) / 60;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        out += buf;
    }
    return out;
}

bool TimeUtil::TryParseISO8601String(std::string_view s, DateTime& dt) {
    dt = DateTime();
    const int year = Digits(s, 0, 4), month = Digits(s, 5, 2), day = Digits(s, 8, 2);
    const int hour = Digits(s, 11, 2), minute = Digits(s, 14, 2), second = Digits(s, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return false;
    // These indexes are in range because the seconds field, which ends at position 19, has already
    // been read.
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
    size_t pos = 19;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        size_t digits = 0;
        for (++pos; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++digits) {
            // Seven digits is one tick, so an eighth is refused and not rounded.
            if (digits == 7) return false;
            fraction = fraction * 10 + (s[pos] - '0');
        }
        if (digits == 0) return false;
        // Scales a short fraction to ticks: ".5" becomes 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int32_t offset = 0;
    bool hasOffset = false;
    if (pos < s.size() && s[pos] == 'Z') {
        kind = DateTimeKind::Utc;
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        const int oh = Digits(s, pos + 1, 2), om = Digits(s, pos + 4, 2);
        // The digit checks must stay first: they prove the text reaches past the colon at pos + 3.
        if (oh < 0 || om < 0 || s[pos + 3] != ':' || oh > 14 || om > 59) return false;
        offset = sign * (oh * 3600 + om * 60);
        hasOffset = true;
        pos += 6;
    }
    // Leftover text after the suffix fails the whole parse.
    if (pos != s.size()) return false;
    // Digits checks form, not range, so a range error raised by DateTime, as for month 13, is
    // turned into false here, with dt still at its default.
    try {
        DateTime parsed =
            DateTime(year, month, day, hour, minute, second, 0, hasOffset ? DateTimeKind::Utc : kind)
                .AddTicks(fraction);
        // An offset names an instant, given back in the device's local time.
        if (hasOffset) parsed = parsed.AddTicks(-int64_t{offset} * TimeSpan::TicksPerSecond).ToLocalTime();
        dt = parsed;
        return true;
    } catch (const ArgumentOutOfRangeError&) {
        return false;
    }
}

namespace {
// Puts the system clock back on a process reset, so a replaced clock does not carry over.
const Engine::ProcessReset kReset([] { Device() = SystemUnixTime; });
} // namespace

} // namespace Lumo::Utils
