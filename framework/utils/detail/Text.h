#pragma once
// Text helpers shared by the utilities: UTF-8 white space as the platform's strings know it,
// culture-fixed number parsing and fixed-point formatting, and hexadecimal digits.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Lumo::Utils::detail {

// Unicode white space (the platform's set: tabs, line breaks, blanks, U+0085, U+00A0, the
// U+2000 block, line and paragraph separators, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t c);
// True when the text is empty or holds only white space; a text that is not valid UTF-8 is not blank.
bool IsBlank(std::string_view text);
// The text without white space at either end.
std::string_view Trim(std::string_view text);

// A decimal number in the game's fixed number format ("." decimal point, "," group separator):
// optional surrounding white space, an optional leading sign, digits with an optional fraction,
// an optional exponent. Group separators are accepted in the integer digits when asked for.
// Gives nothing for any other text and for values beyond the double range.
std::optional<double> ParseDouble(std::string_view text, bool allowGroupSeparators);

// `value` with exactly `decimals` places. The value is first taken to 15 significant digits and
// then rounded half away from zero, as the device's number format does.
std::string FormatFixed(double value, int decimals);

// Two hexadecimal digits per byte.
std::string ToHex(std::span<const uint8_t> bytes, bool toLower);

// The engine's float comparison: |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive
// single-precision float).
bool NearlyEqual(float a, float b);

} // namespace Lumo::Utils::detail
