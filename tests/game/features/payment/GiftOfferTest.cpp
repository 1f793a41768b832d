// The gift packs' offers: the daily gift, the order of the running offers, the silver bonus at
// grant time, the purchase hooks, rows that a later table removed, the texts and the home screen.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "tests/game/features/payment/GiftFixture.h"
#include "tests/support/Registration.h"

namespace GiftTest {
namespace {

// Drives the gift packs through their trigger, their model and the home screen, and checks what
// comes out: popups, running offers, granted rewards and texts. The cases build the gift world
// first, then set expiries or counts through Gifts() or act through Trigger(), and run frames
// where a popup or a delayed step has to happen. The end time orders the running offers, while the
// rate picks the one that the daily gift reopens. The daily gift's own cases come from a table,
// where the day is marked exactly in the rows that expect a popup.
struct DailyCase {
    const char* what;
    int32_t loginDay;
    // A battle lost before the visit makes the daily gift wait 3 s, and the view on top after that
    // wait decides whether it opens.
    bool lostBattle;
    bool otherViewOnTop;
    std::vector<int32_t> running; // offers running before
    // Triggers gift 21 just before the visit. Alone, such a fresh gift does not keep the privilege
    // gift 91 from being offered.
    bool newlyAdded;
    std::vector<int32_t> popups;
    bool dayMarked;
};

class DailyGiftTest : public GiftTriggerTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyGiftTest, TheDailyGiftOffersThePrivilegeGiftOrReopensTheBestRunningOne) {
    const DailyCase& c = GetParam();
    BuildGifts(c.loginDay);
    for (int32_t id : c.running)
        Gifts().SetGiftTimeDic(id, GiftTriggerModel::GetLocalNow().AddSeconds(600));
    if (c.newlyAdded) Trigger().TriggerGift(Row(21), true);
    // TriggerGift may have left a popup open, which would be counted among the daily gift's popups
    // below. The loop walks a copy of the view list, so closing a view cannot disturb the
    // iteration, and a null list becomes an empty one.
    for (Lumo::UI::UIView* v : [&] {
             auto views = Manager()->GetViews(typeid(GiftTriggerView));
             return views ? *views : std::vector<Lumo::UI::UIView*>{};
         }())
        v->Close(true);
    Engine::TestLoop::Frames(2);
    if (c.lostBattle) architecture->SendEvent(ChapterBattleFailEvent{});
    auto* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The home screen's show runs the daily gift.
    if (c.otherViewOnTop)
        Open<Game::Runtime::CommonFinalAchiveRewardView>(
            std::make_shared<CommonFinalAchiveRewardViewParam>());
    // Half a second more than the 3 s wait, so the delayed rows have decided by now as well as the
    // immediate ones.
    Engine::TestLoop::Seconds(3.5);
    EXPECT_EQ(Popups(), c.popups) << c.what;
    EXPECT_EQ(Gifts().IsEveryDayGiftHaveShow, c.dayMarked) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyGiftTest,
    ::testing::Values(
        DailyCase{"login day 1: never", 1, false, false, {}, false, {}, false},
        DailyCase{"day 2, nothing running: the privilege gift", 2, false, false, {}, false, {91}, true},
        DailyCase{"a lost battle, the home screen on top after 3 s", 2, true, false, {}, false, {91}, true},
        DailyCase{"a lost battle, another view on top after 3 s", 2, true, true, {}, false, {}, false},
        DailyCase{"running gifts: the best rate reopens", 2, false, false, {11, 12}, false, {12}, true},
        DailyCase{"the only running gift is new: the privilege gift", 2, false, false, {}, true, {91}, true},
        DailyCase{
            "a new gift beside another: the best rate reopens", 2, false, false, {12}, true, {12}, true}));

TEST_F(GiftTriggerTest, TheDailyGiftRunsOnceADayAndRetriesAfterAnotherViewWasOnTop) {
    BuildGifts();
    architecture->SendEvent(ChapterBattleFailEvent{});
    OpenHome(); // runs the daily gift, which waits 3 s after the lost battle
    Open<Game::Runtime::CommonFinalAchiveRewardView>(std::make_shared<CommonFinalAchiveRewardViewParam>());
    Engine::TestLoop::Seconds(3.5);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(Gifts().IsEveryDayGiftHaveShow);
    // The attempt that found another view on top left the day unmarked, so this call may still
    // offer gift 91. It needs two frames instead of 3.5 s, as the lost battle's wait is already
    // used up.
    Trigger().TriggerEveryDayGift();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Popups(), std::vector<int32_t>{91}) << "the next visit tries again without the wait";
    EXPECT_EQ(Count(91), 1);
    Trigger().TriggerEveryDayGift();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(91), 1) << "once a day";
}

TEST_F(GiftTriggerTest, TheRunningOffersAreWalkedSoonestEndFirstAfterEveryInsert) {
    BuildGifts();
    const DateTime now = GiftTriggerModel::GetLocalNow();
    Gifts().SetGiftTimeDic(11, now.AddSeconds(3000));
    Gifts().SetGiftTimeDic(12, now.AddSeconds(2000));
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{12, 11}));
    // Inserted last but ending first, at 100 s against 2000 s and 3000 s, so it must move to the
    // front instead of staying in insertion order.
    Gifts().SetGiftTimeDic(21, now.AddSeconds(100));
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{21, 12, 11})) << "the soonest end comes first";
    Gifts().RemoveGiftTimeDicValue(12);
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{21, 11})) << "a removal keeps the others' order";
    // Gift 21 ends sooner and stands first in the walk, yet gift 11 is chosen: the end time plays
    // no part in this choice.
    EXPECT_EQ(Trigger().GetAlreadlyShowGift()->Id, 11) << "the best rate, 300 over 200";
}

TEST_F(GiftTriggerTest, TheSilverBonusIsReckonedAtGrantTime) {
    BuildGifts();
    struct Case {
        const char* package;
        size_t rewards;
        int64_t silver;
    };
    // The hook adds to the event's own reward list. Package g11 carries no silver and leaves the
    // list empty, while g21 adds one entry of 3 x 100 = 300.
    for (const Case c : {Case{"g11", 0, 0}, Case{"g21", 1, 300}}) {
        GetRewardEvent e;
        e.PackageId = c.package;
        Trigger().BeforeBuyResEvent(e);
        ASSERT_EQ(e.RewardsInfos.size(), c.rewards) << c.package;
        if (c.rewards) {
            EXPECT_EQ(e.RewardsInfos[0].itemCount, c.silver) << "3 minutes of 100 silver";
        }
    }
    std::vector<cfg::item::Simple> shown;
    // The list shown to the player takes another path than the grant above, and both must arrive
    // at the same 300 silver.
    Trigger().IsAddSliver(shown, Row(21));
    ASSERT_EQ(shown.size(), 3u) << "the package, the silver bonus, the VIP experience";
    EXPECT_EQ(shown[1].Id, 1001);
    EXPECT_EQ(shown[1].Num, 300);
    EXPECT_EQ(shown[2].Id, 1004);
}

TEST_F(GiftTriggerTest, APurchaseEndsTheOfferShowsTheRewardsAndClosesThePopupsOnce) {
    BuildGifts();
    PassChapterOne();
    Trigger().ChapterGiftTouch();
    ASSERT_EQ(OnOffer(), std::vector<int32_t>{11});
    Trigger().OnClickButtonBuy(Row(11));
    EXPECT_EQ(mall->purchases, std::vector<std::string>{"g11"});
    // Counts the close events, since a second one for the same delivery would not show in the
    // offers or the rewards.
    int closes = 0;
    TestSupport::Registration listening = architecture->RegisterEvent<CloseGiftTriggerViewEvent>(
        Lumo::Action<const CloseGiftTriggerViewEvent&>([&](const CloseGiftTriggerViewEvent&) { ++closes; }));
    mall->Deliver("g11", {ItemExtend{}});
    EXPECT_TRUE(OnOffer().empty());
    EXPECT_EQ(shownRewards.size(), 1u);
    EXPECT_EQ(closes, 1);
    mall->Deliver("other", {});
    EXPECT_EQ(shownRewards.size(), 1u) << "another package is not a gift";
    // The handler refers to the local counter, while the architecture belongs to the fixture and
    // outlives this body, so the listening ends here.
    listening.End();
}

TEST_F(GiftTriggerTest, ACountOfARowTheTableNoLongerHasIsSkipped) {
    BuildGifts();
    Gifts().SetGiftAcquireDic(999, 1);
    Gifts().SetGiftAcquireDic(21, 1);
    Gifts().SetGiftTimeDic(999, GiftTriggerModel::GetLocalNow().AddSeconds(10));
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough))
        << "the row after it still counts";
    // Offer 999 is the only one running, so once it is passed over nothing is left and the result
    // is null.
    EXPECT_EQ(Trigger().GetAlreadlyShowGift(), nullptr) << "an offer without a row is never the best";
}

TEST_F(GiftTriggerTest, TheTitlesAndConditionTextsTakeTheirNumbers) {
    BuildGifts();
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(11)), "通关第1章礼包");
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(32)), "装备5星");
    // The elite title reads 1, not the 10001 form that elite chapter ids take.
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(51)), "精英第1章");
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(21)), "银两告急");
    EXPECT_EQ(Trigger().GetGiftConDes(Row(11)), "限购2次");
}

TEST_F(GiftTriggerTest, TheHomeScreenAndTheTutorialAskTheGiftsWhileTheyLive) {
    BuildGifts();
    EXPECT_FALSE(HomeNeighbours::GiftTriggerShow());
    Gifts().SetGiftTimeDic(11, GiftTriggerModel::GetLocalNow().AddSeconds(10));
    EXPECT_TRUE(HomeNeighbours::GiftTriggerShow());
    PassChapterOne();
    EXPECT_TRUE(GuideNeighbours::IsHaveGiftShowInMainView()) << "the chapter gift waits";
    // Offer 11 has seconds left and a chapter gift is waiting, so the two false answers below come
    // from the missing architecture alone.
    architecture.reset();
    EXPECT_FALSE(HomeNeighbours::GiftTriggerShow());
    EXPECT_FALSE(GuideNeighbours::IsHaveGiftShowInMainView());
}

} // namespace
} // namespace GiftTest
