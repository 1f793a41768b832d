#pragma once
// Composite formatting: "{index[,alignment][:format]}" items filled from a list of arguments, "{{"
// and "}}" for literal braces. A number takes the standard numeric formats D, E, F, G, N and X
// (a letter and an optional precision), in the game's fixed number format; any other argument
// is text and ignores the format part. A positive alignment pads on the left, a negative one on
// the right.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Lumo::Utils {

struct FormatArg {
    // Integers keep their width, so a hexadecimal negative shows the type's own bits.
    struct Integer {
        int64_t value = 0; // an unsigned value's bits
        bool isUnsigned = false;
        int bytes = 4;
    };
    std::variant<std::monostate, Integer, double> number; // none for any other argument
    std::string text; // the plain form: an item without a format part, and every non-number
};

// A format that does not fit its arguments (a stray brace, an index past the list, a format the
// argument's kind has not).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FormatError.
std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

} // namespace Lumo::Utils
