#pragma once
// A six-field cron schedule (seconds, minutes, hours, days of the month, months, days of the
// week) and the search for its next matching moment. Times are local wall-clock date-times with
// one-second resolution.
#include <string>
#include <string_view>
#include <vector>

#include "framework/cron/CronEntry.h"
#include "framework/utils/DateTime.h"

namespace Lumo::Core::Cron {

using Utils::DateTime;

class CronSchedule {
public:
    // Six fields separated by single blanks. A missing text or another number of fields raises
    // ArgumentError("cronExpression"); a bad field raises FormatError.
    static CronSchedule Parse(std::string_view cronExpression);
    static CronSchedule Parse(std::string seconds, std::string minutes, std::string hours, std::string days,
                              std::string months, std::string daysOfWeek);

    static DateTime MaxDateTime() { return DateTime(DateTime::MaxTicks, Utils::DateTimeKind::Unspecified); }

    // The first matching moment strictly after start (and strictly before end); false and the
    // minimum date-time when there is none.
    bool GetNext(DateTime start, DateTime& next) const { return GetNext(start, MaxDateTime(), next); }
    bool GetNext(DateTime start, DateTime end, DateTime& next) const;
    // Every matching moment after start up to end.
    std::vector<DateTime> GetAll(DateTime start, DateTime end) const;

    std::string ToString() const;

private:
    CronSchedule(std::string seconds, std::string minutes, std::string hours, std::string days,
                 std::string months, std::string daysOfWeek);

    Entry::SecondsCronEntry _seconds;
    Entry::MinutesCronEntry _minutes;
    Entry::HoursCronEntry _hours;
    Entry::DaysCronEntry _days;
    Entry::MonthsCronEntry _months;
    Entry::DaysOfWeekCronEntry _daysOfWeek;
};

// The six field texts of an expression; its text form is what CronSchedule::Parse reads.
class CronExpression {
public:
    CronExpression() = default;
    // Every field must be non-empty: the first empty one raises ArgumentNullError with its name.
    CronExpression(std::string seconds, std::string minutes, std::string hours, std::string days,
                   std::string months, std::string daysOfWeek);

    std::string Seconds = "*";
    std::string Minutes = "*";
    std::string Hours = "*";
    std::string Days = "*";
    std::string Months = "*";
    std::string DaysOfWeek = "*";

    std::string ToString() const;
};

} // namespace Lumo::Core::Cron
