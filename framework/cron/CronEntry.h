#pragma once
// One field of a cron expression: the set of values it allows, parsed from its text.
#include <cstdint>
#include <string>
#include <vector>

namespace Lumo::Core::Cron::Entry {

class ICronEntry {
public:
    virtual ~ICronEntry() = default;
    virtual const std::vector<int32_t>& Values() const = 0;
    virtual const std::string& Expression() const = 0;
    virtual int32_t MinValue() const = 0;
    virtual int32_t MaxValue() const = 0;
    virtual int32_t First() const = 0;
    virtual int32_t Next(int32_t start) const = 0;
};

// Items: "*", "a-b", "v", each optionally with "/step", separated by commas. A malformed field
// raises Lumo::FormatError with a fixed text.
class CronEntryBase : public ICronEntry {
public:
    static constexpr int32_t RolledOver = -1;

    // Ascending and without duplicates, whatever order the text lists them in, so that Next and
    // First give the calendar's next and smallest value.
    const std::vector<int32_t>& Values() const override { return _values; }
    const std::string& Expression() const override { return _expression; }
    int32_t MinValue() const override { return _minValue; }
    int32_t MaxValue() const override { return _maxValue; }
    int32_t First() const override;
    // The first value >= start, else RolledOver.
    int32_t Next(int32_t start) const override;

protected:
    CronEntryBase(std::string expression, int32_t minValue, int32_t maxValue);

private:
    void ParseItem(const std::string& item);
    void AddRange(int32_t from, int32_t to, int32_t step);

    std::vector<int32_t> _values;
    std::string _expression;
    int32_t _minValue, _maxValue;
};

// A field with its bounds; the tag keeps the six kinds distinct types.
template <class Tag, int32_t Min, int32_t Max> class BoundedCronEntry final : public CronEntryBase {
public:
    explicit BoundedCronEntry(std::string expression) : CronEntryBase(std::move(expression), Min, Max) {}
};

using SecondsCronEntry = BoundedCronEntry<struct SecondsTag, 0, 59>;
using MinutesCronEntry = BoundedCronEntry<struct MinutesTag, 0, 59>;
using HoursCronEntry = BoundedCronEntry<struct HoursTag, 0, 23>;
using DaysCronEntry = BoundedCronEntry<struct DaysTag, 1, 31>;
using MonthsCronEntry = BoundedCronEntry<struct MonthsTag, 1, 12>;
// 0 is Sunday, 6 Saturday.
using DaysOfWeekCronEntry = BoundedCronEntry<struct DaysOfWeekTag, 0, 6>;

} // namespace Lumo::Core::Cron::Entry
