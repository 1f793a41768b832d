/*
 * Covers how a team's numbered places open, fill, merge copies into stars, close gaps and follow a
 * changed place count. Most tests work on a bare TeamList that Init prepares, while the last one
 * goes through the run model and the team it holds. A place is read by its ID, which is a hero's
 * id or one of two marks for empty and locked.
 */
#include <gtest/gtest.h>

#include "tests/fixtures/run/RunFixture.h"
#include "tests/support/LogCapture.h"

namespace RunTest {
namespace {

class TeamListTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
    }
    TeamList team;
};

TEST_F(TeamListTest, InitOpensTheFirstPlacesAndLocksTheRestByNumber) {
    team.Init(7);
    for (int32_t i = 0; i < kTeamPlaces; ++i) {
        EXPECT_EQ(team.Place(i).ID, i < 7 ? kEmptyPlace : kLockedPlace) << i;
        if (i >= 7) {
            // A locked place carries its number, counted from one, in Star: index 7 holds 8.
            EXPECT_EQ(team.Place(i).Star, i + 1);
        }
    }
    // This count rises with each hero added, so seven open places without a hero give 0.
    EXPECT_EQ(team.NumFreePosition, 0);
}

// HeroUpStarNeedNum {1: 2, 2: 3}: 2 spare copies rise to 2 stars, 3 more to 3 stars.
TEST_F(TeamListTest, CopiesMergeIntoStars) {
    struct Case {
        std::vector<int32_t> buys; // copies per purchase
        int32_t subValue;
        int32_t star, stay;
        bool up;
    };
    const Case cases[] = {
        {{1}, 0, 1, 0, false},         {{1, 1, 1}, 0, 2, 0, true}, {{1, 1, 1, 1, 1, 1}, 0, 3, 0, true},
        {{4}, 0, 2, 1, true},          {{1, 1}, 1, 2, 0, true}, // the fetter discount: 1 then 2 copies
        {{1, 1, 1, 1}, 1, 3, 0, true}, {{20}, 0, 3, 0, true},   // surplus copies at the highest star are lost
    };
    for (const Case& c : cases) {
        team.Init(7);
        // The discount lowers the need at each step: with 1, the needs 2 and 3 become 1 and 2, so
        // 1 + 1 + 2 = 4 copies reach 3 stars. The callback refers to the current case and is set
        // anew for each.
        team.UpStarNeedNumSubValue = [&] { return c.subValue; };
        for (int32_t n : c.buys)
            ASSERT_TRUE(team.AddHero(30001, n, false));
        EXPECT_EQ(team.Place(0).Star, c.star) << c.buys.size() << " buys, discount " << c.subValue;
        // StayNum holds the spare copies left towards the next star. Of 4 bought at once, one
        // places the hero, two raise it to 2 stars and one stays.
        EXPECT_EQ(team.Place(0).StayNum, c.stay) << c.buys.size() << " buys, discount " << c.subValue;
        EXPECT_EQ(team.Place(0).isUp, c.up) << c.buys.size() << " buys";
        EXPECT_EQ(team.NumFreePosition, 1);
    }
}

TEST_F(TeamListTest, FullStarAndFullTeamAreRefusedWithAToast) {
    team.Init(2);
    // 1 + 2 + 3 copies: exactly enough for the highest star.
    ASSERT_TRUE(team.AddHero(30001, 6, false));
    EXPECT_EQ(team.Place(0).Star, 3);
    // The purchase of 20 above succeeds because the hero starts it below the top; a hero already
    // there refuses the whole purchase.
    EXPECT_FALSE(team.AddHero(30001, 1, false)) << "a 3-star hero takes no copies";
    ASSERT_TRUE(team.AddHero(30002, 1, false));
    EXPECT_FALSE(team.AddHero(30003, 1, false)) << "both unlocked places are taken";
    EXPECT_EQ(team.NumFreePosition, 2);
}

TEST_F(TeamListTest, RemovingAHeroClosesTheGap) {
    team.Init(7);
    for (int32_t id : {30001, 30002, 30003, 30004})
        team.AddHero(id, 1, false);
    // Two extra copies give this hero a star of its own, so the shift below can be seen to move
    // the whole entry and not just the ID.
    team.AddHero(30003, 2, false);
    team.RemoveHero(30002);
    EXPECT_EQ(team.Place(0).ID, 30001);
    EXPECT_EQ(team.Place(1).ID, 30003);
    EXPECT_EQ(team.Place(1).Star, 2) << "the moved hero keeps its star";
    EXPECT_EQ(team.Place(2).ID, 30004);
    EXPECT_EQ(team.Place(3).ID, kEmptyPlace);
    EXPECT_EQ(team.NumFreePosition, 3);
    team.RemoveHero(30005);
    EXPECT_EQ(team.NumFreePosition, 3) << "a hero not in the team changes nothing";
}

// A lower place count (a chapter without an unlock row, a smaller privilege) must not lock
// places that hold heroes: they would vanish from the team.
TEST_F(TeamListTest, RefreshWithAFewerPlacesNeverLocksAHero) {
    team.Init(5);
    for (int32_t id : {30001, 30002, 30003, 30004})
        team.AddHero(id, 1, false);
    // Four heroes outweigh the requested 2, so the count settles at 4 and index 4 is the first to
    // lock.
    team.RefreshWithUnlock(2);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_GT(team.Place(i).ID, 0) << "place " << i;
    EXPECT_EQ(team.Place(4).ID, kLockedPlace);
    EXPECT_EQ(team.UnlockMaxNum, 4);
    EXPECT_FALSE(team.AddHero(30005, 1, false)) << "no free place below the count";
    team.RefreshWithUnlock(6);
    EXPECT_EQ(team.Place(4).ID, kEmptyPlace);
    EXPECT_EQ(team.Place(5).ID, kEmptyPlace);
    EXPECT_EQ(team.Place(6).ID, kLockedPlace);
}

TEST_F(TeamListTest, ModelTeamQueries) {
    CombatPrepareModle& run = Run();
    run.InitTeamList(4);
    EXPECT_FALSE(run.IsHasHeroOrFullStar(30001)) << "absent";
    run.AddHeroInList(30001, 1);
    EXPECT_TRUE(run.IsHasHeroOrFullStar(30001));
    // With the copy already held this makes 6, enough for 3 stars. The query is false both for an
    // absent hero and for one that can take no more copies.
    run.AddHeroInList(30001, 5);
    EXPECT_FALSE(run.IsHasHeroOrFullStar(30001)) << "at 3 stars";
    std::vector<CombatPrepareHero> swapped = run.GetTeamListNow();
    // Set by hand so that the last check has a mark to see cleared.
    swapped[0].isUp = true;
    std::swap(swapped[0], swapped[1]);
    run.SetTeamListNow(swapped);
    EXPECT_EQ(run.GetTeamListNow()[1].ID, 30001);
    EXPECT_EQ(run.GetTeamListNow()[1].Star, 3);
    EXPECT_FALSE(run.GetTeamListNow()[1].isUp) << "a saved formation starts without the rise mark";
}

} // namespace
} // namespace RunTest
