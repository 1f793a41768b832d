/*
 * Turns a 2D vector by an angle in degrees, converted to radians first; 90 takes (1, 0) to (0, 1),
 * within float rounding.
 */
#include "framework/extensions/VectorExtension.h"

#include <cmath>

namespace Lumo::Extension::VectorExtension {

Engine::Vector2 Rotate(Engine::Vector2 self, float degreesCounterClockwise) {
    float a = degreesCounterClockwise * 0.017453292f;
    auto c = static_cast<float>(std::cos(static_cast<double>(a)));
    auto s = static_cast<float>(std::sin(static_cast<double>(a)));
    return {self.x * c - self.y * s, self.x * s + self.y * c};
}

} // namespace Lumo::Extension::VectorExtension
