#pragma once
// Expressions for common schedules. The builder does not validate: bounds are tested when the
// text is parsed. Lists are written sorted ascending and joined with ","; ranges as "a-b", with
// "/n" after them when the interval n is not 1.
#include <cstdint>
#include <vector>

#include "framework/cron/CronSchedule.h"

namespace Lumo::Core::Cron {

struct CronBuilder {
    enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    static CronExpression CreateSecondlyTrigger();

    // Second 0 when not given.
    static CronExpression CreateMinutelyTrigger();
    static CronExpression CreateMinutelyTrigger(int32_t second);
    static CronExpression CreateMinutelyTrigger(const std::vector<int32_t>& seconds);
    static CronExpression CreateMinutelyTrigger(int32_t from, int32_t to);
    static CronExpression CreateMinutelyTrigger(int32_t from, int32_t to, int32_t interval);

    // Minute 0 when not given.
    static CronExpression CreateHourlyTrigger();
    static CronExpression CreateHourlyTrigger(int32_t minute);
    static CronExpression CreateHourlyTrigger(const std::vector<int32_t>& minutes);
    static CronExpression CreateHourlyTrigger(int32_t from, int32_t to);
    static CronExpression CreateHourlyTrigger(int32_t from, int32_t to, int32_t interval);

    // Hour 0 when not given; with days of the week, only on those days.
    static CronExpression CreateDailyTrigger();
    static CronExpression CreateDailyTrigger(int32_t hour);
    static CronExpression CreateDailyTrigger(const std::vector<int32_t>& hours);
    static CronExpression CreateDailyTrigger(int32_t from, int32_t to);
    static CronExpression CreateDailyTrigger(int32_t from, int32_t to, int32_t interval);
    static CronExpression CreateDailyTrigger(const std::vector<DayOfWeek>& days);
    static CronExpression CreateDailyTrigger(int32_t hour, const std::vector<DayOfWeek>& days);
    static CronExpression CreateDailyTrigger(const std::vector<int32_t>& hours,
                                             const std::vector<DayOfWeek>& days);
    static CronExpression CreateDailyTrigger(int32_t from, int32_t to, const std::vector<DayOfWeek>& days);
    static CronExpression CreateDailyTrigger(int32_t from, int32_t to, int32_t interval,
                                             const std::vector<DayOfWeek>& days);

    // Monday to Friday.
    static CronExpression CreateDailyOnlyWeekDayTrigger();
    static CronExpression CreateDailyOnlyWeekDayTrigger(int32_t hour);
    static CronExpression CreateDailyOnlyWeekDayTrigger(const std::vector<int32_t>& hours);
    static CronExpression CreateDailyOnlyWeekDayTrigger(int32_t from, int32_t to);
    static CronExpression CreateDailyOnlyWeekDayTrigger(int32_t from, int32_t to, int32_t interval);

    // Saturday and Sunday.
    static CronExpression CreateDailyOnlyWeekEndTrigger();
    static CronExpression CreateDailyOnlyWeekEndTrigger(int32_t hour);
    static CronExpression CreateDailyOnlyWeekEndTrigger(const std::vector<int32_t>& hours);
    static CronExpression CreateDailyOnlyWeekEndTrigger(int32_t from, int32_t to);
    static CronExpression CreateDailyOnlyWeekEndTrigger(int32_t from, int32_t to, int32_t interval);

    // Day 1 when not given.
    static CronExpression CreateMonthlyTrigger();
    static CronExpression CreateMonthlyTrigger(int32_t day);
    static CronExpression CreateMonthlyTrigger(const std::vector<int32_t>& days);
    static CronExpression CreateMonthlyTrigger(int32_t from, int32_t to);
    static CronExpression CreateMonthlyTrigger(int32_t from, int32_t to, int32_t interval);

    // Month 1 when not given.
    static CronExpression CreateYearlyTrigger();
    static CronExpression CreateYearlyTrigger(int32_t month);
    static CronExpression CreateYearlyTrigger(const std::vector<int32_t>& months);
    static CronExpression CreateYearlyTrigger(int32_t from, int32_t to);
    static CronExpression CreateYearlyTrigger(int32_t from, int32_t to, int32_t interval);
};

} // namespace Lumo::Core::Cron
