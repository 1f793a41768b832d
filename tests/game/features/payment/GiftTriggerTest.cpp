// The gift packs' rules: which report triggers which gift and what blocks it, the equipment
// candidate, the daily gift, the order of the running offers, the new-day reset, the silver bonus
// at grant time, the purchase hooks, and rows that a later table removed.
#include <gtest/gtest.h>

#include "config/tables/gifts/GiftTables.h"
#include "engine/core/Loop.h"
#include "game/common/CommerceStandIns.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/payment/views/GiftPackViews.h"
#include "tests/game/features/payment/GiftFixture.h"
#include "tests/support/Registration.h"

namespace GiftTest {
namespace {

using TestSupport::RecordingMall;

// Checks how a report becomes a gift: the kind of the report selects the rows, a row's count,
// limit and running offer decide whether it is blocked, and a trigger raises the count, stores an
// expiry and may open a popup. The cases share the world that BuildGifts starts, and most then
// read the counts or offers back from the model instead of watching calls. Progress such as passed
// chapters has to be set before the report that depends on it. Later cases cover the daily gift,
// the order of offers, purchases and the queries of the home screen and the tutorial.
class GiftTriggerTest : public GiftWorld {
protected:
    // The highest chapter is the one reached, not the one finished, so chapter 1 counts as passed
    // only once the value is 2.
    void PassChapterOne() {
        Chapters().SetHighestChapter(2); // chapter 1 fully passed
    }
    // How often the gift has been triggered. The count stays when the offer ends, which is what
    // makes the limits hold.
    int32_t Count(int32_t id) { return Gifts().GetGiftAcquireDicValue(id); }
};

TEST_F(GiftTriggerTest, EachConditionClassMapsToItsKindAndOtherClassesMatchNothing) {
    BuildGifts();
    struct Case {
        int32_t row;
        GiftTouchEnum kind;
    };
    // One row of each condition class, so a class that is mapped to the wrong kind fails with its
    // row id in the message.
    for (const Case c :
         {Case{11, GiftTouchEnum::ChapterPass}, Case{21, GiftTouchEnum::SilverNotEnough},
          Case{31, GiftTouchEnum::EquipRedUpStart}, Case{41, GiftTouchEnum::PassBossSpeCustoms},
          Case{51, GiftTouchEnum::EliteChapterCondition}, Case{61, GiftTouchEnum::FirstFailureInBattle},
          Case{71, GiftTouchEnum::JueXueResConSum}, Case{81, GiftTouchEnum::ArtifactIntensify}})
        EXPECT_EQ(GiftTouchKindOf(Row(c.row).GiftTouchCondition.get()), c.kind) << c.row;
    // A row without a condition object yields no kind, so it cannot match a report.
    EXPECT_EQ(GiftTouchKindOf(nullptr), std::nullopt);
    EXPECT_EQ(Gifts().RowsOf(GiftTouchEnum::EquipRedUpStart).size(), 3u);
    EXPECT_EQ(Gifts().RowsOf(GiftTouchEnum::ChapterPass).size(), 3u) << "the daily gift is a chapter row too";
}

// The rule under test: a count at or above TouchNum blocks in any case, and a running offer blocks
// only a row that has an offer period (IsShow). With a limit of 2 and a count of 1, the row is
// blocked while on offer and free again once the offer is gone.
TEST_F(GiftTriggerTest, AGiftIsBlockedAtItsLimitAndWhileOnOffer) {
    BuildGifts();
    struct Case {
        const char* what;
        int32_t touchNum, count;
        bool isShow, onOffer, blocked;
    };
    const Case cases[] = {
        {"never triggered", 2, 0, true, false, false},
        {"on offer", 2, 1, true, true, true},
        {"offer over, below the limit", 2, 1, true, false, false},
        {"at the limit", 2, 2, true, false, true},
        {"no offer period: counts only", 2, 1, false, false, false},
        {"no offer period at the limit", 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        // A row made up on the spot: the limit and IsShow come from it and the count from the
        // argument, while the running offer is looked up in the model under id 11.
        cfg::GiftRewardCfg row;
        row.Id = 11;
        row.TouchNum = c.touchNum;
        row.IsShow = c.isShow;
        // Both branches set the state, because the offer written for one case would otherwise
        // still be running in the next.
        if (c.onOffer)
            Gifts().SetGiftTimeDic(11, GiftTriggerModel::GetLocalNow().AddSeconds(60));
        else
            Gifts().RemoveGiftTimeDicValue(11);
        EXPECT_EQ(Trigger().CalBoolValue(row, 11, c.count), c.blocked) << c.what;
    }
}

TEST_F(GiftTriggerTest, AChapterGiftOnOfferOnceThenAgainAfterItsOfferThenNever) {
    BuildGifts();
    PassChapterOne();
    Trigger().ChapterGiftTouch();
    EXPECT_EQ(Popups(), std::vector<int32_t>{11}) << "the first row of the chapter";
    EXPECT_EQ(OnOffer(), std::vector<int32_t>{11});
    // Row 11 has a count of 1 out of 2 but is on offer, so the search goes on to row 12 of the
    // same chapter.
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(12), 1) << "the first is on offer: the second row triggers";
    EXPECT_EQ(Count(11), 1);
    // One second past the hour that gift 11 runs. The case then ends both offers itself through
    // RemoveGift.
    Later(3601);
    Trigger().RemoveGift(11);
    Trigger().RemoveGift(12);
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(11), 2) << "again after its offer ended";
    Trigger().RemoveGift(11);
    // Row 11 stands at 2 of 2 and row 12 is used up after one trigger. Neither is on offer, so
    // only their limits can block them here.
    Report(GiftTouchEnum::ChapterPass);
    EXPECT_EQ(Count(11), 2) << "its limit is reached";
    EXPECT_EQ(Count(12), 1);
    EXPECT_TRUE(OnOffer().empty());
}

TEST_F(GiftTriggerTest, TheEquipmentCandidateIsTheHighestStarRowNotAboveTheReport) {
    BuildGifts();
    // A report of 7 stars admits the rows of 3 and 5 stars and rules out the one of 9. The higher
    // of the two wins, which is row 32.
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(7), 32) << "rows of 3, 5 and 9 stars";
    Gifts().SetGiftAcquireDic(32, 1);
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(7), 31) << "the 5-star row blocked";
    // An id of 0 means no candidate: 0 and 2 stars both lie below the lowest row, which asks for
    // 3.
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(0), 0);
    EXPECT_EQ(Trigger().GetShowPresentEquiipGiftId(2), 0);
    Report(GiftTouchEnum::EquipRedUpStart, 0);
    EXPECT_EQ(Count(31), 0) << "no candidate: nothing triggers";
}

TEST_F(GiftTriggerTest, AnEquipmentReportTriggersItsCandidateOnceForTheFamily) {
    BuildGifts();
    Report(GiftTouchEnum::EquipRedUpStart, 7);
    EXPECT_EQ(Count(32), 1);
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::EquipRedUpStart))
        << "the first row's limit of 1 counts for the family";
    // Nine stars would make row 33 the candidate and its own count is still 0, so it is the
    // family's count that stops it.
    Report(GiftTouchEnum::EquipRedUpStart, 9);
    EXPECT_EQ(Count(33), 0);
}

TEST_F(GiftTriggerTest, ASilverShortageTriggersTheSilverGiftAndClosingItUnboughtOffersMoreSilver) {
    BuildGifts();
    // Put in place before the popup's closing is played through, so that an offer of more silver
    // exists for item 1001.
    auto ads = std::make_shared<StandInResourceAds>();
    ads->offers[1001] = {500, 2}; // the shipped silver item
    CommonServices::SetResourceAds(ads);
    EXPECT_FALSE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough)) << "never triggered";
    Report(GiftTouchEnum::SilverNotEnough);
    EXPECT_EQ(Count(21), 1);
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough));
    std::vector<const cfg::GiftRewardCfg*> asked;
    TestSupport::Registration listening = architecture->RegisterEvent<OpenCommonResouceViewEvent>(
        Lumo::Action<const OpenCommonResouceViewEvent&>(
            [&](const OpenCommonResouceViewEvent& e) { asked.push_back(e.cfg); }));
    // Stands for closing the popup without buying: one event goes out and carries the row of the
    // gift that was closed.
    Trigger().ShowCommonResourceView(Row(21));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->Id, 21);
    // A purchase spares the next close its dialog.
    mall->Deliver("g21", {});
    // The same call as before the delivery. The number of events stays at 1, so the purchase has
    // suppressed the second request.
    Trigger().ShowCommonResourceView(Row(21));
    EXPECT_EQ(asked.size(), 1u);
    // The handler writes to the local vector, so it must stop listening before that vector goes
    // out of scope.
    listening.End();
}

TEST_F(GiftTriggerTest, TheBossAndEliteGiftsNeedTheirDungeonDifficultyAndChapter) {
    BuildGifts();
    Report(GiftTouchEnum::PassBossSpeCustoms);
    EXPECT_EQ(Count(41), 0) << "no boss dungeon played";
    // Both facts are needed: which boss dungeon was entered last and which difficulty was passed
    // there. The report before this point had neither and triggered nothing.
    architecture->GetModel<DungeonModel>()->SetCurEnterDungeonId(1);
    architecture->GetModel<DungeonModel>()->SetCustomsDic(1); // difficulty 1 passed, 2 open
    Report(GiftTouchEnum::PassBossSpeCustoms);
    EXPECT_EQ(Count(41), 1);
    Report(GiftTouchEnum::EliteChapterCondition);
    EXPECT_EQ(Count(51), 0);
    // Elite ids start at 10001, so 10002 means that the second elite chapter is reached and the
    // first one passed, which is what row 51 asks for.
    Elite().SetEliteHighestChapter(10002);
    Report(GiftTouchEnum::EliteChapterCondition);
    EXPECT_EQ(Count(51), 1);
}

TEST_F(GiftTriggerTest, NewUserGiftsAreOfferedOnlyToPlayersWhoStartedWithThem) {
    // On login day 1 the model marks the player as new, and that mark opens the new-user kinds.
    // Each kind still has a condition of its own, so JueXueResConSum stays closed until enough has
    // been consumed.
    BuildGifts(1);
    EXPECT_TRUE(Gifts().IsNewUser);
    EXPECT_TRUE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify));
    EXPECT_TRUE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle));
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::JueXueResConSum)) << "100 not yet consumed";
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ChapterPass)) << "not a new-user kind";
    Report(GiftTouchEnum::ArtifactIntensify);
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify)) << "triggered once";

    // A save from before the gift packs, past its first day, never becomes new.
    architecture.reset();
    // Starts a second world on login day 3. The first architecture is dropped beforehand so that
    // the new model decides about the mark afresh.
    BuildGifts(3);
    EXPECT_FALSE(Gifts().IsNewUser);
    EXPECT_FALSE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::FirstFailureInBattle));
}

// The artifacts may start before the gift packs: an intensify then still reaches the packs that
// started after them.
TEST_F(GiftTriggerTest, AnIntensifyReachesGiftPacksThatStartedAfterTheArtifacts) {
    // Builds the world in separate steps, because BuildGifts would leave no room to register the
    // artifacts ahead of the gift packs.
    BuildHome();
    architecture->GetModel<TaskModel>()->GetTaskById(9001)->Base.Progress = 1; // a new player
    architecture->RegisterModel(std::make_shared<ArtifactModel>());
    architecture->RegisterSystem(std::make_shared<ArtifactSystem>());
    StartGifts();
    ASSERT_TRUE(Trigger().IsHaveOnlyGiftShow(GiftTouchEnum::ArtifactIntensify));
    // The flag stands for an intensify that has just happened. ShowGift turns it into a report and
    // clears it, so that the same intensify is not reported again.
    architecture->GetModel<ArtifactModel>()->IsArtifactUp = true;
    architecture->GetSystem<ArtifactSystem>()->ShowGift();
    EXPECT_EQ(Count(81), 1);
    EXPECT_FALSE(architecture->GetModel<ArtifactModel>()->IsArtifactUp);
}

TEST_F(GiftTriggerTest, AReportWhilePaymentsWereOffAtStartGoesUnheard) {
    // Payments are off only while the gift packs start. Switching them on afterwards does not make
    // up for the missed start, so the report finds no listener and the count stays at 0.
    StaticHelper::IsCanPay = false;
    BuildGifts();
    StaticHelper::IsCanPay = true;
    Report(GiftTouchEnum::SilverNotEnough);
    EXPECT_EQ(Count(21), 0);
    // Writes the offer straight into the model, since a report cannot create one here. The offer
    // exists, so the false answer below comes from the payment switch alone.
    Gifts().SetGiftTimeDic(21, GiftTriggerModel::GetLocalNow().AddSeconds(60));
    StaticHelper::IsCanPay = false;
    EXPECT_FALSE(Gifts().IsGiftTriggerShow()) << "hidden with payments off though on offer";
}

// One visit to the home screen: the login day and what happened before it, then the popups
// expected and whether the day counts as used. The text `what` is printed when a row fails.
struct DailyCase {
    const char* what;
    int32_t loginDay;
    bool lostBattle;
    bool otherViewOnTop;
    std::vector<int32_t> running; // offers running before
    bool newlyAdded;
    std::vector<int32_t> popups;
    bool dayMarked;
};

class DailyGiftTest : public GiftTriggerTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyGiftTest, TheDailyGiftOffersThePrivilegeGiftOrReopensTheBestRunningOne) {
    const DailyCase& c = GetParam();
    BuildGifts(c.loginDay);
    // Puts the offers straight into the model, ten minutes ahead, so they are older offers and not
    // freshly triggered ones.
    for (int32_t id : c.running)
        Gifts().SetGiftTimeDic(id, GiftTriggerModel::GetLocalNow().AddSeconds(600));
    if (c.newlyAdded) Trigger().TriggerGift(Row(21), true);
    // Clears the popup that TriggerGift may have opened, so that the popups counted later are the
    // daily gift's. The loop runs over a copy of the list, because closing may change the
    // manager's own.
    for (Lumo::UI::UIView* v : [&] {
             auto views = Manager()->GetViews(typeid(GiftTriggerView));
             return views ? *views : std::vector<Lumo::UI::UIView*>{};
         }())
        v->Close(true);
    Engine::TestLoop::Frames(2);
    // Has to come before the home screen opens, as the daily gift decides about its 3 s wait
    // during that opening.
    if (c.lostBattle) architecture->SendEvent(ChapterBattleFailEvent{});
    auto* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The home screen's show runs the daily gift.
    if (c.otherViewOnTop)
        Open<Game::Runtime::CommonFinalAchiveRewardView>(
            std::make_shared<CommonFinalAchiveRewardViewParam>());
    // Outlasts the 3 s wait, so an empty popup list means that the gift was held back and not
    // merely late.
    Engine::TestLoop::Seconds(3.5);
    EXPECT_EQ(Popups(), c.popups) << c.what;
    EXPECT_EQ(Gifts().IsEveryDayGiftHaveShow, c.dayMarked) << c.what;
}

// The rows differ in few inputs at a time. With 11 and 12 running the expected popup is 12, so its
// rate is above the 300 of gift 11. The two rows that expect no popup also leave the day unmarked,
// which keeps a later visit possible.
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
    // Called directly, as another visit would do. The day is still unmarked and the wait is spent,
    // so two frames are enough.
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
    // The latest insert has the earliest end, 100 s ahead, so an order kept by insertion would
    // fail here.
    Gifts().SetGiftTimeDic(21, now.AddSeconds(100));
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{21, 12, 11})) << "the soonest end comes first";
    Gifts().RemoveGiftTimeDicValue(12);
    EXPECT_EQ(OnOffer(), (std::vector<int32_t>{21, 11})) << "a removal keeps the others' order";
    EXPECT_EQ(Trigger().GetAlreadlyShowGift()->Id, 11) << "the best rate, 300 over 200";
}

// Silver is worth minutes of income, so its amount is worked out when the package is granted: 3
// minutes at 100 silver give 300. BeforeBuyResEvent adds it to the event that is passed in.
TEST_F(GiftTriggerTest, TheSilverBonusIsReckonedAtGrantTime) {
    BuildGifts();
    struct Case {
        const char* package;
        size_t rewards;
        int64_t silver;
    };
    for (const Case c : {Case{"g11", 0, 0}, Case{"g21", 1, 300}}) {
        GetRewardEvent e;
        e.PackageId = c.package;
        Trigger().BeforeBuyResEvent(e);
        ASSERT_EQ(e.RewardsInfos.size(), c.rewards) << c.package;
        // An empty list has no first entry to read, which is the case for g11.
        if (c.rewards) {
            EXPECT_EQ(e.RewardsInfos[0].itemCount, c.silver) << "3 minutes of 100 silver";
        }
    }
    std::vector<cfg::item::Simple> shown;
    // Fills the list for display in a fixed order, and the positions 1 and 2 are read below. The
    // silver must agree with the 300 that the grant adds.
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
    // The click only sends the order to the mall. The offer ends and the rewards appear when the
    // mall delivers.
    Trigger().OnClickButtonBuy(Row(11));
    EXPECT_EQ(mall->purchases, std::vector<std::string>{"g11"});
    int closes = 0;
    TestSupport::Registration listening = architecture->RegisterEvent<CloseGiftTriggerViewEvent>(
        Lumo::Action<const CloseGiftTriggerViewEvent&>([&](const CloseGiftTriggerViewEvent&) { ++closes; }));
    mall->Deliver("g11", {ItemExtend{}});
    EXPECT_TRUE(OnOffer().empty());
    EXPECT_EQ(shownRewards.size(), 1u);
    EXPECT_EQ(closes, 1);
    // Deliveries of ordinary packages reach the same hook, so it has to look for a gift with this
    // package and do nothing without one.
    mall->Deliver("other", {});
    EXPECT_EQ(shownRewards.size(), 1u) << "another package is not a gift";
    listening.End();
}

TEST_F(GiftTriggerTest, ACountOfARowTheTableNoLongerHasIsSkipped) {
    BuildGifts();
    // Row 999 is not in the table. Its count is stored first so that the query must get past it to
    // reach gift 21, whose limit is met.
    Gifts().SetGiftAcquireDic(999, 1);
    Gifts().SetGiftAcquireDic(21, 1);
    Gifts().SetGiftTimeDic(999, GiftTriggerModel::GetLocalNow().AddSeconds(10));
    EXPECT_TRUE(Trigger().IsEquipOrSliverGiftShow(GiftTouchEnum::SilverNotEnough))
        << "the row after it still counts";
    EXPECT_EQ(Trigger().GetAlreadlyShowGift(), nullptr) << "an offer without a row is never the best";
}

TEST_F(GiftTriggerTest, TheTitlesAndConditionTextsTakeTheirNumbers) {
    BuildGifts();
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(11)), "通关第1章礼包");
    EXPECT_EQ(Trigger().GetGiftTitleDes(Row(32)), "装备5星");
    // The chapter is shown by its plain number, although elite chapters are stored with ids from
    // 10001 upwards.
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
    // Offer 11 is still running at this point, so the answers must turn false because nothing is
    // left to ask, and the calls must not fail.
    architecture.reset();
    EXPECT_FALSE(HomeNeighbours::GiftTriggerShow());
    EXPECT_FALSE(GuideNeighbours::IsHaveGiftShowInMainView());
}

} // namespace
} // namespace GiftTest
