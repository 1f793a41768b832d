#pragma once
// Text in the world (damage numbers over a battle). It is drawn by the MeshRenderer on the same
// object, which carries its sorting; one is added when the text wakes without one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:
    const char* TypeName() const override { return "TextMesh"; }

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
