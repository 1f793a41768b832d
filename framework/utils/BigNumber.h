#pragma once
// A number far beyond the double range: mantissa times ten to a 64-bit exponent, kept normalised
// (1 <= |Mantissa| < 10, or both zero). Sums of damage and health use it.
#include <compare>
#include <cstdint>
#include <string>

namespace Lumo::Utils {

struct BigNumber {
    double Mantissa = 0;
    int64_t Exponent = 0;

    constexpr BigNumber() = default;
    BigNumber(double value); // NOLINT: a double is a big number
    // mantissa * 10^exponent, normalised.
    static BigNumber FromParts(double mantissa, int64_t exponent);

    // The value as a double: infinity beyond its range, zero below it.
    double ToDouble() const;
    // Fixed-point text with `decimals` places, every digit of the integer part written out
    // (digits beyond the mantissa's precision are zeros).
    std::string ToFixed(int decimals) const;

    BigNumber operator-() const { return FromParts(-Mantissa, Exponent); }
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return a + -b; }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    BigNumber& operator+=(const BigNumber& o) { return *this = *this + o; }
    BigNumber& operator-=(const BigNumber& o) { return *this = *this - o; }
    friend bool operator==(const BigNumber& a, const BigNumber& b) {
        return a.Mantissa == b.Mantissa && a.Exponent == b.Exponent;
    }
    friend std::partial_ordering operator<=>(const BigNumber& a, const BigNumber& b);
};

} // namespace Lumo::Utils
