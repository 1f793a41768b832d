/*
 * Converts big numbers to short text with a unit and back, using one pair of lookup tables built
 * on first use. Units stand for multiples of three in the exponent and are case-sensitive. Writing
 * falls back to full digits where no unit fits; reading falls back to a plain number.
 */
#include "framework/utils/BigNumberExtension.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/detail/Text.h"

namespace Lumo::Extension {
namespace {

struct UnitMaps {
    std::unordered_map<int64_t, std::string> exponentToNumberUnit;
    std::unordered_map<std::string, int64_t> numberUnitToExponent;

    void Add(int64_t exponent, std::string unit) {
        // The copy must come first: after the move below, unit no longer holds its text.
        numberUnitToExponent.emplace(unit, exponent);
        exponentToNumberUnit.emplace(exponent, std::move(unit));
    }

    UnitMaps() {
        Add(3, "K");
        Add(6, "M");
        Add(9, "B");
        Add(12, "T");
        // Each run of 26 letters has one shape: the letter written `length` times, the first
        // `upper` copies in capitals.
        constexpr struct {
            int length, upper;
        } shapes[] = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2},
                      {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
        // j runs on across the shapes, so their order fixes each unit's value: "aa" is 15, "Aa" 15
        // + 3 * 26 = 93, "AA" 171, and the last, "ZZZZ", 15 + 3 * 311 = 948. Reordering would
        // change the meaning of text already written.
        int j = 0;
        for (const auto& shape : shapes) {
            for (int letter = 0; letter < 26; ++letter, ++j) {
                std::string unit(static_cast<size_t>(shape.upper), static_cast<char>('A' + letter));
                unit.append(static_cast<size_t>(shape.length - shape.upper), static_cast<char>('a' + letter));
                Add(15 + 3 * int64_t{j}, std::move(unit));
            }
        }
    }
};

const UnitMaps& Units() {
    static const UnitMaps maps;
    return maps;
}

constexpr const char* kParseError = "Input string was not in a correct format.";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

} // namespace

std::string BigNumberExtension::ToHumanReadable(const Utils::BigNumber& num) {
    // 1.234e4 has r = 1 and g = 3, so v is 12.34 and the text "12.34K"; 1.5e4 gives "15K" without
    // decimals. Exponents below 3, negative ones included, find no unit and are written out
    // plainly.
    const int64_t r = num.Exponent % 3;
    const int64_t g = num.Exponent - r;
    const double v = r >= 1 ? std::pow(10.0, static_cast<double>(r)) * num.Mantissa : num.Mantissa;
    const auto& units = Units().exponentToNumberUnit;
    auto it = units.find(g);
    if (it == units.end()) return num.ToFixed(0);
    const auto fraction = static_cast<float>(v - std::trunc(v));
    return Utils::detail::FormatFixed(v, Utils::detail::NearlyEqual(fraction, 0) ? 0 : 2) + it->second;
}

Utils::BigNumber BigNumberExtension::ToBigNumber(std::string_view str) {
    const std::string_view trimmed = Utils::detail::Trim(str);
    std::string unit, number;
    for (char c : trimmed) {
        // "12.34K" splits into number "12.34" and unit "K". In "1e5" the unit would be "e", which
        // is not in the table, so the whole text is parsed as a plain number below.
        if (!IsNumberChar(c)) unit += c;
        if (!IsLetter(c)) number += c;
    }
    const auto& units = Units().numberUnitToExponent;
    if (auto it = units.find(unit); it != units.end()) {
        auto mantissa = Utils::detail::ParseDouble(number, true);
        // The two failures differ: a known unit with an unreadable number throws, while text
        // without a known unit that is no number either is logged and returns zero.
        if (!mantissa) throw FormatError(std::string(kParseError) + " (\"" + number + "\")");
        return Utils::BigNumber::FromParts(*mantissa, it->second);
    }
    if (auto value = Utils::detail::ParseDouble(trimmed, true)) return Utils::BigNumber(*value);
    Engine::Log::Error(std::string(trimmed) + " -> " + kParseError);
    return {};
}

} // namespace Lumo::Extension
