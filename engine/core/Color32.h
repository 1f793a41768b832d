#pragma once
// A colour of four bytes, packed r lowest to a highest, and its conversions to the float colour.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    constexpr uint32_t Packed() const {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
    static constexpr Color32 FromPacked(uint32_t v) {
        return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Each channel times 255, rounded half to even and limited to 0..255; not-a-number gives 0.
    static Color32 FromColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

private:
    static uint8_t Channel(float v) {
        float s = std::nearbyint(v * 255.0f);
        if (!(s > 0)) return 0;
        return s >= 255 ? uint8_t{255} : static_cast<uint8_t>(s);
    }
};

} // namespace Engine
