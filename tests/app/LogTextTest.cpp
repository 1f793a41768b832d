/*
 * Checks that the plain-text filter removes known rich text tags in pairs or alone, and leaves
 * other angle brackets as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LogText.h"

namespace {

// The third case drops an opening tag that has no closing one, while an opening tag cut off before
// its bracket stays in the text.
TEST(LogTextTest, TakesOutTheRichTextTagsAndKeepsEverythingElse) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"挂机时长:<color=#4AFD8B>00:15</color>", "挂机时长:00:15"},
        {"<size=30><b>5</b></size>/6 heroes", "5/6 heroes"},
        {"已装备神器（<Color=#48FE89>1/3）", "已装备神器（1/3）"}, // any case
        {"等级：<color=#23925B>1</color>, <i>x</i><u>y</u>", "等级：1, xy"},
        {"a < b and c > d", "a < b and c > d"},                 // no tag
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"}, // not rich text
        {"cut <color=#fff", "cut <color=#fff"},                 // an unclosed tag stays
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::PlainText(c.in), c.out) << c.in;
}

} // namespace
