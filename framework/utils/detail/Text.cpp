/*
 * Decodes UTF-8 white space and converts doubles to text and back. The white space helpers read
 * one code point at a time and stop at the first malformed sequence, so damaged bytes are kept
 * rather than trimmed. ParseDouble copies the characters it accepts into a plain buffer before
 * converting, while FormatFixed rounds a string of decimal digits by hand. No function here keeps
 * state between calls.
 */
#include "framework/utils/detail/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Lumo::Utils::detail {
namespace {

// Decodes the code point starting at `pos`; gives nothing for a malformed sequence.
std::optional<char32_t> DecodeAt(std::string_view s, size_t pos, size_t& length) {
    // `pos` must be below s.size(). The lead byte gives the sequence length and the top bits; each
    // continuation byte adds six more. E3 80 80 starts as 3, becomes 0xC0 and then 0x3000, with
    // `length` 3. `length` is written only on success.
    auto b = static_cast<unsigned char>(s[pos]);
    size_t n;
    char32_t c;
    if (b < 0x80) {
        length = 1;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, c = b & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + n > s.size()) return std::nullopt;
    for (size_t i = 1; i < n; ++i) {
        auto cb = static_cast<unsigned char>(s[pos + i]);
        if ((cb & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (cb & 0x3F);
    }
    length = n;
    return c;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsBlank(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = 0;
        auto c = DecodeAt(text, pos, len);
        if (!c || !IsWhiteSpace(*c)) return false;
        pos += len;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t len = 0;
        auto c = DecodeAt(text, begin, len);
        if (!c || !IsWhiteSpace(*c)) break;
        begin += len;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t start = end - 1;
        // Steps back over at most three continuation bytes to a possible lead byte. For "a"
        // followed by E3 80 80, `end` is 4 and `start` moves from 3 to 1; the sequence decodes to
        // three bytes ending exactly at 4, so `end` becomes 1.
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        size_t len = 0;
        auto c = DecodeAt(text, start, len);
        if (!c || start + len != end || !IsWhiteSpace(*c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::optional<double> ParseDouble(std::string_view text, bool allowGroupSeparators) {
    size_t i = 0, n = text.size();
    while (i < n && IsAsciiSpace(text[i]))
        ++i;
    while (n > i && IsAsciiSpace(text[n - 1]))
        --n;
    bool negative = false;
    // The sign is kept apart because std::from_chars refuses a leading plus.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string clean;
    int digits = 0;
    // A comma is skipped only after a digit, so "1,234" gives 1234 while ",5" fails. Group sizes
    // are not checked.
    while (i < n && (IsDigit(text[i]) || (allowGroupSeparators && text[i] == ',' && digits > 0))) {
        if (text[i] != ',') clean += text[i], ++digits;
        ++i;
    }
    if (i < n && text[i] == '.') {
        clean += text[i++];
        while (i < n && IsDigit(text[i]))
            clean += text[i++], ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        int expDigits = 0;
        while (i < n && IsDigit(text[i]))
            clean += text[i++], ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters refuse the whole text: "12x" gives nothing.
    if (i != n) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow fails; underflow gives zero or a subnormal.
        value = std::strtod(clean.c_str(), nullptr);
        if (std::isinf(value)) return std::nullopt;
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf is "d.ddddddddddddddde[+-]xx": 15 significant digits.
    std::string ds;
    ds += buf[0];
    ds.append(buf + 2, 14);
    int exp10 = std::atoi(buf + 17);
    int pointPos = exp10 + 1; // digits before the decimal point
    if (value == 0) pointPos = 1, ds.assign(1, '0');
    // Counts the digits of `ds` that survive. It is negative when the value is too small to round
    // up to the last place, as 0.001 to one place (-2 + 1 = -1).
    int kept = pointPos + decimals;
    if (kept < 0) {
        ds.assign(1, '0'), pointPos = 1;
    } else if (kept < static_cast<int>(ds.size())) {
        // 2.675 to two places keeps 267, sees the 5 after it and gives 2.68.
        bool up = ds[kept] >= '5';
        ds.resize(kept);
        if (up) {
            int k = kept - 1;
            while (k >= 0 && ds[k] == '9')
                ds[k--] = '0';
            if (k >= 0) {
                ++ds[k];
            } else {
                // Either every kept digit was 9 or none was kept: 9.995 to two places turns 999
                // into 1000 and moves the point, giving 10.00; 0.05 to one place gives 0.1.
                ds.insert(ds.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Places outside `ds` read as zero, which pads large values on the right and fills the zeros
    // after the point in small ones.
    auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(ds.size()) ? ds[index] : '0';
    };
    std::string out;
    if (pointPos <= 0) {
        out = "0";
    } else {
        for (int k = 0; k < pointPos; ++k)
            out += digitAt(k);
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k)
            out += digitAt(pointPos - 1 + k);
    }
    // -0.001 to two places prints 0.00, without a minus.
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !allZero) out.insert(out.begin(), '-');
    return out;
}

std::string ToHex(std::span<const uint8_t> bytes, bool toLower) {
    const char* digits = toLower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// Two zeros have a relative tolerance of 0, which the strict comparison would fail; the floor lets
// them match. A NaN gives false.
bool NearlyEqual(float a, float b) {
    constexpr float kFloor = 8 * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kFloor);
}

} // namespace Lumo::Utils::detail
