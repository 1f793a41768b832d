#pragma once
// Standard Base64 (with padding, no line breaks) over OpenSSL.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo::Utils::detail {

std::string ToBase64(std::span<const uint8_t> bytes);
// Blanks, tabs and line breaks are skipped anywhere, as the platform's decoder does; any other
// character outside the alphabet, a length that is not a multiple of four after that, or padding
// that is not at the end raises Lumo::FormatError.
std::vector<uint8_t> FromBase64(std::string_view text);

} // namespace Lumo::Utils::detail
