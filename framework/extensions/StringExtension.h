#pragma once
// Text operations of the toolbox. Texts are UTF-8; counts and indices are UTF-16 code units, as the
// rest of the game's text handling counts them. A missing text is the empty text.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Lumo::Extension {

// How an enumeration makes itself parsable by name: next to the enumeration, in its namespace,
//   std::span<const Lumo::Extension::EnumMember<Fruit>> EnumMembers(Fruit);
template <class E> struct EnumMember {
    std::string_view name;
    E value;
};

namespace detail {
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};
bool IsWhiteSpace(char32_t c);
std::string_view TrimWhiteSpace(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Whole text as an integer in [min, max] with an optional sign; nothing otherwise.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, uint64_t max);
} // namespace detail

namespace StringExtension {

bool IsNullOrEmptyOrWhiteSpace(std::string_view self);
// A text that may be missing (an absent field of a reply or a save).
template <std::same_as<std::string> S> bool IsNullOrEmptyOrWhiteSpace(const std::optional<S>& self) {
    return !self || IsNullOrEmptyOrWhiteSpace(std::string_view(*self));
}

// Rich-text colour markup; the colour text goes in as it is (no "#" added).
std::string Coloring(std::string_view self, std::string_view htmlStringRGBA);
// The system clipboard.
void SystemCopy(std::string_view self);
std::string SystemPaste();
// Left rotation by `count` code units; `count` must lie in 0..length and not split a character.
std::string Rotate(std::string_view self, int32_t count);
bool IsEmailAddress(std::string_view self);
// UTF-16 code units, low byte first, no terminator or byte-order mark.
std::vector<uint8_t> ToBytes(std::string_view self);
std::string Substring(std::string_view self, std::string_view end, bool includeEnd);
// From `startIndex` up to the last occurrence of `end` (and `end` itself when `includeEnd`); the
// rest of the text when `end` does not occur at or after `startIndex`.
std::string Substring(std::string_view self, int32_t startIndex, std::string_view end, bool includeEnd);
// Characters in reverse order. A character of two code units stays whole: UTF-8 cannot hold half of one.
std::string Reverse(std::string_view self);
// An IPv4 address standing alone or after a scheme and "://", with an optional port, anywhere in the text.
bool IsValidIPv4(std::string_view self);
// `length` characters drawn from a-z and 0-9 by the engine's random source.
std::string GenerateRandomString(int32_t length);
bool IsHTMLModel(std::string_view self);
// A well-formed absolute or relative URI reference; characters outside URI syntax must be escaped.
bool IsValidUrlWithOptionalParams(std::string_view self);
std::string ToUpperFirstLetter(std::string_view self);
// Cuts every span from a start character to the next end character.
std::string RemoveXMLTags(std::string_view s, char32_t tagStartChar = U'<', char32_t tagEndChar = U'>');

// A member name in any letter case, a comma-separated list of names (their values combined), or a
// number. On failure `result` is the zero value.
template <class T> bool TryParseEnum(std::string_view self, T& result) {
    static_assert(detail::NamedEnum<T>, "declare EnumMembers(T) next to the enumeration to parse it by name");
    using U = std::underlying_type_t<T>;
    result = T{};
    std::string_view text = detail::TrimWhiteSpace(self);
    if (text.empty()) return false;
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+') {
        auto n = detail::ParseInteger(text, static_cast<int64_t>(std::numeric_limits<U>::min()),
                                      static_cast<uint64_t>(std::numeric_limits<U>::max()));
        if (!n) return false;
        result = static_cast<T>(static_cast<U>(*n));
        return true;
    }
    std::span<const EnumMember<T>> members = EnumMembers(T{});
    U combined = 0;
    while (true) {
        size_t comma = text.find(',');
        std::string_view name = detail::TrimWhiteSpace(text.substr(0, comma));
        const EnumMember<T>* found = nullptr;
        for (auto& m : members)
            if (detail::EqualsIgnoreCase(m.name, name)) {
                found = &m;
                break;
            }
        if (!found) return false;
        combined = static_cast<U>(combined | static_cast<U>(found->value));
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    result = static_cast<T>(combined);
    return true;
}

} // namespace StringExtension
} // namespace Lumo::Extension
