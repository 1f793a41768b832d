/*
 * Small value types of 32-bit integers that start at zero, compare member by member and work in
 * constant expressions.
 */
#pragma once
// Vectors of whole numbers (grid cells, pixel positions).
#include <cstdint>

namespace Engine {

struct Vector2Int {
    int32_t x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int32_t x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    // Leaving out z puts the vector at depth 0: (3, 4) equals (3, 4, 0).
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
};

} // namespace Engine
