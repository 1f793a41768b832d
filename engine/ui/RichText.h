#pragma once
// The rich-text markup of text labels: <b>, <i>, <color=#RRGGBB(AA)> or a colour name, <size=n>,
// and their closing tags; tag names are matched case-insensitively. The markup is forgiving: an
// unclosed tag styles the rest of the text, a closing tag with nothing open is dropped, and
// anything else between angle brackets stays as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // none: the label's colour
    std::optional<int> size;    // none: the label's font size
    bool operator==(const TextStyle&) const = default;
};

// A stretch of shown text in one style (UTF-8).
struct RichTextRun {
    std::string text;
    TextStyle style;
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // The shown text in runs of one style; consecutive runs differ in style.
    static std::vector<RichTextRun> Parse(std::string_view markup);
    // The same, with the markup offset of every byte of the shown text (the runs' texts joined).
    static std::vector<RichTextRun> Parse(std::string_view markup, std::vector<int>& sourceOffsets);
    // The shown text without the markup.
    static std::string StripTags(std::string_view markup);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the colour names (red, blue, ...).
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
