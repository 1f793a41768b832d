/*
 * Formats floats for display and cuts them to one decimal, as plain functions without state.
 */
#include "game/common/NumberText.h"

#include <cmath>
#include <cstdio>

namespace Lumo::Game {

std::string FloatText(float value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    // Negative zero keeps its sign in the format; tiny negatives such as -1e-09 are not affected.
    if (text == "-0") text = "0";
    return text;
}

float CutToOneDecimal(float value) {
    const float tenths = value * 10.0f;
    return std::trunc(tenths) / 10.0f;
}

} // namespace Lumo::Game
