#pragma once
// The word characters of the platform's regular expressions (\w): letters, non-spacing marks,
// decimal digits and connector punctuation, of the platform's 16-bit text units.

namespace Lumo::Extension::detail {

bool IsWordChar(char32_t c);

} // namespace Lumo::Extension::detail
