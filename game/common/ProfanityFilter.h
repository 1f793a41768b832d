#pragma once
// The forbidden words and the tests a new player name goes through. Texts are UTF-8; matching
// ignores the case of Latin letters and never splits a character, so mixed Chinese and Latin text
// is masked whole characters at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Runtime {

class ProfanityFilter {
public:
    // Adds the non-empty lines of `words` (split at line feeds and carriage returns).
    static void Init(std::string_view words);
    // True when the text holds no listed word, nor a listed word with its blanks removed.
    static bool Test(std::string_view text);
    // Masks every occurrence of every listed word with one "*" per UTF-16 unit of the word;
    // true when anything was masked.
    static bool Filter(std::string& text);
    // Masks runs of at least continueNumber consecutive decimal digits.
    static std::string FilterContinueFigure(std::string_view text, int32_t continueNumber);
    static const std::vector<std::string>& Words();
    static void Clear();
};

} // namespace Game::Runtime
