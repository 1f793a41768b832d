/*
 * Plays the scripted custom levels in order: a story, a battle, a second story with a career pick,
 * and a second battle that completes the sequence. Tests drive the flow behind CustomFlow(), feed
 * battle results through ResultOf and read the team in Run(), the battles in entered and the
 * recorded views. Storage is switched on, so Restart() shows what outlives a stop: the completion
 * flag does, the stage reached does not.
 */
#include <gtest/gtest.h>

#include "tests/game/features/stages/StagesFixture.h"

namespace StagesTest {
namespace {

class CustomLevelTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        UseStorage();
        BuildStages();
    }
    // The flow has to be chosen first, because BattleFlowCtrl() hands out the one currently set.
    void Start() {
        Prepare().SetCurBattleFlowCtrl(LevelType::Custom);
        Prepare().BattleFlowCtrl()->Enter();
    }
};

TEST_F(CustomLevelTest, TheTwoScriptedBattlesRunInOrderAndCompleteTheSequence) {
    // The pick is set up front because the second story runs inside the ResultOf call below. Index
    // 1 counts from 0 and stands for the second career, which brings hero 30003 and battle 3.
    stageScreens->pickIndex = 1;
    Start();
    ASSERT_EQ(entered.size(), 1u) << "the stage 1 story ends in its battle";
    EXPECT_EQ(entered[0].LevelType, LevelType::Custom);
    EXPECT_EQ(entered[0].EnemyLevelCfg->Level, 1);
    EXPECT_EQ(Prepare().GetLevelTitle(), "初入江湖");

    ResultOf(LevelType::Custom, LevelResult::Fail);
    EXPECT_FALSE(Custom().IsCompleteCustomLevel) << "one battle is not the sequence";
    ASSERT_FALSE(screens->rewardPopups.empty());
    EXPECT_TRUE(screens->rewardPopups[0].IsDone);
    EXPECT_EQ(screens->rewardPopups[0].Level, 0);
    EXPECT_TRUE(screens->rewardPopups[0].RewardList.empty());

    // A lost first battle still leads to the stage 2 story and its career pick.
    EXPECT_EQ(CustomFlow().Stage, 2);
    EXPECT_EQ(stageScreens->log, (std::vector<std::string>{"CustomLevelView1", "CustomLevelView2"}));
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].EnemyLevelCfg->Level, 3) << "the second career's battle";
    EXPECT_TRUE(Run().IsHasHero(30003));
    EXPECT_FALSE(Run().IsHasHero(30001));

    ResultOf(LevelType::Custom, LevelResult::Win);
    EXPECT_TRUE(Custom().IsCompleteCustomLevel);
    // The last popup has Level equal to MaxLevel, whereas the one after the first battle had 0.
    EXPECT_EQ(screens->rewardPopups.back().Level, screens->rewardPopups.back().MaxLevel);
    EXPECT_EQ(screens->log.back(), "MainView");
    EXPECT_FALSE(Run().IsBattling);
    Restart();
    EXPECT_TRUE(Custom().IsCompleteCustomLevel);
}

TEST_F(CustomLevelTest, PresetTeamsTakeTheirStarsAndAnUnknownRowStartsNothing) {
    CustomFlow().EnterBattlePrepare(1);
    for (int32_t hero : {30001, 30002, 30003}) {
        CombatPrepareHero* slot = Run().GetHeroInTeam(hero);
        ASSERT_NE(slot, nullptr) << hero;
        EXPECT_EQ(slot->Star, 2) << "HeroStar 2";
        EXPECT_EQ(slot->StayNum, 0);
    }
    ASSERT_EQ(Run().ownGenItemDic.size(), 1u);
    EXPECT_EQ(Run().ownGenItemDic[0].second.Star, 2) << "GemStar";
    EXPECT_EQ(Run().LevelType, LevelType::Custom);

    // Preparing another row applies that row's stars: hero 30003 goes from 2 to 3.
    CustomFlow().EnterBattlePrepare(3);
    EXPECT_EQ(Run().GetHeroInTeam(30003)->Star, 3);

    // The rows prepared above may have left battles here, so the list is emptied first. The
    // unknown row 99 adds none and leaves row 3 selected.
    entered.clear();
    CustomFlow().EnterBattlePrepare(99);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(CustomFlow().CurrSelectCustomLevelCfg()->Id, 3);
}

TEST_F(CustomLevelTest, ARestartMidSequenceBeginsAgainAtStageOneAndTheRecordKeepsItsName) {
    Start();
    ResultOf(LevelType::Custom, LevelResult::Win);
    EXPECT_EQ(CustomFlow().Stage, 2);
    Restart();
    EXPECT_FALSE(Custom().IsCompleteCustomLevel);
    EXPECT_EQ(CustomFlow().Stage, 1);
    EXPECT_EQ(CustomFlow().CompleteBattleNum(), 0);

    CustomLevelModelData data;
    data.IsCompleteCustomLevel = true;
    // Comparing the whole record pins it to this one key. Under another name the flag would not be
    // found in existing saves.
    EXPECT_EQ(Saved(data), nlohmann::json::parse(R"({"IsCompleteCustomLevel": true})"));
    EXPECT_TRUE(Loaded<CustomLevelModelData>(Saved(data)).IsCompleteCustomLevel);
}

} // namespace
} // namespace StagesTest
