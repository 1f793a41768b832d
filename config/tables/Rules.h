#pragma once
// Small rules the gameplay tables share: the truncation of single-precision results and the draws.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace cfg {

// A uniform integer in [lo, hi], both inclusive: the game's random source, or a scripted one in tests.
using RollInt = std::function<int32_t(int32_t lo, int32_t hi)>;

// A single- or double-precision result truncated toward zero to 64 bits. NaN gives 0 and values
// beyond the range give its ends, where a bare conversion would be undefined.
template <class F> int64_t TruncateToInt64(F value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<F>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (value <= static_cast<F>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace cfg
