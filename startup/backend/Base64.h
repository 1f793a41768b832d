#pragma once
// Standard Base64 with "=" padding and no line breaks: the text form of cloud saves.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo::Service::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// Nothing for text that is not strictly that form (other characters, blanks, a length that is not
// a multiple of four, padding anywhere but at the end, or unused bits that are not zero): the only
// text taken for some bytes is the one Encode gives for them.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

} // namespace Lumo::Service::Base64
