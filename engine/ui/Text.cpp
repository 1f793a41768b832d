/*
 * Holds a label's text settings and turns them into mesh quads through generator_. Setters return
 * early when nothing changes and otherwise mark the graphic dirty; the layout itself waits until
 * OnPopulateMesh runs. That method is what refills generator_, so its content is a cache of the
 * last mesh build. The preferred sizes bypass this cache and lay the text out anew on each call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"

namespace Engine {

Text::Text() {
    color_ = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
}

void Text::Changed() {
    SetAllDirty();
}

void Text::SetText(std::string value) {
    if (text_ == value) return;
    text_ = std::move(value);
    Changed();
}

void Text::SetFontName(std::string name) {
    if (fontName_ == name) return;
    fontName_ = std::move(name);
    // A held font is dropped once its name differs from the new one, so font_ and fontName_ cannot
    // disagree; a font that already bears the name is kept.
    if (font_ && font_->name != fontName_) font_.Reset();
    Changed();
}

void Text::SetFont(Font* font) {
    if (font_.Get() == font) return;
    font_ = font;
    // Passing null clears the font but leaves the name as it was.
    if (font) fontName_ = font->name;
    Changed();
}

void Text::SetFontSize(int size) {
    // Limited before the comparison, so -3 on a label already at 0 is no change.
    if (size < 0) size = 0;
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle s) {
    if (fontStyle_ == s) return;
    fontStyle_ = s;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    // Neither preferred size depends on the alignment, so only the vertices are marked.
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool v) {
    if (richText_ == v) return;
    richText_ = v;
    Changed();
}

void Text::SetLineSpacing(float v) {
    if (lineSpacing_ == v) return;
    lineSpacing_ = v;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (horizontalOverflow_ == m) return;
    horizontalOverflow_ = m;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (verticalOverflow_ == m) return;
    verticalOverflow_ = m;
    Changed();
}

TextGenerationSettings Text::GetGenerationSettings() const {
    TextGenerationSettings s;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.richText = richText_;
    s.fontStyle = fontStyle_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.rect = GetPixelAdjustedRect();
    s.color = color_;
    return s;
}

const TextGenerator& Text::CachedTextGenerator() {
    // Pending changes must reach OnPopulateMesh first, or the caller would read the previous
    // layout.
    UpdateGeometryIfDirty();
    return generator_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    generator_.Populate(text_, GetGenerationSettings());
    const auto& v = generator_.Verts();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        // Taken before the four vertices are added, so the indices point at this quad: 0,1,2 and
        // 2,3,0 for the first, 4,5,6 and 6,7,4 for the second.
        int s = vh.CurrentVertCount();
        for (size_t k = 0; k < 4; ++k)
            vh.AddVert(v[q + k]);
        vh.AddTriangle(s, s + 1, s + 2);
        vh.AddTriangle(s + 2, s + 3, s);
    }
}

float Text::PreferredWidth() const {
    return TextGenerator::GetPreferredWidth(text_, GetGenerationSettings());
}

float Text::PreferredHeight() const {
    // With wrapping on, the result depends on the current rect's width, so the width has to be
    // settled before the height is asked for.
    return TextGenerator::GetPreferredHeight(text_, GetGenerationSettings());
}

} // namespace Engine
