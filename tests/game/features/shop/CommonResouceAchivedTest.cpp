// The obtain-resource rules: the silver gift first, the stamina purchase when no stamina ad is
// left, the amount per ad and the pay-out of a watched ad.
#include <gtest/gtest.h>

#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/game/features/shop/StoreFixture.h"

namespace ShopTest {
namespace {

using ObtainTest = StoreFixture;

// Three states are checked in turn: gift not yet shown, the dialog called directly, and gift
// already shown. The gift event stands in for the dialog, so exactly one of the two happens per
// request.
TEST_F(ObtainTest, ASilverShortageOffersTheSilverGiftUntilItWasShown) {
    BuildStores();
    std::vector<int32_t> gifts;
    registrations.push_back(
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [&](const RecordGiftProgressEvent& e) { gifts.push_back(e.Type); })));
    giftShown = false;
    Obtain().OpenResouceAchived(kSilver);
    EXPECT_EQ(gifts, std::vector<int32_t>{kGiftTouchSilverNotEnough});
    EXPECT_TRUE(dialogs.empty());

    Obtain().OpenCommonResouceAchived(kSilver);
    EXPECT_EQ(dialogs.size(), 1u) << "the dialog itself skips the gift step";

    // With the gift shown, the same call goes straight to the dialog: the event count stays at 1
    // and the dialog list grows from 1 to 2.
    giftShown = true;
    Obtain().OpenResouceAchived(kSilver);
    EXPECT_EQ(gifts.size(), 1u);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].id, kSilver);
    EXPECT_EQ(dialogs[1].times, 3);
}

// With 0 stamina ads the request turns into a purchase while RemainTiLiBuyCount is above 0. With
// neither left, the request ends without a popup.
TEST_F(ObtainTest, WithoutStaminaAdsThePurchasePopupOpensWhilePurchasesAreLeft) {
    BuildStores();
    Shop().SetWatchEnergyAdNum(0);
    MainView().RemainTiLiBuyCount = 2;
    Obtain().OpenCommonResouceAchived(kTiLi);
    EXPECT_EQ(tiLiPopups, 1);
    EXPECT_TRUE(dialogs.empty());
    MainView().RemainTiLiBuyCount = 0;
    Obtain().OpenCommonResouceAchived(kTiLi);
    // The counter runs on from the first request, so 1 here means the second one added nothing.
    EXPECT_EQ(tiLiPopups, 1);
    EXPECT_TRUE(dialogs.empty()) << "nothing opens";
    Obtain().OpenCommonResouceAchived(kIron);
    EXPECT_TRUE(dialogs.empty()) << "an item of another kind offers nothing";
}

TEST_F(ObtainTest, SilverPerAdIsAnHourOfIdleSilverWithThePrivilegeBonus) {
    std::string rewards = kChapterRewards;
    // The pack text has to change before Load() and BuildStores(), so that the rules are built on
    // 37 silver a roll.
    rewards.replace(rewards.find("1500"), 4, "37");
    pack.sources["chapter_chapterreward"] = rewards;
    pack.Load();
    BuildStores();
    Shop().AddVipExp(100); // level 1: SilverPer 10
    // The bonus is cut to whole silver per roll, before the hour is multiplied: 37 * 1.1 = 40.7,
    // cut to 40, times 60 rolls = 2400. Rounding after the multiplication would give 2442, a
    // difference the usual 1500 would not show, as 1500 * 1.1 is whole.
    EXPECT_EQ(Obtain().GetNumAndTimes(kSilver), (std::pair<int64_t, int32_t>{2400, 3}));
    EXPECT_EQ(Obtain().GetNumAndTimes(kYuanBao), (std::pair<int64_t, int32_t>{50, 1}));
    EXPECT_EQ(Obtain().GetNumAndTimes(kTiLi), (std::pair<int64_t, int32_t>{30, 2}));
    // The cast gives the address of the interface part of the object, the same kind of pointer the
    // service hands out, so the two can be compared for identity.
    EXPECT_EQ(&CommonServices::ResourceAds(), static_cast<IResourceAds*>(&Obtain()))
        << "the dialog asks these rules";
}

// The count of ads left is read again at the pay-out. What the dialog offered when it opened does
// not decide it.
TEST_F(ObtainTest, AJiangHuLingAdPaysOnlyWhileOneIsLeftWhenItCompletes) {
    BuildStores();
    auto closes = CountEvents<CloseCommonResouceAchivedViewEvent>();
    EXPECT_EQ(Obtain().GetNumAndTimes(kJiangHuLing), (std::pair<int64_t, int32_t>{20, 3}));
    Obtain().WatchAdSuccess(kJiangHuLing, 20, 3);
    EXPECT_EQ(Count(kJiangHuLing), 20);
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 2);
    EXPECT_EQ(*closes, 1);

    StoreState().WatchAdNumJiangHuLing = 0; // used up while the ad ran
    // The caller still passes 1 time left, but the stored count is 0: no items are paid and the
    // count does not drop to -1. The close event is raised all the same, so the dialog does not
    // stay open.
    Obtain().WatchAdSuccess(kJiangHuLing, 20, 1);
    EXPECT_EQ(Count(kJiangHuLing), 20);
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 0);
    EXPECT_EQ(*closes, 2);

    Obtain().WatchAdSuccess(kTiLi, 30, 2);
    EXPECT_EQ(Shop().WatchEnergyAdNum(), 1);
}

// The session goes on past midnight without the store screen: the next day's ads are offered
// and paid.
TEST_F(ObtainTest, TheJiangHuLingAdsRefillAtMidnightWhereverTheyAreRead) {
    BuildStores();
    StoreState().WatchAdNumJiangHuLing = 0;
    EXPECT_EQ(Obtain().GetNumAndTimes(kJiangHuLing).second, 0);
    Advance(12 * 3600 + 60); // past the next local midnight
    // Nothing but the clock has moved since the 0 above, so reading the offer is enough to bring
    // the refill.
    EXPECT_EQ(Obtain().GetNumAndTimes(kJiangHuLing), (std::pair<int64_t, int32_t>{20, 3}));
    Obtain().WatchAdSuccess(kJiangHuLing, 20, 3);
    EXPECT_EQ(Count(kJiangHuLing), 20);
    // 3 refilled less 1 watched. The pay-out works on the refilled count and not on the old 0.
    EXPECT_EQ(StoreState().WatchAdNumJiangHuLing, 2);
}

} // namespace
} // namespace ShopTest
