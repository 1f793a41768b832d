/*
 * Tests weighted picks, shuffles and the rolling of reward pools into the bag. The fixture seeds
 * the engine's random generator before each test, so even the statistical checks repeat exactly;
 * two tests seed again in the middle to compare rolls made from the same draws. Pool and Fixed
 * build the reward lists handed to AddRandomItem, which grants the result and returns it, and
 * Report folds that result into totals by id.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/common/RandomSystem.h"
#include "tests/game/common/CommonFixture.h"

namespace CommonTest {
namespace {

class RandomSystemTest : public CommonFixture {
protected:
    // The seed is set after Start(), so draws made while starting cannot shift the sequence the
    // tests see. The model is built before the system is attached to it.
    void SetUp() override {
        CommonFixture::SetUp();
        Start();
        Engine::Random::InitState(1234);
        model.Build();
        system.Attach(&model);
    }
    // Heroes land in the bag here (no hero feature registers its hook in these cases).
    std::map<int32_t, int64_t> Report(const std::vector<ItemExtend>& report) {
        // Sums entries that share an id, which would hide a duplicate. The test for one entry per
        // id therefore reads the raw list instead.
        std::map<int32_t, int64_t> out;
        for (const auto& e : report)
            out[e.ID] += e.Num;
        return out;
    }
    // The weight counts relative to the other pools of the same list, so a lone pool can carry any
    // positive weight.
    static std::unique_ptr<cfg::item::RewardInPools> Pool(int32_t id, float weight) {
        auto p = std::make_unique<cfg::item::RewardInPools>();
        p->Pools.ID = id;
        p->Pools.Weight = weight;
        return p;
    }
    static std::unique_ptr<cfg::item::RewardInTable> Fixed(int32_t id, int64_t num) {
        auto t = std::make_unique<cfg::item::RewardInTable>();
        t->Item = cfg::item::Simple(id, num);
        return t;
    }
    RandomModel model;
    RandomSystem system;
};

// Weights 1 and 3 give the second entry a share of 3 / 4. Over 4000 draws the standard deviation
// is about 0.007, so the margin of 0.03 is more than four of them.
TEST_F(RandomSystemTest, SampleWeightFollowsTheWeights) {
    std::vector<WeightObject<int>> list{{1, 0, 1.0f}, {2, 0, 3.0f}};
    int second = 0;
    for (int i = 0; i < 4000; ++i)
        second += *RandomHelper::SampleWeight(list) == 2;
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
    // Weights need not add up to 1: a lone entry of 0.5 is still picked, and an empty list gives
    // no value.
    std::vector<WeightObject<int>> one{{7, 0, 0.5f}};
    EXPECT_EQ(RandomHelper::SampleWeight(one), 7);
    std::vector<WeightObject<int>> none;
    EXPECT_EQ(RandomHelper::SampleWeight(none), std::nullopt);

    std::vector<WeightObject<int>> three{{1, 0, 1.0f}, {2, 0, 0.0f}, {3, 0, 1.0f}};
    // Drawn without putting back: the two results are different entries.
    const auto two = RandomHelper::SampleWeightSize(three, 2);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
}

TEST_F(RandomSystemTest, ShufflesAndUniformPicks) {
    std::vector<int> five{1, 2, 3, 4, 5};
    // A size of 0 returns nothing and leaves the order of the list untouched.
    EXPECT_TRUE(RandomHelper::ShuffleSelf(five, 0).empty());
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 5}));
    auto three = RandomHelper::SampleSize(five, 3);
    EXPECT_EQ(three.size(), 3u);
    // std::unique only finds neighbours that are equal, so the sample is sorted first.
    std::sort(three.begin(), three.end());
    EXPECT_EQ(std::unique(three.begin(), three.end()), three.end()) << "distinct positions";
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 5})) << "SampleSize leaves the input alone";
    EXPECT_TRUE(RandomHelper::SampleSize(std::vector<int>{}, 0).empty());
    // With nothing to pick from, the default value of the type comes back, here 0. For ints a
    // caller cannot tell that from a picked 0.
    EXPECT_EQ(RandomHelper::Sample(std::vector<int>{}), 0);
}

// A probability of 1 or more always succeeds, values above 1 included.
TEST_F(RandomSystemTest, RelayProbability) {
    EXPECT_TRUE(system.IsDoneRelayProbability(1.0f));
    EXPECT_TRUE(system.IsDoneRelayProbability(2.0f));
    int hits = 0;
    for (int i = 0; i < 4000; ++i)
        hits += system.IsDoneRelayProbability(0.25f);
    EXPECT_NEAR(hits / 4000.0, 0.25, 0.03);
}

TEST_F(RandomSystemTest, GuaranteeReplacesOneResultWhenNoneHasTheQuality) {
    // Pool 8 holds only the R hero 30001; SR (2) is guaranteed once.
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    // Ten rolls, one guaranteed, of quality 2. Pool 8 never yields that quality, so one of the ten
    // 30001 is swapped for an SR hero: nine remain and the total stays ten. Either SR id may come,
    // hence the sum over both.
    rewards.push_back(Pool(8, 1));
    const auto report = Report(system.AddRandomItem(rewards, 10, 1, 2, 0, 0, 0));
    int64_t sr = 0, total = 0;
    for (auto [id, num] : report) {
        total += num;
        if (id == 30002 || id == 30004) sr += num;
    }
    EXPECT_EQ(total, 10);
    EXPECT_EQ(sr, 1);
    EXPECT_EQ(report.at(30001), 9);
}

TEST_F(RandomSystemTest, GuaranteeThatCannotBeMetEnds) {
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    rewards.push_back(Pool(8, 1));
    // More guaranteed than rolled, and a quality no hero has: the roll still ends.
    EXPECT_EQ(Report(system.AddRandomItem(rewards, 2, 5, 2, 0, 0, 0)).size(), 2u);
    // No hero has quality 9, so nothing can be swapped in and all three rolled 30001 are granted.
    EXPECT_EQ(Report(system.AddRandomItem(rewards, 3, 1, 9, 0, 0, 0)).at(30001), 3);
}

TEST_F(RandomSystemTest, ReplacementOfAQuality) {
    // Pool 7 gives R 30001 and SSR 30003 half and half.
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    rewards.push_back(Pool(7, 1));
    // The last three arguments are how many to replace, the quality to replace and the new id. -1
    // means every match, so 30001 and 30004 together make up all 20.
    auto all = Report(system.AddRandomItem(rewards, 20, 0, 0, -1, 3, 30004));
    EXPECT_FALSE(all.count(30003)) << "every SSR became 30004";
    EXPECT_EQ(all[30001] + all[30004], 20);
    EXPECT_GT(all[30004], 1);

    // Both rolls start from seed 99 and so draw the same 20 items. The first, with a count of 0,
    // replaces nothing and serves as the baseline for the second.
    Engine::Random::InitState(99);
    auto unchanged = Report(system.AddRandomItem(rewards, 20, 0, 0, 0, 3, 30004));
    Engine::Random::InitState(99);
    auto once = Report(system.AddRandomItem(rewards, 20, 0, 0, 1, 3, 30004));
    // With a single SSR, replacing one and replacing all would look the same.
    ASSERT_GT(unchanged[30003], 1);
    EXPECT_EQ(once[30003], unchanged[30003] - 1) << "replaceNum 1 changes only the first SSR";
    EXPECT_EQ(once[30004], 1);
}

TEST_F(RandomSystemTest, ReplacementByTypeLeavesAnIdWithoutARowAsRolled) {
    // Quality -1 is what an id without a row reads as; such a slot has no type to draw from.
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    // Replacement runs with quality -1 and new id -1, the latter asking for a draw by type. Ids
    // without a row match that quality, so this is where a missing row would be read.
    rewards.push_back(Pool(10, 1));
    EXPECT_TRUE(system.AddRandomItem(rewards, 3, 0, 0, -1, -1, -1).empty()) << "nothing granted";
    rewards.push_back(Pool(7, 1));
    // Pools 10 and 7 weigh the same, so about half of the 20 rolls give real heroes. Those are
    // granted, and 99999 is left out of the report.
    auto report = Report(system.AddRandomItem(rewards, 20, 0, 0, -1, -1, -1));
    EXPECT_EQ(report.count(99999), 0u);
    EXPECT_GT(report[30001] + report[30003], 0) << "the rows' items are granted as rolled";
}

TEST_F(RandomSystemTest, PoolsAndFixedRewardsReportEachIdOnce) {
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    rewards.push_back(Fixed(1001, 100));
    rewards.push_back(Pool(8, 1));
    rewards.push_back(Fixed(1001, 20));
    const auto report = system.AddRandomItem(rewards, 1, 0, 0, 0, 0, 0);
    ASSERT_EQ(report.size(), 2u);
    // The pool result comes first although a fixed reward leads the list. The two fixed ones merge
    // into one entry, 100 + 20 = 120, which matches the bag.
    EXPECT_EQ(report[0].ID, 30001);
    EXPECT_EQ(report[1].ID, 1001);
    EXPECT_EQ(report[1].Num, 120);
    EXPECT_EQ(ItemHelper::GetItemByFlag(ItemFlag::Silver)->LeftNum, 120);
}

TEST_F(RandomSystemTest, EmptyPoolsGrantNothing) {
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    rewards.push_back(Pool(9, 1));   // a pool row without items
    rewards.push_back(Pool(555, 1)); // no such pool
    // A guarantee and a replacement are requested as well, but with nothing rolled there is no
    // slot for them to fill.
    EXPECT_TRUE(system.AddRandomItem(rewards, 5, 1, 3, -1, 1, -1).empty());
    EXPECT_EQ(system.RandomBottomPool(9), std::nullopt);
    EXPECT_EQ(system.RandomBottomPool(555), std::nullopt);
    EXPECT_EQ(system.RandomBottomPool(8), 30001);
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> zero;
    zero.push_back(Pool(8, 0)); // all-zero weights still draw
    // Both rolls give 30001, so the report has one entry.
    EXPECT_EQ(system.AddRandomItem(zero, 2, 0, 0, 0, 0, 0).size(), 1u);
}

TEST_F(RandomSystemTest, GrantingAPackOpensIt) {
    // Reset so that just the saves made by AddItem are counted.
    save.saves = 0;
    std::vector<ItemExtend> report;
    EXPECT_EQ(ItemHelper::AddItem(40001, 3, &report, true), nullptr);
    EXPECT_EQ(ItemHelper::GetItem(40001), nullptr) << "the pack never enters the bag";
    int64_t total = 0;
    for (const auto& e : report) {
        EXPECT_TRUE(e.ID == 2001 || e.ID == 1001) << e.ID;
        total += e.Num;
    }
    // Three packs give three items in all, one from each, with a single save for the whole grant.
    EXPECT_EQ(total, 3);
    EXPECT_EQ(save.saves, 1);
}

TEST_F(RandomSystemTest, AFixedSeedRepeatsTheRoll) {
    std::vector<std::unique_ptr<cfg::item::RandomRewardItem>> rewards;
    rewards.push_back(Pool(7, 1));
    Engine::Random::InitState(5);
    auto a = Report(system.AddRandomItem(rewards, 30, 0, 0, 0, 0, 0));
    Engine::Random::InitState(5);
    auto b = Report(system.AddRandomItem(rewards, 30, 0, 0, 0, 0, 0));
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace CommonTest
