#include "startup/storage/StorageModelJson.h"

#include "engine/core/Log.h"

namespace Lumo::Game::Storage::detail {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one (overlong
// forms, surrogates and values above U+10FFFF included).
size_t Utf8Length(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    auto cont = [&](size_t k) { return k < text.size() && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(i + 1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(i + 1) >= 0x90) return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

} // namespace

void AppendString(std::string& out, std::string_view text) {
    // The same bytes as the library's compact dump: UTF-8 kept, quote and backslash escaped,
    // control characters as their short escape or \u00xx. Text that is not UTF-8 goes through the
    // library, which raises as it always has.
    out += '"';
    const size_t start = out.size();
    size_t run = 0; // start of the bytes not yet copied
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const size_t n = Utf8Length(text, i);
            if (n == 0) {
                out.resize(start - 1);
                out += nlohmann::json(std::string(text)).dump();
                return;
            }
            i += n;
            continue;
        }
        out.append(text.data() + run, i - run);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(esc, 6);
        }
        }
        run = ++i;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void WarnNotAnInteger() {
    std::string where = tReadingMember ? "the member \"" + std::string(tReadingMember) + "\"" : "a member";
    if (tReadingModel) where += std::string(" of ") + tReadingModel;
    Engine::Log::Warning("storage: " + where +
                         " holds a value its number type cannot take (a fraction or a number out of "
                         "range for an integer, null or no finite number for a fraction); it keeps its "
                         "default");
}

void AppendDouble(std::string& out, double value) {
    out += nlohmann::json(value).dump();
}

} // namespace Lumo::Game::Storage::detail
