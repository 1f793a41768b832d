/*
 * Turns a past local time into a short Chinese phrase by trying ranges from the nearest outwards
 * and returning at the first match. Later tests lean on the earlier ones having failed, so their
 * order matters. StartOfWeek supplies the Monday that parts this week from the last.
 */
#include "framework/extensions/DateTimeExtension.h"

#include <cmath>

#include "framework/utils/TimeUtil.h"

namespace Lumo::Extension::DateTimeExtension {
namespace {

// Goes through int64_t because to_string of a double would print 3 as 3.000000.
std::string Number(double whole) {
    return std::to_string(static_cast<int64_t>(whole));
}

} // namespace

std::string ToFriendlyDateTime(Utils::DateTime self) {
    return ToFriendlyDateTime(self, Utils::TimeUtil::LocalNow());
}

std::string ToFriendlyDateTime(Utils::DateTime self, Utils::DateTime now) {
    Utils::TimeSpan span = now - self;
    if (self.Date() == now.Date()) {
        // A time later today gives a negative span and lands here too.
        if (span.TotalSeconds() < 60) return "刚刚";
        if (span.TotalMinutes() < 2) return "1分钟前";
        if (span.TotalHours() < 1) return Number(std::floor(span.TotalSeconds() / 60)) + "分钟前";
        if (span.TotalHours() < 2) return "1小时前";
        if (span.TotalHours() < 24) return Number(std::floor(span.TotalSeconds() / 3600)) + "小时前";
    }
    if (self.Date() == now.Date().AddDays(-1)) return "昨天";
    Utils::DateTime week = StartOfWeek(now);
    Utils::DateTime lastWeek = week.AddDays(-7);
    auto wholeDays = static_cast<int32_t>(span.Ticks / Utils::TimeSpan::TicksPerDay);
    // Today and yesterday have returned by now, so at least 24 hours have passed.
    if (week <= self && self < now && wholeDays < 7) return std::to_string(wholeDays) + "天前";
    if (lastWeek <= self && self < week) return "上周";
    if (self.Month() == now.Month() && self.Year() == now.Year())
        return Number(std::ceil(span.TotalDays() / 7)) + "周前";
    // In January, December of the year before is "last year", not "last month".
    if (self.Month() == now.AddMonths(-1).Month() && self.Year() == now.Year()) return "上个月";
    // Last month has returned too, so the gap is at least 2.
    if (self.Year() == now.Year() && self < now && self.Month() <= now.Month())
        return std::to_string(now.Month() - self.Month()) + "个月前";
    if (self.Year() == now.AddYears(-1).Year()) return "去年";
    if (self.Year() < now.Year() && self < now) return std::to_string(now.Year() - self.Year()) + "年前";
    // Only future times get this far.
    return std::to_string(self.Year()) + "年" + std::to_string(self.Month()) + "月" +
           std::to_string(self.Day()) + "日";
}

Utils::DateTime StartOfWeek(Utils::DateTime self) {
    int dayOfWeek = self.DayOfWeek();
    // Sunday is 0 and goes back 6 days; Wednesday is 3 and goes back 2.
    int back = dayOfWeek == 0 ? 6 : dayOfWeek - 1;
    return self.AddDays(-back).Date();
}

} // namespace Lumo::Extension::DateTimeExtension
