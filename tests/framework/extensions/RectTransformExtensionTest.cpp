/*
 * Checks the rect transform helpers by laying out small rectangles whose numbers can be worked out
 * by hand and comparing the results with those numbers. The first fixture hangs its children under
 * one large centred parent, and its tests go from anchors and pivots through size, corner
 * placement and point conversion to insets from the parent's edges. The second fixture puts a
 * canvas over a known screen size and checks how a box that reaches the canvas border is brought
 * back in. Exact comparison is used for most values, so sizes and positions are picked to come out
 * whole, while computed points use a tolerant matcher. The expected numbers depend on the sizes
 * set in the fixtures, so changing those means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/base/Exceptions.h"
#include "framework/extensions/RectTransformExtension.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using TestSupport::VecNear;
using namespace Lumo::Extension::RectTransformExtension;

namespace {

// A 1000x800 parent centred on the world origin; its rectangle runs from (-500, -400) to (500, 400).
class RectExt : public testing::Test {
protected:
    void SetUp() override {
        parent = SceneObject::Create("parent")->EnsureRectTransform();
        parent->SetSizeDelta({1000, 800});
    }
    // Anchors are fractions of the parent's rectangle and the position counts from the anchor
    // point. An anchor of (0, 0) lies at (-500, -400), so position (30, 40) with pivot (0, 0)
    // gives the local position (-470, -360).
    RectTransform* Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        return TestSupport::Layout(SceneObject::Create("child", parent), anchorMin, anchorMax, pivot, pos,
                                   size);
    }
    // 100x50, anchored and pivoted in the middle, at the parent's centre.
    RectTransform* Centred() { return Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}); }
    RectTransform* parent = nullptr;
};

TEST_F(RectExt, AnchorPresets) {
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    } cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        {AnchorPresets::VerticalStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VerticalStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VerticalStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorizontalStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorizontalStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorizontalStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        // A new child starts with anchors of 0.3, which no row expects, and with a position other
        // than the requested one, so a call that left something unset would show.
        auto* rt = Child({0.3f, 0.3f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {9, 9}, {10, 10});
        // The helper returns the transform it was given, which lets calls be chained.
        EXPECT_EQ(SetAnchor(rt, c.preset, 5, -6), rt);
        EXPECT_EQ(rt->AnchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(rt->AnchorMax(), c.max) << static_cast<int>(c.preset);
        EXPECT_EQ(rt->AnchoredPosition(), (Vector2{5, -6}));
    }
    // With the two offsets left out the position is still written: (9, 9) becomes (0, 0).
    auto* rt = Child({0.3f, 0.3f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {9, 9}, {10, 10});
    SetAnchor(rt, AnchorPresets::StretchAll);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 0}));
    // Minimum and maximum differ here, so copying one over the other would be noticed. The value
    // 16 selects no preset and leaves both alone, yet the position is still set to (1, 2).
    auto* odd = Child({0.3f, 0.3f}, {0.4f, 0.4f}, {0.5f, 0.5f}, {9, 9}, {10, 10});
    SetAnchor(odd, static_cast<AnchorPresets>(16), 1, 2);
    EXPECT_EQ(odd->AnchorMin(), (Vector2{0.3f, 0.3f})) << "a value outside the presets keeps the anchors";
    EXPECT_EQ(odd->AnchorMax(), (Vector2{0.4f, 0.4f}));
    EXPECT_EQ(odd->AnchoredPosition(), (Vector2{1, 2}));
}

TEST_F(RectExt, PivotPresets) {
    auto* rt = Centred();
    EXPECT_EQ(SetPivot(rt, PivotPresets::BottomCenter)->Pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(SetPivot(rt, PivotPresets::TopRight)->Pivot(), (Vector2{1, 1}));
    EXPECT_EQ(SetPivot(rt, PivotPresets::MiddleLeft)->Pivot(), (Vector2{0, 0.5f}));
    // The pivot expected next is the one left by the MiddleLeft call above, so the order of these
    // calls matters.
    SetPivot(rt, static_cast<PivotPresets>(9));
    EXPECT_EQ(rt->Pivot(), (Vector2{0, 0.5f})) << "a value outside the presets changes nothing";
    rt->SetLocalScale({3, 3, 3});
    EXPECT_EQ(SetDefaultScale(rt)->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(RectExt, SetSizeGrowsAboutThePivot) {
    // The pivot splits the growth. The width grows by 20 and the pivot is at 0.5, so the left edge
    // moves by -20 * 0.5 = -10 and the right edge by 20 * (1 - 0.5) = 10.
    auto* centred = Centred();
    SetSize(centred, {120, 50});
    EXPECT_EQ(centred->OffsetMin(), (Vector2{-60, -25})) << "moved by -10 in x";
    EXPECT_EQ(centred->OffsetMax(), (Vector2{60, 25})) << "moved by +10 in x";
    EXPECT_EQ(GetSize(centred), (Vector2{120, 50}));

    // With the pivot at 0 the lower-left corner takes none of the growth and the far side takes
    // all 20.
    auto* corner = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    SetSize(corner, {120, 50});
    EXPECT_EQ(corner->OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(corner->OffsetMax(), (Vector2{120, 50})) << "only the upper-right corner moves, by +20";

    // A stretched rectangle keeps its anchors: 900 wide inside the parent, then 500.
    auto* stretched = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    // On a stretched rectangle the size delta is the wanted size less the parent's: 500 - 1000 =
    // -500 and 700 - 800 = -100. Half of each goes to either side, which gives offsets of 250 and
    // 50 from the lower-left and -250 and -50 from the upper-right.
    SetSize(stretched, {500, 700});
    EXPECT_EQ(stretched->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(stretched->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{250, 50}));
    EXPECT_EQ(stretched->OffsetMax(), (Vector2{-250, -50}));
    EXPECT_EQ(GetWidth(stretched), 500);
    EXPECT_EQ(GetHeight(stretched), 700);

    // Each of the two calls changes one axis: 100x50 becomes 30x50 and then 30x40.
    EXPECT_EQ(GetSize(SetHeight(SetWidth(Centred(), 30), 40)), (Vector2{30, 40}));
    EXPECT_THROW(SetSize(nullptr, {1, 1}), Lumo::NullReferenceError);
}

TEST_F(RectExt, CornerPlacement) {
    auto* rt = Centred();
    // The depth of 3 has to survive the placements below, which write x and y only.
    rt->SetLocalPosition({0, 0, 3});
    // The pivot ends up at the corner plus the pivot's share of the size: 0 + 0.5 * 100 = 50 and 0
    // + 0.5 * 50 = 25. For a top or right corner the remaining share is subtracted instead.
    SetBottomLeftPosition(rt, {0, 0});
    EXPECT_EQ(rt->LocalPosition(), (Vector3{50, 25, 3}));
    SetTopLeftPosition(rt, {0, 0});
    EXPECT_EQ(rt->LocalPosition(), (Vector3{50, -25, 3}));
    SetBottomRightPosition(rt, {0, 0});
    EXPECT_EQ(rt->LocalPosition(), (Vector3{-50, 25, 3}));
    SetTopRightPosition(rt, {0, 0});
    EXPECT_EQ(rt->LocalPosition(), (Vector3{-50, -25, 3}));
    EXPECT_EQ(SetPivotPosition(rt, {7, 8})->LocalPosition(), (Vector3{7, 8, 3}));

    // An off-centre pivot (0.25, 0.75) on 100x40: each corner lands where it was asked to.
    auto* off = Child({0, 1}, {0, 1}, {0.25f, 0.75f}, {0, 0}, {100, 40});
    // The pivot lies 25 from the left and 30 from the bottom, hence 10 + 25 = 35 and 10 + 30 = 40.
    // From the right it is 75 and from the top 10, which gives the -65 and 0 further down. The
    // anchor at the parent's top-left corner has no influence, since these are local positions.
    SetBottomLeftPosition(off, {10, 10});
    EXPECT_EQ(off->LocalPosition(), (Vector3{35, 40, 0}));
    // World and local coordinates agree here because the parent sits on the origin with a scale of
    // 1.
    EXPECT_EQ(GetBottomLeftWorldCorner(off), (Vector3{10, 10, 0}));
    SetTopLeftPosition(off, {10, 10});
    EXPECT_EQ(off->LocalPosition(), (Vector3{35, 0, 0}));
    EXPECT_EQ(GetTopLeftWorldCorner(off), (Vector3{10, 10, 0}));
    SetBottomRightPosition(off, {10, 10});
    EXPECT_EQ(off->LocalPosition(), (Vector3{-65, 40, 0}));
    EXPECT_EQ(GetBottomRightWorldCorner(off), (Vector3{10, 10, 0}));
    SetTopRightPosition(off, {10, 10});
    EXPECT_EQ(off->LocalPosition(), (Vector3{-65, 0, 0}));
    EXPECT_EQ(GetTopRightWorldCorner(off), (Vector3{10, 10, 0}));
}

TEST_F(RectExt, NormalisedPoints) {
    auto* rt = Centred();
    EXPECT_THAT(ConvertPointNormalizedBySizeToLocalPoint(rt, {0.5f, 0.5f}), VecNear({0, 0}));
    // Normalised points run from (0, 0) at the lower-left corner to (1, 1) at the upper-right. The
    // local point is the distance from the pivot times the size: (1 - 0.5) * 100 = 50 and (1 -
    // 0.5) * 50 = 25.
    EXPECT_THAT(ConvertPointNormalizedBySizeToLocalPoint(rt, {1, 1}), VecNear({50, 25}));
    EXPECT_THAT(ConvertLocalPointToPointNormalizedBySize(rt, {-50, -25}), VecNear({0, 0}));
    // The way back divides by the size and adds the pivot: 25 / 100 + 0.5 = 0.75.
    EXPECT_THAT(ConvertLocalPointToPointNormalizedBySize(rt, {25, 0}), VecNear({0.75f, 0.5f}));
    auto* corner = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    EXPECT_THAT(ConvertPointNormalizedBySizeToLocalPoint(corner, {0, 0}), VecNear({0, 0}));

    EXPECT_TRUE(IsLocalPointInRect(rt, {50, 25})) << "edges count as inside";
    EXPECT_TRUE(IsLocalPointInRect(rt, {-50, -25}));
    // Half a unit past the edge normalises to 50.5 / 100 + 0.5 = 1.005, just above 1.
    EXPECT_FALSE(IsLocalPointInRect(rt, {50.5f, 0}));
    EXPECT_FALSE(IsLocalPointInRect(rt, {0, -26}));
    // With a width of 0 the division yields NaN at the pivot. Comparisons with NaN are false, so
    // the outcome depends on how the range test is phrased; rewriting it as the opposite condition
    // could flip this result.
    auto* flat = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 50});
    EXPECT_TRUE(IsLocalPointInRect(flat, {0, 0})) << "0 / 0 on the flat axis compares as inside";
    EXPECT_FALSE(IsLocalPointInRect(flat, {1000, 0})) << "a point off the line divides to infinity";
}

TEST_F(RectExt, WorldSizeCentreAndBounds) {
    // World size includes the scale inherited from the parent: 100 * 2 = 200 and 50 * 3 = 150.
    parent->SetLocalScale({2, 3, 1});
    auto* rt = Centred();
    EXPECT_THAT(GetWorldSize(rt), VecNear({200, 150}));
    // Back to a scale of 1, because the centres and bounds below are given in unscaled units.
    parent->SetLocalScale({1, 1, 1});

    auto* corner = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    EXPECT_THAT(WorldCenter(corner), VecNear({50, 25, 0}));
    // The box starts at the pivot's world position, which may lie outside the rectangle.
    auto* outside = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {-1, 0.5f}, {0, 0}, {100, 50});
    // The rectangle spans x from 100 to 200, whose middle would be 150. The box also takes in the
    // pivot at 0, so it spans 0 to 200 and its centre is 100.
    EXPECT_THAT(WorldCenter(outside), VecNear({100, 0, 0}));

    Bounds b = GetBounds(corner);
    // In depth the box runs from -0.01 to 0.005, so its centre is -0.0025 and its size 0.015.
    EXPECT_THAT(b.center, VecNear({50, 25, -0.0025f}));
    EXPECT_THAT(b.Size(), VecNear({100, 50, 0.015f}));
    EXPECT_NEAR(b.Min().z, -0.01f, 1e-6f) << "0.01 towards the face normal";
    EXPECT_NEAR(b.Max().z, 0.005f, 1e-6f) << "0.005 behind it";
    // Despite the name this accepts an overlap, not just full containment. The tested box spans x
    // from 100 to 120 and merely touches the rectangle's right edge at 100; the next one starts at
    // 140 and misses it.
    EXPECT_TRUE(IsInsideBoundary(corner, Bounds({110, 25, 0}, {20, 20, 0})));
    EXPECT_FALSE(IsInsideBoundary(corner, Bounds({150, 25, 0}, {20, 20, 0})));
}

TEST_F(RectExt, PixelFromWorldPoint) {
    auto* rt = Centred(); // world corners (-50, -25) to (50, 25)
    // Pixels count from the lower-left corner, so (10, 5) becomes (10 + 50, 5 + 25) = (60, 30).
    // The axes are judged separately: one that falls outside gives -1 while the other keeps its
    // measured value.
    struct Case {
        Vector3 world;
        Vector2 pixel;
    } cases[] = {
        {{50, 25, 0}, {100, 50}},                         // top-right corner
        {{-50, -25, 0}, {0, 0}},                          // bottom-left corner
        {{10, 5, 0}, {60, 30}},   {{60, 0, 0}, {-1, 25}}, // beyond the right edge
        {{0, 30, 0}, {50, -1}},                           // above the top edge
        {{-60, 0, 0}, {-1, 25}}, // left of the rectangle: outside, not mirrored inside
        {{0, -30, 0}, {50, -1}}, // below it
        {{10, 5, 7}, {60, 30}},  // off the plane: measured along the edges
    };
    for (const auto& c : cases)
        EXPECT_THAT(GetPixelFromWorldPoint(rt, c.world), VecNear(c.pixel));
    // The same child now covers (-100, -50) to (100, 50) in the world. The distances of 200 and
    // 100 are divided by the scale of 2, which gives 100 and 50 again.
    parent->SetLocalScale({2, 2, 1});
    EXPECT_THAT(GetPixelFromWorldPoint(rt, {100, 50, 0}), VecNear({100, 50})); // in the rectangle's own units
    // An axis without extent gives -1 even for a point lying on it, and the other axis is still
    // measured.
    auto* flat = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 50});
    EXPECT_THAT(GetPixelFromWorldPoint(flat, {0, 0, 0}), VecNear({-1, 25}));
}

TEST_F(RectExt, InsetsFromTheParentEdges) {
    // Tied to the parent's lower-left corner, 30 from the left and 40 from the bottom.
    auto* rt = Child({0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50});
    EXPECT_EQ(rt->LocalPosition(), (Vector3{-470, -360, 0}));
    EXPECT_EQ(GetInsetFromParentLeftEdge(rt, parent), 30);
    // What remains beyond the child: 1000 - 30 - 100 = 870 on the right, and 800 - 40 - 50 = 710
    // at the top.
    EXPECT_EQ(GetInsetFromParentRightEdge(rt, parent), 870);
    EXPECT_EQ(GetInsetFromParentBottomEdge(rt, parent), 40);
    EXPECT_EQ(GetInsetFromParentTopEdge(rt, parent), 710);
    // This form takes the parent's pivot and rectangle as values and must agree with the one that
    // takes the parent itself.
    EXPECT_EQ(GetInsetFromParentLeftEdge(rt, parent->Pivot(), parent->GetRect()), 30);
    EXPECT_EQ(GetInsetFromParentEdge(rt, parent, Edge::Left), 30);
    EXPECT_EQ(GetInsetFromParentEdge(rt, parent, Edge::Right), 870);
    EXPECT_EQ(GetInsetFromParentEdge(rt, parent, Edge::Top), 710);
    EXPECT_EQ(GetInsetFromParentEdge(rt, parent, Edge::Bottom), 40);
    EXPECT_THROW(GetInsetFromParentEdge(rt, parent, static_cast<Edge>(4)), Lumo::ArgumentOutOfRangeError);
    EXPECT_EQ(GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(rt), (Vector2{30, 40}));

    // An object without a parent has no corner to measure from, and the helper throws instead of
    // returning zero.
    auto* loose = SceneObject::Create("loose")->EnsureRectTransform();
    EXPECT_THROW(GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(loose), Lumo::NullReferenceError)
        << "the parent must be a rect transform";
}

TEST_F(RectExt, InsetAndSizeKeepTheAnchors) {
    // Stretched with offsets (10, 20) and (-30, -40): 960x740.
    auto* rt = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60});
    // The expectations below start from this size, so a wrong layout stops the test here.
    ASSERT_EQ(rt->GetRect().size(), (Vector2{960, 740}));
    // The size delta changes by 300 - 960 = -660, from -40 to -700. The rectangle then covers 100
    // to 400 from the parent's left edge; its middle at 250 is 250 short of the parent's middle at
    // 500, hence the position of -250.
    SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(rt, 100, 300);
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rt->SizeDelta(), (Vector2{-700, -60})) << "the size change on x, -660, and nothing else";
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{-250, -10}));
    EXPECT_EQ(rt->GetRect().width, 300);
    EXPECT_EQ(GetInsetFromParentLeftEdge(rt, parent), 100);

    // These calls continue from the state left by the previous one, and the anchors must still be
    // the stretched ones after each.
    SetInsetAndSizeFromParentRightEdgeWithCurrentAnchors(rt, 50, 200);
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rt->GetRect().width, 200);
    EXPECT_EQ(GetInsetFromParentRightEdge(rt, parent), 50);

    SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(rt, 20, 100);
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->GetRect().height, 100);
    EXPECT_EQ(GetInsetFromParentTopEdge(rt, parent), 20);
    SetInsetAndSizeFromParentBottomEdgeWithCurrentAnchors(rt, 30, 60);
    EXPECT_EQ(rt->GetRect().height, 60);
    EXPECT_EQ(GetInsetFromParentBottomEdge(rt, parent), 30);
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));

    // Anchors already on the edge: the engine's placement stands as it is.
    auto* left = Child({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The pivot is half of the new width past the inset: 10 + 40 = 50. The height and the vertical
    // position are untouched.
    SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(left, 10, 80);
    EXPECT_EQ(left->SizeDelta(), (Vector2{80, 50}));
    EXPECT_EQ(left->AnchoredPosition(), (Vector2{50, 0}));

    auto* before = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The edge has to be checked before anything is written, so that a caller who catches the
    // error still has the old layout.
    EXPECT_THROW(SetInsetAndSizeFromParentEdgeWithCurrentAnchors(before, static_cast<Edge>(4), 1, 1),
                 Lumo::ArgumentOutOfRangeError);
    EXPECT_EQ(before->AnchorMax(), (Vector2{1, 1})) << "nothing changes before the error";
    EXPECT_EQ(before->SizeDelta(), (Vector2{0, 0}));
}

TEST_F(RectExt, RestoringStepAndSizeFromAnEdge) {
    auto* rt = Child({0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50});
    // The left edge stays 30 from the parent's and the right edge moves from 130 to 280.
    SetSizeFromParentEdgeWithCurrentAnchors(rt, parent, Edge::Left, 250);
    EXPECT_EQ(GetInsetFromParentLeftEdge(rt, parent), 30) << "the inset from the fixed edge stays";
    EXPECT_EQ(rt->GetRect().width, 250);
    EXPECT_EQ(rt->AnchorMax(), (Vector2{0, 0}));

    // Anchors closer than 1e-5 count as unchanged: nothing is restored.
    auto* near = Child({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // The second number is the axis, 0 for x and 1 for y. The largest difference in anchors is
    // 0.000005, below the threshold, so neither the size (99, 99) nor the change of 5 is applied.
    AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(near, 0, {99, 99},
                                                                                {0, 0.000005f}, {0, 0}, 5);
    EXPECT_EQ(near->SizeDelta(), (Vector2{10, 10}));
    // The anchors differ now, so they are put back together with the given size, and the change of
    // 5 is added on axis 1 only: 99 + 5 = 104.
    AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(near, 1, {99, 99}, {0, 0},
                                                                                {1, 1}, 5);
    EXPECT_EQ(near->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(near->SizeDelta(), (Vector2{99, 104}));
    // The anchors passed here differ from the current ones, so the early exit for unchanged
    // anchors cannot hide the error about axis 2.
    EXPECT_THROW(AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
                     near, 2, {0, 0}, {0, 0}, {0.5f, 0.5f}, 1),
                 Lumo::ArgumentOutOfRangeError);
}

TEST_F(RectExt, MatchParentSize) {
    for (bool preserve : {true, false}) {
        // Anchors, pivot, position and size all start away from the result, so a value that is not
        // reset shows up.
        auto* rt = Child({0.2f, 0.3f}, {0.4f, 0.5f}, {0.2f, 0.7f}, {13, -7}, {55, 66});
        MatchParentSize(rt, preserve);
        EXPECT_EQ(rt->Pivot(), (preserve ? Vector2{0.2f, 0.7f} : Vector2{0.5f, 0.5f}));
        EXPECT_EQ(rt->GetRect().size(), (Vector2{1000, 800}));
        // Equal sizes alone would not reveal a shifted rectangle, so the corners are compared as
        // well.
        auto mine = rt->GetWorldCorners(), theirs = parent->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(mine[i], VecNear(theirs[i]));
    }
}

// An overlay canvas over a 1080x1920 screen: its rectangle runs from (0, 0) to (1080, 1920).
class ClampTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        auto* root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
        canvas = root->GetRectTransform();
        // Corner 0 is the lower-left and corner 2 the upper-right. If either check fails,
        // GoogleTest does not run the test body, whose numbers assume this placement.
        ASSERT_EQ(canvas->GetWorldCorners()[0], (Vector3{0, 0, 0}));
        ASSERT_EQ(canvas->GetWorldCorners()[2], (Vector3{1080, 1920, 0}));
    }
    // The anchors keep their initial value in the middle, so the position is the offset of the
    // box's centre from the parent's centre.
    static RectTransform* Box(RectTransform* parent, Vector2 pos, Vector2 size) {
        auto* rt = SceneObject::Create("box", parent)->EnsureRectTransform();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    RectTransform* canvas = nullptr;
};

TEST_F(ClampTest, InsideTheCanvasNothingMoves) {
    auto* panel = Box(canvas, {0, 0}, {0, 0});
    // The panel starts with no size and is stretched over the canvas, so insets from the panel
    // equal insets from the canvas.
    MatchParentSize(panel, false);
    auto* rt = Box(panel, {0, 100}, {100, 50});
    TryClampPositionToParentBoundary(rt);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 100}));
    EXPECT_EQ(rt->SizeDelta(), (Vector2{100, 50}));
}

TEST_F(ClampTest, TouchingTheBottomOrTopGoesTwentyInside) {
    auto* panel = Box(canvas, {0, 0}, {0, 0});
    MatchParentSize(panel, false);
    // The panel reaches 960 below its centre, and -935 - 25 = -960. Touching the border is already
    // enough to be moved; the new centre is -960 + 20 + 25 = -915.
    auto* low = Box(panel, {0, -935}, {100, 50}); // bottom exactly on the canvas bottom
    TryClampPositionToParentBoundary(low);
    EXPECT_EQ(GetInsetFromParentBottomEdge(low, panel), 20);
    EXPECT_EQ(low->AnchoredPosition(), (Vector2{0, -915}));
    // Placing a box by an inset can move its anchors to that edge, so they are checked to be back
    // in the middle.
    EXPECT_EQ(low->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(low->AnchorMax(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(low->GetRect().height, 50);

    // The top edge is at 950 + 25 = 975, which is 15 beyond the border, and the centre returns to
    // 960 - 20 - 25 = 915.
    auto* high = Box(panel, {0, 950}, {100, 50});
    TryClampPositionToParentBoundary(high);
    EXPECT_EQ(GetInsetFromParentTopEdge(high, panel), 20);
    EXPECT_EQ(high->AnchoredPosition(), (Vector2{0, 915}));
}

TEST_F(ClampTest, TestedAgainstTheCanvasPlacedInTheParent) {
    auto* panel = Box(canvas, {0, 0}, {400, 300});
    auto* inner = Box(panel, {0, 0}, {0, 0});
    MatchParentSize(inner, false);
    auto* nested = SceneObject::Create("nested canvas", inner)->AddComponent<Canvas>();
    MatchParentSize(nested->GetSceneObject()->GetRectTransform(), false); // 400x300, bottom at y 810
    // The centre is at 960 - 200 = 760 on the screen, so the box covers 735 to 785. That is below
    // the nested canvas but well inside the outer one.
    auto* rt = Box(nested->GetSceneObject()->GetRectTransform(), {0, -200}, {100, 50});
    TryClampPositionToParentBoundary(rt);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, -200})) << "the outermost canvas counts, not the nearest";
    // The box now reaches below the screen, at 960 - 1000 - 25 = -65. The outer canvas triggers
    // the move, but the inset of 20 is taken from the direct parent: -150 + 20 + 25 = -105.
    rt->SetAnchoredPosition({0, -1000});
    TryClampPositionToParentBoundary(rt);
    EXPECT_EQ(GetInsetFromParentBottomEdge(rt, nested->GetSceneObject()->GetRectTransform()), 20);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, -105}));
}

TEST(RectTransformExtension, ClampWithoutACanvasDoesNothing) {
    auto* parent = SceneObject::Create("parent")->EnsureRectTransform();
    auto* rt = SceneObject::Create("rt", parent)->EnsureRectTransform();
    rt->SetAnchoredPosition({0, -10000});
    TryClampPositionToParentBoundary(rt);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, -10000}));
    // A null transform is an error, unlike a missing canvas, which is quietly accepted.
    EXPECT_THROW(TryClampPositionToParentBoundary(nullptr), Lumo::NullReferenceError);
}

} // namespace
