// The seven-day celebration screen: its day tabs, the task and gift bag lists of the chosen day, a
// claim from a row, the node rewards, a paid bag through the mall stand-in and the redraw after
// midnight.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Toggle.h"
#include "game/common/ViewKit.h"
#include "game/features/activities/sevenday/views/SevenDayCelebrationView.h"
#include "tests/game/features/activities/offers/HomeOffersFixture.h"

namespace HomeOffersTest {
namespace {

// Adds helpers that reach into the open screen by object path, list row or controller. Rows and
// node cells are looked up again after a redraw, because a cell found earlier may no longer show
// the same entry.
class SevenDayCelebrationViewTest : public HomeOffersFixture {
protected:
    // The two frames let the screen build its tabs and rows before a test looks at them. Callers
    // check the result for null before using the other helpers.
    SevenDayCelebrationView* OpenView() {
        auto* view = Open<SevenDayCelebrationView>();
        Engine::TestLoop::Frames(2);
        return view;
    }
    // Dereferences both the view and its controller component, so the view must be open and not
    // null.
    static SevenDayCelebrationViewController& C(SevenDayCelebrationView* view) {
        return *view->ViewObject->GetComponent<SevenDayCelebrationViewController>();
    }
    // The day is 1 to 7, as in the object names, while the view's own DayValue counts from 0.
    static Engine::SceneObject* DayTab(SevenDayCelebrationView* view, int day) {
        return At(view, "Root/Bottom/DayContent/DayItem" + std::to_string(day));
    }
    static Engine::Text* DayText(SevenDayCelebrationView* view, int day) {
        return ViewKit::Child<Engine::Text>(DayTab(view, day), "Content/TextGo/Text");
    }
    // Returns null when the list is missing or the row at this index is not currently visible. The
    // cast is unchecked, so Cell has to be the row type that this list really shows.
    template <class Cell, class List> static Cell* CellAt(List* list, int index) {
        auto* holder = list ? list->GetItemViewsHolderIfVisible(index) : nullptr;
        return holder ? static_cast<Game::Runtime::ShowViewsHolder<Cell>*>(holder)->Shown : nullptr;
    }
    // Searches by task id and not by position, because a claim reorders the list: task 1 moves
    // from index 0 to index 1 once it is finished. A task scrolled out of view gives null.
    static CelTaskItem* TaskRow(SevenDayCelebrationView* view, int32_t id) {
        auto* list = C(view).CelTaskListAdapter.Get();
        for (int i = 0; i < static_cast<int>(list->Data.size()); ++i)
            if (auto* row = CellAt<CelTaskItem>(list, i); row && row->TaskId == id) return row;
        return nullptr;
    }
    static CelGiftItem* GiftRow(SevenDayCelebrationView* view, int index) {
        return CellAt<CelGiftItem>(C(view).CelGiftListAdapter.Get(), index);
    }
    // Returns a copy of the ids in display order, so a test may sort the result without disturbing
    // the list on screen.
    static std::vector<int32_t> TaskIds(SevenDayCelebrationView* view) {
        return C(view).CelTaskListAdapter->Data;
    }
    // Reports whether the tap hit something, and runs two frames so that its effects are drawn
    // before the caller checks them. A null object counts as a miss.
    static bool TapObject(Engine::SceneObject* o) {
        if (!o) return false;
        const bool hit = static_cast<bool>(Engine::UITestInput::Tap(*o));
        Engine::TestLoop::Frames(2);
        return hit;
    }
    // The index counts from 0 and must be below the child count of RootContent.
    static Engine::SceneObject* NodeCell(SevenDayCelebrationView* view, int index) {
        return C(view).RootContent->GetChild(index)->GetSceneObject();
    }
    // Wraps an empty string in the text's colour, which turns the colour into a tag that can be
    // compared as plain text.
    static std::string Colour(Engine::Text* text) { return ViewKit::Colored("", text->GetColor()); }
    // A path that leads to no object also gives false, so an expected false covers both a hidden
    // part and an absent one.
    static bool Active(Engine::SceneObject* root, const std::string& path) {
        Engine::SceneObject* o = ViewKit::Child(root, path);
        return o && o->ActiveSelf();
    }
};

// Day three of the celebration: three open tabs, four locked ones; a locked tab does not choose
// its day, and the chosen day stays chosen when the screen opens again.
TEST_F(SevenDayCelebrationViewTest, TabsUpToTheCurrentDayOpenAndTheChosenDayStays) {
    Build();
    SetNow(Local(2026, 12, 30, 9));
    // Runs past the 5 s poll so that the celebration moves to day 3 before the screen opens.
    Engine::TestLoop::Seconds(5.5);
    ASSERT_EQ(Cel().CurLoginDay, 3);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(view, "Root/Bottom/ToggleGroup/CelTask/Title"), "庆典任务");
    EXPECT_EQ(TextAt(view, "Root/Bottom/ToggleGroup/Gift/Title"), "庆典礼包");
    // Font size, lock, outline and toggle must agree on each tab: days 1 to 3 use size 36 with an
    // enabled toggle, days 4 to 7 use size 33 with a lock, an outline and a disabled toggle.
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        const bool open = day <= 3;
        EXPECT_EQ(DayText(view, day)->FontSize(), open ? 36 : 33);
        EXPECT_EQ(Active(DayTab(view, day), "Content/LockGo"), !open);
        EXPECT_EQ(DayText(view, day)->GetSceneObject()->GetComponent<Engine::Outline>()->Enabled(), !open);
        EXPECT_EQ(DayTab(view, day)->GetComponent<Engine::Toggle>()->Enabled(), open);
    }
    EXPECT_EQ(DayText(view, 1)->GetText(), "第一天");
    // The chosen tab and the other open tabs differ in text colour; the two colours swap when day
    // 2 is tapped below.
    EXPECT_EQ(Colour(DayText(view, 1)), "<color=#862E1A></color>");
    EXPECT_EQ(Colour(DayText(view, 2)), "<color=#6C5952></color>");
    EXPECT_EQ(TaskIds(view), (std::vector<int32_t>{1, 2})) << "day one's tasks";
    // Counts finished tasks over the whole celebration, not just those of the chosen day.
    EXPECT_EQ(TextAt(view, "Root/Process/ProcessText"), "0/7");
    // Wednesday 9:00 leaves 4 days and 15 hours, or 14 hours and 59 minutes a few seconds later.
    // Matching just the first hour digit accepts both.
    EXPECT_NE(TextAt(view, "Root/RemainTimeText").find("4天1"), std::string::npos);

    ASSERT_TRUE(TapObject(DayTab(view, 2)));
    EXPECT_EQ(Cel().CurClickCelDay(), 2);
    // The model counts the chosen day from 1 and the view from 0, so day 2 is value 1 here.
    EXPECT_EQ(view->DayValue(), 1);
    auto ids = TaskIds(view);
    // Sorted because this check is about which tasks belong to day two, not about their display
    // order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 6, 7}));
    EXPECT_EQ(Colour(DayText(view, 2)), "<color=#862E1A></color>");
    EXPECT_EQ(Colour(DayText(view, 1)), "<color=#6C5952></color>");

    // The result of the tap is not checked; what matters is that neither the chosen day nor the
    // toggle changes.
    TapObject(DayTab(view, 5));
    EXPECT_EQ(Cel().CurClickCelDay(), 2) << "a locked day cannot be chosen";
    EXPECT_FALSE(DayTab(view, 5)->GetComponent<Engine::Toggle>()->IsOn());

    ASSERT_TRUE(Tap(view, "Root/BackBtn"));
    // Leaves time for the screen to close, so that the next OpenView builds a new one and the
    // chosen day has to come from the model.
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(Manager()->GetSingletonView<SevenDayCelebrationView>(), nullptr);
    view = OpenView();
    EXPECT_EQ(view->DayValue(), 1);
    EXPECT_TRUE(DayTab(view, 2)->GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_EQ(Colour(DayText(view, 2)), "<color=#862E1A></color>");
}

// A reached task's row claims once: the reward popup, the progress text and the row's check mark,
// and the task moves behind the unfinished one.
TEST_F(SevenDayCelebrationViewTest, AClaimFromARowGrantsOnceAndRedraws) {
    Build();
    SetCount(kIngot, 0);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The first login day already counts, so task 1 stands at 1/1 and can be claimed without any
    // further setup.
    CelTaskItem* row = TaskRow(view, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Des->GetText(), "登录1天");
    EXPECT_EQ(row->TargetValue->GetText(), "1/1");
    EXPECT_EQ(row->CelGetBtnText->GetText(), "领取");
    EXPECT_TRUE(row->ReceiveRewardBtn->IsInteractable());
    EXPECT_TRUE(row->SpineSSR->ActiveSelf()) << "claimable";
    CelTaskItem* ads = TaskRow(view, 2);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->TargetValue->GetText(), "0/2");
    EXPECT_FALSE(ads->ReceiveRewardBtn->IsInteractable());
    EXPECT_FALSE(ads->SpineSSR->ActiveSelf());

    ASSERT_TRUE(TapObject(row->ReceiveRewardBtn->GetSceneObject()));
    EXPECT_EQ(CountOf(kIngot), 20);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(TextAt(view, "Root/Process/ProcessText"), "1/7");
    EXPECT_EQ(TaskIds(view), (std::vector<int32_t>{2, 1}));
    // The claim moved the task to the second place, so its row is looked up again before the check
    // mark is read.
    row = TaskRow(view, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Check->ActiveSelf());
    EXPECT_FALSE(row->ReceiveRewardBtn->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(row->SpineSSR->ActiveSelf());
    // The row's button is hidden by now, so the second claim goes straight to the system, which
    // has to refuse it as well.
    CelSystem().ReceiveReward(1);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(CountOf(kIngot), 20) << "granted once";
}

// A node reached and not taken shows its highlight; a tap takes it and marks it.
TEST_F(SevenDayCelebrationViewTest, ANodeRewardReachedIsTakenFromTheBar) {
    Build();
    SetCount(kIngot, 0);
    // Two watched ads bring task 2 to its target of 2; together with the login task that makes two
    // finished tasks, just enough for the first node.
    architecture->SendEvent(SuccessWatchAdEvent{});
    architecture->SendEvent(SuccessWatchAdEvent{});
    CelSystem().ReceiveReward(1);
    CelSystem().ReceiveReward(2);
    // Drops the popups and ingots of the two task claims, so the checks below see the node reward
    // alone.
    shown.clear();
    SetCount(kIngot, 0);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(C(view).RootContent->ChildCount(), 2);
    Engine::SceneObject* first = NodeCell(view, 0);
    EXPECT_EQ(ViewKit::Child<Engine::Text>(first, "Bg/TargetProcessText")->GetText(), "2");
    EXPECT_EQ(ViewKit::Child<Engine::Text>(first, "Item/Views/Num")->GetText(), "100");
    // Nodes are placed in proportion to their target along a bar 800 wide for seven tasks: a
    // target of 2 sits at 2 * 800 / 7, about 228.6.
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalPosition().x, 2 * 800.0f / 7);
    EXPECT_TRUE(Active(first, "Item/Views/SpineSSR"));
    EXPECT_FALSE(Active(first, "Item/Views/Mask"));
    EXPECT_FALSE(Active(NodeCell(view, 1), "Item/Views/SpineSSR")) << "seven tasks needed";

    ASSERT_TRUE(TapObject(ViewKit::Child(first, "Item/Views")));
    EXPECT_EQ(CountOf(kIngot), 100);
    EXPECT_EQ(shown.size(), 1u);
    // Fetched again because the bar is redrawn after the reward is taken.
    first = NodeCell(view, 0);
    EXPECT_TRUE(Active(first, "Item/Views/Mask"));
    EXPECT_TRUE(Active(first, "Item/Views/Select"));
    EXPECT_FALSE(Active(first, "Item/Views/SpineSSR"));
}

// The gift tab: an item-priced bag and a paid bag of day one, the paid one bought through the mall;
// day two's paid bag has no old price.
TEST_F(SevenDayCelebrationViewTest, TheGiftTabShowsPricesAndBuysAPaidBag) {
    Build();
    SetCount(kIngot, 0);
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The gift tab has TaskType 1 and hides the task list, so both lists share the same area of
    // the screen.
    ASSERT_TRUE(Tap(view, "Root/Bottom/ToggleGroup/Gift"));
    EXPECT_EQ(view->TaskType(), 1);
    EXPECT_FALSE(C(view).CelTaskListAdapter->GetSceneObject()->ActiveSelf());
    CelGiftItem* items = GiftRow(view, 0);
    CelGiftItem* paid = GiftRow(view, 1);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(paid, nullptr);
    // An item-priced row uses the common price parts and hides the payment text; the paid row
    // below does the reverse.
    EXPECT_TRUE(items->OldPriceCommon->ActiveSelf());
    EXPECT_FALSE(items->BuyPayText->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(items->OldPriceText->GetText(), "100");
    EXPECT_EQ(items->CurPriceText->GetText(), "50");
    EXPECT_EQ(items->ContenRoot->ChildCount(), 1);
    EXPECT_FALSE(paid->BuyCommon->ActiveSelf());
    EXPECT_EQ(paid->OldPricePayText->GetText(), "￥30");
    EXPECT_EQ(paid->BuyPayText->GetText(), "￥30");
    ASSERT_EQ(paid->ContenRoot->ChildCount(), 3) << "two items and the package's VIP experience";
    EXPECT_EQ(
        ViewKit::Child<Engine::Text>(paid->ContenRoot->GetChild(2)->GetSceneObject(), "Views/Num")->GetText(),
        "300");

    ASSERT_TRUE(TapObject(paid->BuyBtn->GetSceneObject()));
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(CountOf(kIngot), 65);
    EXPECT_TRUE(Cel().DayGiftReward().at(2));
    // Looked up again after the purchase; the price text of a bought bag turns into the bought
    // label.
    paid = GiftRow(view, 1);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->BuyPayText->GetText(), "已购买");
    // Exactly the price of the bag, so a successful purchase leaves 0.
    SetCount(kToken, 50);
    ASSERT_TRUE(TapObject(items->BuyBtn->GetSceneObject()));
    EXPECT_EQ(CountOf(kToken), 0);
    items = GiftRow(view, 0);
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->HaveBuyText->ActiveSelf());
    EXPECT_FALSE(items->CurPriceText->GetSceneObject()->ActiveSelf());

    // Day two's tab is locked on Monday, so the clock has to move and a poll has to run before it
    // can be tapped.
    SetNow(Local(2026, 12, 29, 9));
    Engine::TestLoop::Seconds(5.5);
    ASSERT_TRUE(TapObject(DayTab(view, 2)));
    CelGiftItem* second = GiftRow(view, 0);
    ASSERT_NE(second, nullptr);
    // Without an old price the text keeps just the currency sign, while the current price is still
    // shown in full.
    EXPECT_EQ(second->OldPricePayText->GetText(), "￥");
    EXPECT_EQ(second->BuyPayText->GetText(), "￥6");
}

// The screen open late on day one: the countdown moves on, and midnight's refresh opens one more
// tab.
TEST_F(SevenDayCelebrationViewTest, MidnightOpensTheNextTabWhileTheScreenIsOpen) {
    Build();
    auto* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Active(DayTab(view, 2), "Content/LockGo"));
    const std::string before = TextAt(view, "Root/RemainTimeText");
    // Still Monday: the time left drops from 6 days 14 hours to 6 days 2 hours, which changes the
    // countdown but not the tabs.
    SetNow(Local(2026, 12, 28, 22));
    Engine::TestLoop::Seconds(5.5);
    EXPECT_NE(TextAt(view, "Root/RemainTimeText"), before) << "the countdown redraws every 5 s";
    EXPECT_TRUE(Active(DayTab(view, 2), "Content/LockGo"));
    // Five seconds past midnight, so the next poll finds day 2 and the open screen must redraw by
    // itself, without being reopened.
    SetNow(Local(2026, 12, 29, 0, 0, 5));
    Engine::TestLoop::Seconds(5.5);
    EXPECT_FALSE(Active(DayTab(view, 2), "Content/LockGo"));
    EXPECT_TRUE(DayTab(view, 2)->GetComponent<Engine::Toggle>()->Enabled());
    // One midnight opens one tab; day 3 stays locked.
    EXPECT_TRUE(Active(DayTab(view, 3), "Content/LockGo"));
}

} // namespace
} // namespace HomeOffersTest
