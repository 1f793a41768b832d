/*
 * Turns text into styled glyphs, glyphs into lines, and lines into quads with matching character
 * records. Glyphs decodes the UTF-8 and applies markup, Layout breaks the lines, and Populate
 * cuts, aligns and emits them. The preferred sizes share the first two steps, so measuring and
 * showing use the same advances and break rules.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/RichText.h"

namespace Engine {

namespace {

constexpr float kNarrowAdvance = 0.5f; // of the font size
constexpr float kWideAdvance = 1.0f;

// Both ends of each range count. Half-width forms from U+FF61 stay narrow, and so does an emoji
// such as U+1F600, which lies outside all the ranges.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Decodes one UTF-8 sequence at `i`; a bad byte reads as U+FFFD and moves on by one.
char32_t Decode(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 matches no case and gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut short by the end of the text counts as bad too; E4 BD at the end reads as two
    // U+FFFD, one for each byte.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto n = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // possible start.
        if ((n >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        // Each further byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
        c = (c << 6) | (n & 0x3F);
    }
    i += len;
    return c;
}

// One decoded character with its style already resolved; source is its byte offset in the text as
// given, markup included.
struct Glyph {
    char32_t cp;
    int source;
    int size;
    bool bold, italic;
    Color color;
    float advance;
};

// The width is the sum of the glyph advances; the height is filled in at the end of Layout.
struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
    float height = 0;
};

// Glyphs of the text with their source offsets, markup applied when rich text is on.
std::vector<Glyph> Glyphs(std::string_view text, const TextGenerationSettings& s) {
    std::vector<Glyph> out;
    bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    // Appends the glyphs of one piece of text. With offsets, entry n is the source position of the
    // piece's byte n; without them, the piece is a direct stretch of the source.
    auto add = [&](std::string_view piece, int sourceBase, const TextStyle& st,
                   const std::vector<int>* offsets) {
        size_t i = 0;
        while (i < piece.size()) {
            size_t at = i;
            char32_t cp = Decode(piece, i);
            int size = st.size.value_or(s.fontSize);
            Color c = s.color;
            // A markup colour replaces the label's colour, but its alpha is multiplied by the
            // label's, so fading the label fades coloured runs as well: 0.5 and 0.5 give 0.25.
            if (st.color) c = {st.color->r, st.color->g, st.color->b, st.color->a * s.color.a};
            int src = offsets ? (*offsets)[at] : sourceBase + static_cast<int>(at);
            // Markup can add bold or italic to the label's style but cannot remove it.
            out.push_back({cp, src, size, baseBold || st.bold, baseItalic || st.italic, c,
                           TextGenerator::Advance(cp, size)});
        }
    };
    if (!s.richText) {
        add(text, 0, TextStyle{}, nullptr);
        return out;
    }
    std::vector<int> offsets;
    auto runs = RichText::Parse(text, offsets);
    size_t pos = 0;
    for (auto& r : runs) {
        // The offsets cover the bytes of all runs one after another, so each run takes the slice
        // that starts where the previous run ended.
        std::vector<int> sub(offsets.begin() + static_cast<long>(pos),
                             offsets.begin() + static_cast<long>(pos + r.text.size()));
        add(r.text, 0, r.style, &sub);
        pos += r.text.size();
    }
    return out;
}

std::vector<Line> Layout(const std::vector<Glyph>& glyphs, const TextGenerationSettings& s, bool wrap) {
    // There is one line from the start, so empty text still has the height of a line.
    std::vector<Line> lines(1);
    float maxWidth = s.rect.width;
    size_t lastBreak = 0; // glyph index in the current line after which it may break
    for (const Glyph& g : glyphs) {
        if (g.cp == U'\n') {
            lines.emplace_back();
            lastBreak = 0;
            continue;
        }
        if (g.cp == U'\r') continue;
        Line* line = &lines.back();
        // An empty line takes any glyph, however wide, so a narrow rect cannot cause endless
        // breaks. A space may hang over the edge, and the small tolerance absorbs rounding errors.
        if (wrap && !line->glyphs.empty() && line->width + g.advance > maxWidth + 1e-3f && g.cp != U' ') {
            // Break after the last space or wide character, else before this one.
            size_t cut = lastBreak > 0 ? lastBreak : line->glyphs.size();
            Line next;
            next.glyphs.assign(line->glyphs.begin() + static_cast<long>(cut), line->glyphs.end());
            line->glyphs.resize(cut);
            line->width = 0;
            for (auto& x : line->glyphs)
                line->width += x.advance;
            for (auto& x : next.glyphs)
                next.width += x.advance;
            lines.push_back(std::move(next));
            // The push may have moved the vector's storage, so the old pointer cannot be used
            // further.
            line = &lines.back();
            lastBreak = 0;
        }
        if (IsWide(g.cp) && !line->glyphs.empty()) lastBreak = line->glyphs.size();
        line->glyphs.push_back(g);
        line->width += g.advance;
        // The index is one past the glyph, so a space stays at the end of the upper line.
        if (g.cp == U' ' || IsWide(g.cp)) lastBreak = line->glyphs.size();
    }
    for (Line& l : lines) {
        // An empty line takes the label's size, other lines their largest glyph: sizes 14 and 28
        // with spacing 1.5 give 42.
        int tallest = s.fontSize;
        if (!l.glyphs.empty()) {
            tallest = 0;
            for (auto& g : l.glyphs)
                tallest = std::max(tallest, g.size);
        }
        l.height = tallest * s.lineSpacing;
    }
    return lines;
}

} // namespace

float TextGenerator::Advance(char32_t cp, int fontSize) {
    if (cp == U'\n' || cp == U'\r') return 0;
    return fontSize * (IsWide(cp) ? kWideAdvance : kNarrowAdvance);
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    verts_.clear();
    chars_.clear();
    auto glyphs = Glyphs(text, s);
    auto lines = Layout(glyphs, s, s.horizontalOverflow == HorizontalWrapMode::Wrap);
    // Lines that do not fit wholly in a truncating rect are cut off.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        // Stops at the first line that does not fit, dropping shorter ones after it too. With
        // lines of 14 in a height of 30, two are kept; a rect lower than the first line shows
        // nothing.
        float used = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            if (used + lines[keep].height > s.rect.height + 1e-3f) break;
            used += lines[keep].height;
        }
        lines.resize(keep);
    }
    lineCount_ = static_cast<int>(lines.size());
    float total = 0;
    for (auto& l : lines)
        total += l.height;

    // Relies on TextAnchor's numbering, three to a row: MiddleRight is 5, so column 2 and row 1.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    const Rect& r = s.rect;
    // y grows upwards and lines are placed downwards from here; total counts only the kept lines,
    // so the shown block is what gets aligned.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - l.width / 2 : r.xMax() - l.width;
        float bottom = top - l.height;
        for (const Glyph& g : l.glyphs) {
            Color32 c = Color32::FromColor(g.color);
            float x1 = x + g.advance;
            // The quad is as high as the glyph, not the line, so extra line spacing appears above
            // the characters.
            float y1 = bottom + static_cast<float>(g.size);
            verts_.push_back({{x, y1, 0}, c, {0, 1}});
            verts_.push_back({{x1, y1, 0}, c, {1, 1}});
            verts_.push_back({{x1, bottom, 0}, c, {1, 0}});
            verts_.push_back({{x, bottom, 0}, c, {0, 0}});
            // Pushed together with the quad, so character n owns vertices 4n to 4n + 3.
            chars_.push_back(
                {g.cp, g.source, {x, bottom}, g.advance, g.size, g.bold, g.italic, static_cast<int>(li)});
            x = x1;
        }
        top = bottom;
    }
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    float w = 0;
    // Line breaks in the text still split it; only wrapping is off.
    for (const Line& l : Layout(Glyphs(text, s), s, false))
        w = std::max(w, l.width);
    return w;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    float h = 0;
    for (const Line& l : Layout(Glyphs(text, s), s, s.horizontalOverflow == HorizontalWrapMode::Wrap))
        h += l.height;
    return h;
}

} // namespace Engine
