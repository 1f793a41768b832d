#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "game/features/growth/heroes/Register.h"
#include "game/features/prepare/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/run/RunFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/support/LogCapture.h"

namespace RunTest {
namespace {

using Lumo::Game::Storage::StorageManager;

// The run on a real save archive: the storage manager starts on a folder of the case, and a
// restart is a new world that reads the archive back from disk.
class MainChapterRunTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterCombatPrepare();
        RegisterHeroes();
        TestSupport::ArchiveOnDisk::Start();
        Build();
        SetCount(kTiLi, 12);
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_.Reopen();
        Build();
    }
    void Fight(LevelResult result) {
        Prepare().EnterBattle();
        Result(result);
    }
    std::vector<int32_t> Ids(const std::vector<const cfg::Heros::HeroCfg*>& heroes) {
        std::vector<int32_t> ids;
        for (const auto* h : heroes)
            ids.push_back(h ? h->ID : -1);
        return ids;
    }

    TestSupport::ArchiveOnDisk archive_{"chapter-run"};
};

TEST_F(MainChapterRunTest, AScriptedRunSurvivesARestartAndEndsWithItsRewards) {
    // Heroes without out-of-battle skills, so the interest is the plain one.
    OwnHeroes({30001, 30002, 30003});
    Flow().Enter();
    EXPECT_EQ(Count(kTiLi), 7) << "the stamina of one run";
    ASSERT_TRUE(Run().IsBattling);
    EXPECT_EQ(Count(kCoppers), 10);
    ASSERT_EQ(Run().TempHeroList.size(), 3u);
    // The player buys the first offer.
    const int32_t bought = Run().TempHeroList[0]->ID;
    ASSERT_TRUE(Run().AddHeroInList(bought, 1));
    Run().TempHeroList[0] = nullptr;
    ItemHelper::UseItem(kCoppers, 2);

    Fight(LevelResult::Win); // level 1: base 5, interest (8 + 5) / 10 = 1
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].EnemyLevelCfg->Level, 1);
    ASSERT_EQ(screens->rewardPopups.size(), 1u);
    EXPECT_EQ(screens->rewardPopups[0].CopperLines, (std::vector<int64_t>{5, 0, 1}));
    EXPECT_EQ(screens->rewardPopups[0].Level, 1);
    EXPECT_EQ(screens->rewardPopups[0].MaxLevel, 3);
    EXPECT_EQ(Count(kCoppers), 14);
    EXPECT_EQ(leaves, (std::vector<bool>{false})) << "the popup continues without leaving the battle scene";

    Battle().CoppersDroppedNum = 3; // the coins of level 2's battle are paid with it
    Fight(LevelResult::Win);        // level 2 offers gens: base 6, dropped 3, interest 2
    EXPECT_EQ(screens->rewardPopups[1].CopperLines, (std::vector<int64_t>{6, 3, 2}));
    EXPECT_EQ(Count(kCoppers), 25);
    EXPECT_EQ(Run().CurLevel, 3);
    EXPECT_FALSE(Run().IsGenAchived);
    ASSERT_EQ(Run().TempGenList.size(), 3u);
    const std::vector<const cfg::GenItemCfg*> gens = Run().TempGenList;
    const std::vector<int32_t> offers = Ids(Run().TempHeroList);
    const std::vector<CombatPrepareHero> team = Run().GetTeamListNow();

    Restart();
    ASSERT_TRUE(Run().IsContinueBattle());
    Prepare().RecoverChallenge();
    EXPECT_EQ(Run().CurLevel, 3);
    EXPECT_EQ(Run().CurChapter, 1);
    EXPECT_EQ(Count(kCoppers), 25);
    EXPECT_EQ(Count(kTiLi), 7);
    EXPECT_EQ(Ids(Run().TempHeroList), offers);
    EXPECT_EQ(Run().TempGenList, gens);
    EXPECT_FALSE(Run().IsGenAchived);
    ASSERT_NE(Run().GetHeroInTeam(bought), nullptr);
    for (size_t i = 0; i < team.size(); ++i)
        EXPECT_EQ(Run().GetTeamListNow()[i].ID, team[i].ID) << i;
    EXPECT_EQ(Run().teamList.UnlockMaxNum, 4) << "the resumed run refreshed its places";
    EXPECT_EQ(Run().teamFetters.size(), Run().HerosMap.at(bought)->Careers.size()) << "fetters re-counted";
    EXPECT_EQ(screens->log.back(), "HeroRecruitView");

    // The player picks a gen, then loses level 3 and declines the revive.
    architecture->SendEvent(GetGenEvent{gens[0]});
    Fight(LevelResult::Fail);
    EXPECT_EQ(screens->log.back(), "UIAlertDeathView");
    SetCount(kSilver, 0);
    screens->reviveCancel();
    EXPECT_FALSE(Run().IsBattling);
    ASSERT_EQ(screens->rewardPopups.size(), 1u) << "the screens of the restarted game";
    const BattleOverRewardParam& end = screens->rewardPopups.back();
    EXPECT_TRUE(end.IsDone);
    EXPECT_EQ(end.Level, 2) << "two levels passed";
    ASSERT_EQ(end.RewardList.size(), 2u);
    EXPECT_EQ(end.RewardList[0].ID, 1002) << "the first-pass gift of level 1 comes first";
    EXPECT_TRUE(end.RewardList[0].isFristReward);
    EXPECT_EQ(end.RewardList[1].ID, kSilver);
    EXPECT_EQ(end.RewardList[1].Num, 300) << "the gains of levels 1 and 2, merged";
    EXPECT_EQ(Count(kSilver), 300);
    EXPECT_TRUE(Chapters().IsClaimed(1));
    EXPECT_FALSE(Chapters().IsClaimed(3));
    EXPECT_EQ(Chapters().HighestChapter(), 1);
    EXPECT_EQ(Chapters().HighestLevel(), 2);
    EXPECT_EQ(Chapters().CurrentChapter(), 1) << "a lost run stays on its chapter";
    EXPECT_EQ(leaves.back(), true);
    EXPECT_EQ(screens->log.back(), "StrengthenAssistantView") << "the declined revive ends at the assistant";
    EXPECT_TRUE(Flow().IsCanShowGift);
    EXPECT_EQ(Run().GetTeamListNumNow(), 0) << "the team is reset after the run";

    // The progress and the claims survive a restart too; a saved run no longer resumes.
    Restart();
    EXPECT_FALSE(Run().IsContinueBattle());
    EXPECT_EQ(Chapters().HighestLevel(), 2);
    EXPECT_TRUE(Chapters().IsClaimed(1));

    // A won chapter: every level's gift not yet claimed, the next chapter, the frontier moves.
    SetCount(kTiLi, 5);
    Flow().Enter();
    for (int level = 1; level <= 3; ++level)
        Fight(LevelResult::Win);
    const BattleOverRewardParam& won = screens->rewardPopups.back();
    EXPECT_EQ(won.Level, 3);
    EXPECT_EQ(won.RewardList[0].ID, kJHL) << "only level 3's gift is new";
    EXPECT_EQ(Chapters().HighestChapter(), 2);
    EXPECT_EQ(Chapters().HighestLevel(), 1);
    EXPECT_EQ(Chapters().CurrentChapter(), 2);
    EXPECT_EQ(Prepare().GetMaxHeroPlace(), 5) << "chapter 2 unlocks a fifth place for the next run";
}

TEST_F(MainChapterRunTest, StaminaIsChargedOnlyWhenARunStarts) {
    SetCount(kTiLi, 4);
    Flow().Enter();
    EXPECT_FALSE(Run().IsBattling);
    EXPECT_EQ(Count(kTiLi), 4);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Info,
                                                  "obtain-resource: no dialog rules in this build for item " +
                                                      std::to_string(kTiLi)))
        << "the stamina shortage asks the obtain-resource rules";

    // The fast challenge's dialog: closing it without an answer starts nothing and costs nothing.
    const_cast<cfg::VerticalDefine&>(ConfigManager::Tables()->Vertical->Data()).FastChallengeLevel = 1;
    Chapters().SetHighestLevel(2);
    SetCount(kTiLi, 10);
    Flow().Enter();
    ASSERT_EQ(screens->log.back(), "UIAlertView");
    EXPECT_EQ(screens->fastContent, "从第3关开始");
    EXPECT_EQ(Count(kTiLi), 10);
    EXPECT_FALSE(Run().IsBattling);
    screens->fastCancel();
    EXPECT_EQ(Count(kTiLi), 5);
    EXPECT_TRUE(Run().IsBattling);
    EXPECT_EQ(Run().CurLevel, 1);
}

// Booking levels 1 and 2 without battles: each pays its base and interest, never the coins the
// last real battle dropped; the first battle is level 3.
TEST_F(MainChapterRunTest, FastChallengeBooksTheFirstLevelsWithoutStaleCoins) {
    const_cast<cfg::VerticalDefine&>(ConfigManager::Tables()->Vertical->Data()).FastChallengeLevel = 2;
    Chapters().SetHighestLevel(2);
    Battle().CoppersDroppedNum = 9; // still the count of the last real battle
    Flow().Enter();
    ASSERT_EQ(screens->log.back(), "UIAlertView");
    screens->fastConfirm();
    // Level 2 offers gens: the booking waits for the pick.
    EXPECT_EQ(Run().CurLevel, 2);
    EXPECT_FALSE(Run().IsGenAchived);
    EXPECT_EQ(Chapters().GetFastChallengeStatus(), int32_t(FastChallengeStatus::Select));
    architecture->SendEvent(GetGenEvent{Run().TempGenList[0]});
    EXPECT_EQ(Run().CurLevel, 3);
    EXPECT_EQ(Chapters().GetFastChallengeStatus(), int32_t(FastChallengeStatus::Finish));
    // 10 start; level 1: 5 + (15 / 10) = 6 -> 16; level 2: 6 + (22 / 10) = 8 -> 24.
    EXPECT_EQ(Count(kCoppers), 24);
    EXPECT_EQ(Prepare().GetLevelCopperRewardToShow()[1], 0);
    EXPECT_TRUE(entered.empty());
    Prepare().EnterBattle();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].EnemyLevelCfg->Level, 3);
}

TEST_F(MainChapterRunTest, ReviveFightsTheSameLevelAgain) {
    Flow().Enter();
    SetCount(kJHL, 0);
    Fight(LevelResult::Fail);
    screens->reviveConfirm(); // today's free revive
    EXPECT_EQ(leaves, (std::vector<bool>{false}));
    EXPECT_EQ(Run().CurFreeReviveEveryDay, 0);
    Engine::TestLoop::Seconds(0.2);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].EnemyLevelCfg->Level, 1);
    Result(LevelResult::Fail);
    screens->reviveConfirm(); // neither free nor paid: nothing happens
    Engine::TestLoop::Seconds(0.2);
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_TRUE(Run().IsBattling);
}

} // namespace
} // namespace RunTest
