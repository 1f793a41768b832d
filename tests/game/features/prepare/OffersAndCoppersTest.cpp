/*
 * Checks the recruit phase of a run: which heroes a refresh may offer, what a paid refresh costs
 * and counts, and how many coppers a level reward or a sold hero brings. The fixture starts a
 * Normal run on level 1, and the tests then steer it by writing the run model or the config row
 * directly and reading back what the prepare system returns. Draws are random, so the first test
 * gathers many refreshes into a set, while prices and rewards are compared as exact numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/constants/Vertical.h"
#include "tests/fixtures/run/RunFixture.h"

namespace RunTest {
namespace {

class OffersTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
        // Starting the run sets level 1 and draws the first offers, so each test begins inside a
        // recruit phase. The returned task is dropped, not awaited.
        Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    }
    // Gathers the distinct ids seen over many unpaid refreshes; a hero offered twice lands in the
    // set once. At three offers a refresh, 30 draws look at 90 offers, so a hero the draw allows
    // is very unlikely to be missed.
    std::set<int32_t> Offered(int draws) {
        std::set<int32_t> ids;
        for (int i = 0; i < draws; ++i)
            for (const auto* hero : Prepare().RefreshHeros(false))
                ids.insert(hero->ID);
        return ids;
    }
    // Hands out the loaded config row itself, not a copy, so lists written through it are the ones
    // the price lookups read next.
    cfg::VerticalDefine& Vertical() {
        return const_cast<cfg::VerticalDefine&>(ConfigManager::Tables()->Vertical->Data());
    }
};

// Level 1 weighs only R: careers 1 (30001, 30002, 30006) in the R pool.
TEST_F(OffersTest, FullStarHeroesAndCareersAreLeftOutWhileAnAlternativeRemains) {
    EXPECT_EQ(Offered(30), (std::set<int32_t>{30001, 30002, 30006}));
    Run().InitTeamList(4);
    // Six copies make 3 stars, the full count, which takes a hero out of the draw while another
    // candidate remains.
    Run().AddHeroInList(30001, 6);
    Run().AddHeroInList(30002, 6);
    EXPECT_EQ(Offered(30), (std::set<int32_t>{30006})) << "one hero of the career is not at 3 stars";
    Run().AddHeroInList(30006, 6);
    EXPECT_EQ(Offered(30), (std::set<int32_t>{30006})) << "the last candidate stays although fully starred";

    // Level 3 weighs R and SR; the SR pool has careers 2 and 102.
    Run().CurLevel = 3;
    Run().AddHeroInList(30003, 6);
    std::set<int32_t> sr;
    // Level 3 also offers R heroes, so only the SR ids are kept before comparing.
    for (int32_t id : Offered(60))
        if (id == 30003 || id == 30004 || id == 30005) sr.insert(id);
    EXPECT_EQ(sr, (std::set<int32_t>{30004, 30005}))
        << "career 2 is fully starred: only career 102 is offered";
}

// A quality the level weighs but the player owns no hero of is skipped: the draw goes among
// the qualities present instead of offering nothing or failing.
TEST_F(OffersTest, AWeightedQualityWithoutOwnedHeroesIsRedrawnAmongThoseOwned) {
    OwnHeroes({30003});
    // The pool is rebuilt after each change of ownership, so the draw sees 30003 alone and fills
    // all three offers with it.
    Prepare().InitHeroPool();
    const auto& offers = Prepare().RefreshHeros(false); // level 1: R only, none owned
    ASSERT_EQ(offers.size(), 3u);
    for (const auto* hero : offers)
        EXPECT_EQ(hero->ID, 30003);
    OwnHeroes({});
    Prepare().InitHeroPool();
    TestSupport::ExpectLog("no hero of the level's qualities");
    EXPECT_TRUE(Prepare().RefreshHeros(false).empty());
}

TEST_F(OffersTest, JiangHuLingPriceFollowsTheHighestThresholdReached) {
    struct Case {
        std::vector<int32_t> thresholds, prices;
        int32_t count, price;
    };
    // The index of the highest threshold not above the count picks the price: count 9 reaches 0
    // and 5 but not 10, so index 1 gives 20. Where no threshold is reached, or the price list is
    // too short for the index, the price is 9999.
    const Case cases[] = {
        {{0, 5, 10}, {10, 20, 30}, 0, 10},  {{0, 5, 10}, {10, 20, 30}, 4, 10},
        {{0, 5, 10}, {10, 20, 30}, 5, 20},  {{0, 5, 10}, {10, 20, 30}, 9, 20},
        {{0, 5, 10}, {10, 20, 30}, 10, 30}, {{0, 5, 10}, {10, 20, 30}, 99, 30},
        {{3, 6}, {10, 20}, 0, 9999},        {{0, 5}, {10}, 7, 9999}, // no price at that index
    };
    for (const Case& c : cases) {
        Vertical().HeroRecruitRefreshJHLCostNeedRefreshTimes = c.thresholds;
        Vertical().HeroRecruitRefreshJHLCost = c.prices;
        Run().SetRefreshJHLNum(c.count);
        EXPECT_EQ(Prepare().GetJHLCost(), c.price) << c.count;
    }
    // The gen refresh shares the thresholds with its own prices [1, 2].
    Vertical().HeroRecruitRefreshJHLCostNeedRefreshTimes = {0, 5, 10};
    // Count 6 reaches threshold 5 at index 1, the second gen price.
    Run().SetRefreshJHLNum(6);
    EXPECT_EQ(Prepare().GetGenJHLCost(), 2);
    // Count 11 reaches index 2, past the two gen prices, so the 9999 fallback applies again.
    Run().SetRefreshJHLNum(11);
    EXPECT_EQ(Prepare().GetGenJHLCost(), 9999);
}

TEST_F(OffersTest, PaidRefreshesCountAndAGuideListForcesTheOffers) {
    int priceRedraws = 0;
    Prepare().RefreshJHLNumChangeAction->Register(Lumo::Action<>([&] { ++priceRedraws; }));
    Prepare().RefreshHeros(true);
    EXPECT_EQ(Run().RefreshJHLNum(), 1);
    EXPECT_EQ(priceRedraws, 1);
    const auto* forced = Run().HerosMap.at(30005);
    // While a guide list is set, even a paid refresh returns it as it stands and leaves the count
    // at 1.
    Prepare().SetGuideTempRefreshHeroCfgList(std::vector<const cfg::Heros::HeroCfg*>{forced, forced, forced});
    EXPECT_EQ(Prepare().RefreshHeros(true)[0], forced);
    EXPECT_EQ(Run().RefreshJHLNum(), 1) << "a forced list counts nothing";
    // A new run drops the price listeners and the count.
    Prepare().ReStarChallenge(1, LevelType::Normal).Forget();
    // Without the list the next paid refresh is a normal one again. It brings the count from 0 to
    // 1, while priceRedraws stays at 1 because its listener went with the old run.
    Prepare().SetGuideTempRefreshHeroCfgList(std::nullopt);
    Prepare().RefreshHeros(true);
    EXPECT_EQ(priceRedraws, 1);
    EXPECT_EQ(Run().RefreshJHLNum(), 1);
}

// ---- Coppers -----------------------------------------------------------------------------------

using CoppersTest = OffersTest;

TEST_F(CoppersTest, LevelRewardPaysBaseDroppedAndCappedInterest) {
    struct Case {
        int64_t held, base, dropped;
        std::vector<int64_t> lines;
        int64_t paid;
    };
    // The lines are base, dropped and interest, and their sum is paid. Interest is a tenth of
    // held, base and dropped together: 25 + 5 + 10 = 40 gives 4, so 19 is paid; 215 would give 21
    // but stops at 5; 3 gives 0.
    const Case cases[] = {
        {25, 5, 10, {5, 10, 4}, 19},
        {200, 5, 10, {5, 10, 5}, 20}, // interest capped at 5
        {0, 3, 0, {3, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SetCount(kCoppers, c.held);
        EXPECT_EQ(Prepare().HandleLevelCopperReward(c.base, c.dropped), c.paid) << c.held;
        EXPECT_EQ(Prepare().GetLevelCopperRewardToShow(), c.lines) << c.held;
    }
}

TEST_F(CoppersTest, TheInterestSkillAddsToTheInterestLine) {
    Run().InitTeamList(4);
    Run().AddHeroInList(30006, 1); // 1 star: skill 110081 (base 10, rate 2, max 6)
    ASSERT_NE(Prepare().GetActivityCombatPreSkill<WeiXiaoBaoSkillOne>(), nullptr);
    SetCount(kCoppers, 25);
    // c = 40: interest min(5, 4) = 4, extra min(6, 8) = 6.
    EXPECT_EQ(Prepare().HandleLevelCopperReward(5, 10), 25);
    EXPECT_EQ(Prepare().GetLevelCopperRewardToShow()[2], 10);
    Prepare().SellHeroInList(30006);
    EXPECT_EQ(Prepare().GetActivityCombatPreSkill<WeiXiaoBaoSkillOne>(), nullptr)
        << "selling stops the skill";
}

TEST_F(CoppersTest, LevelRewardGrantsOnlyCoppersAndListsTheRest) {
    Run().CurLevel = 2; // Coppers 6 and silver 7
    SetCount(kCoppers, 0);
    SetCount(kSilver, 0);
    const auto lines = Prepare().GetLevelRewardLogic();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<int32_t, int64_t>{kCoppers, 6}));
    EXPECT_EQ(lines[1], (std::pair<int32_t, int64_t>{kSilver, 7}));
    EXPECT_EQ(Count(kCoppers), 6);
    EXPECT_EQ(Count(kSilver), 0) << "listed, not granted";
}

TEST_F(CoppersTest, CopiesAndSellPrices) {
    // Copies behind a star count plus spares: 1, 3 and 6 copies make 1, 2 and 3 stars, so 2 stars
    // and 1 spare are 3 + 1 = 4. Zero stars means no hero, and the spares are then ignored.
    EXPECT_EQ(CombatPrepareSystem::GetHeroAllNum(0, 3), 0);
    EXPECT_EQ(CombatPrepareSystem::GetHeroAllNum(1, 0), 1);
    EXPECT_EQ(CombatPrepareSystem::GetHeroAllNum(2, 1), 4);
    EXPECT_EQ(CombatPrepareSystem::GetHeroAllNum(3, 0), 6);
    Run().InitTeamList(4);
    Run().AddHeroInList(30003, 4); // SR, 2 stars 1 spare: 4 copies × 3 − discount 1
    int refreshes = 0;
    architecture->RegisterEvent<RecruitTeamListRefreshEvent>(Lumo::Action<const RecruitTeamListRefreshEvent&>(
        [&](const RecruitTeamListRefreshEvent&) { ++refreshes; }));
    EXPECT_EQ(Prepare().GetHeroSellPrice(*Run().GetHeroInTeam(30003)), 11);
    SetCount(kCoppers, 0);
    // 30001 was not added to the team, so this call must neither pay nor send the refresh event.
    Prepare().SellHeroInList(30001);
    EXPECT_EQ(Count(kCoppers), 0);
    EXPECT_EQ(refreshes, 0) << "a hero not in the team is not sold";
    Prepare().SellHeroInList(30003);
    EXPECT_EQ(Count(kCoppers), 11);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Run().IsHasHero(30003));
    EXPECT_TRUE(Run().teamFetters.empty()) << "its career left with it";
}

} // namespace
} // namespace RunTest
