#include "framework/cron/CronEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "framework/base/Exceptions.h"

namespace Lumo::Core::Cron::Entry {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A 32-bit decimal integer; surrounding blanks and a leading sign are accepted.
std::optional<int32_t> ParseNumber(std::string_view s) {
    s = Trim(s);
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || (plus && s.front() == '-')) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The parts before the first and second separator ("a/b/c" gives "a" and "b").
std::pair<std::string, std::string> FirstTwo(const std::string& s, char separator) {
    size_t first = s.find(separator);
    size_t second = s.find(separator, first + 1);
    return {s.substr(0, first),
            s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

[[noreturn]] void Fail(const std::string& message) {
    throw FormatError(message);
}

} // namespace

CronEntryBase::CronEntryBase(std::string expression, int32_t minValue, int32_t maxValue)
    : _expression(std::move(expression)), _minValue(minValue), _maxValue(maxValue) {
    if (_expression.empty()) Fail("Expression cannot be null or empty.");
    if (_expression.find(',') == std::string::npos) {
        ParseItem(_expression);
    } else {
        size_t start = 0;
        for (;;) {
            size_t comma = _expression.find(',', start);
            ParseItem(std::string(Trim(std::string_view(_expression).substr(start, comma - start))));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    std::sort(_values.begin(), _values.end());
}

void CronEntryBase::ParseItem(const std::string& text) {
    if (text.empty()) Fail("Entry is empty.");
    std::string item = text;
    int32_t step = 1;
    if (item.find('/') != std::string::npos) {
        auto [before, after] = FirstTwo(item, '/');
        item = before;
        if (item.empty()) Fail("Entry is empty.");
        auto interval = ParseNumber(after);
        if (!interval) Fail("Found unexpected character. entry=" + item);
        if (*interval <= 0) Fail("Interval out of bounds.");
        step = *interval;
    }
    const bool hasStep = text.find('/') != std::string::npos;

    if (item == "*") {
        AddRange(_minValue, _maxValue, step);
    } else if (item.find('-') != std::string::npos) {
        auto [low, high] = FirstTwo(item, '-');
        auto from = ParseNumber(low);
        if (!from) Fail("Found unexpected character. entry=" + item);
        if (*from < _minValue) Fail("Minimum value less than expected.");
        auto to = ParseNumber(high);
        if (!to) Fail("Found unexpected character. entry=" + item);
        if (*to > _maxValue) Fail("Maximum value greater than expected.");
        if (*to < *from) Fail("Maximum value less than minimum value.");
        AddRange(*from, *to, step);
    } else {
        auto value = ParseNumber(item);
        if (!value) Fail("Found unexpected character. entry=" + item);
        if (*value < _minValue) Fail("Value is less than minimum expected.");
        if (*value > _maxValue) Fail("Value is greater than maximum expected.");
        if (hasStep)
            AddRange(*value, _maxValue, step);
        else
            AddRange(*value, *value, 1);
    }
}

void CronEntryBase::AddRange(int32_t from, int32_t to, int32_t step) {
    for (int64_t v = from; v <= to; v += step)
        if (std::find(_values.begin(), _values.end(), v) == _values.end())
            _values.push_back(static_cast<int32_t>(v));
}

int32_t CronEntryBase::First() const {
    if (_values.empty()) throw ArgumentOutOfRangeError("Index was out of range.");
    return _values.front();
}

int32_t CronEntryBase::Next(int32_t start) const {
    for (int32_t v : _values)
        if (v >= start) return v;
    return RolledOver;
}

} // namespace Lumo::Core::Cron::Entry
