/*
 * Parses a POSIX TZ rule once, in the constructor, and afterwards answers offset queries by
 * arithmetic on the stored fields. Reader walks the text from left to right and raises
 * ArgumentError where it cannot go on. For a zone with daylight time, OffsetAt places both
 * transitions in the year of the queried instant, turns them into UTC and checks which side of
 * them the instant falls on.
 */
#include "framework/utils/PosixTimeZone.h"

#include <cctype>

#include "framework/base/Exceptions.h"
#include "framework/utils/DateTime.h"

namespace Lumo::Utils {
namespace {

class Reader {
public:
    Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The end reads as '\0', which is neither a digit nor a character the parser asks for, so
    // callers need no bounds check.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    [[noreturn]] void Fail() const {
        throw ArgumentError("invalid time zone rule \"" + std::string(text_) + "\" at position " +
                            std::to_string(pos_));
    }

    void Name() {
        size_t begin = pos_;
        if (Take('<')) {
            while (!AtEnd() &&
                   (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '+' || Peek() == '-'))
                ++pos_;
            // The opening bracket is not counted: "<+0545>" stops at position 6, giving 6 - 0 - 1
            // = 5 characters.
            if (pos_ - begin - 1 < 3 || !Take('>')) Fail();
            return;
        }
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek())))
            ++pos_;
        if (pos_ - begin < 3) Fail();
    }

    int Number(int maxDigits, int max) {
        int value = 0, digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0 || value > max) Fail();
        return value;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    int32_t Time(int maxHours) {
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        int32_t seconds = Number(3, maxHours) * 3600;
        if (Take(':')) {
            seconds += Number(2, 59) * 60;
            if (Take(':')) seconds += Number(2, 59);
        }
        // The sign covers minutes and seconds too: "-5:45" is -(18000 + 2700) = -20700.
        return sign * seconds;
    }

    bool StartsOffset() const {
        char c = Peek();
        return c == '+' || c == '-' || std::isdigit(static_cast<unsigned char>(c));
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

int64_t DayNumber(int year, int month, int day) {
    return (DateTime(year, month, day).Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerDay;
}

} // namespace

PosixTimeZone::PosixTimeZone(std::string_view rule) {
    Reader r(rule);
    auto transition = [&r]() {
        Transition t;
        if (r.Take('J')) {
            t.kind = Transition::JulianNoLeap;
            t.day = r.Number(3, 365);
            if (t.day < 1) r.Fail();
        } else if (r.Take('M')) {
            t.kind = Transition::MonthWeekDay;
            t.month = r.Number(2, 12);
            if (t.month < 1 || !r.Take('.')) r.Fail();
            t.week = r.Number(1, 5);
            if (t.week < 1 || !r.Take('.')) r.Fail();
            t.weekday = r.Number(1, 6);
        } else {
            t.kind = Transition::JulianZero;
            t.day = r.Number(3, 365);
        }
        if (r.Take('/')) t.time = r.Time(167);
        return t;
    };

    // For "CST-8", Time reads -28800 and the negation stores +28800. This first offset is
    // mandatory: a bare name fails in Number.
    r.Name();
    // POSIX offsets count hours west of Greenwich.
    standard_ = -r.Time(24);
    if (!r.AtEnd()) {
        r.Name();
        hasDaylight_ = true;
        // Without its own offset, daylight time is one hour ahead of standard: "CET-1CEST" gives
        // 3600 + 3600 = 7200.
        daylight_ = r.StartsOffset() ? -r.Time(24) : standard_ + 3600;
        if (r.Take(',')) {
            start_ = transition();
            if (!r.Take(',')) r.Fail();
            end_ = transition();
        } else {
            // The rule the C library assumes when none is given.
            start_ = Transition{Transition::MonthWeekDay, 0, 2, 3, 0, 7200};
            // The initialiser runs day, week, month, weekday, time, so week comes before month,
            // unlike in the M form: first Sunday of November, 02:00.
            end_ = Transition{Transition::MonthWeekDay, 0, 1, 11, 0, 7200};
        }
    }
    if (!r.AtEnd()) r.Fail();
}

int64_t PosixTimeZone::LocalTime(const Transition& t, int year) {
    int64_t day = 0;
    switch (t.kind) {
    case Transition::JulianNoLeap:
        // Day 60 means March 1 in every year, so leap years add one from there on to step over
        // February 29.
        day = DayNumber(year, 1, 1) + t.day - 1 + (DateTime::IsLeapYear(year) && t.day >= 60 ? 1 : 0);
        break;
    case Transition::JulianZero:
        day = DayNumber(year, 1, 1) + t.day;
        break;
    case Transition::MonthWeekDay: {
        const int64_t first = DayNumber(year, t.month, 1);
        const int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
        int dom = 1 + (t.weekday - firstWeekday + 7) % 7 + (t.week - 1) * 7;
        // Week 5 means the last such weekday. In a 31-day month starting on a Tuesday, the fifth
        // Sunday comes to 1 + 5 + 28 = 34 and steps back to 27.
        while (dom > DateTime::DaysInMonth(year, t.month))
            dom -= 7;
        day = first + dom - 1;
        break;
    }
    }
    // The time may be negative or exceed 24 hours, which moves the transition to another day.
    return day * 86400 + t.time;
}

ZoneOffset PosixTimeZone::OffsetAt(int64_t unixSeconds) const {
    if (!hasDaylight_) return {standard_, false};
    const int64_t local = unixSeconds + standard_;
    constexpr int64_t kFirst = -62135596800, kLast = 253402300799; // years 1 to 9999
    // The margin at both ends keeps the date arithmetic below within DateTime's years; instants
    // out there get standard time.
    if (local < kFirst + 86400 * 366 || local > kLast - 86400 * 366) return {standard_, false};
    const int year =
        DateTime(DateTime::UnixEpochTicks + local * TimeSpan::TicksPerSecond, DateTimeKind::Utc).Year();
    // Each transition is given in the local time in force just before it, so the start subtracts
    // the standard offset and the end the daylight one.
    const int64_t start = LocalTime(start_, year) - standard_;
    const int64_t end = LocalTime(end_, year) - daylight_;
    // When the start falls later in the year than the end, daylight time spans New Year, so the
    // test excludes the standard period between end and start instead.
    const bool dst = start < end ? (unixSeconds >= start && unixSeconds < end)
                                 : !(unixSeconds >= end && unixSeconds < start);
    return dst ? ZoneOffset{daylight_, true} : ZoneOffset{standard_, false};
}

} // namespace Lumo::Utils
