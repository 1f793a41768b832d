#include <gtest/gtest.h>

#include "config/constants/Vertical.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "game/features/prepare/TeamList.h"
#include "tests/game/features/stages/StagesFixture.h"
#include "tests/support/Await.h"

namespace StagesTest {
namespace {

// Rules the stage runs share with the recruit phase: whose chapter decides the team places, and
// when a hero counts as fully starred.
class RunRulesTest : public StagesFixture {
protected:
    void Start() {
        BuildStages();
        SetCount(kTiLi, 50);
    }
};

// The places follow the run's mode: the home screen's elite switch decides only elite runs.
// Chapter 1 gives 4 places, the elite chapter 6.
TEST_F(RunRulesTest, TeamPlacesFollowTheModeOfTheRunNotTheEliteSwitch) {
    Start();
    Run().SetElite(true);
    ASSERT_TRUE(Run().IsElite());
    struct Case {
        LevelType type;
        int32_t places;
    };
    for (const Case c :
         {Case{LevelType::SweepEnemy, 4}, Case{LevelType::BossChallenge, 4}, Case{LevelType::Elite, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Prepare().SetCurBattleFlowCtrl(c.type);
        if (c.type == LevelType::SweepEnemy) {
            SweepFlow().EnterHeroRecruitView(0);
        } else if (c.type == LevelType::BossChallenge) {
            DungeonFlow().EnterChallenge(*ConfigManager::Tables()->Dungeon->GetOrDefault(1),
                                         *ConfigManager::Tables()->DungeonDifficult->GetOrDefault(11));
        } else {
            EliteFlow().Enter();
            EliteFlow().TempChatperEffectBaseList().at(0)->SetIsSelect(true);
            EliteFlow().EnterHeroRecruit();
        }
        EXPECT_EQ(Run().teamList.UnlockMaxNum, c.places);
        EXPECT_EQ(Prepare().GetMaxHeroPlace(), c.places);
    }
}

// One rule for "full star": the highest star of the star table, its entries plus one. With four
// steps a 3-star hero still takes copies and is offered; a 5-star hero is full.
TEST_F(RunRulesTest, FullStarIsTheHighestStarOfTheStarTable) {
    nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
    vertical["HeroUpStarNeedNum"] = {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}};
    pack.sources["vertical"] = vertical.dump();
    Start();
    EXPECT_EQ(Game::Runtime::HeroHighestStar(), 5);
    EXPECT_EQ(CombatPrepareSystem::GetFullStarNum(), 5);
    auto start = Prepare().ReStarChallenge(1, LevelType::Normal);
    TestSupport::Await(start);
    ASSERT_TRUE(Run().AddHeroInList(30001, 1));
    struct Case {
        int32_t copies; // added before the check
        int32_t star;
        bool takesCopies;
    };
    for (const Case c : {Case{0, 1, true}, Case{2, 3, true}, Case{2, 5, false}}) {
        SCOPED_TRACE(c.star);
        if (c.copies > 0) {
            ASSERT_TRUE(Run().AddHeroInList(30001, c.copies));
        }
        ASSERT_NE(Run().GetHeroInTeam(30001), nullptr);
        EXPECT_EQ(Run().GetHeroInTeam(30001)->Star, c.star);
        EXPECT_EQ(Run().IsHasHeroOrFullStar(30001), c.takesCopies);
    }
    EXPECT_FALSE(Run().AddHeroInList(30001, 1)) << "a full hero takes no copy";
}

} // namespace
} // namespace StagesTest
