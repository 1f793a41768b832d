/*
 * Checks how anchors, pivot, offsets and size delta turn into a local position, a rect and world
 * corners, with the expected numbers worked out by hand. Each test hangs children under a fresh
 * 1080x1920 root whose pivot is its middle, so the parent runs from -540 to 540 across and from
 * -960 to 960 up. A rect is measured from the element's own pivot, while the local position is
 * that pivot seen from the parent's.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Matchers.h"

using namespace Engine;

namespace {

// A 1080x1920 root with its pivot in the middle, as a screen canvas would be.
class RectTransformTest : public testing::Test {
protected:
    void SetUp() override {
        // Without a parent to stretch against, the size delta set next is the root's whole size.
        root = SceneObject::Create("root")->EnsureRectTransform();
        root->SetSizeDelta({1080, 1920});
    }
    RectTransform* Child(RectTransform* parent) {
        auto* o = SceneObject::Create("child", parent);
        return o->EnsureRectTransform();
    }
    RectTransform* root = nullptr;
};

TEST_F(RectTransformTest, StretchWithOffsets) {
    auto* c = Child(root);
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({1, 1});
    c->SetOffsetMin({10, 20});
    c->SetOffsetMax({-30, -40});
    // The edges lie at -540 + 10 = -530 and 540 - 30 = 510, so the width is 1040; likewise -940 to
    // 920 gives a height of 1860. Half of each, negated, is the rect's corner seen from the middle
    // pivot.
    EXPECT_THAT(c->GetRect(), TestSupport::RectEq({-520, -930, 1040, 1860}));
    // Offset max minus offset min: -30 - 10 = -40 and -40 - 20 = -60. The anchored position is
    // their midpoint, as the pivot is in the middle.
    EXPECT_EQ(c->SizeDelta(), (Vector2{-40, -60}));
    EXPECT_EQ(c->AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(c->LocalPosition(), (Vector3{-10, -10, 0}));
}

TEST_F(RectTransformTest, CornerAnchorsAndPivots) {
    // The local position is the anchor point plus `pos`: anchor {0, 1} is (-540, 960), and adding
    // (20, -30) gives (-520, 930). The rect starts at minus pivot times size: pivot {0.25, 0.75}
    // on 400x200 gives (-100, -150).
    struct Case {
        Vector2 anchor, pivot, pos, size;
        Vector3 local; // expected local position
        Rect rect;
    } cases[] = {
        {{0, 1}, {0, 1}, {20, -30}, {200, 100}, {-520, 930, 0}, {0, -100, 200, 100}},
        {{1, 0}, {1, 0}, {-20, 30}, {200, 100}, {520, -930, 0}, {-200, 0, 200, 100}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, {0, 0, 0}, {-150, -150, 300, 300}},
        {{1, 1}, {0.25f, 0.75f}, {0, 0}, {400, 200}, {540, 960, 0}, {-100, -150, 400, 200}},
    };
    for (auto& k : cases) {
        auto* c = Child(root);
        c->SetAnchorMin(k.anchor);
        c->SetAnchorMax(k.anchor);
        c->SetPivot(k.pivot);
        c->SetAnchoredPosition(k.pos);
        c->SetSizeDelta(k.size);
        EXPECT_EQ(c->LocalPosition(), k.local);
        EXPECT_EQ(c->GetRect(), k.rect);
    }
}

TEST_F(RectTransformTest, WorldCornersBottomLeftTopLeftTopRightBottomRight) {
    // World corners include the root's own place, so it is put at the origin to keep the numbers
    // plain.
    root->GetTransform()->SetLocalPosition({0, 0, 0});
    auto* c = Child(root);
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 0});
    c->SetPivot({0, 0});
    c->SetSizeDelta({100, 50});
    c->SetAnchoredPosition({10, 20});
    auto w = c->GetWorldCorners();
    // The parent's bottom left (-540, -960) plus the anchored (10, 20); the other corners add the
    // 100x50 size.
    EXPECT_EQ(w[0], (Vector3{-530, -940, 0}));
    EXPECT_EQ(w[1], (Vector3{-530, -890, 0}));
    EXPECT_EQ(w[2], (Vector3{-430, -890, 0}));
    EXPECT_EQ(w[3], (Vector3{-430, -940, 0}));
    // Scaling the parent scales the corners about its pivot.
    root->SetLocalScale({0.5f, 0.5f, 1});
    w = c->GetWorldCorners();
    EXPECT_EQ(w[0], (Vector3{-265, -470, 0}));
}

TEST_F(RectTransformTest, InsetAndSizeFromParentEdge) {
    struct Case {
        RectTransform::Edge edge;
        float inset, size;
        Vector2 anchorMin, anchorMax, anchored;
    } cases[] = {
        {RectTransform::Edge::Left, 10, 100, {0, 0.5f}, {0, 0.5f}, {60, 0}},
        {RectTransform::Edge::Right, 10, 100, {1, 0.5f}, {1, 0.5f}, {-60, 0}},
        {RectTransform::Edge::Top, 20, 80, {0.5f, 1}, {0.5f, 1}, {0, -60}},
        {RectTransform::Edge::Bottom, 20, 80, {0.5f, 0}, {0.5f, 0}, {0, 60}},
    };
    for (auto& k : cases) {
        auto* c = Child(root);
        // The anchored position points at the pivot, so it is the inset plus half the size: 10 +
        // 50 = 60 from the left, 20 + 40 = 60 from the top, negative for Right and Top. The other
        // axis keeps its middle anchors.
        c->SetInsetAndSizeFromParentEdge(k.edge, k.inset, k.size);
        EXPECT_EQ(c->AnchorMin(), k.anchorMin);
        EXPECT_EQ(c->AnchorMax(), k.anchorMax);
        EXPECT_EQ(c->AnchoredPosition(), k.anchored);
    }
    // The rect's left edge sits exactly `inset` from the parent's left edge.
    auto* c = Child(root);
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
    EXPECT_FLOAT_EQ(c->GetWorldCorners()[0].x, -540 + 10);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchors) {
    auto* c = Child(root);
    c->SetAnchorMin({0.25f, 0});
    c->SetAnchorMax({0.75f, 1});
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 1000);
    EXPECT_FLOAT_EQ(c->GetRect().width, 600);
    EXPECT_FLOAT_EQ(c->GetRect().height, 1000);
    // The anchors already span half the width, 540, and the full height, 1920, so the deltas are
    // 600 - 540 = 60 and 1000 - 1920 = -920.
    EXPECT_EQ(c->SizeDelta(), (Vector2{60, -920}));
}

TEST_F(RectTransformTest, ChildFollowsParentResize) {
    auto* c = Child(root);
    c->SetAnchorMin({1, 1});
    c->SetAnchorMax({1, 1});
    c->SetAnchoredPosition({-50, -50});
    root->SetSizeDelta({800, 600});
    // The top right anchor of an 800x600 parent is at (400, 300), less 50 each way. Nothing is set
    // on the child after the resize.
    EXPECT_EQ(c->LocalPosition(), (Vector3{350, 250, 0}));
}

TEST_F(RectTransformTest, SettingLocalPositionMovesTheAnchoredPosition) {
    auto* c = Child(root);
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 0});
    c->SetLocalPosition({-500, -900, 3});
    // Measured from the anchor at (-540, -960): -500 + 540 = 40 and -900 + 960 = 60. The depth
    // passes through unchanged.
    EXPECT_EQ(c->AnchoredPosition(), (Vector2{40, 60}));
    EXPECT_EQ(c->AnchoredPosition3D().z, 3);
}

TEST_F(RectTransformTest, BecomingARectTransformKeepsHierarchy) {
    auto* o = SceneObject::Create("plain", root);
    auto* kid = SceneObject::Create("kid", o->GetTransform());
    auto* rt = o->EnsureRectTransform();
    EXPECT_EQ(rt->Parent(), root);
    EXPECT_EQ(rt->ChildCount(), 1);
    EXPECT_EQ(kid->GetTransform()->Parent(), rt);
    EXPECT_EQ(root->GetChild(0), rt);
    // Adding a second RectTransform hands back the one already there.
    EXPECT_EQ(o->AddComponent<RectTransform>(), rt);
}

} // namespace
