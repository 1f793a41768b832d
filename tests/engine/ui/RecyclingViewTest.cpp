// Recycling lists and grids: only the cells in view (and the buffer lines) exist, each is bound
// once as it comes into view, cells are reused while scrolling, and item changes rebind.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"
#include "tests/support/LogCapture.h"

namespace UITest {
namespace {

// One cell of the list, which keeps traces for the tests. A reused holder keeps its count in
// collected and gets a new text in shown, so a count of 1 on a cell that shows the right text
// means its parts were looked up once, however often it was bound.
struct Cell : ItemViewsHolder {
    std::string shown;
    Image* icon = nullptr;
    int collected = 0;

protected:
    // Counting the calls lets a test tell a holder made anew from one set up twice.
    void CollectViews() override {
        ++collected;
        icon = Object()->GetComponent<Image>();
    }
};

// Counts every bind, as a game adapter would fill its cell.
template <class View> class Names : public RecyclingAdapter<std::string, Cell, View> {
public:
    // Texts in the order they were bound, repeats included. Tests clear it after the first fill,
    // so that what follows holds only the binds caused by the next step.
    std::vector<std::string> binds;
    int destroyed = 0;

protected:
    // Overwrites the text left by the item the cell showed before; a cell that was reused without
    // a bind would still carry the old text.
    void BindItem(Cell& cell, const std::string& item) override {
        cell.shown = item;
        binds.push_back(item);
    }
    // Counts destroyed holders only. A cell that merely scrolls out of view is pooled and does not
    // arrive here.
    void OnDestroyViewsHolder(ItemViewsHolder&) override { ++destroyed; }
};

// Items(2, "few") gives few0 and few1; a prefix of its own shows which list a cell's text came
// from.
std::vector<std::string> Items(int n, const std::string& prefix = "item") {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// A 400 x 400 scroll view at (100, 100); cells of 90 high, 10 apart, under a top padding of 20,
// so item i spans 20 + 100 i .. 110 + 100 i from the content's top.
template <class View> class RecyclingScene : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        // Cells are clones of the template: its components must be known by name.
        RegisterUI();
        SceneObject* root = ui.Box("List", {100, 100, 400, 400});
        scroll = root->AddComponent<ScrollRect>();
        // Only the vertical axis scrolls here; the horizontal test swaps the two flags before it
        // sets its items.
        scroll->horizontal = false;
        // Clamped stops exactly at the ends, so positions near an edge can be compared without
        // waiting for a spring to settle.
        scroll->movementType = ScrollRect::MovementType::Clamped;
        SceneObject* viewport = SceneObject::Create("Viewport", root->GetTransform());
        Stretch(viewport);
        // The image gives the viewport something to hit, and the mask refuses taps on cells that
        // lie outside it.
        viewport->AddComponent<Image>();
        viewport->AddComponent<RectMask2D>();
        // No anchors or size are set on the content: the height and width the tests read come from
        // the list's own layout.
        content = SceneObject::Create("Content", viewport->GetTransform())->EnsureRectTransform();
        scroll->SetViewport(viewport->GetRectTransform());
        scroll->SetContent(content);
        // The template hangs from the list's root and not from the content, so counting the
        // content's children counts clones only. Its height of 90 is the cell height in the
        // vertical list, where cellSize is left alone.
        SceneObject* tpl = ui.Image("ItemTemplate", {0, 0, 100, 90}, root->GetTransform())->GetSceneObject();
        // Inactive, so that the template itself neither shows nor takes taps; the clones do take
        // them, as the tap test checks.
        tpl->SetActive(false);
        view = root->AddComponent<Names<View>>();
        view->SetItemTemplate(tpl);
        view->padding.top = 20;
        view->spacing = 10;
        // Moves of 30 px pass this threshold at once, so in the drag test the first move is the
        // one that starts the drag.
        eventSystem->pixelDragThreshold = 10;
    }
    // Indices in the order the view lists its cells. Comparing them with Range therefore checks
    // the order as well as the set.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (auto* h : view->VisibleItems())
            out.push_back(h->ItemIndex);
        return out;
    }
    // Both ends are included: Range(0, 4) is five indices.
    std::vector<int> Range(int first, int last) const {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }
    // Pooled cells are counted too, since they stay under the content: after the jump to the end
    // five cells are shown but the count is still 7.
    int CellObjects() const { return content->ChildCount(); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Names<View>* view = nullptr;
};

using ListScene = RecyclingScene<RecyclingListView>;
using GridScene = RecyclingScene<RecyclingGridView>;

TEST_F(ListScene, BindsOnlyTheCellsInViewOnceEach) {
    view->SetItems(Items(100));
    // 0..400 shows items 0..3; one buffer line below.
    EXPECT_EQ(Shown(), Range(0, 4));
    EXPECT_EQ(view->binds, (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4"}));
    EXPECT_EQ(CellObjects(), 5);
    TestLoop::Frames(3);
    EXPECT_EQ(view->binds.size(), 5u) << "frames without scrolling bind nothing";

    // Item 2 sits 220..310 below the content's top; the content spans the view's width.
    auto* cell = static_cast<Cell*>(view->GetItemViewsHolderIfVisible(2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->shown, "item2");
    EXPECT_EQ(cell->collected, 1);
    Rect r = cell->Root()->GetRect();
    // Takes the cell's top edge from its own space to the content's. Item 2 starts at 20 + 2 x 100
    // = 220, and y is negative because the content is measured downwards from its top.
    Vector3 top = content->InverseTransformPoint(cell->Root()->TransformPoint({0, r.yMax(), 0}));
    EXPECT_NEAR(top.y, -220, 1e-3);
    EXPECT_NEAR(r.height, 90, 1e-3);
    // The template is 100 wide; the list stretches the cell over the whole view.
    EXPECT_NEAR(r.width, 400, 1e-3);
    // 10010 in all: the spacing lies between cells, so the last one has none after it.
    EXPECT_NEAR(content->GetRect().height, 20 + 100 * 100 - 10, 1e-3);
}

TEST_F(ListScene, ScrollingRebindsOnlyTheCellsComingIntoView) {
    view->SetItems(Items(100));
    view->binds.clear();
    // View 250..650: items 2..6, with a buffer line each side 1..7.
    content->SetAnchoredPosition({0, 250});
    // The content was moved directly, so a frame has to run before the view takes notice of the
    // new position.
    TestLoop::Frames(1);
    EXPECT_EQ(Shown(), Range(1, 7));
    // Items 1 to 4 were bound by the first fill and stay in their cells, which is why they are
    // absent here.
    EXPECT_EQ(view->binds, (std::vector<std::string>{"item5", "item6", "item7"}));
    // Five cells existed. Item 0's cell serves one of the three new items and two more cells are
    // made: 5 + 2 = 7.
    EXPECT_EQ(CellObjects(), 7) << "item 0's cell went to the pool and came back";

    view->binds.clear();
    scroll->SetVerticalNormalizedPosition(0); // the end
    TestLoop::Frames(1);
    // The end is at 10010 - 400 = 9610. Items 96 to 99 lie below that line, and item 95, which
    // ends right on it, is the buffer above.
    EXPECT_EQ(Shown(), Range(95, 99));
    // None of items 1 to 7 is still in view after the jump, so all five cells must be bound again.
    EXPECT_EQ(view->binds.size(), 5u);
    EXPECT_EQ(CellObjects(), 7) << "no new cells: the scroll reused them";
    // Compares text with index on every cell, which would expose a reused cell that kept the text
    // of its former item.
    for (auto* h : view->VisibleItems())
        EXPECT_EQ(static_cast<Cell*>(h)->shown, "item" + std::to_string(h->ItemIndex));
}

TEST_F(ListScene, DraggingScrollsAndBindsTheNewRows) {
    view->SetItems(Items(100));
    view->binds.clear();
    // Up 300 px, of which the first 30 start the drag.
    UITestInput::PointerDown({300, 150});
    for (int k = 1; k <= 10; ++k)
        UITestInput::PointerMove({300, 150.0f + 30 * k});
    // Nine moves of 30 px count after the one that starts the drag. The view then covers 270..670,
    // which touches items 2 to 6, and the buffer lines make that 1 to 7.
    EXPECT_NEAR(content->AnchoredPosition().y, 270, 1e-3);
    EXPECT_EQ(Shown(), Range(1, 7));
    EXPECT_EQ(view->binds, (std::vector<std::string>{"item5", "item6", "item7"}));
    UITestInput::PointerUp({300, 450});
}

TEST_F(ListScene, ScrollToPutsTheItemAtTheViewportOffset) {
    view->SetItems(Items(100));
    view->ScrollTo(50, 0.1f, 0);
    // Item 50 starts at 5020; a tenth of the view (40) above it.
    EXPECT_NEAR(content->AnchoredPosition().y, 4980, 1e-3);
    // The view covers 4980..5380. Item 49 ends at 5010 and item 53 starts at 5320, so 49 to 53 are
    // in view and the buffer adds 48 and 54.
    EXPECT_EQ(Shown(), Range(48, 54));
    view->ScrollTo(99, 0.1f, 0);
    // Item 99 starts at 9920 and would ask for 9880, but the content can move only 9610 before its
    // end meets the view's.
    EXPECT_NEAR(content->AnchoredPosition().y, 10010 - 400, 1e-3) << "no further than the end";
    // An index below zero is held to the first item, which starts at 20.
    view->ScrollTo(-3);
    EXPECT_EQ(content->AnchoredPosition().y, 20) << "the first item at the top, its padding scrolled off";
}

TEST_F(ListScene, ItemChangesRebindTheCellsInView) {
    view->SetItems(Items(10));
    // The items behind index 1 shift by one, so cells that stay in view must show other texts
    // although their indices are the same.
    view->AddItemsAt(1, {"new"});
    EXPECT_EQ(view->GetItemsCount(), 11);
    std::vector<std::string> shown;
    for (auto* h : view->VisibleItems())
        shown.push_back(static_cast<Cell*>(h)->shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"item0", "new", "item1", "item2", "item3"}));

    // Takes out item0, new and item1; the view is still at the top and starts with item2.
    view->RemoveItemsFrom(0, 3);
    shown.clear();
    for (auto* h : view->VisibleItems())
        shown.push_back(static_cast<Cell*>(h)->shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"item2", "item3", "item4", "item5", "item6"}));

    view->SetItems(Items(2, "few"));
    EXPECT_EQ(Shown(), Range(0, 1));
    EXPECT_EQ(view->VisibleItemsCount(), 2);
    // 210 high, less than the view's 400, so both items show and no buffer line is left to fill.
    EXPECT_NEAR(content->GetRect().height, 20 + 90 + 100, 1e-3);

    view->SetItems({});
    EXPECT_TRUE(view->VisibleItems().empty());
}

TEST_F(ListScene, BadItemRangesAreRefused) {
    view->SetItems(Items(3));
    // The message is announced before the call that logs it. Removing 2 from index 2 would reach
    // 4, past the count of 3.
    TestSupport::ExpectLog("cannot remove 2 items from 2 of 3");
    view->RemoveItemsFrom(2, 2);
    TestSupport::ExpectLog("cannot add items at 5 of 3");
    view->AddItemsAt(5, {"x"});
    EXPECT_EQ(view->GetItemsCount(), 3);
    // The adapter's own data is checked beside the view's count: a refused change must leave both
    // alone, or binds would read the wrong items.
    EXPECT_EQ(view->Data.size(), 3u);
}

TEST_F(ListScene, CountChangesKeepTheVelocityOnlyWhenAsked) {
    view->SetItems(Items(100));
    scroll->SetVelocity({0, 500});
    view->SetItems(Items(90));
    // No frame runs between setting the speed and reading it, so inertia has no part in the
    // result: the change of count alone cleared it.
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    view->keepVelocityOnCountChange = true;
    scroll->SetVelocity({0, 500});
    // Index 90 equals the count, which is allowed and appends; only an index beyond the count is
    // refused.
    view->AddItemsAt(90, Items(5, "more"));
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 500}));
}

TEST_F(ListScene, ClearVisibleItemsDestroysTheCellsAndRefillMakesNewOnes) {
    view->SetItems(Items(100));
    content->SetAnchoredPosition({0, 250});
    TestLoop::Frames(1); // one cell in the pool now
    view->ClearVisibleItems();
    // One for each of items 1 to 7, the cells shown at this scroll position.
    EXPECT_EQ(view->destroyed, 7);
    TestLoop::Frames(1);
    // The scroll position outlives the clearing, so the refill starts at item 1 and not at the
    // top.
    EXPECT_EQ(Shown(), Range(1, 7)) << "the next frame fills the view again";
    for (auto* h : view->VisibleItems())
        EXPECT_EQ(static_cast<Cell*>(h)->collected, 1);
}

TEST_F(ListScene, CellsInViewTakeTaps) {
    view->SetItems(Items(100));
    auto* cell = static_cast<Cell*>(view->GetItemViewsHolderIfVisible(1));
    EXPECT_TRUE(UITestInput::Tap(*cell->Object()));
    auto* buffered = static_cast<Cell*>(view->GetItemViewsHolderIfVisible(4));
    // Item 4 spans 420..510 while the view ends at 400: its cell exists and is bound, yet it
    // cannot be hit.
    EXPECT_FALSE(UITestInput::Tap(*buffered->Object())) << "the buffer line is below the viewport's mask";
}

TEST_F(ListScene, MissingPartsAreReported) {
    SceneObject* bare = ui.Box("Bare", {0, 0, 10, 10});
    // The box has no ScrollRect, so setting items cannot initialise the list: it logs the reason
    // and makes no cells.
    auto* v = bare->AddComponent<Names<RecyclingListView>>();
    TestSupport::ExpectLog("needs a scroll rect with a content rect");
    v->SetItems(Items(3));
    EXPECT_FALSE(v->IsInitialized());
    EXPECT_TRUE(v->VisibleItems().empty());
}

TEST_F(ListScene, HorizontalListScrollsSideways) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // Orientation, padding and cell size are all set before the first SetItems, which lays the
    // cells out from them.
    view->orientation = RecyclingListView::Orientation::Horizontal;
    view->padding = {20, 0, 5, 5};
    // The width is fixed at 90. The zero height leaves that side to be stretched: 400 - 5 - 5 =
    // 390.
    view->cellSize = {90, 0};
    view->SetItems(Items(50));
    // 0..400 from the left shows items 0..3 (20 + 100 i .. 110 + 100 i), one more as buffer.
    EXPECT_EQ(Shown(), Range(0, 4));
    view->ScrollTo(10);
    // Item 10 starts at 20 + 10 x 100 = 1020, and the content moves left to bring it to the view's
    // edge, hence the minus sign.
    EXPECT_NEAR(content->AnchoredPosition().x, -1020, 1e-3);
    // The view covers 1020..1420: items 10 to 13 are inside, 9 and 14 are the buffer lines.
    EXPECT_EQ(Shown(), Range(9, 14));
    RectTransform* cell = view->GetItemViewsHolderIfVisible(10)->Root();
    EXPECT_NEAR(cell->GetRect().width, 90, 1e-3);
    EXPECT_NEAR(cell->GetRect().height, 390, 1e-3) << "stretched less the top and bottom padding";
    EXPECT_TRUE(UITestInput::Tap(*cell->GetSceneObject()));
}

TEST_F(GridScene, RowsOfCellsAlignedAcrossTheView) {
    view->cellSize = {120, 90};
    view->columnSpacing = 20;
    view->childAlignment = TextAnchor::UpperCenter;
    // Three cells of 120 fit 400 with 20 between them (400 >= 3 x 140 - 20).
    view->SetItems(Items(2));
    // Distance from the content's left edge to the cell's. Subtracting xMin makes the result
    // independent of where the content's pivot lies.
    auto left = [&](int item) {
        RectTransform* rt = view->GetItemViewsHolderIfVisible(item)->Root();
        return content->InverseTransformPoint(rt->TransformPoint({rt->GetRect().xMin(), 0, 0})).x -
               content->GetRect().xMin();
    };
    // Two cells: 260 wide, centred in 400.
    EXPECT_NEAR(left(0), 70, 1e-3);
    // The free 140 is halved, so the first cell starts at 70 and the second one step of 120 + 20
    // further.
    EXPECT_NEAR(left(1), 210, 1e-3);

    view->childAlignment = TextAnchor::UpperLeft;
    // Items are set again after the alignment changes, so that the cells are laid out with it.
    // With cells aligned left, item 1 starts one step in, at 140.
    view->SetItems(Items(30));
    EXPECT_NEAR(left(1), 140, 1e-3);
    // Rows 0..3 in view, one buffer row: 15 cells.
    EXPECT_EQ(Shown(), Range(0, 14));
    view->binds.clear();
    content->SetAnchoredPosition({0, 250}); // rows 1..7 with the buffer
    TestLoop::Frames(1);
    // Rows 1 to 7 of three cells each: the first item is 1 x 3 = 3 and the last 7 x 3 + 2 = 23.
    EXPECT_EQ(Shown(), Range(3, 23));
    // Rows 1 to 4 were bound before and keep their cells, which leaves 3 x 3 binds.
    EXPECT_EQ(view->binds.size(), 9u) << "rows 5, 6 and 7 are new";
}

} // namespace
} // namespace UITest
