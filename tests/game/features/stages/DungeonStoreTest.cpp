/*
 * Pins down when the dungeon store's weekly purchase counts are cleared and in what order a
 * purchase is checked. The reset falls on Monday 05:00 local time. Tests set the server time by
 * hand, let engine time pass and call RefreshTime(), which clears the counts once a reset moment
 * has passed since the saved refresh time. A second fixture leaves the clock alone and checks the
 * saved record.
 */
#include <gtest/gtest.h>

#include "config/tables/stores/StoreTables.h"
#include "framework/utils/TimeUtil.h"
#include "tests/game/features/stages/StagesFixture.h"

namespace StagesTest {
namespace {

using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// Local moments of the first week of 2027 (Monday the 4th).
double At(int day, int hour, int minute = 0) {
    return TimeUtil::ToUnixTime(DateTime(2027, 1, day, hour, minute, 0));
}

// Changing clock has no effect by itself: a test must hand it to SetServerTime() again before it
// calls the flow.
class DungeonStoreTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        // Has to come before BuildStages(), where a new save takes the current time as its refresh
        // time.
        TimeUtil::SetServerTime(clock);
        BuildStages();
    }
    void TearDown() override { StagesFixture::TearDown(); }
    const cfg::DungeonStoreCfg& Good(int32_t id) {
        return *ConfigManager::Tables()->DungeonStore->GetOrDefault(id);
    }
    const cfg::WeekTime& Monday5() {
        return ConfigManager::Tables()->Vertical->Data().DungeonStoreRefreshTime;
    }
    // Runs the reset check once more than 10 s of engine time later.
    void Check() {
        Engine::TestLoop::Seconds(11);
        StoreFlow().RefreshTime();
    }

    double clock = At(4, 1); // Monday 01:00
};

TEST_F(DungeonStoreTest, TheWeeksResetMomentAndTheNextOneAreNeverMoreThanAWeekAway) {
    struct Case {
        int day, hour;
        double moment, next; // the week's moment and the next reset
    };
    // The moment belongs to the Monday-to-Sunday week that holds the given day, so Sunday the 10th
    // looks back to the 4th. The next reset is that moment while it is still ahead, and seven days
    // later once it has passed.
    const Case cases[] = {
        {10, 12, At(4, 5), At(11, 5)}, // Sunday: the Monday six days before
        {4, 4, At(4, 5), At(4, 5)},    // Monday 04:00: the same day at 05:00, one hour ahead
        {4, 6, At(4, 5), At(11, 5)},   // Monday after the moment
        {6, 0, At(4, 5), At(11, 5)},   // Wednesday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " hour " << c.hour);
        const DateTime now = TimeUtil::ToLocalDateTime(At(c.day, c.hour));
        EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(StoreFlow().GetPosibleRefreshTime(now, Monday5())), c.moment);
        EXPECT_DOUBLE_EQ(TimeUtil::ToUnixTime(StoreFlow().NextRefreshTime(now)), c.next);
    }
    clock = At(4, 4);
    TimeUtil::SetServerTime(clock);
    EXPECT_EQ(StoreFlow().ShowTime(), "010") << "days, hours and minutes of one hour";
}

TEST_F(DungeonStoreTest, PurchasesAreLimitedPerWeekAndTheWeeklyResetClearsThem) {
    // Good 1 costs 3 coppers and may be bought twice a week, so 6 coppers pay for exactly the
    // allowed two.
    SetCount(kCoppers, 6);
    StoreFlow().StoreOnClickBuy(Good(2));
    EXPECT_EQ(Count(kCoppers), 6) << "sold out from the start";
    StoreFlow().StoreOnClickBuy(Good(1));
    StoreFlow().StoreOnClickBuy(Good(1));
    EXPECT_EQ(Count(kCoppers), 0) << "the exact cost leaves nothing";
    EXPECT_EQ(Count(kSilver), 100);
    EXPECT_EQ(stageScreens->rewardViews.size(), 2u);
    // Enough for a third purchase, so that only the limit can refuse it.
    SetCount(kCoppers, 3);
    StoreFlow().StoreOnClickBuy(Good(1));
    EXPECT_EQ(Count(kCoppers), 3) << "the limit is checked before the cost";
    EXPECT_EQ(Store().ThroughIdGetValue(1), 2);

    // First saved on Monday 01:00: this week's 05:00 is no reset for it.
    clock = At(4, 5, 1);
    TimeUtil::SetServerTime(clock);
    Check();
    EXPECT_EQ(Store().ThroughIdGetValue(1), 2);
    clock = At(11, 4);
    TimeUtil::SetServerTime(clock);
    Check();
    EXPECT_EQ(Store().ThroughIdGetValue(1), 2) << "before next week's moment";
    clock = At(11, 5, 1);
    TimeUtil::SetServerTime(clock);
    Check();
    EXPECT_EQ(Store().ThroughIdGetValue(1), 0);
    // The stored time is when the reset ran, 05:01, and not the planned 05:00: the tolerance of 30
    // s is less than the minute between them.
    EXPECT_NEAR(TimeUtil::ToUnixTime(Store().DataTimeRefresh), clock, 30);
}

// Does not build in SetUp, so that a test can switch storage on first.
class DungeonStoreSaveTest : public StagesFixture {};

TEST_F(DungeonStoreSaveTest, TheRecordKeepsItsNamesAndItsCounts) {
    DungeonStoreModelData data;
    data.ItemBuyCountDic = {{1, 2}};
    data.DataTimeRefresh = 1'800'000'000;
    const nlohmann::json saved = Saved(data);
    EXPECT_EQ(saved,
              nlohmann::json::parse(R"({"ItemBuyCountDic": {"1": 2}, "DataTimeRefresh": 1800000000.0})"));
    EXPECT_EQ(Saved(Loaded<DungeonStoreModelData>(saved)), saved);

    UseStorage();
    BuildStages();
    EXPECT_NEAR(StorageManager::GetStorageModel<DungeonStoreModelData>()->DataTimeRefresh,
                TimeUtil::CurrentUnixTime(), 5)
        << "a new save starts its week now";
    // No save is asked for here, yet the count has to be there after the restart.
    Store().SetItemBuyCountDic(1, 1);
    Restart();
    EXPECT_EQ(Store().ThroughIdGetValue(1), 1);
}

} // namespace
} // namespace StagesTest
