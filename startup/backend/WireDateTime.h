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

} // namespace Lumo::Service::Protocol
