#pragma once
// Big numbers as short text with a unit suffix ("15K", "2.50aa") and back. Units are
// case-sensitive: K, M, B, T, then aa to zz, Aa to Zz, AA to ZZ, ... up to ZZZZ at 10^948.
#include <string>
#include <string_view>

#include "framework/utils/BigNumber.h"

namespace Lumo::Extension {

class BigNumberExtension {
public:
    BigNumberExtension() = delete;
    // Values without a unit (below 1000 in size, or from 10^951) give the number's own
    // whole-number text.
    static std::string ToHumanReadable(const Utils::BigNumber& num);
    // A known unit with a number part that does not parse raises Lumo::FormatError; any other
    // text that is not a plain number logs an error and gives zero.
    static Utils::BigNumber ToBigNumber(std::string_view str);
};

} // namespace Lumo::Extension
