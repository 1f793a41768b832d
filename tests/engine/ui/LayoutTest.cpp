// Layout groups placing children at hand-computed rects, the per-frame and the immediate
// rebuild, disabled groups, and content size fitting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Loop.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/CanvasFixture.h"
#include "tests/support/Matchers.h"

namespace UITest {
namespace {

using TestSupport::RectNear;

// The child's rect in its parent's space, measured from the parent's lower-left corner.
Rect RectInParent(const RectTransform& child) {
    // The cast relies on the parent having a rect transform, which holds for the boxes and
    // children made in these tests.
    auto* parent = static_cast<RectTransform*>(child.Parent());
    // Corner 0 is the lower left and corner 2 the upper right. Going through world space makes the
    // result independent of the child's anchors and pivot, which a layout group may change.
    auto c = child.GetWorldCorners();
    Vector3 lo = parent->InverseTransformPoint(c[0]), hi = parent->InverseTransformPoint(c[2]);
    Rect pr = parent->GetRect();
    // GetRect is measured from the parent's pivot, so its lower-left corner is subtracted. y
    // counts upwards: a child 50 high at the top of a parent 100 high has y 50.
    return Rect::MinMax(lo.x - pr.xMin(), lo.y - pr.yMin(), hi.x - pr.xMin(), hi.y - pr.yMin());
}

// A child of a given size with a centred pivot, somewhere the layout must move it from.
RectTransform* Child(Transform* parent, Vector2 size, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform* rt = o->EnsureRectTransform();
    rt->SetSizeDelta(size);
    // Far outside any expected rect, so a child the layout forgot cannot pass by chance. Some
    // tests look for -999 to show that nothing has moved it yet.
    rt->SetAnchoredPosition({-999, 999});
    return rt;
}

struct LayoutCase {
    const char* name;
    Vector2 parentSize;
    std::vector<Vector2> children;
    // Builds the group on the parent (and layout elements on the children where the case needs).
    std::function<void(SceneObject& parent, const std::vector<RectTransform*>& children)> build;
    // One rect for each child, in the order of children, as RectInParent measures it.
    std::vector<Rect> expected;
};

// GoogleTest finds this by its name and argument type and uses it to print the case, in place of a
// dump of the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutCases : public CanvasScene, public ::testing::WithParamInterface<LayoutCase> {};

// Sizes and results are worked out by hand. As y counts upwards, the first row or the top of a
// column has the largest y.
const LayoutCase kLayoutCases[] = {
    {"row of fixed-size children centred with padding and spacing",
     {400, 100},
     {{50, 40}, {50, 40}, {50, 40}},
     [](SceneObject& p, auto&) {
         auto* g = p.AddComponent<HorizontalLayoutGroup>();
         // The order is left, right, top, bottom.
         g->SetPadding({10, 20, 5, 5});
         g->SetSpacing(10);
         g->SetChildAlignment(TextAnchor::MiddleCenter);
         // With control off the group takes each child's own size and just places it. With force
         // expand off too, the surplus stays outside the block.
         g->SetChildControlWidth(false);
         g->SetChildControlHeight(false);
         g->SetChildForceExpandWidth(false);
         g->SetChildForceExpandHeight(false);
     },
     // 3 x 50 + 2 x 10 + 30 padding = 200 of 400: 100 to each side of the block, after the left
     // padding of 10. Vertically 40 of 90 inside: 25 below the top padding of 5.
     {{110, 30, 50, 40}, {170, 30, 50, 40}, {230, 30, 50, 40}}},
    {"row sharing the surplus by flexible size",
     {400, 100},
     {{10, 10}, {10, 10}},
     [](SceneObject& p, auto& ch) {
         auto* g = p.AddComponent<HorizontalLayoutGroup>();
         g->SetChildForceExpandHeight(false);
         // The word template is needed because ch is an auto parameter, which makes its type
         // dependent on the lambda's instantiation.
         auto* a = ch[0]->GetSceneObject()->template AddComponent<LayoutElement>();
         a->SetPreferredWidth(50);
         a->SetPreferredHeight(20);
         auto* b = ch[1]->GetSceneObject()->template AddComponent<LayoutElement>();
         b->SetPreferredWidth(100);
         b->SetPreferredHeight(20);
         // A third of 250 is 83.3 and two thirds are 166.7, so the widths are 133.3 and 266.7,
         // which fill the 400 exactly.
         b->SetFlexibleWidth(2);
     },
     // Preferred 150 of 400; the 250 left go 1 : 2 (force expand gives the first a flexible 1).
     {{0, 80, 50 + 250.0f / 3, 20}, {50 + 250.0f / 3, 80, 100 + 500.0f / 3, 20}}},
    {"row squeezed between minimum and preferred sizes",
     {200, 50},
     {{10, 10}, {10, 10}},
     [](SceneObject& p, auto& ch) {
         auto* g = p.AddComponent<HorizontalLayoutGroup>();
         // Turned off for the width only. The height is still controlled and expanded, which is
         // why each child takes the full 50.
         g->SetChildForceExpandWidth(false);
         for (auto* c : ch) {
             auto* e = c->GetSceneObject()->template AddComponent<LayoutElement>();
             // The room lies (200 - 100) / (300 - 100) = 0.5 of the way from minimum to preferred,
             // and 50 + 0.5 x (150 - 50) = 100.
             e->SetMinWidth(50);
             e->SetPreferredWidth(150);
         }
     },
     // Min 100, preferred 300, room 200: halfway, so each child is 100 wide; full height.
     {{0, 0, 100, 50}, {100, 0, 100, 50}}},
    {"column at the lower right",
     {200, 300},
     {{50, 40}, {50, 40}},
     [](SceneObject& p, auto&) {
         auto* g = p.AddComponent<VerticalLayoutGroup>();
         g->SetPadding({0, 0, 10, 0});
         g->SetSpacing(5);
         // At the right edge x is 200 - 50 = 150. The last child stands on the floor at y 0 and
         // the first one above it at 40 + 5 = 45.
         g->SetChildAlignment(TextAnchor::LowerRight);
         g->SetChildControlWidth(false);
         g->SetChildControlHeight(false);
         g->SetChildForceExpandWidth(false);
         g->SetChildForceExpandHeight(false);
     },
     // Block 10 + 40 + 5 + 40 = 95 of 300, all 205 of surplus above it.
     {{150, 45, 50, 40}, {150, 0, 50, 40}}},
    {"column stretching its children across",
     {200, 300},
     {{50, 40}, {50, 40}},
     [](SceneObject& p, auto& ch) {
         auto* g = p.AddComponent<VerticalLayoutGroup>();
         // Across, the children get 200 - 10 - 30 = 160, starting at the left padding. Downwards
         // each takes its preferred 60, so the tops are at 300 and 240 and the lower edges at 240
         // and 180.
         g->SetPadding({10, 30, 0, 0});
         g->SetChildForceExpandHeight(false);
         for (auto* c : ch)
             c->GetSceneObject()->template AddComponent<LayoutElement>()->SetPreferredHeight(60);
     },
     {{10, 240, 160, 60}, {10, 180, 160, 60}}},
    {"grid of three centred in a row of three",
     {400, 300},
     {{1, 1}, {1, 1}, {1, 1}},
     [](SceneObject& p, auto&) {
         auto* g = p.AddComponent<GridLayoutGroup>();
         // The cell size replaces the children's own size, given as 1 x 1 to make that visible.
         g->SetCellSize({100, 50});
         g->SetSpacing({10, 20});
         // The side paddings leave 390, and (390 + 10) / (100 + 10) = 3.6 gives 3 columns. Then x
         // starts at 5 + 35 = 40, and y is 300 - 10 - 50 = 240.
         g->SetPadding({5, 5, 10, 0});
         g->SetChildAlignment(TextAnchor::UpperCenter);
     },
     // 3 cells fit in 390 (3 x 110 - 10 = 320); the block sits 35 in from the padding.
     {{40, 240, 100, 50}, {150, 240, 100, 50}, {260, 240, 100, 50}}},
    {"grid of two fixed columns from the lower right",
     {200, 200},
     {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
     [](SceneObject& p, auto&) {
         auto* g = p.AddComponent<GridLayoutGroup>();
         g->SetCellSize({50, 50});
         g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
         g->SetConstraintCount(2);
         // Five children in two columns need three rows. The fifth lands at the right of the top
         // row, and the cell left empty is the upper-left one.
         g->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
     },
     // 2 x 3 cells in the upper-left 100 x 150, filled from their lower-right cell leftwards.
     {{50, 50, 50, 50}, {0, 50, 50, 50}, {50, 100, 50, 50}, {0, 100, 50, 50}, {50, 150, 50, 50}}},
    {"grid filled column by column",
     {300, 100},
     {{1, 1}, {1, 1}, {1, 1}},
     [](SceneObject& p, auto&) {
         auto* g = p.AddComponent<GridLayoutGroup>();
         g->SetCellSize({40, 40});
         g->SetSpacing({10, 10});
         // (100 + 10) / (40 + 10) = 2.2 gives 2 rows. The second column starts at 40 + 10 = 50.
         g->SetStartAxis(GridLayoutGroup::Axis::Vertical);
     },
     // Two rows fit in 100; the third child starts the second column.
     {{0, 60, 40, 40}, {0, 10, 40, 40}, {50, 60, 40, 40}}},
};

TEST_P(LayoutCases, ChildrenLandAtHandComputedRects) {
    const LayoutCase& c = GetParam();
    // The group is placed away from the origin, so a result left in world space would not match.
    SceneObject* parent = ui.Box("Group", {100, 100, c.parentSize.x, c.parentSize.y});
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.children.size(); ++i)
        children.push_back(Child(parent->GetTransform(), c.children[i], "C" + std::to_string(i)));
    // Run after the children exist, because some cases attach layout elements to them.
    c.build(*parent, children);
    // No rebuild is asked for: adding the group must be enough to have it laid out in the next
    // frame.
    TestLoop::Frames(1);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_THAT(RectInParent(*children[i]), RectNear(c.expected[i], 1e-3f))
            << "child " + std::to_string(i);
}

INSTANTIATE_TEST_SUITE_P(Groups, LayoutCases, ::testing::ValuesIn(kLayoutCases));

class LayoutScene : public CanvasScene {
protected:
    // A row of three 50 x 50 children, 10 apart, in a 400 x 100 rect.
    HorizontalLayoutGroup* Row(std::vector<RectTransform*>& children) {
        SceneObject* parent = ui.Box("Row", {0, 0, 400, 100});
        auto* g = parent->AddComponent<HorizontalLayoutGroup>();
        g->SetSpacing(10);
        g->SetChildControlWidth(false);
        g->SetChildControlHeight(false);
        g->SetChildForceExpandWidth(false);
        g->SetChildForceExpandHeight(false);
        // The children join a group that is already there. With the default upper-left alignment
        // they end up at x 0, 60 and 120, with y 50.
        for (int i = 0; i < 3; ++i)
            children.push_back(Child(parent->GetTransform(), {50, 50}, "C" + std::to_string(i)));
        return g;
    }
};

TEST_F(LayoutScene, ImmediateRebuildPlacesAtOnceAndTheFrameLaterDoesTheSame) {
    std::vector<RectTransform*> ch;
    HorizontalLayoutGroup* g = Row(ch);
    EXPECT_NEAR(ch[1]->AnchoredPosition().x, -999, 1e-3) << "nothing moves before a rebuild";
    // Works without a frame. The rebuild queued when the row was made is still to come, and the
    // frame below must not change the result.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*g->GetRectTransform());
    EXPECT_THAT(RectInParent(*ch[1]), RectNear({60, 50, 50, 50}, 1e-3f)) << "forced";
    TestLoop::Frames(1);
    EXPECT_THAT(RectInParent(*ch[1]), RectNear({60, 50, 50, 50}, 1e-3f)) << "after the frame";
}

TEST_F(LayoutScene, ChildrenAddedHiddenOrResizedAreLaidOutNextFrame) {
    std::vector<RectTransform*> ch;
    HorizontalLayoutGroup* g = Row(ch);
    TestLoop::Frames(1);
    RectTransform* extra = Child(g->GetTransform(), {30, 50}, "Extra");
    // Moved to the front after it was added, so the layout must follow the order of siblings:
    // ch[0] then starts at 30 + 10 = 40.
    extra->SetAsFirstSibling();
    TestLoop::Frames(1);
    EXPECT_THAT(RectInParent(*extra), RectNear({0, 50, 30, 50}, 1e-3f)) << "new first child";
    EXPECT_THAT(RectInParent(*ch[0]), RectNear({40, 50, 50, 50}, 1e-3f)) << "moved right";

    extra->GetSceneObject()->SetActive(false);
    TestLoop::Frames(1);
    EXPECT_THAT(RectInParent(*ch[0]), RectNear({0, 50, 50, 50}, 1e-3f)) << "hidden child leaves the row";

    // The group does not set widths here, so a child's own resize has to trigger the layout: 80 +
    // 10 = 90 for the next one.
    ch[0]->SetSizeDelta({80, 50});
    TestLoop::Frames(1);
    EXPECT_THAT(RectInParent(*ch[1]), RectNear({90, 50, 50, 50}, 1e-3f)) << "after a wider sibling";

    ch[2]->GetSceneObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Positioned by hand after leaving the layout. The frame that follows must not put it back in
    // the row.
    ch[2]->SetAnchoredPosition({300, -10});
    TestLoop::Frames(1);
    EXPECT_EQ(ch[2]->AnchoredPosition(), (Vector2{300, -10})) << "an ignored child is left alone";
}

TEST_F(LayoutScene, DisabledGroupLeavesChildrenWhereTheyAre) {
    std::vector<RectTransform*> ch;
    HorizontalLayoutGroup* g = Row(ch);
    TestLoop::Frames(1);
    g->SetEnabled(false);
    ch[0]->SetAnchoredPosition({200, -20});
    // Three changes while the group is off: a moved child, a new spacing and an added child. None
    // of them may lead to a layout.
    g->SetSpacing(30);
    RectTransform* extra = Child(g->GetTransform(), {30, 50}, "Extra");
    TestLoop::Frames(2);
    EXPECT_EQ(ch[0]->AnchoredPosition(), (Vector2{200, -20}));
    EXPECT_THAT(RectInParent(*ch[1]), RectNear({60, 50, 50, 50}, 1e-3f)) << "kept";
    EXPECT_NEAR(extra->AnchoredPosition().x, -999, 1e-3);

    g->SetEnabled(true);
    TestLoop::Frames(1);
    EXPECT_THAT(RectInParent(*ch[0]), RectNear({0, 50, 50, 50}, 1e-3f)) << "laid out again";
    // Enabling catches up with all of it: three children of 50 with 30 after each put the fourth
    // at 3 x 80 = 240.
    EXPECT_THAT(RectInParent(*extra), RectNear({240, 50, 30, 50}, 1e-3f)) << "with the new spacing";
}

TEST_F(LayoutScene, ContentSizeFitterTakesTheGroupsPreferredSize) {
    SceneObject* panel = ui.Box("Panel", {0, 0, 300, 10});
    auto* v = panel->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({0, 0, 8, 12});
    v->SetSpacing(4);
    v->SetChildForceExpandHeight(false);
    auto* fit = panel->AddComponent<ContentSizeFitter>();
    // The fitter reads the preferred height that the group on the same object works out, and
    // writes it to the rect, replacing the 10 it started with.
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The preferred 30 from the layout element counts, not the rect's own 10.
    for (int i = 0; i < 3; ++i)
        Child(panel->GetTransform(), {10, 10}, "Row" + std::to_string(i))
            ->GetSceneObject()
            ->AddComponent<LayoutElement>()
            ->SetPreferredHeight(30);
    TestLoop::Frames(1);
    // 8 + 3 x 30 + 2 x 4 + 12.
    EXPECT_NEAR(panel->GetRectTransform()->GetRect().height, 118, 1e-3);
    EXPECT_NEAR(panel->GetRectTransform()->GetRect().width, 300, 1e-3) << "the unfitted axis is left alone";
}

TEST_F(LayoutScene, FitterFollowsAChangedText) {
    SceneObject* label = ui.Box("Label", {0, 0, 10, 10});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    // Without wrapping, the preferred width grows with the text whatever the current width of the
    // rect is.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("abc");
    TestLoop::Frames(1);
    float three = label->GetRectTransform()->GetRect().width;
    EXPECT_NEAR(three, text->PreferredWidth(), 1e-3);
    text->SetText("abcdef");
    TestLoop::Frames(1);
    // Six letters against three: the expected double width relies on these letters measuring the
    // same.
    EXPECT_NEAR(label->GetRectTransform()->GetRect().width, 2 * three, 1e-3);
}

// Counts its layout passes.
class CountingColumn : public VerticalLayoutGroup {
public:
    int passes = 0;
    void SetLayoutVertical() override {
        // Counted in the vertical step and then handed on to the base, so the column still lays
        // out as usual.
        ++passes;
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

TEST_F(LayoutScene, ChildSizedByItsOwnFitterSettles) {
    SceneObject* column = ui.Box("Column", {0, 0, 300, 300});
    auto* v = column->AddComponent<CountingColumn>();
    // The column takes the label's height as it finds it, while the fitter on the label sets that
    // height. Each change by one can wake the other, which is what could keep the layout running
    // forever.
    v->SetChildControlHeight(false);
    v->SetChildForceExpandHeight(false);
    RectTransform* label = Child(column->GetTransform(), {10, 10}, "Label");
    auto* text = label->GetSceneObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("two\nlines");
    label->GetSceneObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // Gives the two a few frames to agree before the passes are counted. After that, five idle
    // frames may add none.
    TestLoop::Frames(3);
    EXPECT_NEAR(label->GetRect().height, text->PreferredHeight(), 1e-3);
    int settled = v->passes;
    TestLoop::Frames(5);
    EXPECT_EQ(v->passes, settled) << "no layout pass without a change";
}

TEST_F(LayoutScene, NestedGroupsLayOutParentsFirst) {
    // A column of two rows; each row's width comes from the column, its children from the row.
    SceneObject* column = ui.Box("Column", {0, 0, 300, 200});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> cells;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = Child(column->GetTransform(), {10, 10}, "Row" + std::to_string(r));
        auto* e = row->GetSceneObject()->AddComponent<LayoutElement>();
        e->SetPreferredHeight(50);
        e->SetFlexibleHeight(0); // over the row group's own flexible height
        // Left at its defaults, so each row shares its width evenly: 300 / 3 = 100 for a cell.
        row->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
        for (int c = 0; c < 3; ++c)
            cells.push_back(Child(row, {10, 10}, "Cell"));
    }
    // All in one frame, so order matters: the rows start out 10 wide, and cells placed before the
    // column has widened their row would share those 10.
    TestLoop::Frames(1);
    // Index 4 is row 1, cell 1, as each row adds three cells: x is 100, and the cell fills the
    // row's height of 50.
    EXPECT_THAT(RectInParent(*cells[4]), RectNear({100, 0, 100, 50}, 1e-3f))
        << "middle cell of the second row";
    // Two rows of 50 from the top of 200 put the lower edge of the second at 100.
    EXPECT_THAT(RectInParent(*static_cast<RectTransform*>(cells[4]->Parent())),
                RectNear({0, 100, 300, 50}, 1e-3f))
        << "second row";
}

} // namespace
} // namespace UITest
