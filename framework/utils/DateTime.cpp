/*
 * Keeps a date-time as one tick count and derives the calendar fields from it on demand. ToCivil
 * and DaysFromCivil convert between day numbers and dates and must stay exact inverses. The Add
 * methods end in the tick constructor, which enforces the range, and raise an error when the
 * result does not fit. Zone conversions clamp to the range instead of throwing.
 */
#include "framework/utils/DateTime.h"

#include <algorithm>

#include "framework/base/Exceptions.h"
#include "framework/utils/TimeZone.h"

namespace Lumo::Utils {
namespace {

constexpr int64_t kMaxMillis = 315'537'897'600'000; // days to year 10000 in milliseconds
constexpr int64_t kEpochDay = 719'162;              // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The 153 / 5 term gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May. For 1970-01-01 the year is 1969, doy 306 and doe 135080; with four eras
    // of 146097 days that makes 719468, so the result is 0.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds towards minus infinity where plain division rounds towards zero: -1 by 12 gives -1, not
// 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

[[noreturn]] void Unrepresentable() {
    throw ArgumentOutOfRangeError("The added or subtracted value results in an un-representable DateTime.");
}

int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The day is tested last because DaysInMonth throws an error of its own for a month outside 1
    // to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeError(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeError(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeError("Millisecond must be between 0 and 999.");
    const int64_t days = DaysFromCivil(year, month, day) + kEpochDay;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::Civil DateTime::ToCivil() const {
    // Moves the day count to the March-based origin used by DaysFromCivil, then undoes its steps
    // in reverse.
    int64_t z = ticks_ / TimeSpan::TicksPerDay - kEpochDay + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so dividing by 365 gives the right year even on the
    // last day of a 4-, 100- or 400-year span.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::DayOfYear() const {
    const int64_t day = ticks_ / TimeSpan::TicksPerDay;
    return static_cast<int>(day - (DaysFromCivil(Year(), 1, 1) + kEpochDay)) + 1;
}
int DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, was a Monday, hence the 1 added before the remainder.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddScaled(double value, int64_t millisecondsPerUnit) const {
    // Half a unit is added away from zero and the cast below cuts off the fraction: -2.5 ms
    // becomes -3.0 and then -3.
    const double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that NaN fails it too; casting NaN or an oversized double
    // to an integer is undefined.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        Unrepresentable();
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(value, 60'000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(value, 3'600'000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(value, 86'400'000);
}

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares against the room left on either side, because adding first could overflow.
    if (value > MaxTicks - ticks_ || value < -ticks_) Unrepresentable();
    return DateTime(ticks_ + value, kind_);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeError("Months value must be between +/-120000.");
    const Civil c = ToCivil();
    // Zero-based month that may run past the year either way. January minus one month gives -1,
    // which floors to the previous year and month 12.
    int64_t index = int64_t{c.month} - 1 + months;
    int64_t year = c.year + FloorDiv(index, 12);
    const int month = static_cast<int>(index - FloorDiv(index, 12) * 12) + 1;
    if (year < 1 || year > 9999) Unrepresentable();
    const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    const int64_t days = DaysFromCivil(year, month, day) + kEpochDay;
    // The time of day is carried over unchanged; only the date part is rebuilt.
    return DateTime(days * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Flooring matters before 1970: half a second before the epoch lies in second -1, not 0.
    const int64_t seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t offset = TimeZone::Local()->OffsetAt(seconds).seconds;
    return DateTime(Clamp(ticks_ + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t offset = TimeZone::Local()->OffsetForLocal(seconds);
    // The shift is in whole seconds, so the ticks within the second survive it.
    return DateTime(Clamp(ticks_ - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

} // namespace Lumo::Utils
