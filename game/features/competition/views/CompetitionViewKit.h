#pragma once
// What the competition's screens share: a player's head from a backend icon text, names from the
// backend made safe for rich text, colours of the palette, and the reward cells of the bands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cfg {
struct VerticalDefine;
}

namespace Game::Runtime::CompetitionViewKit {

// The constants table; null before the configuration is loaded.
const cfg::VerticalDefine* Vertical();
// A rules text in the message popup, under the rules title.
void OpenRules(std::string content);

// The frame and icon of a head when the icon names no known hero.
inline constexpr const char* kDefaultHeadAtlas = "IconFrame";
inline constexpr const char* kDefaultHeadFrame = "frame_N";

// The hero id of a backend icon text (decimal digits only); none for anything else.
std::optional<int32_t> ParseHeroId(std::string_view icon);
// Draws the head of a hero id onto a frame and an icon image; false (and the default head) when the
// hero or its frame row is unknown.
bool DrawHead(Engine::Image* frame, Engine::Image* icon, std::optional<int32_t> heroId);
inline bool DrawHead(Engine::Image* frame, Engine::Image* icon, std::string_view iconText) {
    return DrawHead(frame, icon, ParseHeroId(iconText));
}
// A backend text that goes into rich text: its tag brackets cannot open markup.
std::string EscapeRichText(std::string_view text);
// A backend text on a label of its own: shown as it stands, never read as markup.
void SetPlainText(Engine::Text* text, std::string value);
Engine::Color ParseColor(std::string_view html);
void SetColor(Engine::Text* text, std::string_view html);

} // namespace Game::Runtime::CompetitionViewKit
