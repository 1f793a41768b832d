#pragma once
// Copies of colours with one channel replaced, and the HTML colour forms.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color32.h"

namespace Lumo::Extension::ColorExtension {

constexpr Engine::Color SetRed(Engine::Color self, float red) {
    return {red, self.g, self.b, self.a};
}
constexpr Engine::Color SetGreen(Engine::Color self, float green) {
    return {self.r, green, self.b, self.a};
}
constexpr Engine::Color SetBlue(Engine::Color self, float blue) {
    return {self.r, self.g, blue, self.a};
}
constexpr Engine::Color SetAlpha(Engine::Color self, float alpha) {
    return {self.r, self.g, self.b, alpha};
}
constexpr Engine::Color32 SetRed(Engine::Color32 self, uint8_t red) {
    return {red, self.g, self.b, self.a};
}
constexpr Engine::Color32 SetGreen(Engine::Color32 self, uint8_t green) {
    return {self.r, green, self.b, self.a};
}
constexpr Engine::Color32 SetBlue(Engine::Color32 self, uint8_t blue) {
    return {self.r, self.g, blue, self.a};
}
constexpr Engine::Color32 SetAlpha(Engine::Color32 self, uint8_t alpha) {
    return {self.r, self.g, self.b, alpha};
}

// Magenta, the colour of "no colour".
constexpr Engine::Color kDefaultColor{1, 0, 1, 1};

// The colour the text names ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"), else `defaultColor`.
Engine::Color HtmlStringToColor(std::string_view htmlString, Engine::Color defaultColor = kDefaultColor);
inline Engine::Color ToColor(std::string_view self, Engine::Color defaultColor = kDefaultColor) {
    return HtmlStringToColor(self, defaultColor);
}
// "FF8000": channels times 255, rounded half to even, limited to 0..255, without "#".
std::string ToHtmlStringRGB(Engine::Color self);
std::string ToHtmlStringRGBA(Engine::Color self);

} // namespace Lumo::Extension::ColorExtension
