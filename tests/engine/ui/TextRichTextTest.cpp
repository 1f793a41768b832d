// Rich-text markup: nesting, unclosed and stray tags, colour forms, and text that only looks
// like markup.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using Engine::Color;
using Engine::RichText;
using Engine::RichTextRun;
using Engine::TextStyle;

TextStyle S(bool b = false, bool i = false, std::optional<Color> c = {}, std::optional<int> size = {}) {
    return {b, i, c, size};
}
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0x22 / 255.0f, 0x93 / 255.0f, 0x5B / 255.0f, 1};
constexpr Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};

struct MarkupCase {
    const char* markup;
    std::vector<RichTextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextTest, Parses) {
    const MarkupCase& c = GetParam();
    auto runs = RichText::Parse(c.markup);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
        EXPECT_EQ(runs[i].style, c.runs[i].style) << c.markup << " run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        MarkupCase{"plain", {{"plain", S()}}}, MarkupCase{"", {}},
        MarkupCase{"a<b>bold</b>c", {{"a", S()}, {"bold", S(true)}, {"c", S()}}},
        MarkupCase{"<b>x<i>y</i></b>z", {{"x", S(true)}, {"y", S(true, true)}, {"z", S()}}},
        // Nesting of one kind: the inner colour wins until it is closed.
        MarkupCase{
            "<color=red>r<color=#22935B>g</color>r</color>",
            {{"r", S(false, false, kRed)}, {"g", S(false, false, kGreen)}, {"r", S(false, false, kRed)}}},
        MarkupCase{"<size=60>big</size><size=43.4>mid",
                   {{"big", S(false, false, {}, 60)}, {"mid", S(false, false, {}, 43)}}},
        MarkupCase{"<color=#0000FF80>a</color>", {{"a", S(false, false, kHalfBlue)}}},
        // Tag names are matched without regard to case.
        MarkupCase{"<Color=#FF0000>x</COLOR><B>y</b>", {{"x", S(false, false, kRed)}, {"y", S(true)}}},
        // Unclosed tags style the rest of the text.
        MarkupCase{"<b>open <color=red>to the end",
                   {{"open ", S(true)}, {"to the end", S(true, false, kRed)}}},
        // A closing tag with nothing open is dropped; crossed tags close their own kind.
        MarkupCase{"a</b>b</color>c", {{"abc", S()}}},
        MarkupCase{"<b><i>x</b>y</i>z", {{"x", S(true, true)}, {"y", S(false, true)}, {"z", S()}}},
        // What is no tag stays text.
        MarkupCase{"1 < 2 > 0", {{"1 < 2 > 0", S()}}}, MarkupCase{"<u>x</u>", {{"<u>x</u>", S()}}},
        MarkupCase{"<color=nocolour>x", {{"<color=nocolour>x", S()}}},
        MarkupCase{"<size=big>x", {{"<size=big>x", S()}}}, MarkupCase{"<b", {{"<b", S()}}},
        MarkupCase{"<<b>x", {{"<", S()}, {"x", S(true)}}},
        MarkupCase{"<color=\"#FF0000\">q", {{"q", S(false, false, kRed)}}},
        // Multi-byte text passes through whole.
        MarkupCase{"<b>攻击</b>：", {{"攻击", S(true)}, {"：", S()}}}));

TEST(RichTextOffsets, MapShownBytesToTheMarkup) {
    std::vector<int> offsets;
    auto runs = RichText::Parse("a<b>bc</b>d", offsets);
    EXPECT_EQ(offsets, (std::vector<int>{0, 4, 5, 10}));
    EXPECT_EQ(RichText::StripTags("a<b>bc</b>d<x>"), "abcd<x>");
}

TEST(RichTextColours, NamesAndHexForms) {
    EXPECT_EQ(RichText::ParseColor("red"), kRed);
    EXPECT_EQ(RichText::ParseColor("#f00"), kRed);
    EXPECT_EQ(RichText::ParseColor("  YELLOW "), (Color{1, 1, 0, 1}));
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("").has_value());
}

} // namespace
