#pragma once
// A time zone from a POSIX TZ rule: "CST-8" (UTC+8 all year), "CET-1CEST,M3.5.0,M10.5.0/3"
// (central Europe with summer time), "<+0545>-5:45". Fixed zones for tests and tools, with no
// process-wide state behind them.
#include <string>
#include <string_view>

#include "framework/utils/TimeZone.h"

namespace Lumo::Utils {

class PosixTimeZone final : public TimeZone {
public:
    // Raises Lumo::ArgumentError for a rule it cannot read.
    explicit PosixTimeZone(std::string_view rule);

    ZoneOffset OffsetAt(int64_t unixSeconds) const override;
    int32_t StandardOffset() const override { return standard_; }

private:
    struct Transition {
        enum Kind { JulianNoLeap, JulianZero, MonthWeekDay } kind = MonthWeekDay;
        int day = 0, week = 0, month = 0, weekday = 0;
        int32_t time = 7200; // seconds after local midnight
    };
    // Local seconds since 1970-01-01 at which the transition happens in `year`.
    static int64_t LocalTime(const Transition& t, int year);

    int32_t standard_ = 0;
    int32_t daylight_ = 0;
    bool hasDaylight_ = false;
    Transition start_, end_;
};

} // namespace Lumo::Utils
