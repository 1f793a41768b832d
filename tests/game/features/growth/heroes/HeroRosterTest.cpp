// The roster: a new player's heroes, grants through the item bag, display order, queries, the
// income passives in the shared set, prices and the average level.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Loop.h"
#include "framework/ui/UIManager.h"
#include "game/features/growth/heroes/views/RoleTipsView.h"
#include "tests/game/features/growth/heroes/HeroFixture.h"

namespace HeroTest {
namespace {

// The ConType of the task report sent when a hero is first owned.
constexpr int32_t kCollectingRole = 15;

TEST_F(HeroFixture, ANewPlayerHasEveryTableHeroAtLevelOneAndOwnsTheStartingHeroes) {
    Build();
    EXPECT_EQ(Model().GetTotalHeroNum(), 6);
    // kSSR and kR lead because they are owned, though kUR has the best quality. Among the rest UR
    // comes before SSR, SR and N.
    EXPECT_EQ(Ids(Model().GetAllHeros()), (std::vector<int32_t>{kSSR, kR, kUR, kSSR2, kSR, kN}))
        << "owned first, then quality from the highest, then id";
    EXPECT_EQ(Model().AlreadyHaveHeros, (std::vector<int32_t>{kSSR, kR})) << "in StartGameHeros order";
    for (const Hero* hero : Model().GetAllHeros()) {
        EXPECT_EQ(hero->Level, 1) << hero->Id;
        EXPECT_EQ(hero->Num, 0) << hero->Id;
        EXPECT_EQ(hero->IsHave, hero->Id == kSSR || hero->Id == kR) << hero->Id;
    }
    ASSERT_EQ(Model().Data().Heroes.size(), 6u) << "every table hero is saved";
    EXPECT_TRUE(Model().Data().Heroes.at(kSSR).IsHave);
    EXPECT_FALSE(Model().Data().Heroes.at(kN).IsHave);
    EXPECT_EQ(System().GetAlreadyHeroNum(), 2);
}

// One copy is used up by owning the hero, so a grant of 3 leaves 2 spare, and 2 more make 4.
TEST_F(HeroFixture, CopiesBeyondTheFirstAreSpareAndOnlyTheFirstGrantReportsACollectedHero) {
    Build();
    std::vector<ItemExtend> shown;
    ItemHelper::AddItem(kSR, 3, &shown, true);
    EXPECT_TRUE(H(kSR).IsHave);
    EXPECT_EQ(H(kSR).Num, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ID, kSR);
    // The list for display gets the granted amount of 3, not the 2 that end up as spares.
    EXPECT_EQ(shown[0].Num, 3);
    ASSERT_EQ(sent.tasks.size(), 1u);
    EXPECT_EQ(sent.tasks[0].ConType, kCollectingRole);
    // The report carries the total number of owned heroes, two from the start and this one, not
    // the copies granted.
    EXPECT_EQ(sent.tasks[0].Value, 3) << "three heroes owned now";
    EXPECT_TRUE(sent.tasks[0].IsJudgeMaxNum);

    ItemHelper::AddItem(kSR, 2, nullptr, true);
    EXPECT_EQ(H(kSR).Num, 4);
    EXPECT_EQ(sent.tasks.size(), 1u) << "no second CollectingRole report";
    EXPECT_EQ(Model().Data().Heroes.at(kSR).Num, 4);
    EXPECT_EQ(Model().AlreadyHaveHeros, (std::vector<int32_t>{kSSR, kR, kSR}));
}

TEST_F(HeroFixture, GrantsOfLessThanOneCopyAreIgnoredAndHugeCountsStopAtTheTopOf32Bits) {
    Build();
    for (int64_t n : {0, -1, -5}) {
        ItemHelper::AddItem(kN, n, nullptr, true);
        EXPECT_FALSE(H(kN).IsHave) << n;
        EXPECT_EQ(H(kN).Num, 0) << n;
    }
    EXPECT_TRUE(sent.tasks.empty());

    // The count is cut to the 32-bit maximum before the first copy is taken off for owning the
    // hero, which leaves the maximum less one.
    ItemHelper::AddItem(kN, int64_t{1} << 40, nullptr, true);
    EXPECT_TRUE(H(kN).IsHave);
    EXPECT_EQ(H(kN).Num, std::numeric_limits<int32_t>::max() - 1);
    // Adding 5 to that would overflow; the count has to stop at the maximum instead of wrapping to
    // a negative number.
    ItemHelper::AddItem(kN, 5, nullptr, true);
    EXPECT_EQ(H(kN).Num, std::numeric_limits<int32_t>::max());
    ItemHelper::AddItem(39999, 2, nullptr, true);
    EXPECT_EQ(Model().GetHero(39999), nullptr) << "an id without a row is ignored";
}

// Two orders exist side by side. The display order is sorted again after a grant, so kUR moves to
// the front; AlreadyHaveHeros and the query built on it keep the order in which heroes were
// obtained, so kUR is last there.
TEST_F(HeroFixture, AGrantReordersTheRosterAndTheQualityQueriesFollowIt) {
    Build();
    ItemHelper::AddItem(kUR, 1, nullptr, true);
    EXPECT_EQ(Ids(Model().GetAllHeros()), (std::vector<int32_t>{kUR, kSSR, kR, kSSR2, kSR, kN}));
    EXPECT_EQ(Ids(Model().GetAllAlreadyHaveHeros()), (std::vector<int32_t>{kUR, kSSR, kR}));
    EXPECT_EQ(Ids(Model().GetAlreadyHaveHeros()), (std::vector<int32_t>{kSSR, kR, kUR})) << "recorded order";
    const int32_t ssr = static_cast<int32_t>(cfg::TypeQuality::SSR);
    // kSSR has the HeroRank SR, yet it is found here: the query goes by the item's quality.
    EXPECT_EQ(Ids(Model().GetHerosByQuality(ssr)), (std::vector<int32_t>{kSSR, kSSR2}));
    EXPECT_EQ(Ids(Model().GetHaveHerosByQuality(ssr)), (std::vector<int32_t>{kSSR}));
    std::vector<int32_t> sorted;
    for (const cfg::Heros::HeroCfg* row : Model().GetAlreadyHaveSortHeroCfgs())
        sorted.push_back(row->ID);
    EXPECT_EQ(sorted, (std::vector<int32_t>{kUR, kSSR, kR}));
    EXPECT_TRUE(Model().IsHave(kUR));
    EXPECT_FALSE(Model().IsHave(kSSR2));
}

// The list holds two heroes, but IsCanUpGradeEvent may come only once, after the whole list and
// not for each entry.
TEST_F(HeroFixture, AListGrantRunsTheSaveHookOnce) {
    Build();
    ItemHelper::AddItems(std::vector<cfg::item::Simple>{{kN, 1}, {kSR, 2}, {kSilver, 5}}, nullptr);
    EXPECT_TRUE(H(kN).IsHave);
    EXPECT_EQ(H(kSR).Num, 1);
    EXPECT_EQ(sent.canUpGrade, 1);
    EXPECT_EQ(Count(kSilver), 5);
}

// Income passives are stored under "PassiveSkill" and the hero's id, one value per hero and type.
// kN is not owned, but its passive opens at level 1 and counts all the same.
TEST_F(HeroFixture, IncomePassivesOfEveryHeroGoIntoTheSharedSetUnderTheHerosKey) {
    Build();
    const AttrCtrl* idle = Model().AllAttrsCtrl.GetAttrCtrl(AttrType::GJSYP);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetValue("PassiveSkill30001"), 5) << "also for a hero not owned";
    EXPECT_EQ(Model().AllAttrsCtrl.GetFinalAttrValue(AttrType::AttackP), 0) << "only income types";

    // Setting the level is enough to refresh the shared set; no sync call stands between this and
    // the check.
    H(kSSR).SetNewLevel(4);
    const AttrCtrl* stage = Model().AllAttrsCtrl.GetAttrCtrl(AttrType::CGSYP);
    // Passives 4 and 5 both open at level 4 with the same type and key, so 6 replaces 4; the
    // result is not 10.
    EXPECT_EQ(stage->GetValue("PassiveSkill30004"), 6) << "the later passive of a type wins";
}

// The price follows the place of HeroRank in the quality order: N is 0 and costs 1, SR is 2 and
// costs 3, UR is 4 and costs 5. A missing row costs 0.
TEST_F(HeroFixture, PricesAreTheRanksPlusOne) {
    Build();
    EXPECT_EQ(HeroSystem::GetConsumNum(kN), 1);
    EXPECT_EQ(HeroSystem::GetConsumNum(kSSR), 3) << "HeroRank SR, whatever the item quality";
    EXPECT_EQ(HeroSystem::GetConsumNum(kUR), 5);
    EXPECT_EQ(HeroSystem::GetConsumNum(39999), 0);
    EXPECT_EQ(HeroSystem::GetConsumNum(nullptr), 0);
}

// 327 / 100 = 3.27 is cut to 3.2, not rounded to 3.3. The exception is a first decimal of 0 with
// something behind it: 61 / 20 = 3.05 shows as 3.1, while a whole 3 stays 3.0. A count of 0 gives
// 0.
TEST(HeroAverageLevel, KeepsOneDecimalCutTowardZeroAndShowsX0yAsX1) {
    struct Case {
        int32_t sum, count;
        float average;
    };
    const Case cases[] = {
        {9, 3, 3.0f},     // {3, 3, 3}
        {10, 3, 3.3f},    // {3, 3, 4}
        {61, 20, 3.1f},   // 3.05
        {327, 100, 3.2f}, // 3.27
        {0, 0, 0.0f},     // nobody owned
        {41, 10, 4.1f},   // 4.1 itself
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HeroSystem::AverageLevel(c.sum, c.count), c.average) << c.sum << "/" << c.count;
}

// The owned heroes have levels 4, 3 and 3, and 10 / 3 shows as 3.3. Counting kUR as well would
// give 16 / 4 = 4.0.
TEST_F(HeroFixture, TheAverageLevelIsOverTheOwnedHeroes) {
    Build();
    ItemHelper::AddItem(kN, 1, nullptr, true);
    H(kN).SetNewLevel(4);
    H(kSSR).SetNewLevel(3);
    H(kR).SetNewLevel(3);
    H(kUR).SetNewLevel(6); // not owned
    EXPECT_FLOAT_EQ(System().GetAlreadyHaveHeroAveLevel(), 3.3f);
}

// The hero system takes the showing of hero items over from the common item popup while it
// lives (the view tests see it open the hero's details popup on the content).
TEST_F(HeroFixture, AHeroItemIsShownByTheHeroSystemWhileItLives) {
    Build();
    std::vector<int32_t> common;
    // Takes the place of the common popup and notes which ids reach it.
    ItemHelper::OpenItemTips = [&](const ItemCfg* cfg) { common.push_back(cfg->ID); };
    ItemHelper::ShowItem(kSSR, static_cast<int32_t>(cfg::ItemType::Hero), 1);
    EXPECT_TRUE(common.empty()) << "a hero is not shown as a common item";
    // Dropping the architecture ends the hero system, after which the same call must reach the
    // common popup again.
    architecture.reset();
    ItemHelper::ShowItem(kSSR, static_cast<int32_t>(cfg::ItemType::Hero), 1);
    EXPECT_EQ(common, std::vector<int32_t>{kSSR}) << "the hero system gone, its hook went with it";
}

} // namespace
} // namespace HeroTest
