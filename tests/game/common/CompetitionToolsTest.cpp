/*
 * Checks the competition's group deadlines, rating changes and boosted careers against fixed
 * tables and texts. Deadlines are compared as whole days from BeginDateTime or as the text written
 * for the database. The career test seeds the random generator before it draws, so a failure
 * repeats with the same draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/common/CompetitionTools.h"

namespace CommonTest {
namespace {

using Game::Runtime::CompetitionTools;

// Index 0 is skipped because the first group has a fixed date of its own. Floor keeps whole days,
// and a list of zero or one group gives an empty result.
std::vector<int> DaysAfterStart(const std::vector<Game::Runtime::GroupData>& groups) {
    std::vector<int> out;
    for (size_t i = 1; i < groups.size(); ++i)
        out.push_back(static_cast<int>(
            std::chrono::floor<std::chrono::days>(groups[i].LimitDateTime - CompetitionTools::BeginDateTime())
                .count()));
    return out;
}

TEST(CompetitionToolsTest, GroupTable) {
    struct Case {
        int32_t dayCount;
        std::vector<int> days;
    };
    // The last deadline is the day count rounded up to a multiple of three: 40 gives 42, 16 gives
    // 18, 1 gives 3. The row for 40 steps by six days from 12 to 30, then by three.
    const Case cases[] = {
        {40, {12, 18, 24, 30, 33, 36, 39, 42}},
        {15, {3, 6, 9, 12, 15}},
        {16, {6, 9, 12, 15, 18}},
        {1, {3}},
        {0, {}},
    };
    for (const Case& c : cases) {
        const auto& groups = CompetitionTools::MakeGroup(c.dayCount);
        EXPECT_EQ(DaysAfterStart(groups), c.days) << c.dayCount;
        // DaysAfterStart returns an empty list both for no groups and for group 0 alone, so this
        // check tells the two apart for 0 days. It also guards groups[0] below.
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(CompetitionTools::DateText(groups[0].LimitDateTime), "2022-05-26 00:00:00");
        for (size_t i = 0; i < groups.size(); ++i)
            EXPECT_EQ(groups[i].Id, static_cast<int32_t>(i));
    }
    const std::string json = CompetitionTools::MakeGroupSetting2DataBase(CompetitionTools::BeginDateTime());
    EXPECT_EQ(
        json,
        R"([{"Id":0,"LimitDateTime":"2022-05-26T00:00:00"},{"Id":1,"LimitDateTime":"2023-05-29T00:00:00"},)"
        R"({"Id":2,"LimitDateTime":"2023-06-01T00:00:00"},{"Id":3,"LimitDateTime":"2023-06-04T00:00:00"}])");
}

TEST(CompetitionToolsTest, ScoreChangeByBand) {
    struct Case {
        int32_t a, b;
        int32_t win, loss;
    };
    // One point can change the amount: 999 loses 15 to 1000, where 1000 loses 16.
    const Case cases[] = {
        {1000, 1000, 19, -16}, {999, 1000, 19, -15},          {1500, 1500, 9, -8},
        {2000, 2000, 8, -8},   {10000000, 10000000, 19, -16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompetitionTools::CalcScoreChange(c.a, c.b, true), c.win) << c.a << " vs " << c.b;
        EXPECT_EQ(CompetitionTools::CalcScoreChange(c.a, c.b, false), c.loss) << c.a << " vs " << c.b;
    }
    // Beating a player 400 points higher gives 32, against 19 between equals at 1000.
    EXPECT_EQ(CompetitionTools::CalcScoreChange(1000, 1400, true), 32);
    EXPECT_EQ(CompetitionTools::CalcScoreChange(1400, 1000, false), -29);
}

TEST(CompetitionToolsTest, BoostedCareers) {
    Engine::Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        auto careers = CompetitionTools::MakeBattleIncreaseCareer();
        ASSERT_EQ(careers.size(), 3u);
        for (int32_t c : careers)
            ASSERT_TRUE(c >= 1 && c <= 16) << c;
        // std::unique drops only neighbouring duplicates, so the sort must come first.
        std::sort(careers.begin(), careers.end());
        ASSERT_EQ(std::unique(careers.begin(), careers.end()), careers.end());
    }
    const std::string line = CompetitionTools::MakeIncreaseCareer2DataBase(CompetitionTools::BeginDateTime());
    EXPECT_EQ(line.rfind("careerList: ", 0), 0u) << line;
    // The two fields are joined with no separator, and the reset falls two hours before the end.
    EXPECT_NE(line.find("endTime: 2023-06-03 00:00:00resetTime: 2023-06-02 22:00:00"), std::string::npos)
        << line;
}

} // namespace
} // namespace CommonTest
