/*
 * Small numeric helpers for equipment values: rounding to three decimals, drawing a secondary
 * within its row's bounds, and turning a float into a 64-bit integer.
 */
#include "game/features/equipment/gear/EquipNumbers.h"

#include <cmath>
#include <limits>

#include "config/tables/equips/EquipTables.h"
#include "engine/core/Random.h"

namespace Game::Runtime::EquipNumbers {

// 0.0625 becomes 62.5, a tie, which goes to the even 62 and gives 0.062.
double RoundTo3(double x) {
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(x * 1000.0) / 1000.0;
}

float DrawSecondaryValue(const cfg::Equipments::EquipAttrCfg& row) {
    const double lo = row.SecondaryAttrLower, hi = row.SecondaryAttrUp;
    const double u = Engine::Random::Value(); // [0, 1], both ends included
    return static_cast<float>(RoundTo3(lo + (hi - lo) * u));
}

int64_t Truncate(float v) {
    if (std::isnan(v)) return 0;
    // Casting a float outside the int64 range is undefined, so such values are clamped before the
    // cast; others lose their fraction, 2.9 giving 2 and -2.9 giving -2.
    if (v >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace Game::Runtime::EquipNumbers
