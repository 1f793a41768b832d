#pragma once
// The rules of a new display name, which other players see: its length in units (1 per ASCII
// character, 2 per other UTF-16 unit, so 4 for a character outside the basic plane), a cut that
// keeps whole characters, and the checks of the confirm button. Names hold no white space,
// control or zero-width characters; their markup is drawn as text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Runtime::GameLogic::Player {

namespace PlayerNameRules {

inline constexpr int kNameLimit = 14;

// Units of a UTF-8 text; bytes that are not UTF-8 count 2 each.
int Units(std::string_view text);
// The longest prefix of whole characters within `limit` units; none when the text fits whole.
std::optional<std::string> CutToLimit(std::string_view text, int limit = kNameLimit);

enum class Refusal {
    None,
    Empty,         // empty or only white space
    Profane,       // holds a listed word: the input is cleared
    SameAsCurrent, // equal to the current name
    HasBlank,      // a space, other white space, a control or zero-width character, or broken text
};
// The confirm checks, in order; None when the name may be taken.
Refusal Check(std::string_view name, std::string_view currentName);

} // namespace PlayerNameRules

} // namespace Game::Runtime::GameLogic::Player
