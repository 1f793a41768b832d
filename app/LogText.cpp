/*
 * Copies a string from left to right, leaving out each bracketed run whose name, cut at any equals
 * sign and put in lower case, is in a fixed list of tags.
 */
#include "app/LogText.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace App {

std::string PlainText(std::string_view text) {
    static constexpr std::string_view kTags[] = {"color", "size", "b", "i", "u", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // An opening bracket that is never closed leaves the name empty, which matches no tag, so
        // it is copied as text.
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            std::string_view inside =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
            // Tag names in any case ("Color" as "color").
            std::string name(inside.substr(0, inside.find('=')));
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (close != std::string_view::npos &&
                std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                i = close + 1;
                continue;
            }
        }
        // One character goes over at a time, so a tag right behind a stray opening bracket is
        // still found.
        out += text[i++];
    }
    return out;
}

} // namespace App
