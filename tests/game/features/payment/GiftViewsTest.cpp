// The gift-pack screens: the popup's card and countdown, the list of running offers, the home
// screen's countdown that ends expired offers, and a purchase closing both screens.
#include <gtest/gtest.h>

#include "config/tables/gifts/GiftTables.h"
#include "engine/core/Loop.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "tests/game/features/payment/GiftFixture.h"

namespace GiftTest {
namespace {

using Lumo::Utils::TimeSpan;

// Opens the real gift screens and reads their nodes by path, so it covers the way from a stored
// expiry or a table row to the text on a card. Most cases set offers or trigger gifts, run some
// frames for the screens to build, then read the card, the list or the home screen's entry. The
// clock is moved by Later and the countdowns follow once frames run. A delivery by the mall is
// what closes the list and the popup.
class GiftViewsTest : public GiftWorld {
protected:
    static std::string TextOf(Engine::SceneObject* root, const char* path) {
        // A missing node gives a text that no expectation uses, so a wrong path fails the
        // comparison instead of crashing the case.
        auto* t = ViewKit::Child<Engine::Text>(root, path);
        return t ? t->GetText() : "<none>";
    }
    GiftTriggerView* Popup() { return Manager()->GetSingletonView<GiftTriggerView>(); }
    // Looks the card up anew on each call and is null without a popup. After a popup is closed and
    // reopened the card must be fetched again.
    Engine::SceneObject* Card() {
        GiftTriggerView* v = Popup();
        return v ? At(v, "Root/Card") : nullptr;
    }
    static std::vector<Engine::SceneObject*> Cells(Engine::SceneObject* card) {
        std::vector<Engine::SceneObject*> cells;
        Engine::Transform* root = ViewKit::Child<Engine::Transform>(card, "ContentRoot");
        // Without a ContentRoot the loop does not run and the result is empty, so the size check
        // in the caller reports it.
        for (int i = 0; root && i < root->ChildCount(); ++i)
            cells.push_back(root->GetChild(i)->GetSceneObject());
        return cells;
    }
};

// Hours do not wrap at 24: 93784 seconds are 26:03:04, not one day and 02:03:04. The field is at
// least two digits wide and grows to three at 100 hours.
TEST(GiftCountdownText, HoursCountTheDaysIn) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{26 * 3600 + 3 * 60 + 4, "26:03:04"},
                 {59, "00:00:59"},
                 {3600, "01:00:00"},
                 {100 * 3600, "100:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(GiftCountdownText(TimeSpan{c.seconds * TimeSpan::TicksPerSecond}), c.text);
}

TEST_F(GiftViewsTest, ThePopupShowsTheGiftCardWithItsPriceRateAndCountdown) {
    BuildGifts();
    Trigger().TriggerGift(Row(21), true);
    Engine::TestLoop::Seconds(0.3);
    Engine::SceneObject* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card, "TitleText"), "银两告急");
    EXPECT_EQ(TextOf(card, "ButtonBuy/BtnText"), "￥6") << "650 cents in whole yuan";
    // The row's rate of 200 is shown as a percentage.
    EXPECT_EQ(TextOf(card, "GoodValue/GoodValueText"), "200%");
    EXPECT_EQ(TextOf(card, "GoodValue/ChaoZhiDes"), "超值");
    EXPECT_EQ(TextOf(card, "DesText"), "限购1次");
    // Ten minutes from the trigger, 0.3 s of frames ago.
    EXPECT_EQ(TextOf(card, "TimeRoot/TimeLengQue"), "00:09:59")
        << "the expiry was stored before the popup opened";
    const auto cells = Cells(card);
    ASSERT_EQ(cells.size(), 3u) << "the package, the silver bonus, the VIP experience";
    // Only the cell at index 1, the silver bonus, has its effect node active.
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(ViewKit::Child(cells[i], "Views/SpineSSR")->ActiveSelf(), i == 1) << i;
    EXPECT_EQ(TextOf(cells[1], "Views/Num"), "300");
    // Moves the clock by 93184 s, far beyond the ten minutes of the first offer, before that offer
    // is replaced.
    Later(1 * 86400 + 2 * 3600 + 3 * 60 + 4 - 600);
    Trigger().RemoveGift(21);
    // The 0.9 s are headroom for the frames run before the reading: 4.9 s less two waits of 0.3 s
    // leaves 4.3 s, which still reads 04.
    Gifts().SetGiftTimeDic(21, GiftTriggerModel::GetLocalNow().AddSeconds(26 * 3600 + 3 * 60 + 4.9));
    Popup()->Close(true);
    Engine::TestLoop::Seconds(0.3);
    Trigger().OpenGiftTouchView(Row(21));
    Engine::TestLoop::Seconds(0.3);
    EXPECT_EQ(TextOf(Card(), "TimeRoot/TimeLengQue"), "26:03:04");
}

TEST_F(GiftViewsTest, AGiftWithoutAnOfferPeriodHidesTheCountdownAndAMissingExpiryReadsZero) {
    BuildGifts();
    Trigger().OpenGiftTouchView(Row(61));
    Engine::TestLoop::Seconds(0.3);
    EXPECT_FALSE(ViewKit::Child(Card(), "TimeRoot")->ActiveSelf());
    Popup()->Close(true);
    Engine::TestLoop::Seconds(0.3);
    // Reopened for a gift whose offer is gone: the card counts nothing down.
    Trigger().OpenGiftTouchView(Row(11));
    Engine::TestLoop::Seconds(0.3);
    // The card before this one had its countdown hidden, so the node must be switched on again for
    // a gift that has an offer period. With no expiry stored it reads zero, not a negative time.
    EXPECT_TRUE(ViewKit::Child(Card(), "TimeRoot")->ActiveSelf());
    EXPECT_EQ(TextOf(Card(), "TimeRoot/TimeLengQue"), "00:00:00");
}

TEST_F(GiftViewsTest, TheHomeCountdownEndsAnExpiredOfferAndShowsTheNextInTheSameFrame) {
    BuildGifts();
    const DateTime now = GiftTriggerModel::GetLocalNow();
    Gifts().SetGiftTimeDic(11, now.AddSeconds(30));
    Gifts().SetGiftTimeDic(12, now.AddSeconds(7200));
    MainView* home = OpenHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(At(home, "Left/GiftPacksRoot")->ActiveSelf());
    // Offer 11 ended 30 s ago by now, but the offers change only when the home screen's countdown
    // runs, which the single frame below allows.
    Later(60);
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(OnOffer(), std::vector<int32_t>{12});
    // 7200 s less 60 s is 7140 s, or 01:59:00, and the frame takes it just below that.
    EXPECT_EQ(TextOf(At(home, "Left/GiftPacksRoot/GiftPack"), "GiftFadeTimeText"), "01:58:59")
        << "two hours, a minute and a frame ago";
    Later(7200);
    Engine::TestLoop::Seconds(0.3);
    EXPECT_TRUE(OnOffer().empty());
    EXPECT_FALSE(At(home, "Left/GiftPacksRoot")->ActiveSelf()) << "the entry hides once nothing is on offer";
}

TEST_F(GiftViewsTest, TheListShowsTheOffersSoonestFirstAndAPurchaseClosesListAndPopup) {
    BuildGifts();
    // Reaching chapter 2 means that chapter 1 is passed, which both triggers below depend on.
    Chapters().SetHighestChapter(2);
    Trigger().ChapterGiftTouch();       // gift 11, an hour
    Report(GiftTouchEnum::ChapterPass); // gift 12, half an hour
    Engine::TestLoop::Seconds(0.3);
    auto* list = Open<GiftShowView>();
    Engine::TestLoop::Seconds(0.3);
    ASSERT_NE(list, nullptr);
    Engine::Transform* root = ViewKit::Child<Engine::Transform>(At(list, ""), "Root/Scroll/ContentRoot");
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(TextOf(root->GetChild(0)->GetSceneObject(), "TitleText"), "第1章再临")
        << "the soonest end first";
    EXPECT_EQ(TextOf(root->GetChild(1)->GetSceneObject(), "TimeRoot/TimeLengQue"), "00:59:59");
    // Taps the first entry. It is gift 12, with half an hour left, so the purchase must name g12
    // although gift 11 was triggered earlier.
    ASSERT_TRUE(
        Engine::UITestInput::Tap(*ViewKit::Child(root->GetChild(0)->GetSceneObject(), "ButtonBuy")).ok);
    EXPECT_EQ(mall->purchases, std::vector<std::string>{"g12"});
    mall->Deliver("g12", {ItemExtend{}});
    Engine::TestLoop::Seconds(0.3);
    GiftShowView* open = Manager()->GetSingletonView<GiftShowView>();
    // A closed list may be gone from the manager, may have lost its object or may just be
    // inactive, and each of these counts as closed.
    EXPECT_TRUE(!open || open->ViewObject.IsNull() || !open->ViewObject->ActiveInHierarchy())
        << "the list closes";
    EXPECT_TRUE(Popups().empty()) << "the popup closes too";
    EXPECT_EQ(shownRewards.size(), 1u);
    // Buying gift 12 ends that offer alone, and gift 11 keeps running.
    EXPECT_EQ(OnOffer(), std::vector<int32_t>{11});
}

} // namespace
} // namespace GiftTest
