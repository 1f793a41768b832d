#pragma once
// Log text as a player reads it.
#include <string>
#include <string_view>

namespace App {

// The text without its rich-text tags (colour, size, bold, italic, underline, material, quad);
// anything else between angle brackets stays.
std::string PlainText(std::string_view text);

} // namespace App
