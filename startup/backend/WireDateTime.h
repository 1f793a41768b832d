#pragma once
// A date and time that travels as text in the invariant general form "01/31/2024 13:05:09".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo::Service::Protocol {

struct WireDateTime {
    int32_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    std::string ToWireText() const;
    // Nothing for text of another form or a date that does not exist.
    static std::optional<WireDateTime> FromWireText(std::string_view text);
    friend bool operator==(const WireDateTime&, const WireDateTime&) = default;
    friend auto operator<=>(const WireDateTime&, const WireDateTime&) = default;
};

// The server's clock reading: an ISO 8601 date and time in the calendar form, extended
// ("2024-01-31T13:05:09.5+08:00") or basic ("20240131T130509Z"), "T" or a space between date and
// time, the time as hours, hours and minutes, or hours, minutes and seconds, any number of
// fraction digits (after "." or ","), the zone as "Z", "+hh", "+hh:mm" or "+hhmm"; a date alone
// is its midnight. Gives Unix seconds in UTC with the fraction kept; a text without a zone is the
// device's local time. Nothing for any other text or a date that does not exist.
std::optional<double> ParseIsoUnixTime(std::string_view text);

// An instant given on a command line (the game's and the stand-in's --start-time), read alike in
// every time zone: Unix seconds (at most twelve digits, a leading "-" allowed), or a date and time
// with its zone in any form ParseIsoUnixTime reads, a fraction of a second dropped. Nothing for a
// date alone, a time without its zone or any other text.
std::optional<int64_t> ParseInstant(std::string_view text);

} // namespace Lumo::Service::Protocol
