#include "startup/backend/WireDateTime.h"

#include <charconv>
#include <cstdio>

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

} // namespace Lumo::Service::Protocol
