// How the growth and equipment screens print numbers: one rule for every float shown, and the
// cut to one decimal the attribute labels use.
#pragma once

#include <string>

namespace Lumo::Game {

// The float as text with seven significant digits, trailing zeros dropped: 0.15f * 100 gives
// "15" (a shortest round-trip form would give "15.000001"), 12.5f gives "12.5".
std::string FloatText(float value);

// The value cut to one decimal toward zero, in single precision: times ten, truncated, over ten
// (10.15f gives 10.1f, 104.99f gives 104.9f, -2.37f gives -2.3f).
float CutToOneDecimal(float value);

} // namespace Lumo::Game
