/*
 * Drives a seasonal order through its whole life: experience opens levels, levels open reward
 * cells on one free and two paid tracks, and cells are claimed singly or together. Each test first
 * sets state through the model, a delivered purchase or the clock, then acts through the order's
 * click handlers. It then reads back item counts, toasts, tips and a short string of cell states.
 * The configured rows are shared and mutable, because a confirmed artifact pick is written into
 * its row until the season ends or the game restarts.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "tests/game/features/competition/CompetitionFixture.h"
#include "tests/support/LogCapture.h"

namespace CompetitionTest {
namespace {

using Pairs = std::vector<std::pair<int32_t, int64_t>>;

// The order's time-left line in the shipped texts.
std::string TimeLeft(const std::string& days, const std::string& hours, const std::string& minutes) {
    // The numbers arrive as text, so a caller can expect a sign on every part, as in "-1", "-2",
    // "-3".
    return "<color=#FFEBAA>" + ShippedText("EndRemainTimeDes") + ":</color>" + days + ShippedText("Day") +
           hours + ShippedText("Hour") + minutes + ShippedText("Minute");
}
// Turns config items into comparable pairs. List order is kept, so a comparison also checks the
// order of the rewards.
Pairs Of(const std::vector<cfg::item::Simple>& list) {
    Pairs out;
    for (const cfg::item::Simple& s : list)
        out.emplace_back(s.Id, s.Num);
    return out;
}
// Counts matching entries at every log level. Entries from earlier in the test are included, so
// take a count before an action and compare it afterwards.
size_t Logged(const std::string& fragment) {
    size_t n = 0;
    for (const Engine::LogEntry& e : TestSupport::LogCapture::Entries())
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

class ZodEzuOrderTest : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        Build();
    }
    // The season poll, after more than its 10 s of engine time.
    void Poll() {
        // The season's own clock is moved by Advance beforehand; this only lets the poll interval
        // run out before asking for the check.
        Engine::TestLoop::Seconds(11);
        Order().RefreshTime(Orders());
    }
};

TEST_F(ZodEzuOrderTest, LevelsAndTheBarFollowTheExperience) {
    // The bar is total experience over the next threshold, not progress within the level: 4 gives
    // level 2 and 4/6. From 6 on, the level stays 3, the next threshold stays 6 and the bar stays
    // full. In cells11 the letters stand for the free, first and second track: G can be claimed, T
    // only shows tips, and x is already claimed.
    struct Case {
        int32_t exp, level;
        float fill;
        int32_t next;
        const char* cells11;
    };
    // Thresholds 1, 3 and 6.
    for (const Case& c :
         {Case{0, 0, 0.0f, 1, "TTT"}, Case{1, 1, 1 / 3.0f, 3, "GTT"}, Case{2, 1, 2 / 3.0f, 3, "GTT"},
          Case{4, 2, 4 / 6.0f, 6, "GTT"}, Case{6, 3, 1.0f, 6, "GTT"}, Case{7, 3, 1.0f, 6, "GTT"}}) {
        SCOPED_TRACE(c.exp);
        // The setter takes the new total, not an amount to add, and later tests also use it to
        // lower the experience.
        Model().SetBuyLevelZodEzuOrderExpNum(c.exp);
        EXPECT_EQ(Order().GetCurLevel(), c.level);
        EXPECT_FLOAT_EQ(Order().GetFillAmountValue(), c.fill);
        EXPECT_EQ(Order().GetNextProcessNum(), c.next);
        EXPECT_EQ(Cells(11), c.cells11);
    }
    // Null stands for "before the first level", so its next row is the first. Both ends of the
    // table answer null, and the pointers are compared because the table's own rows are returned.
    EXPECT_EQ(Order().GetNextZodEzuOrderCfg(nullptr), &Row(11));
    EXPECT_EQ(Order().GetNextZodEzuOrderCfg(&Row(13)), nullptr);
    EXPECT_EQ(Order().GetPreZodEzuOrderCfg(&Row(12)), &Row(11));
    EXPECT_EQ(Order().GetPreZodEzuOrderCfg(&Row(11)), nullptr);
    EXPECT_EQ(OrderUtilityData::GetMiddleValue(3, 8), 5);
    EXPECT_EQ(OrderUtilityData::GetMiddleValue(4, 9), 6);
    // Reversed arguments reveal the rounding: half of 2 - 5 is -1.5, which floors to -2 and gives
    // 3, while integer division would cut it to -1 and give 4.
    EXPECT_EQ(OrderUtilityData::GetMiddleValue(5, 2), 3) << "rounded toward minus infinity";
}

TEST_F(ZodEzuOrderTest, ALevelBoughtReachesExactlyTheNextThreshold) {
    // Experience 4 is level 2 with the next threshold at 6, and 120 yuanbao covers the price of 50
    // twice.
    Model().SetBuyLevelZodEzuOrderExpNum(4);
    SetCount(kYuanBao, 120);
    Order().OnClickBuyLevelComfirmBtn();
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuOrder") + ShippedText("CommonToastDes2"))
        << "no track bought";
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 4);

    Buy("zod.low");
    // This button only raises the alert. Experience and currency change when its confirm callback
    // runs.
    Order().OnClickBuyLevelBtn();
    ASSERT_EQ(screens->alerts.size(), 1u);
    EXPECT_EQ(screens->alerts[0]->content, ReplaceFirst(ReplaceFirst(ShippedText("AlertDes2"), "{0}", "50"),
                                                        "{1}", ShippedText("KungFuOrder")));
    EXPECT_EQ(screens->alerts[0]->title, ShippedText("TipDesc"));
    screens->alerts[0]->btnConfirmCallback();
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 6) << "exactly the next threshold, not 4 + a step";
    EXPECT_EQ(Count(kYuanBao), 70);
    EXPECT_EQ(Cells(13), "GGT") << "the bought level's cells open";

    // Level 3 is the last, so the purchase is refused before anything is charged.
    Order().OnClickBuyLevelComfirmBtn();
    EXPECT_EQ(screens->toasts.back(), ShippedText("CommonToastDes4"));
    EXPECT_EQ(Count(kYuanBao), 70);

    // Back at level 2 the track is still owned, so the only obstacle is the balance, one short of
    // 50. The refusal must leave both experience and currency untouched.
    Model().SetBuyLevelZodEzuOrderExpNum(3);
    SetCount(kYuanBao, 49);
    Order().OnClickBuyLevelComfirmBtn();
    EXPECT_EQ(screens->toasts.back(), ReplaceFirst(ShippedText("CommonToastDes1"), "{}", "元宝"));
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 3);
    EXPECT_EQ(Count(kYuanBao), 49);
}

TEST_F(ZodEzuOrderTest, ACellIsClaimedOnceAndOtherwiseShowsItsTips) {
    Model().SetBuyLevelZodEzuOrderExpNum(1);
    // Index 0 is the free cell, 1 the first track and 2 the second. Level 11 is reached here, yet
    // its first-track cell only shows tips until that track is bought.
    Order().OnClickItem(11, 1);
    EXPECT_EQ(screens->tips, (std::vector<int32_t>{kGold})) << "track not bought";
    Order().OnClickItem(11, 0);
    EXPECT_EQ(Count(kSilver), 10);
    ASSERT_EQ(screens->rewardViews.size(), 1u);
    EXPECT_EQ(Cells(11), "xTT");
    EXPECT_EQ(canGet, 2) << "the experience's, the claim's";
    Order().OnClickItem(11, 0);
    EXPECT_EQ(Count(kSilver), 10) << "claimed: tips only";
    EXPECT_EQ(screens->tips.back(), kSilver);
    // Valid indexes end at 2 and there is no row 99, so neither click may claim anything or add to
    // the two tips already shown.
    Order().OnClickItem(11, 3);
    Order().OnClickItem(99, 0);
    EXPECT_EQ(screens->tips.size(), 2u) << "no such cell: nothing";
    Content().SetOrderItemDic(11, 3, false);
    Content().SetOrderItemDic(11, 3, GuItemType::CanGetReward);
    EXPECT_EQ(Cells(11), "xTT") << "an index past the cells changes nothing";
    EXPECT_EQ(Content().GetOrderItemDicType(11, 3), GuItemType::None);

    TestSupport::ExpectLog("only the ZodEzu order is registered");
    EXPECT_EQ(Orders().GetIOrderDataValue(OrderType::ChallengeOrder), nullptr);
}

TEST_F(ZodEzuOrderTest, OneKeyMergesEveryClaimableCellUnlessAChoiceIsMissing) {
    // Experience 3 reaches levels 11 and 12, whose thresholds are 1 and 3, but not 13.
    Model().SetBuyLevelZodEzuOrderExpNum(3);
    Buy("zod.high");
    EXPECT_EQ(Cells(11), "GTG") << "only the second track's cells";
    EXPECT_EQ(Cells(12), "GTG");

    Order().OnClickOneKeyGetRewardBtn();
    EXPECT_EQ(Count(kSilver), 30) << "10 + 20 in one entry";
    EXPECT_EQ(Count(kGold), 6) << "2 + 4";
    ASSERT_EQ(screens->rewardViews.size(), 2u) << "the purchase's, then the claim's";
    EXPECT_EQ(screens->rewardViews[1].size(), 2u);
    // The merged list stays readable after the claim, with one entry per item id.
    EXPECT_EQ(Of(Order().OneKeyRewardSimples()), (Pairs{{kSilver, 30}, {kGold, 6}}));
    EXPECT_EQ(Cells(12), "xTx");
    Order().OnClickOneKeyGetRewardBtn();
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes7"));

    // Level 2's first-track reward is a choice: with that track bought nothing is claimed first.
    Buy("zod.low");
    EXPECT_EQ(Cells(12), "xGx");
    // One missing choice blocks the whole claim: level 11's first-track cell is ready too, yet it
    // stays G.
    Order().OnClickOneKeyGetRewardBtn();
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes6"));
    EXPECT_EQ(Cells(11), "xGx") << "nothing claimed";
    Orders().EnterArtifactSelect(Row(12), ArtifactSelectType::Low);
    Orders().SetArtifactSelectDicValue(kArtifactB, true);
    Orders().ArtifactSelectConfirm(Row(12), ArtifactSelectType::Low);
    Order().OnClickOneKeyGetRewardBtn();
    EXPECT_EQ(Count(kArtifactB), 1);
    // Level 11's first-track gold adds 1 to the 6 claimed earlier.
    EXPECT_EQ(Count(kGold), 7);
    EXPECT_EQ(Cells(12), "xxx");
}

// A track is bought by its buy id, which is no level id, once a season.
TEST_F(ZodEzuOrderTest, ATrackIsOfferedByItsBuyIdAndGrantsOncePerPurchase) {
    Model().SetBuyLevelZodEzuOrderExpNum(1);
    // The offer lists the rewards of all levels, whether reached or not; experience 1 has opened
    // only level 11.
    Order().OnClickActiveBtn(kLow);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "OrderBuyView is not part of this build"));
    // Every first-track reward, the choice as item 0, then the package's VIP experience.
    EXPECT_EQ(Of(Order().OneKeyRewardSimples()), (Pairs{{kGold, 6}, {0, 1}, {kVip, 180}}));
    // The fraction is cut, not rounded: 18.99 becomes 18.
    EXPECT_EQ(Order().GetActivePayValue("zod.low"), 18) << "1899 cents, whole yuan";
    Order().OnClickActiveBtn(11);
    EXPECT_TRUE(Order().OneKeyRewardSimples().empty()) << "a level id is no track";

    // Deliveries of every feature reach the same handler, so an unknown package must unlock
    // nothing.
    mall->Deliver("other.pkg", {});
    EXPECT_FALSE(Content().GetUnLockDicValue(kLow)) << "another feature's package";
    Buy("zod.low");
    Buy("zod.low"); // the same delivery again
    EXPECT_TRUE(Content().GetUnLockDicValue(kLow));
    EXPECT_FALSE(Content().GetUnLockDicValue(kHigh));
    EXPECT_EQ(screens->rewardViews.size(), 1u) << "one purchase, one grant";
    EXPECT_EQ(Cells(11), "GGT");
    EXPECT_EQ(canGet, 2) << "the experience's, the purchase's";

    // The first offer already logged this text, so only an unchanged count shows that no second
    // offer was made.
    const size_t offered = Logged("OrderBuyView");
    Order().OnClickActiveBtn(kLow);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "bought already"));
    EXPECT_EQ(Logged("OrderBuyView"), offered) << "a bought track is not offered again";
    Order().OnClickActiveBtn(kHigh);
    // For the second track, 6 gold is 2 + 4 from levels 11 and 12, and the open choice is level
    // 13's.
    EXPECT_EQ(Of(Order().OneKeyRewardSimples()), (Pairs{{kGold, 6}, {0, 1}, {kVip, 680}}));
}

TEST_F(ZodEzuOrderTest, TheSeasonEndsWithTheViewClosedAndWaitsForTheNextEntry) {
    // Entering the view is what starts a season and stamps its start and end.
    Order().SetEnterTargetViewValue();
    EXPECT_TRUE(Content().IsHaveEnterCustoms());
    Model().SetBuyLevelZodEzuOrderExpNum(3);
    Buy("zod.high");
    // A pick can be confirmed for a level not yet reached. It goes straight into the shared row,
    // so the season's end has to undo it there.
    Orders().EnterArtifactSelect(Row(13), ArtifactSelectType::High);
    Orders().SetArtifactSelectDicValue(kArtifactA, true);
    Orders().ArtifactSelectConfirm(Row(13), ArtifactSelectType::High);
    EXPECT_EQ(Row(13).PayItemTwo.Id, kArtifactA);
    Order().OnClickItem(11, 0);

    Advance(6.9 * 86400);
    Poll();
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 3) << "still in the season";

    // Together with the 6.9 days before, this makes 7.1, just past the seven-day season.
    Advance(0.2 * 86400);
    Poll();
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 0);
    EXPECT_EQ(Order().GetCurLevel(), 0);
    EXPECT_FALSE(Content().GetUnLockDicValue(kHigh));
    EXPECT_EQ(Cells(11), "TTT") << "claims forgotten";
    EXPECT_EQ(Row(13).PayItemTwo.Id, 0) << "the pick is undone";
    EXPECT_TRUE(Model().GetGetArtifactSelectRewardDic().empty());
    EXPECT_FALSE(Content().IsHaveEnterCustoms()) << "the view is closed: the next entry starts one";
    // Time alone starts nothing while the view is closed; another poll a day later must leave the
    // order waiting.
    Advance(86400);
    Poll();
    EXPECT_FALSE(Content().IsHaveEnterCustoms());

    Order().SetEnterTargetViewValue();
    const double now = TimeUtil::CurrentUnixTime();
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Content().DataTimeRefresh), now, 1);
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Model().PosibleRefreshTime), now + 7 * 86400, 1);
}

TEST_F(ZodEzuOrderTest, TheSeasonEndingWithTheViewOpenStartsTheNextAtOnce) {
    Order().SetEnterTargetViewValue();
    Model().SetBuyLevelZodEzuOrderExpNum(6);
    Buy("zod.low");
    // With the view open there will be no new entry to start the next season, so the poll has to
    // do it.
    screens->competitionViewOpen = true;
    Advance(7 * 86400 + 60);
    const int before = refreshes;
    Poll();
    EXPECT_EQ(Model().ZodEzuOrderExpNum(), 0);
    EXPECT_TRUE(Content().IsHaveEnterCustoms());
    // The new season counts from the poll, not from the old end some 60 s earlier, which the
    // tolerance of 1 s would reject.
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Content().DataTimeRefresh), TimeUtil::CurrentUnixTime(), 1);
    EXPECT_FALSE(Content().GetUnLockDicValue(kLow));
    EXPECT_EQ(Cells(13), "TTT");
    EXPECT_EQ(refreshes, before + 1);
    EXPECT_EQ(Record().ZodEzuOrderExpNum, 0) << "saved";
    // Seven days less 1 d 2 h 3 min 50 s leaves 5 d 21 h 56 min 10 s. The seconds are dropped, and
    // the spare 10 keep a slow run from changing the minute.
    Advance(86400 + 2 * 3600 + 3 * 60 + 50);
    EXPECT_EQ(Order().RefreshShowTime(), TimeLeft("5", "21", "56"));
}

TEST_F(ZodEzuOrderTest, TheTimeLeftShowsDaysHoursAndMinutesWithTheSpansSign) {
    const double span = 86400 + 2 * 3600 + 3 * 60 + 50;
    const Lumo::Utils::DateTime now = TimeUtil::LocalNow();
    EXPECT_EQ(OrderUtilityData::ShowTimeString(now.AddSeconds(span)), TimeLeft("1", "2", "3"));
    // Each part is cut toward zero, so 50 s past the third minute still reads -3 and not -4.
    EXPECT_EQ(OrderUtilityData::ShowTimeString(now.AddSeconds(-span)), TimeLeft("-1", "-2", "-3"));
}

TEST_F(ZodEzuOrderTest, PicksAreOneAtATimeAndComeBackAtTheNextStart) {
    // Selecting B clears A, as only one artifact may be chosen at a time, while both selections
    // show their tips.
    Orders().SetArtifactSelectDicValue(kArtifactA, true);
    Orders().SetArtifactSelectDicValue(kArtifactB, true);
    EXPECT_FALSE(Orders().GetArtifactSelectDicValue(kArtifactA));
    EXPECT_TRUE(Orders().GetArtifactSelectDicValue(kArtifactB));
    EXPECT_EQ(screens->tips, (std::vector<int32_t>{kArtifactA, kArtifactB}));
    Orders().EnterArtifactSelect(Row(12), ArtifactSelectType::Low);
    ASSERT_EQ(screens->pickers.size(), 1u);
    EXPECT_EQ(screens->pickers[0]->ZodEzuOrderCfg, &Row(12));
    EXPECT_FALSE(Orders().GetArtifactSelectDicValue(kArtifactB)) << "opened cleared";
    Orders().ArtifactSelectConfirm(Row(12), ArtifactSelectType::Low);
    EXPECT_EQ(screens->toasts.back(), ShippedText("KungFuToastDes8"));
    EXPECT_EQ(Row(12).PayItemOne.Id, 0);

    Orders().SetArtifactSelectDicValue(kArtifactA, true);
    Orders().ArtifactSelectConfirm(Row(12), ArtifactSelectType::Low);
    // Selecting B after the confirm must not disturb level 12, whose pick was already copied into
    // its row. The second confirm uses whatever is selected at that moment.
    Orders().SetArtifactSelectDicValue(kArtifactB, true);
    Orders().ArtifactSelectConfirm(Row(13), ArtifactSelectType::High);
    EXPECT_EQ(Row(12).PayItemOne.Id, kArtifactA);
    EXPECT_EQ(Row(12).PayItemOne.Num, 1);
    // First-track and second-track picks are kept in separate maps, each keyed by level id.
    EXPECT_EQ(Model().GetArtifactSelectPrimaryRewardDicValue(12), kArtifactA);
    EXPECT_EQ(Model().GetArtifactSelectRewardDicValue(13), kArtifactB);

    // The rows come back as configured; the reached level gets its pick again.
    Model().SetBuyLevelZodEzuOrderExpNum(3);
    // Experience 3 reaches level 12 but not 13, so only the first pick is applied again after
    // loading.
    Restart();
    EXPECT_EQ(Row(12).PayItemOne.Id, kArtifactA);
    EXPECT_EQ(Row(13).PayItemTwo.Id, 0) << "not reached yet";
}

TEST_F(ZodEzuOrderTest, TheRedDotNeedsTheUnlockPaymentsAndAClaimableCell) {
    Model().SetBuyLevelZodEzuOrderExpNum(1);
    ChapterModle& chapters = *architecture->GetModel<ChapterModle>();
    struct Case {
        int32_t highestChapter;
        bool canPay;
        bool dot;
    };
    // The first case meets every condition and each other case breaks just one, so a failure
    // points to the condition at fault.
    for (const Case& c : {Case{3, true, true}, Case{2, true, false}, Case{3, false, false}}) {
        chapters.SetHighestChapter(c.highestChapter);
        StaticHelper::IsCanPay = c.canPay;
        EXPECT_EQ(Order().IsCanGetReward(), c.dot) << c.highestChapter << " " << c.canPay;
    }
    // The flag is static and the last case left it false. Without this reset the final check would
    // pass for the wrong reason.
    StaticHelper::IsCanPay = true;
    chapters.SetHighestChapter(3);
    Order().OnClickItem(11, 0);
    EXPECT_FALSE(Order().IsCanGetReward()) << "nothing left to claim";
}

} // namespace
} // namespace CompetitionTest
