#pragma once
// A text label: the text with optional rich-text markup, laid out by the headless generator into
// one quad per shown character.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

class Font;

class Text : public MaskableGraphic, public ILayoutElement {
public:
    template <class V> void Fields(V& v) {
        MaskableGraphic::Fields(v);
        v("text", text_, &Text::SetText);
        v("font", fontName_, &Text::SetFontName);
        v.Copied(font_);
        v("fontSize", fontSize_, &Text::SetFontSize);
        v("lineSpacing", lineSpacing_, &Text::SetLineSpacing);
        v("richText", richText_, &Text::SetSupportRichText);
        v("alignment", alignment_, &Text::SetAlignment);
        v("fontStyle", fontStyle_, &Text::SetFontStyle);
        v("horizontalOverflow", horizontalOverflow_, &Text::SetHorizontalOverflow);
        v("verticalOverflow", verticalOverflow_, &Text::SetVerticalOverflow);
    }
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string value);

    // The font by name; a label whose font asset is missing still lays out.
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name);
    Font* GetFont() const { return font_.Get(); }
    void SetFont(Font* font); // also takes the font's name

    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);

    // The generator as of the current text and rect (laid out now if anything changed).
    const TextGenerator& CachedTextGenerator();
    TextGenerationSettings GetGenerationSettings() const;

    // ILayoutElement
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();

    std::string text_;
    std::string fontName_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    TextGenerator generator_;
};

} // namespace Engine
