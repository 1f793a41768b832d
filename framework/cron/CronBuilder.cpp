/*
 * Builds six-field cron expressions from plain numbers. Each public overload turns its arguments
 * into field text with One, List, Range or Days, then passes it to the helper for its period,
 * which fixes the remaining fields and calls Make. Fields finer than the chosen one are pinned to
 * their lowest value, and coarser ones stay "*" unless days of the week are given.
 * CreateSecondlyTrigger alone skips this path and returns a default expression.
 */
#include "framework/cron/CronBuilder.h"

#include <algorithm>
#include <string>

namespace Lumo::Core::Cron {

namespace {

using DayOfWeek = CronBuilder::DayOfWeek;

std::string One(int32_t v) {
    return std::to_string(v);
}

// Takes a copy, so sorting leaves the caller's list alone. Duplicates are kept: 30, 10, 10 gives
// "10,10,30".
std::string List(std::vector<int32_t> values) {
    std::sort(values.begin(), values.end());
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// The ends are written in the order given, without a swap: 0, 30, 10 gives "0-30/10", and an
// interval of 1 gives plain "0-30".
std::string Range(int32_t from, int32_t to, int32_t interval = 1) {
    std::string out = std::to_string(from);
    out += '-';
    out += std::to_string(to);
    // Any value but 1 is written, 0 and negatives included.
    if (interval != 1) {
        out += '/';
        out += std::to_string(interval);
    }
    return out;
}

std::string Days(const std::vector<DayOfWeek>& days) {
    std::vector<int32_t> numbers;
    // Relies on the enum running from Sunday = 0 to Saturday = 6, the numbering of the cron field.
    // Friday and Monday give "1,5".
    for (DayOfWeek d : days)
        numbers.push_back(static_cast<int32_t>(d));
    return List(std::move(numbers));
}

// Fields are set as they are, unchecked (an empty list gives an empty field).
CronExpression Make(std::string seconds, std::string minutes, std::string hours, std::string days,
                    std::string months, std::string daysOfWeek) {
    // All six parameters are strings, so the compiler cannot catch two that are swapped; the order
    // runs from seconds up to days of the week.
    CronExpression e;
    e.Seconds = std::move(seconds);
    e.Minutes = std::move(minutes);
    e.Hours = std::move(hours);
    e.Days = std::move(days);
    e.Months = std::move(months);
    e.DaysOfWeek = std::move(daysOfWeek);
    return e;
}
CronExpression Minutely(std::string second) {
    // Only the second is restricted, so "30" matches once in every minute.
    return Make(std::move(second), "*", "*", "*", "*", "*");
}
CronExpression Hourly(std::string minute) {
    // Seconds are pinned to "0"; with "*" the schedule would match sixty times within the chosen
    // minute.
    return Make("0", std::move(minute), "*", "*", "*", "*");
}
// `days` means days of the week and goes to the last field; the day of the month stays "*".
CronExpression Daily(std::string hour, std::string days = "*") {
    return Make("0", "0", std::move(hour), "*", "*", std::move(days));
}
CronExpression Monthly(std::string day) {
    // Midnight on the chosen days of the month.
    return Make("0", "0", "0", std::move(day), "*", "*");
}
CronExpression Yearly(std::string month) {
    // Midnight on day 1 of the chosen months.
    return Make("0", "0", "0", "1", std::move(month), "*");
}

// Fixed texts in the form Days would produce; they must stay in step with the DayOfWeek numbers.
const std::string kWeekDays = "1,2,3,4,5";
const std::string kWeekEnd = "0,6";

} // namespace

CronExpression CronBuilder::CreateSecondlyTrigger() {
    // Depends on the default field values of CronExpression.
    return CronExpression();
}

CronExpression CronBuilder::CreateMinutelyTrigger() {
    return Minutely("0");
}
CronExpression CronBuilder::CreateMinutelyTrigger(int32_t second) {
    return Minutely(One(second));
}
CronExpression CronBuilder::CreateMinutelyTrigger(const std::vector<int32_t>& seconds) {
    // Seconds 45 and 15 give "15,45", two matches a minute.
    return Minutely(List(seconds));
}
// Two numbers are the ends of a range, not two single seconds; for those, pass a list. The same
// holds for the other periods.
CronExpression CronBuilder::CreateMinutelyTrigger(int32_t from, int32_t to) {
    return Minutely(Range(from, to));
}
CronExpression CronBuilder::CreateMinutelyTrigger(int32_t from, int32_t to, int32_t interval) {
    // 0, 50, 10 gives "0-50/10", which in cron means seconds 0, 10, 20, 30, 40 and 50.
    return Minutely(Range(from, to, interval));
}

CronExpression CronBuilder::CreateHourlyTrigger() {
    return Hourly("0");
}
CronExpression CronBuilder::CreateHourlyTrigger(int32_t minute) {
    return Hourly(One(minute));
}
CronExpression CronBuilder::CreateHourlyTrigger(const std::vector<int32_t>& minutes) {
    // Minutes 0 and 30 give "0,30", a match at second 0 of each.
    return Hourly(List(minutes));
}
CronExpression CronBuilder::CreateHourlyTrigger(int32_t from, int32_t to) {
    return Hourly(Range(from, to));
}
CronExpression CronBuilder::CreateHourlyTrigger(int32_t from, int32_t to, int32_t interval) {
    return Hourly(Range(from, to, interval));
}

CronExpression CronBuilder::CreateDailyTrigger() {
    // Midnight every day.
    return Daily("0");
}
CronExpression CronBuilder::CreateDailyTrigger(int32_t hour) {
    return Daily(One(hour));
}
CronExpression CronBuilder::CreateDailyTrigger(const std::vector<int32_t>& hours) {
    return Daily(List(hours));
}
CronExpression CronBuilder::CreateDailyTrigger(int32_t from, int32_t to) {
    // Both ends count in a cron range: 9 to 17 gives "9-17", nine matches a day.
    return Daily(Range(from, to));
}
CronExpression CronBuilder::CreateDailyTrigger(int32_t from, int32_t to, int32_t interval) {
    return Daily(Range(from, to, interval));
}
// Told apart from the list of hours by element type alone, so plain integers are taken as hours
// and DayOfWeek values as days.
CronExpression CronBuilder::CreateDailyTrigger(const std::vector<DayOfWeek>& days) {
    return Daily("0", Days(days));
}
CronExpression CronBuilder::CreateDailyTrigger(int32_t hour, const std::vector<DayOfWeek>& days) {
    // Hour 8 with Monday and Friday gives hours "8" and days of the week "1,5".
    return Daily(One(hour), Days(days));
}
CronExpression CronBuilder::CreateDailyTrigger(const std::vector<int32_t>& hours,
                                               const std::vector<DayOfWeek>& days) {
    // Each listed hour is matched on each listed day: two hours and three days make six matches a
    // week.
    return Daily(List(hours), Days(days));
}
// An empty day list is not read as every day; it leaves the days-of-week field empty.
CronExpression CronBuilder::CreateDailyTrigger(int32_t from, int32_t to, const std::vector<DayOfWeek>& days) {
    return Daily(Range(from, to), Days(days));
}
CronExpression CronBuilder::CreateDailyTrigger(int32_t from, int32_t to, int32_t interval,
                                               const std::vector<DayOfWeek>& days) {
    // The interval applies to the hours only, and the count starts afresh on each day.
    return Daily(Range(from, to, interval), Days(days));
}

CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger() {
    // Midnight at the start of Monday to Friday.
    return Daily("0", kWeekDays);
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(int32_t hour) {
    return Daily(One(hour), kWeekDays);
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(const std::vector<int32_t>& hours) {
    return Daily(List(hours), kWeekDays);
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(int32_t from, int32_t to) {
    return Daily(Range(from, to), kWeekDays);
}
CronExpression CronBuilder::CreateDailyOnlyWeekDayTrigger(int32_t from, int32_t to, int32_t interval) {
    // 8, 18, 5 gives hours "8-18/5", in cron 8, 13 and 18.
    return Daily(Range(from, to, interval), kWeekDays);
}

CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger() {
    // "0,6" is Sunday and Saturday; as a range the two would take in the whole week.
    return Daily("0", kWeekEnd);
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(int32_t hour) {
    return Daily(One(hour), kWeekEnd);
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(const std::vector<int32_t>& hours) {
    return Daily(List(hours), kWeekEnd);
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(int32_t from, int32_t to) {
    return Daily(Range(from, to), kWeekEnd);
}
CronExpression CronBuilder::CreateDailyOnlyWeekEndTrigger(int32_t from, int32_t to, int32_t interval) {
    return Daily(Range(from, to, interval), kWeekEnd);
}

CronExpression CronBuilder::CreateMonthlyTrigger() {
    // Midnight on the first of each month.
    return Monthly("1");
}
CronExpression CronBuilder::CreateMonthlyTrigger(int32_t day) {
    return Monthly(One(day));
}
CronExpression CronBuilder::CreateMonthlyTrigger(const std::vector<int32_t>& days) {
    return Monthly(List(days));
}
CronExpression CronBuilder::CreateMonthlyTrigger(int32_t from, int32_t to) {
    return Monthly(Range(from, to));
}
CronExpression CronBuilder::CreateMonthlyTrigger(int32_t from, int32_t to, int32_t interval) {
    // 1, 31, 10 gives "1-31/10", in cron days 1, 11, 21 and 31.
    return Monthly(Range(from, to, interval));
}

CronExpression CronBuilder::CreateYearlyTrigger() {
    // Midnight on 1 January.
    return Yearly("1");
}
CronExpression CronBuilder::CreateYearlyTrigger(int32_t month) {
    return Yearly(One(month));
}
CronExpression CronBuilder::CreateYearlyTrigger(const std::vector<int32_t>& months) {
    // Months 7 and 1 give "1,7": midnight on 1 January and 1 July.
    return Yearly(List(months));
}
CronExpression CronBuilder::CreateYearlyTrigger(int32_t from, int32_t to) {
    return Yearly(Range(from, to));
}
CronExpression CronBuilder::CreateYearlyTrigger(int32_t from, int32_t to, int32_t interval) {
    // 1, 12, 3 gives "1-12/3", in cron the first day of months 1, 4, 7 and 10.
    return Yearly(Range(from, to, interval));
}

} // namespace Lumo::Core::Cron
