// The shop's rewarded ads: each pays once per ad left, counts the ad and its VIP experience,
// and a closed ad pays nothing.
#include <gtest/gtest.h>

#include "tests/fixtures/ads/FakeAd.h"
#include "tests/game/features/shop/ShopFixture.h"

namespace ShopTest {
namespace {

// Puts a fake ad in place of the real one. The test keeps a share in it, to choose how an ad ends
// and to read how many were shown.
class AdsTest : public ShopFixture {
protected:
    // The base and Build come first, since the ad service and the event counters are set on what
    // they create.
    void SetUp() override {
        ShopFixture::SetUp();
        Build();
        ad = std::make_shared<TestSupport::FakeAd>();
        CommonServices::SetAd(ad);
        grants = CountEvents<SuccessGetWatchAdResEvent>();
        closes = CountEvents<CloseMaskEvent>();
    }
    std::shared_ptr<TestSupport::FakeAd> ad;
    std::shared_ptr<int> grants, closes;
};

TEST_F(AdsTest, EachShopAdPaysItsGrantAndCountsTheAd) {
    // Pointers to members let one loop press each ad's method and read the matching count of ads
    // left.
    struct Case {
        void (ShopSystem::*watch)();
        int32_t item;
        int64_t amount;
        int32_t (ShopModel::*left)() const;
        int32_t leftAfter;
    };
    // The silver amount is the idle rate of 1500 times 60. The ads left fall from 2 to 1, from 3
    // to 2 and from 1 to 0.
    const Case cases[] = {{&ShopSystem::WatchEnergyAd, kTiLi, 30, &ShopModel::WatchEnergyAdNum, 1},
                          {&ShopSystem::WatchSilverAd, kSilver, 1500 * 60, &ShopModel::WatchSilverAdNum, 2},
                          {&ShopSystem::WatchYuanBaoAd, kYuanBao, 50, &ShopModel::WatchYuanBaoAdNum, 0}};
    int watched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int64_t before = Count(c.item);
        (Rules().*c.watch)();
        Engine::TestLoop::Frames(2);
        ++watched;
        EXPECT_EQ(Count(c.item) - before, c.amount);
        EXPECT_EQ((Shop().*c.left)(), c.leftAfter);
        // Both totals run on through the cases, so after the third ad they stand at 3.
        EXPECT_EQ(*grants, watched);
        EXPECT_EQ(Shop().AccumulatedWatchAdNum, watched);
    }
    // 10 from the start plus 5 for each of three ads makes 25.
    EXPECT_EQ(Shop().VipExp, 10 + 3 * 5) << "every watched ad brings its VIP experience";
    EXPECT_EQ(Count(kJiangHuLing), 3 * 5) << "and the level's JiangHuLing";
}

TEST_F(AdsTest, TwoCompletionsWithOneAdLeftPayOnce) {
    Rules().WatchYuanBaoAd();
    // Both ads start, because the count falls when an ad completes and not when it is pressed.
    Rules().WatchYuanBaoAd(); // pressed again before the first ad finished
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(ad->shown, 2);
    // The first completion takes the count from 1 to 0 and pays 50. The second finds nothing left
    // and pays nothing.
    EXPECT_EQ(Count(kYuanBao), 50);
    EXPECT_EQ(Shop().WatchYuanBaoAdNum(), 0);
    EXPECT_EQ(*grants, 1);
    EXPECT_EQ(*closes, 1) << "the second releases the page's mask";
    Rules().WatchYuanBaoAd();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(ad->shown, 2) << "at 0 nothing starts";
}

TEST_F(AdsTest, AClosedAdPaysNothingAndReleasesTheMask) {
    ad->succeed = false;
    Rules().WatchEnergyAd();
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Count(kTiLi), 100) << "only the first stamina";
    // The ad that was closed early is not used up: both are still left.
    EXPECT_EQ(Shop().WatchEnergyAdNum(), 2);
    EXPECT_EQ(*closes, 1);
    EXPECT_EQ(Shop().AccumulatedWatchAdNum, 0);
}

TEST_F(AdsTest, TheObtainResourceOffersAreTheShopAds) {
    IResourceAds& offers = CommonServices::ResourceAds();
    // Each pair is the amount one ad pays and the number of ads left; a resource without an ad
    // gives zeros.
    EXPECT_EQ(offers.GetNumAndTimes(kTiLi), (std::pair<int64_t, int32_t>{30, 2}));
    EXPECT_EQ(offers.GetNumAndTimes(kSilver), (std::pair<int64_t, int32_t>{90'000, 3}));
    EXPECT_EQ(offers.GetNumAndTimes(kIron), (std::pair<int64_t, int32_t>{0, 0}));
    // Reports a finished ad without showing one. It must have the effects of the shop's own ad:
    // one fewer left and 30 more stamina.
    offers.WatchAdSuccess(kTiLi, 30, 2);
    EXPECT_EQ(Shop().WatchEnergyAdNum(), 1);
    EXPECT_EQ(Count(kTiLi), 130);
}

} // namespace
} // namespace ShopTest
