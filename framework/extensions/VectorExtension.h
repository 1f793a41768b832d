/*
 * Gives small value helpers for engine vectors: the setters take the vector by value and return a
 * new one, so the caller's vector stays as it was until the result is assigned back.
 */
#pragma once
// Copies of vectors with one component replaced, the unit-square test and a 2D rotation.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/VectorInt.h"

namespace Lumo::Extension::VectorExtension {

constexpr Engine::Vector2 SetX(Engine::Vector2 self, float x) {
    return {x, self.y};
}
constexpr Engine::Vector2 SetY(Engine::Vector2 self, float y) {
    return {self.x, y};
}
constexpr Engine::Vector3 SetX(Engine::Vector3 self, float x) {
    return {x, self.y, self.z};
}
constexpr Engine::Vector3 SetY(Engine::Vector3 self, float y) {
    return {self.x, y, self.z};
}
constexpr Engine::Vector3 SetZ(Engine::Vector3 self, float z) {
    return {self.x, self.y, z};
}
constexpr Engine::Vector2Int SetX(Engine::Vector2Int self, int32_t x) {
    return {x, self.y};
}
constexpr Engine::Vector2Int SetY(Engine::Vector2Int self, int32_t y) {
    return {self.x, y};
}
constexpr Engine::Vector3Int SetX(Engine::Vector3Int self, int32_t x) {
    return {x, self.y, self.z};
}
constexpr Engine::Vector3Int SetY(Engine::Vector3Int self, int32_t y) {
    return {self.x, y, self.z};
}
constexpr Engine::Vector3Int SetZ(Engine::Vector3Int self, int32_t z) {
    return {self.x, self.y, z};
}

// The edges 0 and 1 count as within.
constexpr bool IsWithin01(Engine::Vector2 self) {
    // (0.5, 1) passes and (1.01, 0.5) does not. The test negates a list of violations, so a NaN
    // component, for which these comparisons are false, counts as within.
    return !(self.x < 0 || self.x > 1 || self.y < 0 || self.y > 1);
}
// A negative angle turns clockwise.
Engine::Vector2 Rotate(Engine::Vector2 self, float degreesCounterClockwise);

} // namespace Lumo::Extension::VectorExtension
