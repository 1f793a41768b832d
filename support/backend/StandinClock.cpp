/*
 * Gives the time as a base plus a movable offset: the system clock until a start instant is set,
 * and afterwards that instant plus the steady time elapsed since. It also turns local date text
 * into Unix seconds.
 */
#include "support/backend/StandinClock.h"

#include <cstdio>
#include <ctime>

namespace Backend {

namespace {
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

int64_t StandinClock::NowMs() const {
    int64_t base;
    // Acquire pairs with the release in StartAt: a reader that sees the flag also sees both start
    // values.
    if (started_.load(std::memory_order_acquire))
        base = startMs_.load() + (SteadyMs() - steadyStartMs_.load());
    else
        base = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    return base + offsetMs_.load();
}

void StandinClock::StartAt(int64_t unixSeconds) {
    steadyStartMs_ = SteadyMs();
    // Started at 100 with the steady clock at 5000 ms, a reading at 7500 gives 102500 ms before
    // the offset.
    startMs_ = unixSeconds * 1000;
    started_.store(true, std::memory_order_release);
}

std::optional<int64_t> StandinClock::ParseLocal(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        used != 19)
        return std::nullopt;
    // sscanf skips blanks before numbers, so "202-12-01  10:00:00" gets this far; the fixed
    // separator positions reject it.
    for (size_t i : {4u, 7u})
        if (text[i] != '-') return std::nullopt;
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Negative lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime moves fields out of range into the next ones: such a text names no instant.
    if (t == static_cast<std::time_t>(-1) || tm.tm_year != y - 1900 || tm.tm_mon != mo - 1 ||
        tm.tm_mday != d || tm.tm_hour != h || tm.tm_min != mi || tm.tm_sec != s)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

} // namespace Backend
