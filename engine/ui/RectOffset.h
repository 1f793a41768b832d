#pragma once
// Padding inside a rect, in canvas units.
namespace Engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace Engine
