#pragma once
// A headless text layout: every character is a quad laid out with a fixed advance (half the font
// size for narrow characters, the full size for wide ones such as CJK), so positions are exact
// and the same on every machine. Lines are as high as their largest character times the line
// spacing; characters sit on the line's bottom.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline constexpr EnumMember<FontStyle> kFontStyleNames[] = {{FontStyle::Normal, "Normal"},
                                                            {FontStyle::Bold, "Bold"},
                                                            {FontStyle::Italic, "Italic"},
                                                            {FontStyle::BoldAndItalic, "BoldAndItalic"}};
constexpr std::span<const EnumMember<FontStyle>> EnumMembers(FontStyle) {
    return kFontStyleNames;
}
enum class HorizontalWrapMode { Wrap, Overflow };
inline constexpr EnumMember<HorizontalWrapMode> kHorizontalWrapModeNames[] = {
    {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
constexpr std::span<const EnumMember<HorizontalWrapMode>> EnumMembers(HorizontalWrapMode) {
    return kHorizontalWrapModeNames;
}
enum class VerticalWrapMode { Truncate, Overflow };
inline constexpr EnumMember<VerticalWrapMode> kVerticalWrapModeNames[] = {
    {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"}};
constexpr std::span<const EnumMember<VerticalWrapMode>> EnumMembers(VerticalWrapMode) {
    return kVerticalWrapModeNames;
}

struct TextGenerationSettings {
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Rect rect; // local space of the label
    Color color = Color::White();
};

class TextGenerator {
public:
    struct CharacterInfo {
        char32_t codePoint;
        int sourceIndex;   // byte offset in the text as given (markup included)
        Vector2 cursorPos; // lower-left of the quad
        float width;       // advance
        int size;          // font size in effect
        bool bold, italic;
        int line;
    };

    // Lays the text out. Every shown character but line breaks gets a quad of four vertices in
    // the order top-left, top-right, bottom-right, bottom-left; lines cut off by a truncating
    // rect give none.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& Verts() const { return verts_; }
    int VertexCount() const { return static_cast<int>(verts_.size()); }
    const std::vector<CharacterInfo>& Characters() const { return chars_; }
    int CharacterCount() const { return static_cast<int>(chars_.size()); }
    int LineCount() const { return lineCount_; }

    // The width of the longest line without wrapping, and the height of all lines wrapped to the
    // settings' rect, neither truncated.
    static float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // Advance of one character at a font size.
    static float Advance(char32_t codePoint, int fontSize);

private:
    std::vector<UIVertex> verts_;
    std::vector<CharacterInfo> chars_;
    int lineCount_ = 0;
};

} // namespace Engine
