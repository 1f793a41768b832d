#pragma once
// The HTML colour forms of rich text and content: "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA".
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color32.h"

namespace Engine {

class ColorUtility {
public:
    // The colour the text names; nothing for any other text. A missing alpha is opaque.
    static std::optional<Color> TryParseHtmlString(std::string_view text);
    // Two upper-case hex digits per channel, without "#".
    static std::string ToHtmlStringRGB(Color c);
    static std::string ToHtmlStringRGBA(Color c);
};

} // namespace Engine
