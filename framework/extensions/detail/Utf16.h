#pragma once
// Our texts are UTF-8; lengths and indices of the string extensions count UTF-16 code units.
#include <cstddef>
#include <string>
#include <string_view>

namespace Lumo::Extension::detail {

// A malformed UTF-8 sequence becomes U+FFFD, one per bad byte.
std::u16string ToUtf16(std::string_view text);
// Each code unit outside a complete surrogate pair becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Decodes the code point at `pos` and advances `pos`; a malformed byte gives U+FFFD and advances by one.
char32_t NextCodePoint(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t c);

inline bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Whether a cut before code unit `index` would split a surrogate pair.
inline bool SplitsPair(std::u16string_view text, size_t index) {
    return index > 0 && index < text.size() && IsHighSurrogate(text[index - 1]) &&
           IsLowSurrogate(text[index]);
}

} // namespace Lumo::Extension::detail
