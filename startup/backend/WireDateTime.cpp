#include "startup/backend/WireDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/utils/DateTime.h"
#include "framework/utils/TimeUtil.h"

namespace Lumo::Service::Protocol {

std::string WireDateTime::ToWireText() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<WireDateTime> WireDateTime::FromWireText(std::string_view t) {
    // MM/dd/yyyy HH:mm:ss
    if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    auto num = [&](size_t at, size_t len, int32_t& out) {
        auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + len, out);
        return ec == std::errc() && p == t.data() + at + len;
    };
    WireDateTime d;
    if (!num(0, 2, d.month) || !num(3, 2, d.day) || !num(6, 4, d.year) || !num(11, 2, d.hour) ||
        !num(14, 2, d.minute) || !num(17, 2, d.second))
        return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    int days = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    if (d.day < 1 || d.day > days) return std::nullopt;
    return d;
}

namespace {

bool IsLeap(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    static const int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

// Days from 1970-01-01 to the date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Reads the text from left to right; every reader leaves `at` past what it took.
struct IsoReader {
    std::string_view t;
    size_t at = 0;

    bool Done() const { return at == t.size(); }
    bool Peek(char c) const { return at < t.size() && t[at] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at;
        return true;
    }
    bool IsDigit(size_t i) const { return i < t.size() && t[i] >= '0' && t[i] <= '9'; }
    // Exactly `count` digits.
    bool Number(size_t count, int32_t& out) {
        out = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!IsDigit(at + i)) return false;
            out = out * 10 + (t[at + i] - '0');
        }
        at += count;
        return true;
    }
    // "." or "," and at least one digit: the fraction of the last unit read.
    bool Fraction(double& out) {
        out = 0;
        if (!Peek('.') && !Peek(',')) return true;
        ++at;
        double scale = 0.1;
        const size_t first = at;
        for (; IsDigit(at); ++at, scale /= 10)
            out += (t[at] - '0') * scale;
        return at > first;
    }
};

// The text's fields as read, and the instant when it carries its zone.
struct IsoReading {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;  // seconds
    bool hasZone = false; // then `zoned` is the instant
    double zoned = 0;
};

std::optional<IsoReading> ReadIso(std::string_view text) {
    IsoReader r{text};
    IsoReading d;
    if (!r.Number(4, d.year)) return std::nullopt;
    const bool extendedDate = r.Take('-');
    if (!r.Number(2, d.month) || (extendedDate && !r.Take('-')) || !r.Number(2, d.day)) return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
        return std::nullopt;
    int32_t offset = 0; // seconds east of UTC
    if (!r.Done()) {
        if (!r.Take('T') && !r.Take('t') && !r.Take(' ')) return std::nullopt;
        if (!r.Number(2, d.hour)) return std::nullopt;
        double part = 0;
        double unit = 3600; // the unit a fraction belongs to
        const bool extendedTime = r.Peek(':');
        if (extendedTime ? r.Take(':') : r.IsDigit(r.at)) {
            if (!r.Number(2, d.minute)) return std::nullopt;
            unit = 60;
            if (extendedTime ? r.Take(':') : r.IsDigit(r.at)) {
                if (!r.Number(2, d.second)) return std::nullopt;
                unit = 1;
            }
        }
        if (!r.Fraction(part)) return std::nullopt;
        d.fraction = part * unit;
        // 24:00 is the end of the day; 60 seconds a leap second.
        if (d.hour > 24 || d.minute > 59 || d.second > 60) return std::nullopt;
        if (d.hour == 24 && (d.minute != 0 || d.second != 0 || part != 0)) return std::nullopt;
        if (r.Take('Z') || r.Take('z')) {
            d.hasZone = true;
        } else if (r.Peek('+') || r.Peek('-')) {
            const int32_t sign = r.t[r.at] == '-' ? -1 : 1;
            ++r.at;
            int32_t oh = 0, om = 0;
            if (!r.Number(2, oh)) return std::nullopt;
            if (r.Take(':') ? !r.Number(2, om) : r.IsDigit(r.at) && !r.Number(2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            offset = sign * (oh * 3600 + om * 60);
            d.hasZone = true;
        }
        if (!r.Done()) return std::nullopt;
    }
    if (d.hasZone)
        d.zoned = static_cast<double>(DaysFromCivil(d.year, d.month, d.day)) * 86400.0 + d.hour * 3600.0 +
                  d.minute * 60.0 + d.second + d.fraction - offset;
    return d;
}

} // namespace

std::optional<double> ParseIsoUnixTime(std::string_view text) {
    const std::optional<IsoReading> d = ReadIso(text);
    if (!d) return std::nullopt;
    if (d->hasZone) return d->zoned;
    // No zone: the wall clock of the device's zone (whole seconds through the calendar, so a
    // change of offset that day is where the zone puts it).
    const int64_t whole = static_cast<int64_t>(d->hour) * 3600 + d->minute * 60 + d->second;
    const Utils::DateTime wall =
        Utils::DateTime(d->year, d->month, d->day, 0, 0, 0, 0, Utils::DateTimeKind::Unspecified)
            .AddTicks(whole * Utils::TimeSpan::TicksPerSecond);
    return Utils::TimeUtil::ToUnixTime(wall) + d->fraction;
}

std::optional<int64_t> ParseInstant(std::string_view text) {
    if (!text.empty() &&
        text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) == std::string_view::npos) {
        // Twelve digits reach past any date the calendar reads.
        const size_t digits = text.size() - (text[0] == '-' ? 1 : 0);
        if (digits == 0 || digits > 12) return std::nullopt;
        int64_t seconds = 0;
        std::from_chars(text.data(), text.data() + text.size(), seconds);
        return seconds;
    }
    // A date alone or a time without its zone would be read in the zone of whoever reads it.
    const std::optional<IsoReading> d = ReadIso(text);
    if (!d || !d->hasZone) return std::nullopt;
    return static_cast<int64_t>(std::floor(d->zoned));
}

} // namespace Lumo::Service::Protocol
