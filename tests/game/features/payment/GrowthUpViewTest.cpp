// The growth fund's screen: the rows' progress bars and badges, the tabs while elite chapters are
// locked or open, the buy button of the tier offered, and taps on a cell and on the buy button.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/common/ViewKit.h"
#include "game/features/payment/views/GrowthUpView.h"
#include "game/features/payment/views/OrderBuyView.h"
#include "game/features/prepare/PrepareServices.h"
#include "tests/game/features/payment/GrowthFundFixture.h"

namespace PayViewsTest {
namespace {

constexpr const char* kRows = "Root/Bg/Content/List/Viewport/Content";

class GrowthUpViewTest : public GrowthFundTest {
protected:
    // A test here replaces a hook of PrepareServices, which is shared by the whole program.
    // Without the reset, later tests would run with elite chapters open.
    void TearDown() override {
        PrepareServices::Reset();
        GrowthFundTest::TearDown();
    }
    GrowthUpView* OpenView() {
        auto* view = Open<GrowthUpView>();
        // Gives the screen time to open and lay out its rows before a test reads them.
        Seconds(0.2);
        return view;
    }
    // The shown row of the level at `chapter`.
    static Engine::SceneObject* Row(GrowthUpView* view, int32_t chapter) {
        Engine::SceneObject* rows = At(view, kRows);
        for (int i = 0; rows && i < rows->GetTransform()->ChildCount(); ++i) {
            Engine::SceneObject* row = rows->GetTransform()->GetChild(i)->GetSceneObject();
            // Rows are found by the chapter number they display, not by position. An inactive row
            // is passed over, so a hidden one with the same number is never returned.
            auto* num =
                row->ActiveSelf() ? ViewKit::Child<Engine::Text>(row, "Views/ChapterIcon/TextNum") : nullptr;
            if (num && num->GetText() == std::to_string(chapter)) return row;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller still receives
        // null. Shown accepts that and answers false.
        ADD_FAILURE() << "no row at chapter " << chapter;
        return nullptr;
    }
    static int ShownRows(GrowthUpView* view) { return ActiveChildren(view, kRows); }
    // A missing row, a missing path and a hidden object all give false, so a negative check does
    // not prove that the object exists.
    static bool Shown(Engine::SceneObject* row, const char* path) {
        Engine::SceneObject* o = row ? ViewKit::Child(row, path) : nullptr;
        return o && o->ActiveSelf();
    }
};

TEST_F(GrowthUpViewTest, EachRowsBarFillsTowardTheNextLevel) {
    StartFund(7); // chapter 6 passed
    GrowthUpView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ShownRows(view), 5);
    struct Case {
        int32_t chapter;
        bool bar;
        float fill;
        bool background;
    };
    // With 6 passed, the bar of chapter 3 is full, since the next level at 5 is behind, and that
    // of chapter 5 stands at (6 - 5) / (8 - 5) = 1/3. Chapter 8 is not reached and shows just the
    // background. Chapter 12 is the last level, has nothing to lead to and shows neither.
    for (const Case c : {Case{3, true, 1.f, true}, Case{5, true, 1.f / 3, true}, Case{8, false, 1.f, true},
                         Case{12, false, 1.f, false}}) {
        Engine::SceneObject* row = Row(view, c.chapter);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "Views/Process"), c.bar) << c.chapter;
        EXPECT_EQ(Shown(row, "Views/ProcessBg"), c.background) << c.chapter;
        // The fill is compared only where a bar shows; the 1.f given for chapters 8 and 12 is
        // never read.
        if (c.bar) {
            EXPECT_FLOAT_EQ(ViewKit::Child<Engine::Image>(row, "Views/Process")->FillAmount(), c.fill)
                << c.chapter;
        }
    }
    EXPECT_TRUE(Shown(Row(view, 0), "Views/Des")) << "the track's first level carries its description";
    EXPECT_FALSE(Shown(Row(view, 3), "Views/Des"));
    EXPECT_EQ(ViewKit::Child<Engine::Text>(Row(view, 0), "Views/Des")->GetText(),
              "通关主线章节领取圣火令奖励");
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/TitleDes"), "圣火令基金");
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/DesIcon/Text (Legacy)"),
              "最高可获得<color=#FEDC53><size=60>5000%</size></color>返利");
}

TEST_F(GrowthUpViewTest, TheTabsShowOnlyWhileEliteChaptersAreOpenAndSwitchTheTrack) {
    // The elite track has progress here, yet its tabs stay hidden: what counts is whether elite
    // chapters are unlocked, not how far the track has come.
    StartFund(7, 3);
    GrowthUpView* view = OpenView();
    EXPECT_FALSE(At(view, "Root/Bottom/HolyFireTokenBottomItem")->ActiveSelf()) << "elite chapters locked";
    EXPECT_FALSE(At(view, "Root/Bottom/EliteTokenBottomItem")->ActiveSelf());
    view->Close();
    Seconds(0.2);

    // Replaced while no view is open, so the next opening is the one that sees elite chapters
    // unlocked.
    PrepareServices::Neighbours().IsEliteUnlocked = [] { return true; };
    view = OpenView();
    ASSERT_TRUE(At(view, "Root/Bottom/EliteTokenBottomItem")->ActiveSelf());
    EXPECT_TRUE(At(view, "Root/Bottom/HolyFireTokenBottomItem/UpIcon")->ActiveSelf());
    EXPECT_FALSE(At(view, "Root/Bottom/EliteTokenBottomItem/UpIcon")->ActiveSelf());
    EXPECT_EQ(TextAt(view, "Root/Bottom/EliteTokenBottomItem/NameDes"), "精英令");
    ASSERT_TRUE(Tap(view, "Root/Bottom/EliteTokenBottomItem"));
    Seconds(0.2);
    EXPECT_EQ(fundModel->CurGUOrderType, cfg::GUOrderType::EliteToken);
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/TitleDes"), "精英令");
    // The elite track has two levels against the main track's five, so rows left over from the
    // main list must no longer be active.
    EXPECT_EQ(ShownRows(view), 2);
    EXPECT_TRUE(At(view, "Root/Bottom/EliteTokenBottomItem/UpIcon")->ActiveSelf());
    // The anchored position belongs to RectTransform, while GetTransform gives the base type,
    // hence the cast and the null check after it.
    auto* tab =
        dynamic_cast<Engine::RectTransform*>(At(view, "Root/Bottom/EliteTokenBottomItem")->GetTransform());
    ASSERT_NE(tab, nullptr);
    EXPECT_FLOAT_EQ(tab->AnchoredPosition().y, 109.5f) << "the selected tab stands higher";
    view->Close();
    Seconds(0.2);

    // The chosen track is kept in the model and not in the view, so it survives closing the
    // screen. Both tab markers are checked, because the new view has to draw them from the model
    // and not from its own default.
    view = OpenView();
    EXPECT_EQ(TextAt(view, "Root/Bg/Top/TitleDes"), "精英令") << "the screen reopens on the track last shown";
    EXPECT_TRUE(At(view, "Root/Bottom/EliteTokenBottomItem/UpIcon")->ActiveSelf());
    EXPECT_FALSE(At(view, "Root/Bottom/HolyFireTokenBottomItem/UpIcon")->ActiveSelf());
}

TEST_F(GrowthUpViewTest, TheBuyButtonPricesTheOfferedTierAndHidesWhenNothingIsOffered) {
    StartFund(7);
    GrowthUpView* view = OpenView();
    ASSERT_TRUE(At(view, "Root/Bg/ActiveBtn")->ActiveSelf());
    // The label takes the whole yuan of the price, 68 out of 68.99.
    EXPECT_EQ(TextAt(view, "Root/Bg/ActiveBtn/Text"), "68元购买");
    ASSERT_TRUE(Tap(view, "Root/Bg/ActiveBtn"));
    Seconds(0.3);
    EXPECT_EQ(OpenViews<OrderBuyView>().size(), 1u) << "the purchase dialog of the first tier";
    // The dialog is closed without buying, so the delivery below is the only purchase the fund
    // sees.
    for (auto* dialog : OpenViews<OrderBuyView>())
        dialog->Close();
    Seconds(0.2);

    // The screen stays open across the delivery, so the button has to disappear by a redraw and
    // not by a new opening. The next tier would be offered from chapter 10 on.
    mall->Deliver("fund.1", {});
    Seconds(0.2);
    EXPECT_FALSE(At(view, "Root/Bg/ActiveBtn")->ActiveSelf()) << "chapter 7 is short of the first tier's end";
}

TEST_F(GrowthUpViewTest, TappingAReachedFreeCellClaimsItAndRedraws) {
    StartFund(7);
    GrowthUpView* view = OpenView();
    // The row at chapter 3 is level 2 of the table, the id looked up in the model below.
    Engine::SceneObject* cell = ViewKit::Child(Row(view, 3), "Views/NoPayItemRoot/Item");
    ASSERT_NE(cell, nullptr);
    auto tap = Engine::UITestInput::Tap(*cell);
    ASSERT_TRUE(tap) << tap.error;
    Seconds(0.2);
    EXPECT_EQ(Owned(1001), 30);
    EXPECT_TRUE(fundModel->GetItemDic(cfg::GUOrderType::HolyFireToken).at(2).NoPayItemIsGet);
    // The row is looked up again after the claim, since the list has been redrawn in between.
    EXPECT_TRUE(Shown(Row(view, 3), "Views/NoPayItemRoot/Item/AcquireIcon")) << "drawn claimed";
}

} // namespace
} // namespace PayViewsTest
