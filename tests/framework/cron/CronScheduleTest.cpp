#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/Exceptions.h"
#include "framework/cron/CronBuilder.h"
#include "framework/cron/CronSchedule.h"

using namespace Lumo;
using namespace Lumo::Core::Cron;
using Lumo::Utils::DateTime;

namespace {

std::string Text(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

struct NextCase {
    const char* name;
    const char* expression;
    DateTime from;
    const char* expected;
};

class CronNext : public testing::TestWithParam<NextCase> {};

TEST_P(CronNext, FindsTheFirstMatchStrictlyAfterTheStart) {
    DateTime next;
    ASSERT_TRUE(CronSchedule::Parse(GetParam().expression).GetNext(GetParam().from, next));
    EXPECT_EQ(Text(next), GetParam().expected);
}

// 2024-05-04 is a Saturday.
INSTANTIATE_TEST_SUITE_P(
    Schedules, CronNext,
    testing::Values(
        NextCase{"EveryFifteenSeconds", "*/15 * * * * *", DateTime(2024, 5, 4, 10, 0, 44),
                 "2024-05-04 10:00:45"},
        NextCase{"StrictlyAfter", "*/15 * * * * *", DateTime(2024, 5, 4, 10, 0, 45), "2024-05-04 10:01:00"},
        NextCase{"StepFromAValue", "5/20 * * * * *", DateTime(2024, 5, 4, 10, 0, 46), "2024-05-04 10:01:05"},
        NextCase{"DaySkipsShortMonths", "0 0 0 31 * *", DateTime(2024, 4, 30, 0, 0, 0),
                 "2024-05-31 00:00:00"},
        NextCase{"WeekdayOnly", "0 0 0 * * 1", DateTime(2024, 5, 4, 12, 0, 0), "2024-05-06 00:00:00"},
        NextCase{"RangeOfDays", "0 0 12 1-5 * *", DateTime(2024, 5, 5, 12, 0, 0), "2024-06-01 12:00:00"},
        NextCase{"UnsortedListFindsTheNearest", "10,5 * * * * *", DateTime(2024, 5, 4, 10, 0, 3),
                 "2024-05-04 10:00:05"},
        NextCase{"UnsortedListRollsOverToTheSmallest", "10,5 * * * * *", DateTime(2024, 5, 4, 10, 0, 11),
                 "2024-05-04 10:01:05"},
        NextCase{"LeapDay", "0 0 0 29 2 *", DateTime(2024, 3, 1, 0, 0, 0), "2028-02-29 00:00:00"},
        NextCase{"YearEnd", "0 0 0 1 1 *", DateTime(2024, 12, 31, 23, 59, 59), "2025-01-01 00:00:00"},
        NextCase{"FractionOfTheStartIsDropped", "* * * * * *",
                 DateTime(2024, 5, 4, 10, 0, 0).AddTicks(9'999'999), "2024-05-04 10:00:01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CronSchedule, StepAndRangeValues) {
    EXPECT_EQ(CronSchedule::Parse("5/20 * * * * *")
                  .GetAll(DateTime(2024, 1, 1, 0, 0, 0), DateTime(2024, 1, 1, 0, 1, 0))
                  .size(),
              3u);
    auto days = CronSchedule::Parse("0 0 12 1-5 * *")
                    .GetAll(DateTime(2024, 1, 1, 0, 0, 0), DateTime(2024, 1, 31, 0, 0, 0));
    std::vector<int> got;
    for (auto& d : days)
        got.push_back(d.Day());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(CronSchedule, EndBoundsTheSearch) {
    auto mondays = CronSchedule::Parse("0 0 0 * * 1");
    DateTime next;
    EXPECT_FALSE(mondays.GetNext(DateTime(2024, 5, 4, 12, 0, 0), DateTime(2024, 5, 6, 0, 0, 0), next));
    EXPECT_EQ(next, DateTime());
}

TEST(CronSchedule, GetAllBetweenTwoMidnightsGivesTheHoursInBetween) {
    auto hourly = CronSchedule::Parse("0 0 * * * *");
    auto all = hourly.GetAll(DateTime(2024, 5, 4, 0, 0, 0), DateTime(2024, 5, 5, 0, 0, 0));
    ASSERT_EQ(all.size(), 23u);
    EXPECT_EQ(Text(all.front()), "2024-05-04 01:00:00");
    EXPECT_EQ(Text(all.back()), "2024-05-04 23:00:00");
}

TEST(CronSchedule, ADayNoListedMonthHasRunsOutOfCalendar) {
    DateTime next;
    EXPECT_THROW(CronSchedule::Parse("0 0 0 31 2,4 *").GetNext(DateTime(2024, 1, 1, 0, 0, 0), next),
                 ArgumentOutOfRangeError);
}

TEST(CronSchedule, TextFormKeepsTheFieldTexts) {
    EXPECT_EQ(CronSchedule::Parse("10,5 */2 1-3 * 6 0").ToString(), "10,5 */2 1-3 * 6 0");
}

struct ErrorCase {
    const char* name;
    const char* expression;
    const char* message;
};

class CronParseErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CronParseErrors, RaiseTheirText) {
    try {
        CronSchedule::Parse(GetParam().expression);
        FAIL() << "parsed " << GetParam().expression;
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CronParseErrors,
    testing::Values(ErrorCase{"Empty", "", "cronExpression"},
                    ErrorCase{"FiveFields", "* * * * *", "cronExpression"},
                    ErrorCase{"DoubleBlank", "*  * * * * *", "cronExpression"},
                    ErrorCase{"StartBeyondMaximum", "70/5 * * * * *",
                              "Value is greater than maximum expected."},
                    ErrorCase{"HourBeyondMaximum", "0 0 25 * * *", "Value is greater than maximum expected."},
                    ErrorCase{"SundayIsZeroOnly", "0 0 0 * * 7", "Value is greater than maximum expected."},
                    ErrorCase{"DayBelowMinimum", "0 0 0 0 * *", "Value is less than minimum expected."},
                    ErrorCase{"ReversedRange", "0 0 12 5-1 * *", "Maximum value less than minimum value."},
                    ErrorCase{"RangeBelowMinimum", "0 0 0 0-3 * *", "Minimum value less than expected."},
                    ErrorCase{"RangeAboveMaximum", "0 0 0 * 1-13 *", "Maximum value greater than expected."},
                    ErrorCase{"NegativeStep", "*/-5 * * * * *", "Interval out of bounds."},
                    ErrorCase{"ZeroStep", "*/0 * * * * *", "Interval out of bounds."},
                    ErrorCase{"StepWithoutStart", "/5 * * * * *", "Entry is empty."},
                    ErrorCase{"EmptyListItem", "1,,2 * * * * *", "Entry is empty."},
                    ErrorCase{"BadStepNamesTheItem", "5/x * * * * *", "Found unexpected character. entry=5"},
                    ErrorCase{"Letters", "a * * * * *", "Found unexpected character. entry=a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CronSchedule, SixPartFormNamesTheFirstEmptyField) {
    try {
        CronSchedule::Parse("0", "0", "", "", "*", "*");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "hours");
    }
    EXPECT_THROW(CronExpression("*", "*", "*", "*", "*", ""), ArgumentNullError);
}

TEST(CronEntry, ValuesAreSortedAndUnique) {
    Entry::SecondsCronEntry entry("30,10,10-12,5/50");
    EXPECT_EQ(entry.Values(), (std::vector<int32_t>{5, 10, 11, 12, 30, 55}));
    EXPECT_EQ(entry.First(), 5);
    EXPECT_EQ(entry.Next(13), 30);
    EXPECT_EQ(entry.Next(56), Entry::CronEntryBase::RolledOver);
    EXPECT_EQ(entry.Expression(), "30,10,10-12,5/50");
}

TEST(CronBuilder, WritesTheCommonForms) {
    using D = CronBuilder::DayOfWeek;
    const std::pair<CronExpression, const char*> cases[] = {
        {CronBuilder::CreateSecondlyTrigger(), "* * * * * *"},
        {CronBuilder::CreateMinutelyTrigger(), "0 * * * * *"},
        {CronBuilder::CreateMinutelyTrigger({30, 10, 20}), "10,20,30 * * * * *"},
        {CronBuilder::CreateHourlyTrigger(0, 30, 10), "0 0-30/10 * * * *"},
        {CronBuilder::CreateHourlyTrigger(5, 10, 1), "0 5-10 * * * *"},
        {CronBuilder::CreateDailyTrigger(8), "0 0 8 * * *"},
        {CronBuilder::CreateDailyTrigger({D::Friday, D::Monday}), "0 0 0 * * 1,5"},
        {CronBuilder::CreateDailyTrigger(9, 17, {D::Saturday}), "0 0 9-17 * * 6"},
        {CronBuilder::CreateDailyOnlyWeekDayTrigger(7), "0 0 7 * * 1,2,3,4,5"},
        {CronBuilder::CreateDailyOnlyWeekEndTrigger(9), "0 0 9 * * 0,6"},
        {CronBuilder::CreateMonthlyTrigger(), "0 0 0 1 * *"},
        {CronBuilder::CreateMonthlyTrigger(1, 31, 2), "0 0 0 1-31/2 * *"},
        {CronBuilder::CreateYearlyTrigger(3), "0 0 0 1 3 *"},
    };
    for (auto& [expression, text] : cases) {
        EXPECT_EQ(expression.ToString(), text);
        EXPECT_NO_THROW(CronSchedule::Parse(expression.ToString())) << text;
    }
}

} // namespace
