/*
 * Holds a process-wide word list and checks or masks text against it, ignoring ASCII case. Init
 * fills the list, Test only looks, and Filter replaces matches with stars in place.
 * FilterContinueFigure needs no list: it stars out long runs of digits.
 */
#include "game/common/ProfanityFilter.h"
#include "engine/core/ProcessReset.h"

#include <algorithm>

namespace Game::Runtime {

namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> words;
    return words;
}

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte search on UTF-8 with ASCII case folding: a valid UTF-8 word found in valid UTF-8 text always
// starts and ends on character boundaries, and folding touches only ASCII bytes.
size_t FindFolded(std::string_view text, std::string_view word, size_t from = 0) {
    if (word.empty() || text.size() < word.size()) return std::string_view::npos;
    for (size_t i = from; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && Fold(text[i + k]) == Fold(word[k]))
            ++k;
        if (k == word.size()) return i;
    }
    return std::string_view::npos;
}

size_t Utf16Units(std::string_view s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray byte counts as one. Four-byte characters take
        // two UTF-16 units, so an emoji of that size gets two stars.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string WithoutBlanks(std::string_view word) {
    std::string out;
    for (char c : word)
        if (c != ' ') out += c;
    return out;
}

} // namespace

// Adds to the words already listed; Clear has to run first for a fresh list.
void ProfanityFilter::Init(std::string_view words) {
    size_t start = 0;
    // The extra step at the end closes a last word that has no line break after it. Between a
    // carriage return and a line feed the word is empty and is skipped.
    for (size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == '\n' || words[i] == '\r') {
            if (i > start) {
                std::string word(words.substr(start, i - start));
                // A word of stars alone would match its own mask for ever.
                if (word.find_first_not_of('*') != std::string::npos) List().push_back(std::move(word));
            }
            start = i + 1;
        }
    }
}

bool ProfanityFilter::Test(std::string_view text) {
    for (const std::string& word : List()) {
        if (FindFolded(text, word) != std::string_view::npos) return false;
        // The word without its blanks counts too: a listed "a b" also refuses "ab".
        const std::string bare = WithoutBlanks(word);
        if (!bare.empty() && FindFolded(text, bare) != std::string_view::npos) return false;
    }
    return true;
}

bool ProfanityFilter::Filter(std::string& text) {
    bool masked = false;
    for (const std::string& word : List()) {
        const std::string mask(Utf16Units(word), '*');
        size_t from = 0;
        for (;;) {
            const size_t at = FindFolded(text, word, from);
            if (at == std::string_view::npos) break;
            text.replace(at, word.size(), mask);
            // Starting over matters for words with a star in them: with "a*" listed, "aa*" becomes
            // "a**" and then "***".
            from = 0; // each pass removes a letter of the text, so this ends
            masked = true;
        }
    }
    return masked;
}

std::string ProfanityFilter::FilterContinueFigure(std::string_view text, int32_t continueNumber) {
    std::string out(text);
    if (continueNumber < 1) return out;
    size_t i = 0;
    while (i < out.size()) {
        if (out[i] < '0' || out[i] > '9') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < out.size() && out[j] >= '0' && out[j] <= '9')
            ++j;
        // The whole run is masked, not only the part over the limit: with 3, "a12b3456" becomes
        // "a12b****".
        if (j - i >= static_cast<size_t>(continueNumber)) std::fill(out.begin() + i, out.begin() + j, '*');
        i = j;
    }
    return out;
}

const std::vector<std::string>& ProfanityFilter::Words() {
    return List();
}

void ProfanityFilter::Clear() {
    List().clear();
}

namespace {
const Engine::ProcessReset kReset(&ProfanityFilter::Clear);
} // namespace

} // namespace Game::Runtime
