/*
 * Measures, cuts and checks display names by walking their UTF-8 bytes one character at a time.
 * Units, CutToLimit and Check share the decoder Next, which reports broken bytes as invalid
 * characters of length 1, so each loop moves on and ends. The functions keep no state.
 */
#include "game/features/home/profile/PlayerNameRules.h"

#include <cstdint>

#include "game/common/ProfanityFilter.h"

namespace Game::Runtime::GameLogic::Player::PlayerNameRules {

namespace {

// One decoded character: its code point and byte length; none for bytes that are not UTF-8.
struct Decoded {
    uint32_t cp = 0;
    size_t len = 1;
    bool valid = false;
};

Decoded Next(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 0 is one byte, 110 two, 1110 three,
    // 11110 four. Anything else, such as a stray continuation byte, gives 0 and is invalid.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {c, 1, false};
    // The mask drops the length bits. For E4 BD A0, len is 3 and the mask 0x0F, leaving 4; the
    // next two bytes add six bits each, giving 0x13D and then 0x4F60.
    uint32_t cp = len == 1 ? c : c & (0x7Fu >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b >> 6) != 2) return {c, 1, false};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Refuses a character written in more bytes than it needs, such as C0 80 for 0, and
    // surrogates, which have no UTF-8 form.
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {c, 1, false};
    return {cp, len, true};
}

int UnitsOf(const Decoded& d) {
    if (!d.valid) return 2;
    return d.cp < 0x80 ? 1 : d.cp < 0x10000 ? 2 : 4;
}

bool IsWhiteSpace(uint32_t cp) {
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Control, format and zero-width characters: invisible in a name, or able to reorder it.
bool IsHidden(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
           (cp >= 0xFFF9 && cp <= 0xFFFB);
}

} // namespace

int Units(std::string_view text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const Decoded d = Next(text, i);
        units += UnitsOf(d);
        i += d.len;
    }
    return units;
}

std::optional<std::string> CutToLimit(std::string_view text, int limit) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const Decoded d = Next(text, i);
        // Tested before the character is added, so it is never split. With limit 14, 13 letters
        // and one two-unit character make 15, and the 13 letters are returned.
        if (units + UnitsOf(d) > limit) return std::string(text.substr(0, i));
        units += UnitsOf(d);
        i += d.len;
    }
    return std::nullopt;
}

Refusal Check(std::string_view name, std::string_view currentName) {
    // Starts true so that an empty name, which skips the loop, is refused as Empty. Broken bytes
    // count as not blank and are left to the last loop.
    bool onlyBlank = true;
    for (size_t i = 0; i < name.size();) {
        const Decoded d = Next(name, i);
        if (!d.valid || !IsWhiteSpace(d.cp)) onlyBlank = false;
        i += d.len;
    }
    if (onlyBlank) return Refusal::Empty;
    if (!ProfanityFilter::Test(name)) return Refusal::Profane;
    if (name == currentName) return Refusal::SameAsCurrent;
    for (size_t i = 0; i < name.size();) {
        const Decoded d = Next(name, i);
        if (!d.valid || IsWhiteSpace(d.cp) || IsHidden(d.cp)) return Refusal::HasBlank;
        i += d.len;
    }
    return Refusal::None;
}

} // namespace Game::Runtime::GameLogic::Player::PlayerNameRules
