// The headless text layout: quad positions of each character, alignment, wrapping, truncation
// and the preferred size; and the label that drives it.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// Only the rect, the alignment and the font size are set; everything else keeps its default. The
// tests below count on those defaults: rich text on, lines wrapped at the rect's width, and lines
// that do not fit its height dropped.
TextGenerationSettings Settings(Rect r, TextAnchor a = TextAnchor::UpperLeft, int size = 20) {
    TextGenerationSettings s;
    s.rect = r;
    s.alignment = a;
    s.fontSize = size;
    return s;
}

// The four corners of quad `i`: top-left, top-right, bottom-right, bottom-left.
std::array<Vector2, 4> Quad(const TextGenerator& g, int i) {
    // Vertices lie in one flat list, four to a character, so character i starts at 4 * i. The
    // index is not checked here: a test has to know that the character exists before it asks for
    // its quad.
    std::array<Vector2, 4> q;
    for (int k = 0; k < 4; ++k)
        q[k] = Vector2(g.Verts()[4 * i + k].position);
    return q;
}

TEST(TextGenerator, QuadsAdvanceByHalfTheSizeAndSitOnTheLine) {
    TextGenerator g;
    // The rect is x, y, width, height with y going up, so its top edge is -50 + 100 = 50 and its
    // left edge is -100. At size 20 a narrow character is 10 wide and 20 high, which puts 'a' at x
    // -100 to -90 and y 50 down to 30.
    g.Populate("ab", Settings({-100, -50, 200, 100}));
    ASSERT_EQ(g.VertexCount(), 8);
    EXPECT_EQ(Quad(g, 0), (std::array<Vector2, 4>{{{-100, 50}, {-90, 50}, {-90, 30}, {-100, 30}}}));
    EXPECT_EQ(Quad(g, 1), (std::array<Vector2, 4>{{{-90, 50}, {-80, 50}, {-80, 30}, {-90, 30}}}));
}

struct AlignCase {
    TextAnchor anchor;
    Vector2 firstTopLeft; // of "ab" (20 wide, 20 high) in the rect (0, 0, 200, 100)
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlock) {
    TextGenerator g;
    // The block is placed by the space left over. For MiddleCenter, x is (200 - 20) / 2 = 90 and
    // the top is 50 + 20 / 2 = 60; for LowerRight, x is 200 - 20 = 180 and the top is the block's
    // own height, 20.
    g.Populate("ab", Settings({0, 0, 200, 100}, GetParam().anchor));
    EXPECT_EQ(Quad(g, 0)[0], GetParam().firstTopLeft);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {0, 100}},
                                           AlignCase{TextAnchor::UpperCenter, {90, 100}},
                                           AlignCase{TextAnchor::UpperRight, {180, 100}},
                                           AlignCase{TextAnchor::MiddleLeft, {0, 60}},
                                           AlignCase{TextAnchor::MiddleCenter, {90, 60}},
                                           AlignCase{TextAnchor::LowerRight, {180, 20}}));

TEST(TextGenerator, LineBreaksWideCharactersAndSizeTags) {
    TextGenerator g;
    // Line 1: "a" (size 20) and "攻" (wide, size 40 from the tag): 10 + 40 wide, 40 high.
    g.Populate("a<size=40>攻</size>\nb", Settings({0, 0, 300, 300}));
    ASSERT_EQ(g.CharacterCount(), 3) << "the line break has no quad";
    EXPECT_EQ(g.LineCount(), 2);
    EXPECT_EQ(Quad(g, 0)[3], (Vector2{0, 260})) << "small characters sit on the tall line's bottom";
    EXPECT_EQ(Quad(g, 0)[0], (Vector2{0, 280}));
    EXPECT_EQ(Quad(g, 1)[0], (Vector2{10, 300}));
    EXPECT_EQ(Quad(g, 1)[2], (Vector2{50, 260}));
    // The second line starts where the tall one ended, at 260, and is only 20 high because the
    // size tag was closed before the break.
    EXPECT_EQ(Quad(g, 2)[0], (Vector2{0, 260}));
    EXPECT_EQ(Quad(g, 2)[2], (Vector2{10, 240}));
    // Offsets are in bytes of the source: 'a' is byte 0 and the opening tag takes 1 to 9, so the
    // wide character is at 10. It takes three bytes in UTF-8, the closing tag seven and the line
    // break one, which puts 'b' at 21.
    EXPECT_EQ(g.Characters()[1].sourceIndex, 10) << "offsets count the markup";
    EXPECT_EQ(g.Characters()[2].sourceIndex, 21);
}

TEST(TextGenerator, WrapsAtSpacesAndTruncatesWholeLines) {
    TextGenerator g;
    auto s = Settings({0, 0, 60, 40});
    g.Populate("aaa bbb ccc", s); // 10 units a character: "aaa " fits, "aaa bbb" does not
    EXPECT_EQ(g.LineCount(), 2) << "the third line does not fit in 40 units";
    // The space that ends a line keeps its quad: "aaa " and "bbb " make 8, so quad 4 is the first
    // 'b'.
    EXPECT_EQ(g.CharacterCount(), 8);
    EXPECT_EQ(Quad(g, 4)[0], (Vector2{0, 20})) << "'b' starts the second line";

    s.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("aaa bbb ccc", s);
    EXPECT_EQ(g.LineCount(), 3);
    // The settings still carry the vertical overflow from above; with no wrapping either, the text
    // stays on one line of 110 units in a rect of 60.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    g.Populate("aaa bbb ccc", s);
    EXPECT_EQ(g.LineCount(), 1);

    // The preferred width ignores the rect's width: 11 characters of 10 units. The preferred
    // height does wrap at that width but ignores the rect's height, so it counts all three lines.
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("aaa bbb ccc", Settings({0, 0, 60, 40})), 110);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("aaa bbb ccc", Settings({0, 0, 60, 40})), 60);
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("", Settings({0, 0, 60, 40})), 20) << "one empty line";

    // A line of 35 units holds three characters, so ten letters split 3 + 3 + 3 + 1.
    g.Populate("abcdefghij", Settings({0, 0, 35, 100}));
    EXPECT_EQ(g.LineCount(), 4) << "a word longer than the line breaks between characters";
}

TEST(TextGenerator, RichTextOffShowsTheMarkup) {
    TextGenerator g;
    auto s = Settings({0, 0, 500, 100});
    s.richText = false;
    g.Populate("<b>x</b>", s);
    // The tags are now ordinary characters: 3 + 1 + 4.
    EXPECT_EQ(g.CharacterCount(), 8);
}

TEST_F(CanvasScene, LabelBuildsItsQuadsFromTheRect) {
    Text* t = ui.Box("Label", {100, 100, 200, 50})->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetAlignment(TextAnchor::UpperCenter);
    t->SetText("<color=#FF0000>ab</color>c");
    const TextGenerator& g = t->CachedTextGenerator();
    ASSERT_EQ(g.CharacterCount(), 3);
    // Local space is from the pivot (the lower-left here): "abc" is 30 wide, centred in 200.
    EXPECT_EQ(Quad(g, 0)[0], (Vector2{85, 50}));
    EXPECT_EQ(g.Verts()[0].color, (Color32{255, 0, 0, 255}));
    // Vertex 8 is the first corner of the third character, 'c', which stands outside the tag and
    // so takes the label's own colour.
    EXPECT_EQ(g.Verts()[8].color, Color32::FromColor(t->GetColor()));
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 30);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 20);

    TestLoop::Frames(1);
    // Three characters give 3 * 4 vertices and, with two triangles to a quad, 3 * 6 indices.
    EXPECT_EQ(t->Mesh().vertices.size(), 12u);
    EXPECT_EQ(t->Mesh().indices.size(), 18u);
    // No frame runs between the resize and the check, so asking for the generator has to bring the
    // layout up to date by itself: (400 - 30) / 2 = 185.
    t->GetSceneObject()->GetRectTransform()->SetSizeDelta({400, 50});
    EXPECT_EQ(Quad(t->CachedTextGenerator(), 0)[0], (Vector2{185, 50})) << "a resize lays the text out again";
}

} // namespace
} // namespace UITest
