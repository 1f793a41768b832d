/*
 * Fills a format string from an argument list in one pass from left to right. Literal text is
 * copied, while each item is parsed into index, alignment and format, turned into text by
 * FormatItem and then padded to its width. FormatItem returns the argument's plain text or passes
 * a number on to FormatInteger or FormatReal. A malformed item throws, so the caller gets the
 * whole result or none.
 */
#include "framework/utils/CompositeFormat.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "framework/utils/detail/Text.h"

namespace Lumo::Utils {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
// Beyond this an index or width is a mistake, not a layout.
constexpr int kMaxNumber = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A standard numeric format: a letter and up to two digits of precision.
struct NumericFormat {
    char letter = 0;
    // Empty when the letter stands alone, so that each formatter applies its own default: 2 for F
    // and N, 6 for E, no padding for D and X.
    std::optional<int> precision;
};

// Checks only the shape, a letter and at most two digits, so "N2" gives letter N with precision 2.
// Whether the letter is known is left to FormatInteger and FormatReal. The length limit keeps the
// precision at 99 or less.
NumericFormat ParseNumeric(std::string_view f) {
    if (f.empty() || f.size() > 3 || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z')))
        throw FormatError("the format \"" + std::string(f) + "\" is not a standard numeric format");
    NumericFormat n{f[0], std::nullopt};
    if (f.size() > 1) {
        int p = 0;
        for (char c : f.substr(1)) {
            if (!IsDigit(c))
                throw FormatError("the format \"" + std::string(f) + "\" is not a standard numeric format");
            p = p * 10 + (c - '0');
        }
        n.precision = p;
    }
    return n;
}

// Works leftwards from the decimal point, or from the end if there is none. The sign is left out
// of the count: "-123456.00" becomes "-123,456.00", with no comma right after the minus.
std::string Group(std::string fixed) {
    const size_t start = fixed[0] == '-' ? 1 : 0;
    size_t end = fixed.find('.');
    if (end == std::string::npos) end = fixed.size();
    for (size_t at = end; at > start + 3; at -= 3)
        fixed.insert(at - 3, 1, ',');
    return fixed;
}

// "1.234568E+003": the exponent has a sign and at least three digits.
std::string Exponential(double v, int precision, bool upper) {
    char buf[400];
    std::snprintf(buf, sizeof buf, upper ? "%.*E" : "%.*e", precision, v);
    std::string s = buf;
    const size_t e = s.find(upper ? 'E' : 'e');
    // Skips the letter and the sign, then fills up the two digits printf may give: "1.234568E+03"
    // has "03", which becomes "003". The value must be finite, or there is no exponent to find.
    std::string digits = s.substr(e + 2);
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    return s.substr(0, e + 2) + digits;
}

// Unlike Exponential, this keeps printf's shorter exponent: 1234567 with precision 3 gives
// "1.23E+06".
std::string General(double v, int precision, bool upper) {
    char buf[400];
    std::snprintf(buf, sizeof buf, upper ? "%.*G" : "%.*g", precision, v);
    return buf;
}

std::string Decimal(const FormatArg::Integer& i) {
    return i.isUnsigned ? std::to_string(static_cast<uint64_t>(i.value)) : std::to_string(i.value);
}

// The sign does not count towards the width: -5 at width 3 gives "-005". Longer numbers are never
// cut.
std::string Padded(std::string digits, int width) {
    const bool negative = !digits.empty() && digits[0] == '-';
    std::string body = negative ? digits.substr(1) : digits;
    if (static_cast<int>(body.size()) < width) body.insert(0, static_cast<size_t>(width) - body.size(), '0');
    return negative ? "-" + body : body;
}

std::string FormatInteger(const FormatArg::Integer& i, const NumericFormat& f) {
    const int decimals = f.precision.value_or(2);
    switch (f.letter) {
    case 'D':
    case 'd':
        return Padded(Decimal(i), f.precision.value_or(0));
    case 'X':
    case 'x': {
        uint64_t bits = static_cast<uint64_t>(i.value);
        // Drops the sign extension above the type's own width, so a 4-byte -1 prints FFFFFFFF and
        // not sixteen digits. Eight bytes are left out because shifting a 64-bit value by 64 is
        // undefined.
        if (i.bytes < 8) bits &= (uint64_t{1} << (i.bytes * 8)) - 1;
        char buf[20];
        std::snprintf(buf, sizeof buf, f.letter == 'X' ? "%llX" : "%llx",
                      static_cast<unsigned long long>(bits));
        return Padded(buf, f.precision.value_or(0));
    }
    case 'F':
    case 'f':
        // The zeros are appended as text, so large integers keep all their digits instead of being
        // rounded through a double.
        return decimals > 0 ? Decimal(i) + "." + std::string(static_cast<size_t>(decimals), '0') : Decimal(i);
    case 'N':
    case 'n':
        return Group(decimals > 0 ? Decimal(i) + "." + std::string(static_cast<size_t>(decimals), '0')
                                  : Decimal(i));
    case 'G':
    case 'g':
        if (!f.precision || *f.precision == 0) return Decimal(i);
        break;
    case 'E':
    case 'e':
        break;
    default:
        throw FormatError(std::string("the format letter ") + f.letter + " is not one of D, E, F, G, N, X");
    }
    // Only E, and G with a nonzero precision, get this far. Unsigned bits are reinterpreted before
    // the conversion, or values from 2^63 up would turn negative.
    const double v =
        i.isUnsigned ? static_cast<double>(static_cast<uint64_t>(i.value)) : static_cast<double>(i.value);
    if (f.letter == 'E' || f.letter == 'e') return Exponential(v, f.precision.value_or(6), f.letter == 'E');
    return General(v, *f.precision, f.letter == 'G');
}

std::string FormatReal(double v, const std::string& plain, const NumericFormat& f) {
    const int decimals = f.precision.value_or(2);
    switch (f.letter) {
    case 'F':
    case 'f':
        return detail::FormatFixed(v, decimals);
    case 'N':
    case 'n':
        // Grouping works on any characters, so without this test "Infinity" would come out as
        // "In,fin,ity".
        return std::isfinite(v) ? Group(detail::FormatFixed(v, decimals)) : detail::FormatFixed(v, decimals);
    case 'E':
    case 'e':
    case 'G':
    case 'g':
        break;
    case 'D':
    case 'd':
    case 'X':
    case 'x':
        throw FormatError(std::string("the format letter ") + f.letter + " takes whole numbers only");
    default:
        throw FormatError(std::string("the format letter ") + f.letter + " is not one of D, E, F, G, N, X");
    }
    if (!std::isfinite(v)) return detail::FormatFixed(v, 0); // NaN, Infinity, -Infinity
    if (f.letter == 'E' || f.letter == 'e') return Exponential(v, f.precision.value_or(6), f.letter == 'E');
    // The caller's own text serves as the general form when no precision, or a precision of 0, is
    // given.
    if (!f.precision || *f.precision == 0) return plain;
    return General(v, *f.precision, f.letter == 'G');
}

std::string FormatItem(const FormatArg& arg, std::string_view format) {
    // The format of a non-number is not even parsed, so a format that would be rejected for a
    // number does no harm here.
    if (format.empty() || std::holds_alternative<std::monostate>(arg.number)) return arg.text;
    const NumericFormat f = ParseNumeric(format);
    if (const auto* i = std::get_if<FormatArg::Integer>(&arg.number)) return FormatInteger(*i, f);
    return FormatReal(std::get<double>(arg.number), arg.text, f);
}

// Characters, not bytes, count towards a width.
size_t Width(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits; skipping them counts a two-byte
    // letter once.
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    size_t i = 0;
    const size_t n = format.size();
    // Reads at least one digit and moves the shared position past the number. The limit is tested
    // after each digit, so the value stays far below the int range however long the digit run is.
    auto number = [&](int& value) {
        if (i >= n || !IsDigit(format[i])) throw FormatError(kBadFormat);
        value = 0;
        while (i < n && IsDigit(format[i])) {
            value = value * 10 + (format[i++] - '0');
            if (value >= kMaxNumber) throw FormatError(kBadFormat);
        }
    };
    auto spaces = [&] {
        while (i < n && format[i] == ' ')
            ++i;
    };
    while (i < n) {
        const char c = format[i++];
        if (c == '}') {
            if (i < n && format[i] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i < n && format[i] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // From here the order is fixed: index, optional alignment, optional format, closing brace.
        // "{0,-8:D3}" with the integer 7 gives index 0, alignment -8 and format "D3", hence "007"
        // followed by five spaces.
        int index = 0;
        number(index);
        spaces();
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            spaces();
            const bool left = i < n && format[i] == '-';
            if (left) ++i;
            number(alignment);
            if (left) alignment = -alignment;
            spaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            while (i < n && format[i] != '}') {
                // The first closing brace ends the item, so a format part cannot hold braces of
                // either kind.
                if (format[i] == '{') throw FormatError(kBadFormat);
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') throw FormatError(kBadFormat);
        ++i;
        // Tested after the item has been parsed, so a malformed item is reported as such even if
        // its index is also too large.
        if (static_cast<size_t>(index) >= args.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of "
                "the argument list.");
        std::string text = FormatItem(args[static_cast<size_t>(index)], itemFormat);
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Text already as wide as the field is kept whole. Without an alignment the width is 0 and
        // no padding happens.
        const size_t have = Width(text);
        if (have < width) {
            if (alignment > 0)
                text.insert(0, width - have, ' ');
            else
                text.append(width - have, ' ');
        }
        out += text;
    }
    return out;
}

} // namespace Lumo::Utils
