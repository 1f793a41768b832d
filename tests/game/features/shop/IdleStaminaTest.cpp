// Idle income and stamina: the capped idle span and its minute-rolls, the silver rates, stamina
// regeneration, the daily purchases and their resets, the quick idle and the one-second loop.
#include <gtest/gtest.h>

#include "tests/fixtures/ads/FakeAd.h"
#include "tests/game/features/shop/ShopFixture.h"

namespace ShopTest {
namespace {

using Lumo::Utils::TimeSpan;

// Each test starts from a freshly built new save: 100 stamina, two purchases a day and idle clocks
// set to now. Two kinds of time are driven apart: Advance() moves the clock that spans are
// measured on, while Engine::TestLoop runs the loop that the timers wait for. A test of a timer
// that also depends on the clock needs both.
class IdleStaminaTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Build();
    }
};

TEST_F(IdleStaminaTest, ANewSaveStartsTheClocksAndTheDaysPurchases) {
    EXPECT_EQ(Count(kTiLi), 100);
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 2);
    EXPECT_TRUE(TimeUtil::IsSameDay(MainView().StarTime, TimeUtil::LocalNow()));
    EXPECT_EQ(MainView().Energy.MAX(), 120);
}

// The span is capped at 12 hours first and then cut to whole minutes: 30 h gives 12 * 60 = 720
// rolls, 59 s none, 61 s one, and 3 h 30 s gives 180 with the half minute dropped.
TEST_F(IdleStaminaTest, TheIdleSpanIsCappedAndRolledOncePerWholeMinute) {
    struct Case {
        double secondsIdle;
        int64_t rolls;
    };
    for (const Case c : {Case{30 * 3600.0, 720}, Case{59, 0}, Case{61, 1}, Case{3 * 3600 + 30, 180}}) {
        SCOPED_TRACE(c.secondsIdle);
        // Moving the start back makes the idle time without touching the clock, so the rounds do
        // not affect one another.
        MainView().StarTime = TimeUtil::LocalNow().AddSeconds(-c.secondsIdle);
        const auto gain = Idle().GetGuajiGain();
        EXPECT_EQ(Sum(gain, kSwordR), c.rolls);
        EXPECT_EQ(Sum(gain, kSilver), c.rolls * 1500);
        EXPECT_EQ(Sum(gain, kIron), c.rolls * 2);
        const size_t swords = static_cast<size_t>(c.rolls);
        // One roll gives 3 entries: a sword, the silver and the iron. 720 rolls give 722, as every
        // sword keeps its own entry. No roll gives an empty list, without entries of 0.
        EXPECT_EQ(gain.size(), c.rolls ? swords + 2 : 0u) << "silver and iron merge, swords never";
    }
    MainView().StarTime = TimeUtil::LocalNow().AddHours(-30);
    EXPECT_EQ(Idle().GetAndCheckGuaJiSpan().TotalHours(), 12);
    // Claiming has to move the start to now, or the same 12 hours could be collected again.
    Idle().RefreshAfterGetGuaJiItem();
    EXPECT_LT(MainView().GuaJiSpan().TotalSeconds(), 1) << "the idle period starts again now";
}

// The 5 percent case tells float from double: in float the product falls just below 1575 and is
// cut to 1574, while exact arithmetic gives 1575. At 13 percent the float product rounds to 1695
// itself, so subtracting 1 throughout would be wrong too.
TEST_F(IdleStaminaTest, SilverRatesUseSinglePrecision) {
    struct Case {
        int64_t percent;
        int64_t expected; // (percent / 100 + 1) * 1500 in float, truncated
    };
    for (const Case c : {Case{0, 1500}, Case{5, 1574}, Case{13, 1695}, Case{100, 3000}}) {
        // Both attributes get the same percent, so both methods must agree on one figure. The
        // source name stays the same, and the expected values show that a new percent replaces the
        // last one and does not add to it.
        ShopServices::Attrs().SetValue(10, c.percent, "TeQuan");
        ShopServices::Attrs().SetValue(9, c.percent, "TeQuan");
        EXPECT_EQ(Idle().GetCurGJSY(), c.expected) << c.percent;
        EXPECT_EQ(Idle().GetCurCGSY(1500), c.expected) << c.percent;
        // 60 seconds are one roll, so the sum is the silver of a single roll.
        MainView().StarTime = TimeUtil::LocalNow().AddSeconds(-60);
        EXPECT_EQ(Sum(Idle().GetGuajiGain(), kSilver), c.expected) << "each roll's silver";
    }
    Shop().AddVipExp(300); // level 2: SilverPer 20
    // 1500 * 1.2 = 1800.
    EXPECT_EQ(Idle().GetCurGJSYWithoutBuff(), 1800);
}

// One point comes per 5 minutes. 14 minutes give 2 points, and EnegyTime moves on by the 10
// minutes paid for, not to now. If it jumped to now, frequent calls would keep throwing away the
// part below 5 minutes and stamina would hardly grow.
TEST_F(IdleStaminaTest, RegenerationCarriesThePartOfASpanBelowTheCapAndRestartsAtIt) {
    SetCount(kTiLi, 10);
    const DateTime start = MainView().EnegyTime;
    Advance(14 * 60);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 12);
    EXPECT_EQ((MainView().EnegyTime - start).TotalMinutes(), 10)
        << "the 4 minutes count toward the next point";
    // The 4 minutes carried over and this 1 make a full span.
    Advance(60);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 13);
    // At the cap a full span adds nothing and the clock starts again now.
    SetCount(kTiLi, 120);
    // One full span and 2 minutes more. At the cap nothing is carried, so stamina spent later does
    // not come back early from time passed while full.
    Advance(7 * 60);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 120);
    EXPECT_LT((TimeUtil::LocalNow() - MainView().EnegyTime).TotalSeconds(), 1);
    // Many spans offline: up to the cap only, the rest dropped.
    SetCount(kTiLi, 115);
    // An hour is 12 spans, and 115 + 12 = 127 would pass the cap of 120.
    Advance(3600);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 120);
}

// The price table ends at the third purchase, so the fourth and fifth repeat its 30. The sum, 10 +
// 20 + 30 + 30 + 30 = 120, is what the last check takes off the 1000.
TEST_F(IdleStaminaTest, PurchasesPastTheLastRowUseTheLastPrice) {
    Shop().AddVipExp(1000); // level 4: five purchases a day
    MainView().RemainTiLiBuyCount = 5;
    SetCount(kYuanBao, 1000);
    const int64_t prices[] = {10, 20, 30, 30, 30};
    for (const int64_t price : prices) {
        const int64_t before = Count(kYuanBao);
        Idle().OnClickBuyTiLiBtn();
        EXPECT_EQ(before - Count(kYuanBao), price);
    }
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 0);
    // The cap of 120 binds regeneration alone: 100 + 5 * 60 = 400.
    EXPECT_EQ(Count(kTiLi), 100 + 5 * 60) << "purchases pass the cap";
    EXPECT_EQ(popups.size(), 5u);
    Idle().OnClickBuyTiLiBtn();
    EXPECT_EQ(Count(kYuanBao), 1000 - 120) << "no purchase left";
}

// The first purchase costs 10, so 9 is one short. Neither the count of purchases nor the popup may
// react to a purchase that was not paid.
TEST_F(IdleStaminaTest, APurchaseWithTooLittleYuanBaoChangesNothing) {
    SetCount(kYuanBao, 9);
    Idle().OnClickBuyTiLiBtn();
    EXPECT_EQ(Count(kYuanBao), 9);
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 2);
    EXPECT_TRUE(popups.empty());
}

// A rise adds the difference between the two daily counts to what is left: 1 left + (4 - 2) = 3.
// Setting the count to the new 4 would give back the purchase already used.
TEST_F(IdleStaminaTest, APrivilegeRiseAddsItsExtraPurchases) {
    SetCount(kYuanBao, 100);
    Idle().OnClickBuyTiLiBtn(); // 1 of 2 left
    Shop().AddVipExp(95);       // level 1: still 2 a day
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 1);
    EXPECT_EQ(MainView().CurTeQuanLevel, 0) << "an equal count changes nothing";
    Shop().AddVipExp(200); // level 2: 4 a day
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 3);
    EXPECT_EQ(MainView().CurTeQuanLevel, 2);
    // One purchase is used, 4 a day less 3 left, and the method gives one more than that.
    EXPECT_EQ(Idle().CalCurUseBuyTiLiCount(), 2);
}

// The clock goes from 10 seconds before midnight to 10 seconds after it. The day's change is
// noticed by polling, so the loop also has to run past the five-second interval before
// RefreshPlayNum() is asked.
TEST_F(IdleStaminaTest, MidnightWhileRunningResetsPurchasesAndQuickIdlesWithinFiveSeconds) {
    SetNow(NextLocalMidnight(clock) - 10);
    MainView().RemainTiLiBuyCount = 0;
    MainView().SetCurQuickGuaJiUseNum(1);
    MainView().SaveData();
    Advance(20);
    Engine::TestLoop::Seconds(5.5);
    Idle().RefreshPlayNum();
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 2);
    EXPECT_EQ(MainView().CurQuickGuaJiUseNum(), 0) << "today's quick idles are back too";
    // 1 differs from the full 2, so a second reset on the same day would show.
    MainView().RemainTiLiBuyCount = 1;
    Engine::TestLoop::Seconds(5.5);
    Idle().RefreshPlayNum();
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 1) << "a second poll the same day does nothing";
}

// Both ads are asked for before a frame runs, so both are shown while one claim is left. The first
// to finish takes it. The second must find none and grant nothing, so the claim has to be checked
// when the ad ends and not just when it is asked for.
TEST_F(IdleStaminaTest, AQuickIdleAfterTwoAdsWithOneClaimLeftGrantsOnce) {
    auto ad = std::make_shared<TestSupport::FakeAd>();
    CommonServices::SetAd(ad);
    Idle().WatchAdForQuickGuaJi();
    Idle().WatchAdForQuickGuaJi();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(ad->shown, 2);
    EXPECT_EQ(MainView().CurQuickGuaJiUseNum(), 1);
    EXPECT_EQ(Count(kSwordR), 60) << "sixty minute-rolls, once";
    EXPECT_EQ(Count(kSilver), 60 * 1500);
    EXPECT_EQ(finalPopups.size(), 1u);
    int reports = 0;
    // Adds up the reports of type 4 alone, as other kinds of report may stand in the same list.
    for (const auto& t : tasks)
        reports += t.ConType == 4 ? t.Value : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Idle().CanGetQuikeGuaJiReward());
    EXPECT_LT(MainView().GuaJiSpan().TotalSeconds(), 1) << "the idle period is not touched";
}

// The reopening comes 0.5 s into the first loop's wait. Were that loop still alive, it would tick
// beside the new one and the count would pass 5: 2 ticks at the starts and 3 in the 3.2 seconds.
TEST_F(IdleStaminaTest, OneSecondLoopAfterACloseAndAReopen) {
    int ticks = 0;
    Idle().StarRecordTime([&] { ++ticks; });
    Engine::TestLoop::Seconds(0.5);
    Idle().StopRecordTime();
    Idle().StarRecordTime([&] { ++ticks; }); // reopened within the same second
    EXPECT_EQ(ticks, 2) << "each start ticks at once";
    Engine::TestLoop::Seconds(3.2);
    EXPECT_EQ(ticks, 5) << "one loop: three more ticks";
    Idle().StopRecordTime();
    Engine::TestLoop::Seconds(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(IdleStaminaTest, TheLoopRegeneratesStaminaOnEveryTick) {
    SetCount(kTiLi, 0);
    // An empty callback is allowed. The stamina comes from the loop itself, not from what the
    // caller passes in.
    Idle().StarRecordTime({});
    Advance(10 * 60);
    Engine::TestLoop::Seconds(1.2);
    EXPECT_EQ(Count(kTiLi), 2);
    Idle().StopRecordTime();
}

// Two restarts: one an hour later, which must keep the counts, and one a further day later, which
// must reset them.
TEST_F(IdleStaminaTest, TheClocksAndCountsComeBackAfterARestart) {
    SetCount(kYuanBao, 100);
    Idle().OnClickBuyTiLiBtn();
    MainView().AddGetGuaJiNum();
    MainView().SaveData();
    const DateTime star = MainView().StarTime;
    Advance(3600);
    Restart();
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 1);
    EXPECT_EQ(MainView().CurQuickGuaJiUseNum(), 1);
    // The ticks are divided down to seconds because the save does not keep the fraction.
    EXPECT_EQ(MainView().StarTime.Ticks() / TimeSpan::TicksPerSecond,
              star.Ticks() / TimeSpan::TicksPerSecond);
    // 100 + 60 bought. The hour away adds nothing, as 160 is already above the cap.
    EXPECT_EQ(Count(kTiLi), 160) << "no second first-start grant";
    Advance(86400);
    Restart();
    EXPECT_EQ(MainView().RemainTiLiBuyCount, 2) << "a new day's purchases";
    EXPECT_EQ(MainView().CurQuickGuaJiUseNum(), 0);
}

// Covers a start that lies ahead of the clock, first read from a save and then met while running.
// A negative span must not turn into negative rolls or take stamina away.
TEST_F(IdleStaminaTest, AClockSetBackBeforeTheSavedStartsGivesNoNegativeSpans) {
    // A later session saved both starts; this one begins five hours earlier.
    MainView().StarTime = TimeUtil::LocalNow().AddHours(5);
    MainView().EnegyTime = TimeUtil::LocalNow().AddHours(5);
    MainView().SaveData();
    Restart();
    SetCount(kTiLi, 10);
    EXPECT_EQ(MainView().GuaJiSpan().Ticks, 0);
    EXPECT_LT((TimeUtil::LocalNow() - MainView().StarTime).TotalSeconds(), 1)
        << "the idle time counts from now";
    // 10 minutes on the repaired clocks: 2 points of stamina and 10 rolls of silver.
    Advance(10 * 60);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 12) << "regeneration counts from now";
    EXPECT_EQ(Sum(Idle().GetGuajiGain(), kSilver), 10 * 1500);

    // Set back while running: no idle time and no gain until the clock passes the start again,
    // and regeneration starts over from now.
    MainView().StarTime = TimeUtil::LocalNow().AddHours(1);
    MainView().EnegyTime = TimeUtil::LocalNow().AddHours(1);
    EXPECT_EQ(MainView().GuaJiSpan().Ticks, 0);
    EXPECT_EQ(Idle().GetAndCheckGuaJiSpan().Ticks, 0);
    EXPECT_TRUE(Idle().GetGuajiGain().empty());
    // Adds nothing, but moves EnegyTime from an hour ahead to now. Without that the next point
    // would take 65 minutes, not the 5 that follow.
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 12);
    Advance(5 * 60);
    Idle().ComputerEnergy();
    EXPECT_EQ(Count(kTiLi), 13);
}

} // namespace
} // namespace ShopTest
