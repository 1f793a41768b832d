/*
 * Plays sweep runs with scripted level results and checks payouts, play counts, kill totals, tier
 * unlocks and the saved record. Fight supplies a kill count through LevelKillSource, enters the
 * battle and sends a LevelResultEvent; the flow answers with a reward popup, which Granted adds
 * up. Tier arguments are zero-based while table ids start at 1, so tier 0 is row 1. The save case
 * builds the same flows over an archive on disk, which has to be started before them.
 */
#include <gtest/gtest.h>

#include "config/tables/dungeons/DungeonTables.h"
#include "engine/device/Device.h"
#include "framework/utils/TimeUtil.h"
#include "tests/game/features/stages/StagesFixture.h"

namespace StagesTest {
namespace {

using Lumo::Utils::TimeUtil;

// A local midnight a little after the fixed start, as Unix seconds.
double NextLocalMidnight(double unix) {
    // TimeOfDay is the time since local midnight, so 10:00 gives unix + 86400 - 36000, fourteen
    // hours ahead. A time exactly at midnight gives the following midnight, not itself.
    const Lumo::Utils::DateTime local = TimeUtil::ToLocalDateTime(unix);
    return unix + 86400 - local.TimeOfDay().TotalSeconds();
}

class SweepTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        // Set before BuildStages, so that the flows start at the case's noon and not at a time
        // left by an earlier case.
        TimeUtil::SetServerTime(clock);
        BuildStages();
        // The lambda reads kills when the flow asks for it, so Fight has to set the count before
        // it sends the result.
        SweepFlow().LevelKillSource = [this] { return kills; };
        Prepare().SetCurBattleFlowCtrl(LevelType::SweepEnemy);
    }
    void TearDown() override { StagesFixture::TearDown(); }
    void Fight(LevelResult result, int32_t levelKills) {
        kills = levelKills;
        Prepare().EnterBattle();
        ResultOf(LevelType::SweepEnemy, result);
    }
    // Reads the newest popup only, and back() needs at least one, so a run has to have reported a
    // result first. An id listed in several entries is summed.
    int64_t Granted(int32_t id) const {
        int64_t n = 0;
        for (const ItemExtend& item : screens->rewardPopups.back().RewardList)
            if (item.ID == id) n += item.Num;
        return n;
    }

    double clock = NextLocalMidnight(1'800'000'000) + 12 * 3600; // local noon
    int32_t kills = 0;
};

// Tier 0 pays 10 + 20 + 5 silver and 1 + 2 gold over its three levels, so three wins give 35 and
// 3, while a loss at level 2 leaves the 10 of level 1.
TEST_F(SweepTest, RunRewardsAreCumulativeAtTheEndOfTheRun) {
    struct Case {
        std::vector<LevelResult> results;
        int64_t silver, gold;
    };
    const Case cases[] = {
        {{LevelResult::Win, LevelResult::Win, LevelResult::Win}, 35, 3}, // every level
        {{LevelResult::Win, LevelResult::Fail}, 10, 0},                  // the levels before the lost one
        {{LevelResult::Fail}, 0, 0},                                     // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.size());
        SweepFlow().EnterHeroRecruitView(0);
        EXPECT_EQ(Run().LevelType, LevelType::SweepEnemy);
        for (size_t i = 0; i < c.results.size(); ++i) {
            Fight(c.results[i], 1);
            const bool last = i + 1 == c.results.size();
            // IsDone marks the popup that ends the run: the third win of the full pass, or the
            // loss in the other two cases.
            EXPECT_EQ(screens->rewardPopups.back().IsDone, last);
            if (!last) {
                EXPECT_EQ(Granted(kSilver), 0) << "a won level pays the run's level reward only";
                EXPECT_GT(Granted(kCoppers), 0);
            }
        }
        EXPECT_EQ(Granted(kSilver), c.silver);
        EXPECT_EQ(Granted(1002), c.gold);
        EXPECT_FALSE(Run().IsBattling);
    }
    // Five daily plays less three runs leave 2, so a lost run costs a play as well.
    EXPECT_EQ(Sweep().PlayReaminCount, 2) << "each run took one play";
    EXPECT_EQ(Sweep().UnLockDifCount, 1);
}

TEST_F(SweepTest, KillsAddUpOnceAndALossStillRecordsTheBest) {
    SweepFlow().EnterHeroRecruitView(0);
    Fight(LevelResult::Win, 4);
    Fight(LevelResult::Fail, 7);
    EXPECT_EQ(Sweep().TotalKillEnemyCount, 11);
    EXPECT_EQ(Sweep().GetKillEnenmyCountDicValue(1), 11);
    EXPECT_EQ(Sweep().PlayReaminCount, 4);

    // A give-up in the recruit phase after a won level: the level's kills are not counted again.
    SweepFlow().EnterHeroRecruitView(0);
    Fight(LevelResult::Win, 4);
    // Level 1's 4 kills were added at its win; counting them again here would give 8. The total
    // also starts anew with the run, or it would be 15.
    SweepFlow().ChapterOver(true);
    EXPECT_EQ(Sweep().TotalKillEnemyCount, 4);
    EXPECT_EQ(Sweep().GetKillEnenmyCountDicValue(1), 11) << "below the best";
    EXPECT_EQ(Granted(kSilver), 10) << "the give-up books a loss at level 2";
}

TEST_F(SweepTest, ARunAcrossMidnightTakesNoPlayFromTheNewDay) {
    // One minute before midnight; the 120 s added below lead to 00:01 while the run is still open.
    clock = NextLocalMidnight(clock) - 60;
    TimeUtil::SetServerTime(clock);
    Engine::TestLoop::Seconds(1.5);
    SweepFlow().EnterHeroRecruitView(0);
    Fight(LevelResult::Win, 1);
    clock += 120;
    TimeUtil::SetServerTime(clock);
    // A count other than 5 makes the refresh visible; left at 5, the check below would pass
    // without one.
    Sweep().PlayReaminCount = 1;
    Engine::TestLoop::Seconds(1.5);
    EXPECT_EQ(Sweep().PlayReaminCount, 5) << "the new day's plays, polled every second";
    // The run began the day before, so its end must leave the new day's 5 plays alone.
    Fight(LevelResult::Fail, 1);
    EXPECT_EQ(Sweep().PlayReaminCount, 5);

    // With no plays left, neither entering a run nor asking for a sweep opens a reward screen, and
    // the count stays at 0 instead of going to -1.
    Sweep().PlayReaminCount = 0;
    screens->rewardPopups.clear();
    SweepFlow().EnterHeroRecruitView(0);
    SweepFlow().OnClickLevelGetBtn(0);
    EXPECT_TRUE(screens->rewardPopups.empty());
    EXPECT_TRUE(stageScreens->rewardViews.empty());
    EXPECT_EQ(Sweep().PlayReaminCount, 0);
}

TEST_F(SweepTest, OnlyThePassOfTheHighestOpenTierOpensTheNextAndASweepPaysItsLevels) {
    // Tier 1 is already open, so passing tier 0 again must not raise the count. Tier 1 has a
    // single level, so one win passes it.
    Sweep().UnLockDifCount = 1;
    SweepFlow().EnterHeroRecruitView(0);
    for (int i = 0; i < 3; ++i)
        Fight(LevelResult::Win, 1);
    EXPECT_EQ(Sweep().UnLockDifCount, 1) << "tier 0 is below the highest open tier";
    SweepFlow().EnterHeroRecruitView(1);
    Fight(LevelResult::Win, 1);
    EXPECT_EQ(Sweep().UnLockDifCount, 2);

    StageServices::Neighbours().IsHavePermanentCard = [] { return true; };
    const int32_t plays = Sweep().PlayReaminCount;
    const int64_t silver = Count(kSilver);
    SweepFlow().OnClickLevelGetBtn(1);
    // The recording screen only keeps the callback; calling it stands for the player's yes.
    ASSERT_TRUE(stageScreens->confirm);
    stageScreens->confirm();
    EXPECT_EQ(Count(kSilver) - silver, 4) << "1.5 × 3, truncated";
    EXPECT_EQ(Sweep().PlayReaminCount, plays - 1);
    // The unlock count is 2 by now, but the table's two tiers end at index 1, so being unlocked is
    // not enough to make an index valid.
    SweepFlow().BtnConfirmCall(2);
    EXPECT_EQ(Sweep().PlayReaminCount, plays - 1) << "no such tier";
    EXPECT_EQ(SweepFlow().GetShowRewardsCfg(2), nullptr);
    ASSERT_NE(SweepFlow().GetShowRewardsCfg(0), nullptr);
    EXPECT_EQ(SweepFlow().GetShowRewardsCfg(0)->size(), 2u);
}

class SweepSaveTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        UseStorage();
        BuildStages();
    }
};

TEST_F(SweepSaveTest, ClaimedFirstPassRewardsSurviveARestartAndOthersLoadAsUnclaimed) {
    // This record checks the written format only. It is never put into the storage, so the restart
    // below does not load it.
    SweepChallengeModelData data;
    data.KillEnenmyCountDic = {{1, 12}};
    data.FirstPassRewardDic = {{1, true}};
    data.UnLockDifCount = 1;
    data.CurEnterSweepDungeonCfgId = 1;
    data.CurEnterLevelCfgId = 102;
    data.TotalKillEnemyCount = 7;
    data.PlayReaminCount = 3;
    data.DataTimeRefresh = 1'800'000'000;
    data.CurEnterRecruitTime = 1'800'000'100;
    const nlohmann::json saved = Saved(data);
    EXPECT_EQ(saved,
              nlohmann::json::parse(R"({"KillEnenmyCountDic": {"1": 12}, "FirstPassRewardDic": {"1": true},
        "UnLockDifCount": 1, "CurEnterSweepDungeonCfgId": 1, "CurEnterLevelCfgId": 102, "TotalKillEnemyCount": 7,
        "PlayReaminCount": 3, "DataTimeRefresh": 1800000000.0, "CurEnterRecruitTime": 1800000100.0})"));
    // Both sides are compared as written JSON, so a field lost while reading shows up as a
    // difference.
    EXPECT_EQ(Saved(Loaded<SweepChallengeModelData>(saved)), saved);

    EXPECT_EQ(Sweep().PlayReaminCount, 5) << "a new archive resets the plays at load";
    SweepFlow().OnClickGetRewardBtn(*ConfigManager::Tables()->SweepFirstPassRewards->GetOrDefault(1));
    EXPECT_EQ(Count(1002), 9);
    Restart();
    EXPECT_TRUE(Sweep().GetFirstPassRewardDicDicValue(1));
    EXPECT_FALSE(Sweep().GetFirstPassRewardDicDicValue(2));
    const auto& stored = StorageManager::GetStorageModel<SweepChallengeModelData>()->FirstPassRewardDic;
    EXPECT_EQ(stored.size(), 1u) << "unclaimed rows are not written";
    // No run was entered in this case, so row 1 is what the model starts with.
    ASSERT_NE(Sweep().CurEnterSweepDungeonCfg, nullptr);
    EXPECT_EQ(Sweep().CurEnterSweepDungeonCfg->Id, 1);
}

// The stages' network check is the device's unless a case sets its own.
TEST(StageNeighboursTest, TheNetworkCheckReadsTheDevice) {
    auto device = std::make_shared<Engine::FakeDevice>();
    Engine::Device::SetBackend(device);
    device->reachability = Engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(StageServices::IsNetworkReachable());
    device->reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(StageServices::IsNetworkReachable());
    // The device reports a reachable network at this point, so the false can only come from the
    // override.
    StageServices::Neighbours().IsNetworkReachable = [] { return false; };
    EXPECT_FALSE(StageServices::IsNetworkReachable());
    // No fixture cleans up after a plain TEST, and both the services and the device backend
    // outlive it.
    StageServices::Reset();
    Engine::Device::SetBackend(nullptr);
}

} // namespace
} // namespace StagesTest
