/*
 * Converts between hex colour text and Color, passing through the 8-bit Color32 both ways. The
 * parser turns the digits into numbers first, then lets their count pick the layout. The writers
 * round-trip through the parser only once a "#" is put in front, since they emit none and the
 * parser insists on it.
 */
#include "engine/core/ColorUtility.h"

#include <array>
#include <initializer_list>

namespace Engine {
namespace {

// Returns -1 for a non-digit, so the parser can reject it with a sign test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex(std::initializer_list<uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : bytes) {
        s.push_back(kDigits[b >> 4]);
        s.push_back(kDigits[b & 15]);
    }
    return s;
}

} // namespace

std::optional<Color> ColorUtility::TryParseHtmlString(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    std::string_view digits = text.substr(1);
    std::array<int, 8> d{};
    // Stops at the array's eight slots; longer text falls to the switch's default.
    for (size_t i = 0; i < digits.size() && i < d.size(); ++i)
        if ((d[i] = HexDigit(digits[i])) < 0) return std::nullopt;
    std::array<uint8_t, 4> ch{0, 0, 0, 255};
    switch (digits.size()) {
    case 3:
    case 4: // one digit per channel, repeated: "#F80" is "#FF8800"
        // Multiplying by 17 is d * 16 + d: 8 gives 136, or 0x88.
        for (size_t i = 0; i < digits.size(); ++i)
            ch[i] = static_cast<uint8_t>(d[i] * 17);
        break;
    case 6:
    case 8:
        for (size_t i = 0; i < digits.size() / 2; ++i)
            ch[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
        break;
    default:
        return std::nullopt;
    }
    return Color32(ch[0], ch[1], ch[2], ch[3]).ToColor();
}

std::string ColorUtility::ToHtmlStringRGB(Color c) {
    Color32 k = Color32::FromColor(c);
    return Hex({k.r, k.g, k.b});
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    Color32 k = Color32::FromColor(c);
    return Hex({k.r, k.g, k.b, k.a});
}

} // namespace Engine
