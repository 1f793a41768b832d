#include "app/LogText.h"

#include <algorithm>
#include <iterator>

namespace App {

std::string PlainText(std::string_view text) {
    static constexpr std::string_view kTags[] = {"color", "size", "b", "i", "u", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            std::string_view inside =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
            const std::string_view name = inside.substr(0, inside.find('='));
            if (close != std::string_view::npos &&
                std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace App
