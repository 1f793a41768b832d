/*
 * Checks how the seven-day login reward moves on, by preparing a saved record, building the world
 * and reading model and record back. A day advances only when it was claimed and the calendar date
 * has changed since; this happens at a start, or from a periodic check while the game runs.
 * Claiming sets a flag in the record and grants the reward of that day's row. Cases that need a
 * certain day write it before Build, because the start works from the record.
 */
#include <gtest/gtest.h>

#include "tests/game/features/activities/offers/HomeOffersFixture.h"

namespace HomeOffersTest {
namespace {

class SevenLoginTest : public HomeOffersFixture {};

// The record as a start finds it, and what that start makes of it.
TEST_F(SevenLoginTest, AStartMovesOnOnlyAfterAClaim) {
    // A claimed day steps by one however long the player was away: day 2 claimed three days ago
    // becomes 3, not 5, and day 7 wraps to 1.
    struct Case {
        const char* name;
        int32_t day;
        bool get;
        int daysAgo; // the stored time, in calendar days before today; -1: a fresh record
        int32_t expectDay;
        bool expectGet;
    } cases[] = {{"fresh", 1, false, -1, 1, false},
                 {"day 7 claimed yesterday", 7, true, 1, 1, false},
                 {"day 2 claimed three days ago", 2, true, 3, 3, false},
                 {"day 4 not claimed yesterday", 4, false, 1, 4, false},
                 {"day 5 claimed today", 5, true, 0, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& record = Record<SevenLoginModelData>();
        record.Day = c.day;
        record.Get = c.get;
        // Today is 28 December 2026, so three days ago is the 25th.
        record.LoginTime = c.daysAgo < 0 ? DateTime() : LocalAt(2026, 12, 28 - c.daysAgo, 9);
        Build();
        EXPECT_EQ(Login().CurLoginDay, c.expectDay);
        EXPECT_EQ(Login().IsGet, c.expectGet);
        // IsNextDay marks a change seen while running; a start that moves the day leaves it false.
        EXPECT_FALSE(Login().IsNextDay);
        EXPECT_TRUE(TimeUtil::IsSameDay(record.LoginTime, TimeUtil::LocalNow()))
            << "stored time moved to today";
        EXPECT_EQ(record.Day, c.expectDay);
    }
}

TEST_F(SevenLoginTest, TheRecordKeepsItsNamesAndARestartKeepsAnUnclaimedDay) {
    Build();
    EXPECT_EQ(Keys(Record<SevenLoginModelData>()), (std::vector<std::string>{"Day", "Get", "LoginTime"}));
    SetNow(Local(2026, 12, 29, 8));
    Restart();
    EXPECT_EQ(Login().CurLoginDay, 1) << "not claimed: offered again";
    // Claimed on the 29th: a restart on that date keeps the flag, and the first start on the 30th
    // clears it and moves to day 2.
    LoginSystem().GetRewards();
    Restart();
    EXPECT_TRUE(Login().IsGet);
    EXPECT_EQ(Login().CurLoginDay, 1);
    SetNow(Local(2026, 12, 30, 8));
    Restart();
    EXPECT_EQ(Login().CurLoginDay, 2);
    EXPECT_FALSE(Login().IsGet);
}

TEST_F(SevenLoginTest, AClaimSetsItsFlagFirstAndGrantsTheDaysReward) {
    Build();
    // Zeroed so that the 100 below is exactly the reward of day 1.
    SetCount(kSilver, 0);
    LoginSystem().GetRewards();
    EXPECT_TRUE(Login().IsGet);
    EXPECT_TRUE(Record<SevenLoginModelData>().Get) << "saved";
    EXPECT_EQ(CountOf(kSilver), 100);
    EXPECT_EQ(loginRewards, 1);
    EXPECT_EQ(SevenLoginSystem::IsRandomItemAndId(nullptr), std::make_tuple(false, 0, int64_t{0}));
}

TEST_F(SevenLoginTest, ADayWithoutARowIsStillMarkedClaimedButGrantsNothing) {
    auto& record = Record<SevenLoginModelData>();
    record.Day = 9; // beyond the table
    // Unclaimed and dated today, so Build leaves day 9 in place for the claim to look up.
    record.LoginTime = TimeUtil::LocalNow();
    Build();
    LoginSystem().GetRewards();
    EXPECT_TRUE(Record<SevenLoginModelData>().Get);
    EXPECT_EQ(loginRewards, 0);
}

TEST_F(SevenLoginTest, MidnightWhileRunningAdvancesAClaimedDayWithinTenSeconds) {
    Build();
    // Eleven seconds is longer than the ten-second check, so at least one check has run.
    Engine::TestLoop::Seconds(11);
    EXPECT_EQ(loginRefreshes, 0);
    // One second past midnight is enough: the calendar date counts, not 24 hours gone by.
    SetNow(Local(2026, 12, 29, 0, 0, 1));
    Engine::TestLoop::Seconds(11);
    EXPECT_EQ(Login().CurLoginDay, 1) << "not claimed: nothing moves until it is";
    LoginSystem().GetRewards();
    SetNow(Local(2026, 12, 30, 0, 0, 1));
    Engine::TestLoop::Seconds(11);
    EXPECT_EQ(Login().CurLoginDay, 2);
    EXPECT_FALSE(Login().IsGet);
    EXPECT_TRUE(Login().IsNextDay);
    EXPECT_EQ(loginRefreshes, 1);
    EXPECT_TRUE(HomeNeighbours::SevenLoginNextDay());
    LoginSystem().GetRewards();
    EXPECT_FALSE(Login().IsNextDay);
}

} // namespace
} // namespace HomeOffersTest
