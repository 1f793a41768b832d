// First recharge: the tier shown as the charge grows and tiers are taken, the claim, the home
// button's rule, and the screen's labels and main button.
#include <gtest/gtest.h>

#include "game/features/payment/FirstRechargeEvents.h"
#include "game/features/payment/MallEvents.h"
#include "game/features/payment/views/FirstRechargeView.h"
#include "tests/game/features/payment/PayViewsFixture.h"

namespace PayViewsTest {
namespace {

// The cases work on two levels: they ask the system which tier is on show, or open the screen and
// read its labels. Both look at the same model, so a claim made through the system shows in the
// next view opened.
class FirstRechargeTest : public PaymentTest {
protected:
    // Names a tier by its yuan amount, 6, 30 or 98; -1 stands for no tier, which matches none of
    // them.
    int32_t ShownTier() {
        const cfg::RechargeCfg* tier = system->GetShowCfg();
        return tier ? tier->RechargeNum : -1;
    }
    FirstRechargeView* OpenView() {
        auto* view = Open<FirstRechargeView>();
        Seconds(0.2);
        return view;
    }
};

TEST_F(FirstRechargeTest, AtFortyYuanTheTiersAreShownOneAfterTheOther) {
    StartFirstRecharge();
    PayViewTerms::ForTests::SetCumulativeCharge(40);
    struct Step {
        int32_t shown;
        bool claimable;
    };
    // The order matters, since each claim moves the shown tier on. A charge of 40 covers 6 and 30
    // but not 98, so the last step makes no claim and the 98 yuan tier stays untaken.
    for (const Step step : {Step{6, true}, Step{30, true}, Step{98, false}}) {
        ASSERT_EQ(ShownTier(), step.shown);
        EXPECT_EQ(system->IsCanGetReward(), step.claimable) << step.shown;
        if (step.claimable) system->GetReward(*system->GetShowCfg());
    }
    EXPECT_EQ(Owned(1002), 400) << "the 6 and 30 yuan gifts";
    EXPECT_EQ(Owned(30001), 1);
    ASSERT_EQ(shownRewards.size(), 2u) << "each claim shows what it gave";
    // IsTaken goes by the tier's id, 1 to 3, not by its yuan amount.
    EXPECT_TRUE(model->IsTaken(1) && model->IsTaken(2));
    EXPECT_FALSE(model->IsTaken(3));
}

TEST_F(FirstRechargeTest, TheScreenLeadsBelowTheThresholdClaimsAboveItAndTellsATakenTier) {
    StartFirstRecharge();
    StaticHelper::IsCanPay = true;
    PayViewTerms::ForTests::SetCumulativeCharge(40);
    // Both counters start before the screen opens, so the single count checked below covers the
    // opening as well as the claim.
    auto canGet = Count<FirstGiftCanGetEvent>();
    auto refresh = Count<RefreshGiftRechargeEvent>();

    FirstRechargeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(At(view, "Root")->ActiveSelf());
    // The charge is not cut to the tier's threshold: 40 against 6 reads 40/6.
    EXPECT_EQ(TextAt(view, "Root/Bg/Progress/Value"), "40/6");
    EXPECT_EQ(TextAt(view, "Root/Bg/ProcessText"), "首充进度") << "the caption has its own label";
    EXPECT_EQ(TextAt(view, "Root/DesTitle"), "首充6元");
    EXPECT_EQ(TextAt(view, "Root/AwaitAndGetBtn/Text"), "领取");
    EXPECT_EQ(ActiveChildren(view, "Root/ContenRoot"), 2);
    ASSERT_TRUE(Tap(view, "Root/AwaitAndGetBtn"));
    Seconds(0.5);
    EXPECT_TRUE(model->IsTaken(1));
    EXPECT_EQ(*canGet, 1);
    EXPECT_EQ(*refresh, 1);
    EXPECT_TRUE(OpenViews<FirstRechargeView>().empty()) << "a claim closes the screen";

    // Both reached tiers taken: the 98 yuan tier sends the player to the shop.
    system->GetReward(*system->GetShowCfg());
    view = OpenView();
    EXPECT_EQ(TextAt(view, "Root/Bg/Progress/Value"), "40/98");
    EXPECT_EQ(TextAt(view, "Root/AwaitAndGetBtn/Text"), "前往充值");
    // This tier has one cell where the first had two, so cells left over from the earlier view
    // would show up in the count.
    EXPECT_EQ(ActiveChildren(view, "Root/ContenRoot"), 1) << "the cells of the tier shown, not added up";
    ASSERT_TRUE(Tap(view, "Root/AwaitAndGetBtn"));
    Seconds(0.5);
    // The tap leads to the shop and takes nothing; the screen closes here just as it does after a
    // claim.
    EXPECT_FALSE(model->IsTaken(3));
    EXPECT_TRUE(OpenViews<FirstRechargeView>().empty());

    // Everything taken: the last tier stays on show as claimed; a tap only says so.
    PayViewTerms::ForTests::SetCumulativeCharge(98);
    system->GetReward(*system->GetShowCfg());
    EXPECT_EQ(ShownTier(), 98);
    EXPECT_FALSE(system->IsCanGetReward());
    EXPECT_FALSE(system->IsNotGetAll()) << "the home button is hidden";
    view = OpenView();
    EXPECT_EQ(TextAt(view, "Root/AwaitAndGetBtn/Text"), "已领取");
    ASSERT_TRUE(Tap(view, "Root/AwaitAndGetBtn"));
    Seconds(0.2);
    EXPECT_EQ(OpenViews<FirstRechargeView>().size(), 1u) << "the screen stays open";
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"首充奖励已领取"}));
    // 400 from the first two tiers and 980 from the last; the tap on the claimed tier added
    // nothing.
    EXPECT_EQ(Owned(1002), 1380);
}

TEST_F(FirstRechargeTest, TheHomeButtonNeedsPaymentsAndAnUntakenTier) {
    StartFirstRecharge();
    // No tier is taken in either half, so the payment flag alone changes the answer. It is a
    // static, so the case sets both values itself.
    StaticHelper::IsCanPay = false;
    EXPECT_FALSE(system->IsNotGetAll()) << "payments off hide it with every tier open";
    StaticHelper::IsCanPay = true;
    EXPECT_TRUE(system->IsNotGetAll());
}

TEST_F(FirstRechargeTest, ANewPlayerGetsEveryTierUntakenAndATierWithoutEntryIsNotTaken) {
    StartFirstRecharge();
    // A new player's map already holds an entry for each of the three tiers, all false. Tier 4 has
    // no entry and must read as untaken too, so that a tier added later can still be claimed.
    const auto& taken = model->GetItemGet();
    ASSERT_EQ(taken.size(), 3u);
    for (const auto& [id, isTaken] : taken)
        EXPECT_FALSE(isTaken) << id;
    EXPECT_FALSE(model->IsTaken(4)) << "a tier added after the save";
}

TEST_F(FirstRechargeTest, ACumulativeChargeChangeAsksForTheRedDotAgain) {
    StartFirstRecharge();
    auto canGet = Count<FirstGiftCanGetEvent>();
    // The event is sent by itself, with no claim and no screen open, so the one red dot request
    // can only come from the system's answer to it.
    CommonServices::Architecture()->SendEvent(CumulativeChargeEvent{6});
    EXPECT_EQ(*canGet, 1);
}

} // namespace
} // namespace PayViewsTest
