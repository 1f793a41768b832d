#pragma once
// The numbers of the equipment: secondary values drawn with three decimals, and table values in
// hundredths cut toward zero.
#include <cstdint>

namespace cfg::Equipments {
struct EquipAttrCfg;
}

namespace Game::Runtime::EquipNumbers {

// Uniform between the row's SecondaryAttrLower and SecondaryAttrUp (both included), rounded to
// three decimals with ties to even.
float DrawSecondaryValue(const cfg::Equipments::EquipAttrCfg& row);
// x rounded to three decimals, ties to even.
double RoundTo3(double x);
// A single-precision value cut toward zero; NaN gives 0, the ends of the range saturate.
int64_t Truncate(float v);

} // namespace Game::Runtime::EquipNumbers
