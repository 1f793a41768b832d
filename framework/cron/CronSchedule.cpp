#include "framework/cron/CronSchedule.h"

#include <algorithm>

#include "framework/base/Exceptions.h"

namespace Lumo::Core::Cron {

namespace {
void RequireNonEmpty(const std::string& value, const char* name) {
    if (value.empty()) throw ArgumentError(name);
}
} // namespace

CronSchedule::CronSchedule(std::string seconds, std::string minutes, std::string hours, std::string days,
                           std::string months, std::string daysOfWeek)
    : _seconds(std::move(seconds)), _minutes(std::move(minutes)), _hours(std::move(hours)),
      _days(std::move(days)), _months(std::move(months)), _daysOfWeek(std::move(daysOfWeek)) {}

CronSchedule CronSchedule::Parse(std::string_view cronExpression) {
    if (cronExpression.empty()) throw ArgumentError("cronExpression");
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t blank = cronExpression.find(' ', start);
        parts.emplace_back(cronExpression.substr(start, blank - start));
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    if (parts.size() != 6) throw ArgumentError("cronExpression");
    return Parse(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

CronSchedule CronSchedule::Parse(std::string seconds, std::string minutes, std::string hours,
                                 std::string days, std::string months, std::string daysOfWeek) {
    RequireNonEmpty(seconds, "seconds");
    RequireNonEmpty(minutes, "minutes");
    RequireNonEmpty(hours, "hours");
    RequireNonEmpty(days, "days");
    RequireNonEmpty(months, "months");
    RequireNonEmpty(daysOfWeek, "daysOfWeek");
    return CronSchedule(std::move(seconds), std::move(minutes), std::move(hours), std::move(days),
                        std::move(months), std::move(daysOfWeek));
}

bool CronSchedule::GetNext(DateTime start, DateTime end, DateTime& next) const {
    constexpr int32_t None = Entry::CronEntryBase::RolledOver;
    next = DateTime();
    for (;;) {
        const DateTime t = start.AddTicks(Utils::TimeSpan::TicksPerSecond);
        int second = t.Second(), minute = t.Minute(), hour = t.Hour(), day = t.Day(), month = t.Month(),
            year = t.Year();

        int sec = _seconds.Next(second);
        if (sec == None) {
            sec = _seconds.First();
            ++minute;
        }
        int min = _minutes.Next(minute);
        if (min == None) {
            sec = _seconds.First();
            min = _minutes.First();
            ++hour;
        } else if (min > minute) {
            sec = _seconds.First();
        }
        int hr = _hours.Next(hour);
        if (hr == None) {
            sec = _seconds.First();
            min = _minutes.First();
            hr = _hours.First();
            ++day;
        } else if (hr > hour) {
            sec = _seconds.First();
            min = _minutes.First();
        }
        auto advanceMonth = [&] {
            if (++month > 12) {
                month = 1;
                ++year;
            }
        };
        auto resetToDay = [&] {
            sec = _seconds.First();
            min = _minutes.First();
            hr = _hours.First();
            return _days.First();
        };
        int dd = _days.Next(day);
        if (dd == None) {
            dd = resetToDay();
            advanceMonth();
        } else if (dd > day) {
            sec = _seconds.First();
            min = _minutes.First();
            hr = _hours.First();
        }
        while (dd > DateTime::DaysInMonth(year, month)) {
            dd = resetToDay();
            advanceMonth();
        }
        int mo = _months.Next(month);
        if (mo == None) {
            dd = resetToDay();
            mo = _months.First();
            ++year;
        } else if (mo > month) {
            dd = resetToDay();
        }
        while (dd > DateTime::DaysInMonth(year, mo)) {
            dd = resetToDay();
            mo = _months.Next(mo + 1);
            if (mo == None) {
                mo = _months.First();
                ++year;
            }
            // A day that no listed month has: the calendar runs out.
            if (year > 9999)
                throw ArgumentOutOfRangeError(
                    "Year, Month, and Day parameters describe an un-representable DateTime.");
        }

        const DateTime candidate(year, mo, dd, hr, min, sec);
        if (candidate >= end) return false;
        const auto& weekdays = _daysOfWeek.Values();
        if (std::find(weekdays.begin(), weekdays.end(), candidate.DayOfWeek()) != weekdays.end()) {
            next = candidate;
            return true;
        }
        // Not a listed weekday: search again from the end of that day.
        start = DateTime(year, mo, dd, 23, 59, 59);
    }
}

std::vector<DateTime> CronSchedule::GetAll(DateTime start, DateTime end) const {
    std::vector<DateTime> all;
    DateTime current = start;
    DateTime next;
    while (current <= end && GetNext(current, end, next)) {
        all.push_back(next);
        current = next;
    }
    return all;
}

std::string CronSchedule::ToString() const {
    return _seconds.Expression() + ' ' + _minutes.Expression() + ' ' + _hours.Expression() + ' ' +
           _days.Expression() + ' ' + _months.Expression() + ' ' + _daysOfWeek.Expression();
}

CronExpression::CronExpression(std::string seconds, std::string minutes, std::string hours, std::string days,
                               std::string months, std::string daysOfWeek) {
    const std::pair<std::string*, const char*> fields[] = {
        {&seconds, "seconds"}, {&minutes, "minutes"}, {&hours, "hours"},
        {&days, "days"},       {&months, "months"},   {&daysOfWeek, "daysOfWeek"}};
    for (auto& [value, name] : fields)
        if (value->empty()) throw ArgumentNullError(name);
    Seconds = std::move(seconds);
    Minutes = std::move(minutes);
    Hours = std::move(hours);
    Days = std::move(days);
    Months = std::move(months);
    DaysOfWeek = std::move(daysOfWeek);
}

std::string CronExpression::ToString() const {
    return Seconds + ' ' + Minutes + ' ' + Hours + ' ' + Days + ' ' + Months + ' ' + DaysOfWeek;
}

} // namespace Lumo::Core::Cron
