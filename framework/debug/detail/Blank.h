#pragma once
#include <string_view>

namespace Lumo::Utils::detail {

// Empty or only white space (ASCII and the Unicode blanks).
// FIXME: use StringExtension::IsNullOrEmptyOrWhiteSpace once the string extensions land.
bool IsBlankText(std::string_view text);

} // namespace Lumo::Utils::detail
