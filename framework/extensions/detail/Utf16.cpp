/*
 * Converts text between UTF-8 and UTF-16, putting U+FFFD in place of malformed input instead of
 * failing. ToUtf16 walks the bytes with NextCodePoint and splits code points from 0x10000 up into
 * surrogate pairs; ToUtf8 joins the pairs again and writes through AppendUtf8. Malformed text
 * therefore does not survive a round trip unchanged.
 */
#include "framework/extensions/detail/Utf16.h"

namespace Lumo::Extension::detail {

// `pos` must be below the length, as the first byte is read without a check.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    auto b = static_cast<unsigned char>(s[pos]);
    size_t n;
    char32_t c, min;
    if (b < 0x80) {
        ++pos;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        // `min` is the smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80,
        // so it is refused.
        n = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, c = b & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + n > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (size_t i = 1; i < n; ++i) {
        auto cb = static_cast<unsigned char>(s[pos + i]);
        if ((cb & 0xC0) != 0x80) {
            // Only the lead byte is skipped, since the byte that broke the sequence may start a
            // valid character: C3 41 gives U+FFFD, then "A".
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    // Over-long forms, surrogates and values past U+10FFFF are not characters.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += n;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = NextCodePoint(text, pos);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 leaves 0xF600 here: the upper ten bits give D83D, the lower ten DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The low half was consumed together with the high one.
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace Lumo::Extension::detail
