/*
 * Hands HTML colour parsing and formatting on to the engine's colour utility.
 */
#include "framework/extensions/ColorExtension.h"

#include "engine/core/ColorUtility.h"

namespace Lumo::Extension::ColorExtension {

Engine::Color HtmlStringToColor(std::string_view htmlString, Engine::Color defaultColor) {
    // Text that does not parse gives an empty optional, and so the caller's default.
    return Engine::ColorUtility::TryParseHtmlString(htmlString).value_or(defaultColor);
}

std::string ToHtmlStringRGB(Engine::Color self) {
    return Engine::ColorUtility::ToHtmlStringRGB(self);
}
std::string ToHtmlStringRGBA(Engine::Color self) {
    return Engine::ColorUtility::ToHtmlStringRGBA(self);
}

} // namespace Lumo::Extension::ColorExtension
