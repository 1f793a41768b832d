#pragma once
// Text in the world (damage numbers over a battle). It is drawn by the MeshRenderer on the same
// object, which carries its sorting; one is added when the text wakes without one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };
inline constexpr EnumMember<TextAlignment> kTextAlignmentNames[] = {
    {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
constexpr std::span<const EnumMember<TextAlignment>> EnumMembers(TextAlignment) {
    return kTextAlignmentNames;
}

class TextMesh final : public Component {
public:
    template <class V> void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
        v("characterSize", characterSize);
        v("font", fontName);
        v("anchor", anchor);
        v("alignment", alignment);
    }

    std::string text; // UTF-8
    Color color = Color::White();
    int fontSize = 0;        // points; 0: the font's own size
    float characterSize = 1; // world units per font unit
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    std::string fontName; // "" : the default font

protected:
    void Awake() override;
};

} // namespace Engine
