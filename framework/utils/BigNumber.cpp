/*
 * Does arithmetic on mantissa and exponent separately and brings computed results back to normal
 * form through FromParts. Comparison and addition rely on that form, since they read the exponent
 * as the magnitude. Infinity and NaN live in the mantissa with exponent 0, so code that trusts
 * exponents has to consider them apart.
 */
#include "framework/utils/BigNumber.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/utils/detail/Text.h"

namespace Lumo::Utils {
namespace {

constexpr int kMinPow = -323, kMaxPow = 308;
// Beyond this many places a smaller term no longer changes a sum.
constexpr int64_t kMaxSignificantDigits = 17;

// Correctly rounded powers of ten, so scaling adds only one rounding.
double Pow10(int64_t k) {
    // Built once, on first use; entry k - kMinPow holds 10^k, so 1e-323 is at index 0 and 1 at
    // index 323.
    static const auto table = [] {
        std::array<double, kMaxPow - kMinPow + 1> t{};
        char buf[16];
        for (int i = kMinPow; i <= kMaxPow; ++i) {
            std::snprintf(buf, sizeof buf, "1e%d", i);
            t[i - kMinPow] = std::strtod(buf, nullptr);
        }
        return t;
    }();
    if (k < kMinPow) return 0;
    if (k > kMaxPow) return HUGE_VAL;
    return table[static_cast<size_t>(k - kMinPow)];
}

int Sign(double m) {
    return (m > 0) - (m < 0);
}

} // namespace

BigNumber::BigNumber(double value) {
    *this = FromParts(value, 0);
}

BigNumber BigNumber::FromParts(double mantissa, int64_t exponent) {
    BigNumber n;
    if (mantissa == 0) return n;
    if (!std::isfinite(mantissa)) {
        n.Mantissa = mantissa;
        return n;
    }
    // For 1234.5 and exponent 0, digits is 3, giving mantissa 1.2345 and exponent 3.
    auto digits = static_cast<int64_t>(std::floor(std::log10(std::fabs(mantissa))));
    if (digits < kMinPow + 30) {
        // Subnormal range: lift first so the division stays exact enough.
        mantissa *= 1e300;
        // 5e-310 becomes 5e-10 with exponent -300, and digits goes from -310 to -10, so the final
        // exponent is -310 again. Without the lift, the smallest doubles have digits -324, where
        // Pow10 returns 0 and the division fails.
        exponent -= 300;
        digits += 300;
    }
    mantissa /= Pow10(digits);
    exponent += digits;
    // Rounding in log10 or in the division can leave the mantissa just outside 1 to 10; one shift
    // corrects it.
    if (std::fabs(mantissa) >= 10) {
        mantissa /= 10;
        ++exponent;
    } else if (std::fabs(mantissa) < 1) {
        mantissa *= 10;
        --exponent;
    }
    n.Mantissa = mantissa;
    n.Exponent = exponent;
    return n;
}

double BigNumber::ToDouble() const {
    if (Mantissa == 0 || !std::isfinite(Mantissa)) return Mantissa;
    if (Exponent > kMaxPow + 1) return Mantissa > 0 ? HUGE_VAL : -HUGE_VAL;
    if (Exponent < kMinPow - 1) return Mantissa > 0 ? 0.0 : -0.0;
    if (Exponent > kMaxPow) return Mantissa * 10 * Pow10(Exponent - 1);
    return Mantissa * Pow10(Exponent);
}

std::string BigNumber::ToFixed(int decimals) const {
    if (!std::isfinite(Mantissa) || Exponent < kMaxSignificantDigits)
        return detail::FormatFixed(ToDouble(), decimals);
    // The mantissa's 15 significant digits, then zeros up to the units.
    char buf[40];
    // The absolute value keeps buf[0] a digit, and buf + 2 skips the decimal point. 1.5e17 gives
    // 15 digits, then 17 + 1 - 15 = 3 zeros: 150000000000000000.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(Mantissa));
    std::string out = Mantissa < 0 ? "-" : "";
    out += buf[0];
    out.append(buf + 2, 14);
    out.append(static_cast<size_t>(Exponent + 1 - 15), '0');
    if (decimals > 0) out += '.' + std::string(static_cast<size_t>(decimals), '0');
    return out;
}

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
    // Zero has exponent 0, so against 3e-20 it would count as the bigger term and the gap of 20
    // would discard the real value.
    if (a.Mantissa == 0) return b;
    if (b.Mantissa == 0) return a;
    const BigNumber& big = a.Exponent >= b.Exponent ? a : b;
    const BigNumber& small = a.Exponent >= b.Exponent ? b : a;
    const int64_t gap = big.Exponent - small.Exponent;
    if (gap > kMaxSignificantDigits) return big;
    // 9.5e3 + 8e2 has a gap of 1: 9.5 + 0.8 = 10.3, which FromParts turns into 1.03e4.
    return BigNumber::FromParts(big.Mantissa + small.Mantissa / Pow10(gap), big.Exponent);
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
    return BigNumber::FromParts(a.Mantissa * b.Mantissa, a.Exponent + b.Exponent);
}

BigNumber operator/(const BigNumber& a, const BigNumber& b) {
    // 2e3 / 4e1 gives 0.5 with exponent 2, normalised to 5e1. A zero divisor yields infinity or
    // NaN in the mantissa.
    return BigNumber::FromParts(a.Mantissa / b.Mantissa, a.Exponent - b.Exponent);
}

std::partial_ordering operator<=>(const BigNumber& a, const BigNumber& b) {
    if (std::isnan(a.Mantissa) || std::isnan(b.Mantissa)) return std::partial_ordering::unordered;
    const int sa = Sign(a.Mantissa), sb = Sign(b.Mantissa);
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::partial_ordering::equivalent;
    // Among negatives the larger exponent is the smaller number, hence the swap: -2e5 is below
    // -3e4. Infinities skip this step because their exponent 0 would rank them below 1e5.
    if (a.Exponent != b.Exponent && std::isfinite(a.Mantissa) && std::isfinite(b.Mantissa))
        return sa > 0 ? (a.Exponent <=> b.Exponent) : (b.Exponent <=> a.Exponent);
    return a.Mantissa <=> b.Mantissa;
}

} // namespace Lumo::Utils
