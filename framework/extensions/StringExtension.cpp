#include "framework/extensions/StringExtension.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "framework/extensions/detail/Errors.h"
#include "framework/extensions/detail/Utf16.h"
#include "framework/extensions/detail/WordChars.h"

namespace Lumo::Extension {

namespace detail {

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    size_t begin = 0, end = 0;
    bool seen = false;
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        char32_t c = NextCodePoint(text, pos);
        if (IsWhiteSpace(c)) continue;
        if (!seen) begin = at;
        seen = true;
        end = pos;
    }
    return seen ? text.substr(begin, end - begin) : std::string_view{};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, uint64_t max) {
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        uint64_t d = static_cast<uint64_t>(text[i] - '0');
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    if (negative) {
        uint64_t limit = min < 0 ? static_cast<uint64_t>(-(min + 1)) + 1 : 0;
        if (v > limit) return std::nullopt;
        return v == 0 ? 0 : static_cast<int64_t>(-static_cast<int64_t>(v - 1) - 1);
    }
    if (v > max) return std::nullopt;
    return static_cast<int64_t>(v);
}

} // namespace detail

namespace StringExtension {
namespace {

using detail::IsWhiteSpace;

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiAlnum(char c) {
    return IsAsciiDigit(c) || IsAsciiLetter(c);
}
bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool WhiteSpaceOrEndAt(std::string_view s, size_t pos) {
    if (pos == s.size()) return true;
    return IsWhiteSpace(detail::NextCodePoint(s, pos));
}

size_t DigitRun(std::string_view s, size_t pos) {
    size_t n = 0;
    while (pos + n < s.size() && IsAsciiDigit(s[pos + n]))
        ++n;
    return n;
}

// The tail of the IPv4 pattern after its "(?:^|\s)":
// ([a-z]{3,6}(?=://))?(://)?(octet)\.(octet)\.(octet)\.(octet)(?::(\d{2,5}))?(?:\s|$)
// where an octet is 25[0-5]|2[0-4]\d|[01]?\d\d?. Digits never follow a matched octet or port, so
// each one is a whole run of digits.
bool MatchIPv4At(std::string_view s, size_t i) {
    size_t letters = 0;
    while (i + letters < s.size() && s[i + letters] >= 'a' && s[i + letters] <= 'z')
        ++letters;
    if (letters >= 3 && letters <= 6 && s.substr(i + letters, 3) == "://") i += letters;
    if (s.substr(i, 3) == "://") i += 3;
    for (int part = 0; part < 4; ++part) {
        size_t n = DigitRun(s, i);
        if (n == 0 || n > 3) return false;
        if (n == 3 && std::string_view(s.substr(i, 3)) > "255") return false;
        i += n;
        if (part < 3) {
            if (i >= s.size() || s[i] != '.') return false;
            ++i;
        }
    }
    if (i < s.size() && s[i] == ':') {
        size_t n = DigitRun(s, i + 1);
        if (n >= 2 && n <= 5 && WhiteSpaceOrEndAt(s, i + 1 + n)) return true;
    }
    return WhiteSpaceOrEndAt(s, i);
}

// URI syntax (standard generic form).
bool IsUnreserved(char c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelim(char c) {
    return c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' ||
           c == ',' || c == ';' || c == '=';
}
// Every character is allowed by `ok` or is a percent escape.
template <class F> bool AllOf(std::string_view s, F ok) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            if (i + 2 >= s.size()) return false;
            if (!IsHexDigit(s[i + 1]) || !IsHexDigit(s[i + 2])) return false;
            i += 2;
        } else if (!ok(s[i])) {
            return false;
        }
    }
    return true;
}
bool IsPChar(char c) {
    return IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@';
}
bool IsPath(std::string_view s) {
    return AllOf(s, [](char c) { return IsPChar(c) || c == '/'; });
}
bool IsAuthority(std::string_view a) {
    size_t at = a.find('@');
    if (at != std::string_view::npos) {
        if (!AllOf(a.substr(0, at), [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; }))
            return false;
        a = a.substr(at + 1);
    }
    std::string_view host = a, port;
    if (!a.empty() && a[0] == '[') {
        size_t close = a.find(']');
        if (close == std::string_view::npos || close < 2) return false;
        std::string_view literal = a.substr(1, close - 1);
        bool v6 = literal.find(':') != std::string_view::npos &&
                  std::all_of(literal.begin(), literal.end(),
                              [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
        bool future = literal.size() > 3 && (literal[0] == 'v' || literal[0] == 'V') &&
                      std::all_of(literal.begin() + 1, literal.end(),
                                  [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; });
        if (!v6 && !future) return false;
        std::string_view rest = a.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return false;
        host = {};
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        size_t colon = a.find(':');
        if (colon != std::string_view::npos) {
            host = a.substr(0, colon);
            port = a.substr(colon + 1);
        }
        if (!AllOf(host, [](char c) { return IsUnreserved(c) || IsSubDelim(c); })) return false;
    }
    return std::all_of(port.begin(), port.end(), IsAsciiDigit);
}

char32_t ToUpperSimple(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        if (c == 0x138 || c == 0x149 || c == 0x178) return c;
        bool oddIsLower = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddIsLower) return (c & 1) ? c - 1 : c;
        return (c & 1) ? c : c - 1; // 0x139..0x148 and 0x179..0x17E pair an odd capital with an even small
    }
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

} // namespace

bool IsNullOrEmptyOrWhiteSpace(std::string_view self) {
    return detail::TrimWhiteSpace(self).empty();
}

std::string Coloring(std::string_view self, std::string_view htmlStringRGBA) {
    std::string s = "<color=";
    s.append(htmlStringRGBA).append(">").append(self).append("</color>");
    return s;
}

void SystemCopy(std::string_view self) {
    Engine::Device::SetClipboard(std::string(self));
}

std::string SystemPaste() {
    return Engine::Device::Clipboard();
}

std::string Rotate(std::string_view self, int32_t count) {
    std::u16string u = detail::ToUtf16(self);
    if (count < 0 || static_cast<size_t>(count) > u.size())
        detail::ThrowOutOfRange("count", "The count must lie between 0 and the length of the text.");
    if (detail::SplitsPair(u, static_cast<size_t>(count)))
        detail::ThrowOutOfRange("count", "The count would split a character.");
    std::u16string_view v(u);
    std::u16string r(v.substr(static_cast<size_t>(count)));
    r.append(v.substr(0, static_cast<size_t>(count)));
    return detail::ToUtf8(r);
}

bool IsEmailAddress(std::string_view s) {
    // The same texts as
    // ^[a-zA-Z0-9+=_]+[a-zA-Z0-9+=_.]+@[a-zA-Z0-9][\w\.-]*[a-zA-Z0-9]\.[a-zA-Z][a-zA-Z\.]*[a-zA-Z]$
    // checked in one pass: a backtracking pattern engine runs out of stack on long texts.
    size_t at = s.find('@');
    if (at == std::string_view::npos || at < 2) return false;
    auto localFirst = [](char c) { return IsAsciiAlnum(c) || c == '+' || c == '=' || c == '_'; };
    if (!localFirst(s[0])) return false;
    for (size_t i = 1; i < at; ++i)
        if (!localFirst(s[i]) && s[i] != '.') return false;
    // The domain is one part, a dot, and a last part; any of its dots may be that dot. Inside the
    // first part any word character may stand (letters of every script among them); its ends,
    // the dot and the last part are ASCII, so the byte positions below are character positions.
    std::string_view d = s.substr(at + 1);
    for (size_t pos = 0; pos < d.size();) {
        const char32_t c = detail::NextCodePoint(d, pos);
        if (!detail::IsWordChar(c) && c != '.' && c != '-') return false;
    }
    // The last part: letters and dots, starting and ending with a letter.
    if (d.size() < 5 || !IsAsciiLetter(d.back()) || !IsAsciiAlnum(d[0])) return false;
    size_t tailStart = d.size(); // smallest index from which everything is a letter or a dot
    while (tailStart > 0 && (IsAsciiLetter(d[tailStart - 1]) || d[tailStart - 1] == '.'))
        --tailStart;
    // The dot needs a part of two or more before it and a last part of two or more after it.
    size_t first = std::max<size_t>(2, tailStart > 0 ? tailStart - 1 : 0);
    for (size_t dot = first; dot + 2 < d.size(); ++dot)
        if (d[dot] == '.' && IsAsciiAlnum(d[dot - 1]) && IsAsciiLetter(d[dot + 1])) return true;
    return false;
}

std::vector<uint8_t> ToBytes(std::string_view self) {
    std::u16string u = detail::ToUtf16(self);
    std::vector<uint8_t> out;
    out.reserve(u.size() * 2);
    for (char16_t c : u) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

std::string Substring(std::string_view self, std::string_view end, bool includeEnd) {
    return Substring(self, 0, end, includeEnd);
}

std::string Substring(std::string_view self, int32_t startIndex, std::string_view end, bool includeEnd) {
    std::u16string u = detail::ToUtf16(self);
    std::u16string e = detail::ToUtf16(end);
    if (startIndex < 0 || static_cast<size_t>(startIndex) > u.size())
        detail::ThrowOutOfRange("startIndex", "The start index must lie within the text.");
    size_t start = static_cast<size_t>(startIndex);
    if (detail::SplitsPair(u, start))
        detail::ThrowOutOfRange("startIndex", "The start index would split a character.");
    size_t k = u.rfind(e);
    std::u16string_view v(u);
    if (k != std::u16string::npos) {
        int64_t n = static_cast<int64_t>(k) - startIndex + (includeEnd ? static_cast<int64_t>(e.size()) : 0);
        if (n >= 0) return detail::ToUtf8(v.substr(start, static_cast<size_t>(n)));
    }
    return detail::ToUtf8(v.substr(start));
}

std::string Reverse(std::string_view self) {
    std::vector<std::string_view> chars;
    for (size_t pos = 0; pos < self.size();) {
        size_t at = pos;
        detail::NextCodePoint(self, pos);
        chars.push_back(self.substr(at, pos - at));
    }
    std::string out;
    out.reserve(self.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        out.append(*it);
    return out;
}

bool IsValidIPv4(std::string_view s) {
    if (s.empty()) return false;
    if (MatchIPv4At(s, 0)) return true;
    for (size_t pos = 0; pos < s.size();) {
        char32_t c = detail::NextCodePoint(s, pos);
        if (IsWhiteSpace(c) && MatchIPv4At(s, pos)) return true;
    }
    return false;
}

std::string GenerateRandomString(int32_t length) {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int32_t i = 0; i < length; ++i)
        s.push_back(
            kAlphabet[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(kAlphabet.size())))]);
    return s;
}

bool IsHTMLModel(std::string_view self) {
    if (IsNullOrEmptyOrWhiteSpace(self)) return false;
    return self.starts_with("<!DOCTYPE") || self.starts_with("<html");
}

bool IsValidUrlWithOptionalParams(std::string_view s) {
    if (IsNullOrEmptyOrWhiteSpace(s)) return false;
    size_t hash = s.find('#');
    if (hash != std::string_view::npos) {
        if (!AllOf(s.substr(hash + 1), [](char c) { return IsPChar(c) || c == '/' || c == '?'; }))
            return false;
        s = s.substr(0, hash);
    }
    size_t question = s.find('?');
    if (question != std::string_view::npos) {
        if (!AllOf(s.substr(question + 1), [](char c) { return IsPChar(c) || c == '/' || c == '?'; }))
            return false;
        s = s.substr(0, question);
    }
    size_t colon = s.find(':');
    size_t slash = s.find('/');
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
        // A colon before any slash must end a scheme.
        std::string_view scheme = s.substr(0, colon);
        if (scheme.empty() || !IsAsciiLetter(scheme[0])) return false;
        for (char c : scheme)
            if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') return false;
        s = s.substr(colon + 1);
    }
    if (s.starts_with("//")) {
        std::string_view rest = s.substr(2);
        size_t pathStart = rest.find('/');
        if (!IsAuthority(rest.substr(0, pathStart))) return false;
        s = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    }
    return IsPath(s);
}

std::string ToUpperFirstLetter(std::string_view self) {
    if (self.empty()) return std::string(self);
    size_t pos = 0;
    char32_t first = detail::NextCodePoint(self, pos);
    if (first == 0xFFFD) return std::string(self); // not a letter, or not a character at all
    std::string out;
    detail::AppendUtf8(out, ToUpperSimple(first));
    out.append(self.substr(pos));
    return out;
}

std::string RemoveXMLTags(std::string_view s, char32_t tagStartChar, char32_t tagEndChar) {
    std::string text(s);
    std::string open, close;
    detail::AppendUtf8(open, tagStartChar);
    detail::AppendUtf8(close, tagEndChar);
    while (true) {
        size_t a = text.find(open);
        if (a == std::string::npos) break;
        size_t b = text.find(close, a);
        if (b == std::string::npos) break;
        text.erase(a, b + close.size() - a);
    }
    return text;
}

} // namespace StringExtension
} // namespace Lumo::Extension
