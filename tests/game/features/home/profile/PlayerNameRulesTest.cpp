// The rename rules as a table: the length cut by whole characters and the confirm checks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/common/ProfanityFilter.h"
#include "game/features/home/profile/PlayerNameRules.h"

namespace {

using namespace Game::Runtime::GameLogic::Player;
using PlayerNameRules::Refusal;

TEST(PlayerNameRules, TheCutKeepsWholeCharactersWithinFourteenUnits) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> kept; // none: accepted whole
    };
    // The mixed rows lie on both sides of the limit. Two letters and six Chinese characters make 2
    // + 12 = 14 and are accepted; three letters make 15, and as a character cannot be halved the
    // result falls to 13.
    const Case cases[] = {
        {"8 Chinese characters keep 7", "一二三四五六七八", "一二三四五六七"},
        {"7 Chinese characters fit", "一二三四五六七", std::nullopt},
        {"14 Latin letters fit", "abcdefghijklmn", std::nullopt},
        {"a 15th letter is cut", "abcdefghijklmno", "abcdefghijklmn"},
        // 12 units, then a character outside the basic plane (two UTF-16 units, 4) would overflow.
        {"a surrogate pair at the cut goes whole", "abcdefghijkl\xF0\x9F\x98\x80", "abcdefghijkl"},
        {"a surrogate pair inside the limit stays", "abcdefghij\xF0\x9F\x98\x80", std::nullopt},
        {"mixed text", "ab一二三四五六", std::nullopt},
        {"mixed text one over", "abc一二三四五六", "abc一二三四五"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNameRules::CutToLimit(c.typed), c.kept) << c.name;
    // 2 for the Chinese character, 1 for the letter and 4 for the emoji.
    EXPECT_EQ(PlayerNameRules::Units("一a\xF0\x9F\x98\x80"), 7);
}

TEST(PlayerNameRules, TheConfirmChecksRunInOrder) {
    // The filter is shared by the process, so words left by another test are removed first. The
    // list loaded next holds one word per line.
    Game::Runtime::ProfanityFilter::Clear();
    Game::Runtime::ProfanityFilter::Init("badword\n坏蛋");
    struct Case {
        const char* name;
        std::string text;
        Refusal refusal;
    };
    // Blank-only text is reported as empty and not as having a blank, so the empty check has to
    // come before the blank check. The control-character row is written as two literals because b
    // is a hex digit and would be read as part of the escape. The broken row ends after two bytes
    // of a three-byte UTF-8 character and falls under the same refusal as a blank.
    const Case cases[] = {
        {"empty", "", Refusal::Empty},
        {"only blanks", "  \t", Refusal::Empty},
        {"a profane word", "xbadwordx", Refusal::Profane},
        {"a profane Chinese word", "大坏蛋", Refusal::Profane},
        {"the current name", "Current", Refusal::SameAsCurrent},
        {"an inner blank", "a b", Refusal::HasBlank},
        {"an ideographic blank", "a\u3000b", Refusal::HasBlank},
        {"a control character",
         "a\x07"
         "b",
         Refusal::HasBlank},
        {"a zero-width space", "a\u200Bb", Refusal::HasBlank},
        {"a direction override", "a\u202Eb", Refusal::HasBlank},
        {"broken text", "a\xE4\xB8", Refusal::HasBlank},
        {"markup is a name like any other", "<color=red>x</color>", Refusal::None},
        {"a plain name", "侠客Lee", Refusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNameRules::Check(c.text, "Current"), c.refusal) << c.name;
    Game::Runtime::ProfanityFilter::Clear();
}

} // namespace
