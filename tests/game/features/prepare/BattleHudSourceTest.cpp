// What the battle HUD reads of the run, the custom levels and the sweep.
#include <gtest/gtest.h>

#include "config/tables/dungeons/DungeonTables.h"
#include "game/features/prepare/BattleHudSourceImpl.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"
#include "tests/fixtures/run/RunFixture.h"

namespace RunTest {
namespace {

// A flow with fixed answers, so the test can tell that the source asks the current flow.
// ChapterOver records its argument instead of ending anything.
class TitleFlow final : public IBattleFlowCtrl {
public:
    LevelType GetLevelType() const override { return LevelType::HeroBattle; }
    void Enter() override {}
    void EnterBattle() override {}
    void Leave(const Game::Battle::LevelResultEvent&) override {}
    void DealLevel(const Game::Battle::LevelResultEvent&) override {}
    void Restore() override {}
    void SaveTeam(const SaveTeamEvent&) override {}
    void ChapterOver(bool isFail) override { overs.push_back(isFail); }
    std::string GetLevelTitle() override { return "2/5"; }
    int32_t GetCurChapterMaxLevel() override { return 5; }
    std::vector<bool> overs;
};

class BattleHudSourceTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The tables are changed before Build, which has to come last for the heroes' looks to be
        // found in them.
        pack.sources["ranktores"] =
            R"([{"Rank": "R", "CubeBgKye": "cube_R"}, {"Rank": "SR", "CubeBgKye": "cube_SR"}])";
        // The heroes' item rows with their icons.
        std::string items = kItems;
        const std::string plain = R"({"ID": 30003, "Name": "丙", "Type": 3, "Quality": "SR"})";
        // The row is found by its exact text. If the fixture's row changes, find returns npos and
        // replace throws std::out_of_range, so the two texts have to be kept alike.
        items.replace(
            items.find(plain), plain.size(),
            R"({"ID": 30003, "Name": "丙", "Type": 3, "Quality": "SR", "AltasName": "IconHero", "Icon": "hero_30003"})");
        pack.sources["items_item"] = items;
        Build();
    }
};

TEST_F(BattleHudSourceTest, TheRunAndItsCurrentFlowGiveChapterTitleAndGiveUp) {
    BattleHudSourceImpl source(*architecture);
    TitleFlow flow;
    Prepare().RegisterBattleFlowCtrl(LevelType::HeroBattle, &flow);
    // Registering a flow does not select it; the title and the give-up go to the one made current
    // here.
    Prepare().SetCurBattleFlowCtrl(LevelType::HeroBattle);
    Run().SetCurChapter(3);
    EXPECT_EQ(source.CurChapter(), 3);
    EXPECT_EQ(source.GetLevelTitle(), "2/5");
    source.BattleGiveUp();
    EXPECT_EQ(flow.overs, std::vector<bool>{true}) << "giving up ends the run as a failure";

    // Two entries in the star-cost table: stars above two take the second star template.
    EXPECT_EQ(source.HeroUpStarNeedCount(), 2);
    const Game::Battle::HudHeroLook look = source.GetHeroLook(30003);
    EXPECT_EQ(look.IconAtlas, "IconHero");
    EXPECT_EQ(look.Icon, "hero_30003");
    // The frame follows the rank of the hero: 30003 is SR, and the rank table gives "cube_SR" for
    // it.
    EXPECT_EQ(look.FrameSprite, "cube_SR");
    // An id without a hero gives empty names, not a failure.
    const Game::Battle::HudHeroLook unknown = source.GetHeroLook(99999);
    EXPECT_TRUE(unknown.Icon.empty() && unknown.FrameSprite.empty());
}

TEST_F(BattleHudSourceTest, TheFirstScriptedBattleAndTheSweepAreReadFromTheirModels) {
    // The source is made before the models and the system exist, and the same object gives the
    // real values once they are registered. It therefore has to look them up at each call and must
    // not keep a null from its construction.
    BattleHudSourceImpl source(*architecture);
    // Without the custom levels and the sweep: neutral answers.
    EXPECT_FALSE(source.IsFirstScriptedBattle());
    EXPECT_EQ(source.SweepTotalKillEnemyCount(), 0);
    EXPECT_EQ(source.SweepDefeatTargetEnemyCount(), 0);

    architecture->RegisterModel(std::make_shared<CustomLevelModel>());
    architecture->RegisterModel(std::make_shared<SweepChallengeModel>());
    architecture->RegisterSystem(std::make_shared<CustomLevelSystem>());
    auto* custom = architecture->GetModel<CustomLevelModel>();
    auto* stages = architecture->GetSystem<CustomLevelSystem>();
    EXPECT_TRUE(source.IsFirstScriptedBattle()) << "stage 1, not completed";
    // Both conditions are tried one at a time: stage 2 is no longer the first battle, and neither
    // is stage 1 once the custom level is completed.
    stages->Stage = 2;
    EXPECT_FALSE(source.IsFirstScriptedBattle());
    stages->Stage = 1;
    custom->IsCompleteCustomLevel = true;
    EXPECT_FALSE(source.IsFirstScriptedBattle());

    auto* sweep = architecture->GetModel<SweepChallengeModel>();
    EXPECT_EQ(source.SweepDefeatTargetEnemyCount(), 0) << "no level entered";
    cfg::SweepDifCountLevelCfg level;
    level.DefeatTargetEnemyCount = 30;
    // The model is given the address of a local, so "level" has to live as long as the source is
    // asked about it.
    sweep->SetCurEnterLevelCfg(&level);
    sweep->AddTotalKillEnemyCount(12);
    EXPECT_EQ(source.SweepTotalKillEnemyCount(), 12);
    EXPECT_EQ(source.SweepDefeatTargetEnemyCount(), 30);
}

} // namespace
} // namespace RunTest
