#pragma once
// Padding inside a rect, in canvas units.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// Template form: [left, right, top, bottom] or an object of some of them.
void ReadTemplateValue(const nlohmann::json& j, RectOffset& out);
void WriteTemplateValue(nlohmann::json& j, const RectOffset& v);

} // namespace Engine
