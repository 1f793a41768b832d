/*
 * Reads and writes registered value types as text. A lookup by type index walks a small registry
 * built on first use, and the typed converter it finds does the parsing. The parsers reset their
 * result first and report bad text by returning false.
 */
#include "framework/utils/StringConverter.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "framework/utils/detail/Text.h"

namespace Lumo::Utils::StringConvert {
namespace {

using Registry = std::vector<std::pair<std::type_index, std::unique_ptr<StringConverter>>>;

// The function-local static is built once, on first call, and owns the converters, so the raw
// pointers Find hands out stay valid while the registry lives.
const Registry& ConverterMap() {
    static const Registry registry = [] {
        Registry r;
        // Each key must be the T of its converter: StringConverter::Get casts by that type without
        // a check.
        r.emplace_back(typeid(Engine::Rect), std::make_unique<RectStringConverter>());
        r.emplace_back(typeid(std::string), std::make_unique<StringStringConverter>());
        r.emplace_back(typeid(bool), std::make_unique<BooleanStringConverter>());
        return r;
    }();
    return registry;
}

bool ParseFloat(std::string_view text, float& out) {
    auto value = detail::ParseDouble(text, false);
    if (!value) return false;
    out = static_cast<float>(*value);
    // A number can fit a double yet not a float: 1e39 becomes infinity here and is refused.
    return !std::isinf(out);
}

// Folds ASCII letters alone, so the outcome does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

const StringConverter* StringConverter::Find(std::type_index type) {
    for (const auto& [key, converter] : ConverterMap())
        if (key == type) return converter.get();
    return nullptr;
}

std::string RectStringConverter::ConvertToString(const Engine::Rect& t) const {
    return "(x:" + detail::FormatFixed(t.x, 2) + ", y:" + detail::FormatFixed(t.y, 2) +
           ", width:" + detail::FormatFixed(t.width, 2) + ", height:" + detail::FormatFixed(t.height, 2) +
           ")";
}

bool RectStringConverter::TryConvert(std::string_view self, Engine::Rect& result) const {
    result = Engine::Rect{};
    if (self.empty()) return false;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = self.find(',', start);
        pieces.push_back(
            self.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // The piece after the last comma is stored before the loop ends, so "1,2,3,4" gives four
        // pieces from three commas.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (pieces.size() < 4) return false;
    // Values collect here first, so a bad third number leaves the result all zero, not half
    // filled.
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!ParseFloat(pieces[i], v[i])) return false;
    result = Engine::Rect{v[0], v[1], v[2], v[3]};
    return true;
}

bool BooleanStringConverter::TryConvert(std::string_view self, bool& result) const {
    std::string_view t = detail::Trim(self);
    result = false;
    if (EqualsIgnoreCase(t, "True")) {
        result = true;
        return true;
    }
    // "False" succeeds with the result already false; other text returns false with the same
    // result, so callers must check the return value.
    return EqualsIgnoreCase(t, "False");
}

} // namespace Lumo::Utils::StringConvert
