/*
 * Exercises the dungeon mode from recruiting a team to the end of a season. A battle goes through
 * three steps: EnterChallenge() prepares the run and its copper budget, EnterDungeonBattle()
 * charges the stamina, and ResultOf settles both rewards and charge. Wins earn points, which raise
 * the pass level and open reward cells in a free column and two paid ones. Tests act through
 * DungeonFlow() and read the effects from Dungeons(), item counts, events and recorded views. A
 * second fixture switches storage on before building, to try restarts and old records.
 */
#include <gtest/gtest.h>

#include "config/tables/dungeons/DungeonTables.h"
#include "engine/core/Random.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "tests/game/features/stages/StagesFixture.h"
#include "tests/support/LogCapture.h"

namespace StagesTest {
namespace {

using Lumo::Utils::TimeUtil;

// Starts each test in the boss-challenge flow with 12 kTiLi, enough for two battles of difficulty
// 11 at 6 each. Task events come through the global event system and gift events through the
// architecture, so they are collected in separate lists.
class DungeonTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        // Has to come before BuildStages(), where a new save stamps the start of its season with
        // the current time.
        TimeUtil::SetServerTime(clock);
        BuildStages();
        tasks = Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
            Lumo::Action<const RecordTaskProgressEvent&>(
                [this](const RecordTaskProgressEvent& e) { taskLog.push_back(e); }));
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [this](const RecordGiftProgressEvent& e) { gifts.push_back(e.Type); }));
        SetCount(kTiLi, 12);
        Prepare().SetCurBattleFlowCtrl(LevelType::BossChallenge);
    }
    void TearDown() override {
        // The handler captures this and the global event system outlives the fixture, so the
        // subscription must end here. The check covers a set-up that stopped before registering.
        if (tasks) tasks->Unregister();
        // Drops scripted rolls even when a test ended early, or the next test would draw from
        // them.
        Engine::Random::SetBackend(nullptr);
        StagesFixture::TearDown();
    }
    const cfg::DungeonCfg& Dungeon() { return *ConfigManager::Tables()->Dungeon->GetOrDefault(1); }
    const cfg::DungeonDifficultCfg& Difficulty(int32_t id) {
        return *ConfigManager::Tables()->DungeonDifficult->GetOrDefault(id);
    }
    // Enters a difficulty and fights its battle to that result.
    void Play(int32_t difficulty, LevelResult result) {
        DungeonFlow().EnterChallenge(Dungeon(), Difficulty(difficulty));
        // A failed ASSERT leaves only Play(), not the test that called it, so the caller's later
        // expectations still run.
        ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(Difficulty(difficulty)));
        ResultOf(LevelType::BossChallenge, result);
    }
    // Keeps the order of arrival, so comparisons check the sequence of the events as well as their
    // kinds.
    std::vector<int32_t> TaskTypes() const {
        std::vector<int32_t> types;
        for (const RecordTaskProgressEvent& e : taskLog)
            types.push_back(e.ConType);
        return types;
    }

    double clock = 1'800'000'000; // a Friday in January 2027, UTC
    Lumo::Event::UnregisterPtr tasks;
    std::vector<RecordTaskProgressEvent> taskLog;
    std::vector<int32_t> gifts;
};

TEST_F(DungeonTest, TheSavedTeamIsKeptWhileTheBudgetCoversIt) {
    // Hero 30003 (SR, unit price 3) bought into the dungeon's team.
    DungeonFlow().EnterChallenge(Dungeon(), Difficulty(11));
    EXPECT_EQ(stageScreens->log.back(), "DungeonHeroRecruitView");
    // Difficulty 11 gives 3 coppers, exactly the price of hero 30003. Adding the hero below only
    // records it in the team and takes no coppers. The price is set against the budget at the next
    // entry.
    EXPECT_EQ(Count(kCoppers), 3);
    ASSERT_TRUE(Dungeons().AddHeroInTeamDic(1, 30003));
    EXPECT_EQ(DungeonFlow().GetAllConsumCoin(), 3);

    struct Case {
        int32_t difficulty;
        bool kept;
        int64_t coppers;
    };
    // At difficulty 11 the team's price of 3 fits the budget of 3 and leaves 0. Difficulty 12
    // gives only 2, so the team is dropped and the 2 coppers stay whole. The second case relies on
    // the first having kept the hero.
    for (const Case& c : {Case{11, true, 0}, Case{12, false, 2}}) {
        SCOPED_TRACE(c.difficulty);
        // Recruits again only if no team is left, so that each case starts with hero 30003 in it.
        if (!Dungeons().GetTeamList(1)) {
            DungeonFlow().EnterChallenge(Dungeon(), Difficulty(11));
            Dungeons().AddHeroInTeamDic(1, 30003);
        }
        DungeonFlow().EnterChallenge(Dungeon(), Difficulty(c.difficulty));
        EXPECT_EQ(Count(kCoppers), c.coppers);
        EXPECT_EQ(Run().IsHasHero(30003), c.kept);
        ASSERT_NE(Dungeons().GetTeamList(1), nullptr) << "an empty team replaces a dropped one";
        // Despite its name, NumFreePosition follows the number of heroes in the team: 1 with the
        // hero kept, 0 for the empty team.
        EXPECT_EQ(Dungeons().GetTeamList(1)->NumFreePosition, c.kept ? 1 : 0);
    }
    EXPECT_EQ(Run().LimitCareer, (std::vector<int32_t>{2})) << "the dungeon run's limited careers";

    DungeonFlow().EnterChallenge(Dungeon(), Difficulty(11));
    Dungeons().AddHeroInTeamDic(1, 30003);
    ItemHelper::UseItem(kCoppers, 3); // the recruit view pays the price
    // Selling pays back the full price: the 0 coppers left after the purchase become 3 again.
    DungeonFlow().SellHeroInList(30003);
    EXPECT_EQ(Count(kCoppers), 3);
    EXPECT_FALSE(Run().IsHasHero(30003));
    EXPECT_EQ(Dungeons().GetTeamList(1)->NumFreePosition, 0);
}

TEST_F(DungeonTest, WinningTheHighestOpenDifficultyOpensTheNextAndPaysItsPoints) {
    Play(11, LevelResult::Win);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].LevelType, LevelType::BossChallenge);
    EXPECT_EQ(entered[0].LevelSkillList, (std::vector<int32_t>{1101}));
    EXPECT_EQ(Count(kSilver), 3);
    EXPECT_EQ(Count(1002), 5);
    // The value is the highest open difficulty counted from 1, so the first win moves it from 1 to
    // 2.
    EXPECT_EQ(Dungeons().ThroghIdGetValue(1), 2);
    EXPECT_EQ(Dungeons().ChallengeOrder(), 60) << "6 stamina × 10";
    EXPECT_EQ(Count(kTiLi), 6);
    ASSERT_EQ(TaskTypes(), (std::vector<int32_t>{kTaskPassDungeonDifficult, kTaskConsumTiLiHuaShang}));
    // taskLog is read by position: the passed difficulty comes first and the stamina spent second.
    EXPECT_EQ(taskLog[0].ConnectTargetId->ParentId, 1);
    EXPECT_EQ(taskLog[0].ConnectTargetId->ChildId, 11);
    EXPECT_EQ(taskLog[1].Value, 6);
    ASSERT_EQ(stageScreens->finals.size(), 1u);
    ASSERT_TRUE(stageScreens->finals[0].RewardList.has_value());
    EXPECT_EQ(gifts, (std::vector<int32_t>{kGiftTouchPassBossSpeCustoms})) << "sent on leaving";
    EXPECT_FALSE(Run().LimitCareer.has_value()) << "cleared when the run is left";

    // Replaying the first difficulty: rewards, points and stamina task only.
    taskLog.clear();
    // This second battle uses up the last 6 of the 12 kTiLi from the set-up. Points add up again,
    // 60 + 60 = 120, but nothing new opens and no further gift event is sent.
    Play(11, LevelResult::Win);
    EXPECT_EQ(Dungeons().ThroghIdGetValue(1), 2);
    EXPECT_EQ(Dungeons().ChallengeOrder(), 120);
    EXPECT_EQ(TaskTypes(), (std::vector<int32_t>{kTaskConsumTiLiHuaShang}));
    EXPECT_EQ(gifts.size(), 1u);
}

TEST_F(DungeonTest, StaminaIsChargedOnceAtTheBattleStartAndALossGivesItBack) {
    DungeonFlow().EnterChallenge(Dungeon(), Difficulty(11));
    EXPECT_EQ(Count(kTiLi), 12) << "entry only checks";
    ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(Difficulty(11)));
    EXPECT_EQ(Count(kTiLi), 6);
    // Entering again before a result reuses the charge already taken. A second charge would bring
    // the 6 down to 0.
    ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(Difficulty(11))) << "a restarted battle";
    EXPECT_EQ(Count(kTiLi), 6) << "charged once";
    ResultOf(LevelType::BossChallenge, LevelResult::Fail);
    EXPECT_EQ(Count(kTiLi), 12);
    EXPECT_EQ(Dungeons().ChallengeOrder(), 0);
    // On a loss the reward list is absent, not merely empty, which tells it apart from a win.
    EXPECT_FALSE(stageScreens->finals.back().RewardList.has_value());
    EXPECT_TRUE(taskLog.empty());

    // Stamina spent elsewhere during the recruit phase: the battle does not start.
    DungeonFlow().EnterChallenge(Dungeon(), Difficulty(11));
    // 4 is below the 6 needed. A refused start must take nothing and enter no battle, although the
    // entry check had passed with 12.
    SetCount(kTiLi, 4);
    entered.clear();
    EXPECT_FALSE(DungeonFlow().EnterDungeonBattle(Difficulty(11)));
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(Count(kTiLi), 4);

    // A give-up books a loss whatever it is told.
    SetCount(kTiLi, 12);
    ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(Difficulty(11)));
    // Giving up returns the 6 charged, so the count is 12 again, and the highest open difficulty
    // stays at 1.
    DungeonFlow().ChapterOver(false);
    EXPECT_EQ(Count(kTiLi), 12);
    EXPECT_EQ(Dungeons().ThroghIdGetValue(1), 1);
}

TEST_F(DungeonTest, RewardsAreDrawnRowByRow) {
    struct Case {
        std::vector<double> rolls;
        int64_t silver, gold;
    };
    // Difficulty 12: silver 1 to 4, then gold 7 at probability 0 (granted only on a draw of 0).
    for (const Case& c : {Case{{0.0, 0.0}, 1, 7}, Case{{0.99, 0.5}, 4, 0}}) {
        // The first roll sets the silver amount and the second decides on the gold. Over 1 to 4, a
        // roll of 0.0 gives 1 and 0.99 gives 4. For the gold, 0.0 still meets a probability of 0
        // and 0.5 does not.
        Engine::Random::SetBackend(
            std::make_shared<Engine::ScriptedRandom>(std::initializer_list<double>{c.rolls[0], c.rolls[1]}));
        const std::vector<cfg::item::Simple> list = DungeonFlow().CalRewardItems(Difficulty(12));
        int64_t silver = 0, gold = 0;
        for (const cfg::item::Simple& s : list)
            (s.Id == kSilver ? silver : gold) += s.Num;
        EXPECT_EQ(silver, c.silver);
        EXPECT_EQ(gold, c.gold);
    }
    // Back to the default random source: difficulty 11 has a fixed amount and a certain reward, so
    // the result must be the same in each of the five rounds.
    Engine::Random::SetBackend(nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::vector<cfg::item::Simple> sure = DungeonFlow().CalRewardItems(Difficulty(11));
        ASSERT_EQ(sure.size(), 2u);
        EXPECT_EQ(sure[0].Num, 3) << "Min = Max = 3";
        EXPECT_EQ(sure[1].Num, 5) << "probability 1";
    }
}

TEST_F(DungeonTest, PassLevelsFollowThePointsAndALevelBoughtReachesTheNextRequirement) {
    // The setter places the points directly and buys nothing. Level 2 starts at 60 points and
    // level 3, the top one, at 120.
    Dungeons().SetBuyLevelChallengeOrder(59);
    EXPECT_EQ(DungeonFlow().GetCurLevel(), 1);
    EXPECT_FLOAT_EQ(DungeonFlow().GetFillAmountValue(), 59.0f / 60.0f);
    EXPECT_EQ(DungeonFlow().GetNextProcessNum(), 60);
    Dungeons().SetBuyLevelChallengeOrder(60);
    EXPECT_EQ(DungeonFlow().GetCurLevel(), 2) << "exactly the requirement";

    SetCount(1002, 100);
    // Calls the confirmation without opening the dialog first, so the handler itself has to refuse
    // a player who owns no paid track.
    DungeonFlow().OnClickBuyLevelComfirmBtn();
    EXPECT_EQ(Dungeons().ChallengeOrder(), 60) << "no paid track: refused";
    EXPECT_EQ(Count(1002), 100);
    Dungeons().SetUnLockDicValue(1001, true);
    // 70 lies between the levels at 60 and 120. Buying a level lifts the points to 120, so the 10
    // points above level 2 are not added on top, and the price is 50 of item 1002.
    Dungeons().SetBuyLevelChallengeOrder(70);
    DungeonFlow().OnClickBuyLevelBtn();
    ASSERT_TRUE(stageScreens->confirm);
    // Plays the player's yes: the recorded dialog kept the callback, and nothing is bought until
    // it is called.
    stageScreens->confirm();
    EXPECT_EQ(Dungeons().ChallengeOrder(), 120) << "the next level's requirement, not 70 + a level";
    EXPECT_EQ(Count(1002), 50);
    DungeonFlow().OnClickBuyLevelComfirmBtn();
    EXPECT_EQ(Dungeons().ChallengeOrder(), 120) << "the top level";
    // At the top there is no next requirement to divide by, so the bar reads exactly full.
    EXPECT_EQ(DungeonFlow().GetFillAmountValue(), 1.0f);
}

TEST_F(DungeonTest, ATrackIsBoughtOnceAndItsReachedCellsAreClaimedTogether) {
    Dungeons().SetBuyLevelChallengeOrder(60);
    // The first argument is the pass row and the second the column: 0 is free, 1 belongs to track
    // 1001 and 2 to track 1002. At 60 points row 2 is reached, so its free cell can be claimed,
    // while a paid cell also needs its track.
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 0), GuItemType::CanGetReward);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 2), GuItemType::CanShowTip);

    // Without the payment views the dialog is not offered; its confirmation buys the package.
    DungeonFlow().OnClickActiveBtn(1002);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Info, "OrderBuyView is not part of this build"));
    DungeonFlow().BuyProductComfirm("pass.high");
    ASSERT_EQ(mall->purchases, (std::vector<std::string>{"pass.high"}));
    DungeonFlow().OnClickActiveBtn(1); // a pass level's id is no track
    // Arrives while the purchase of pass.high is still open. Its content names item 1002 as well,
    // so only the package name can tell that it does not belong to the track.
    mall->Deliver("other.pkg", {ItemExtend{1002, nullptr, 1, false}});
    EXPECT_FALSE(Dungeons().GetUnLockDicValue(1002)) << "another feature's package";
    mall->Deliver("pass.high", {ItemExtend{1002, nullptr, 9, false}});
    mall->Deliver("pass.high", {ItemExtend{1002, nullptr, 9, false}}); // delivered twice
    EXPECT_TRUE(Dungeons().GetUnLockDicValue(1002));
    EXPECT_EQ(stageScreens->rewardViews.size(), 1u) << "one purchase, one grant";
    DungeonFlow().BuyProductComfirm("pass.high");
    EXPECT_EQ(mall->purchases.size(), 1u) << "a bought track is not paid again";
    // Track 1002 opens column 2 in the rows already reached, 1 and 2, including row 1 that was
    // passed earlier. Column 1 stays shut, since it depends on track 1001.
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 2), GuItemType::CanGetReward);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 2), GuItemType::CanGetReward);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 1), GuItemType::CanShowTip);

    // One click collects four cells, the free one and track 1002's in rows 1 and 2, and shows them
    // in a single reward view.
    DungeonFlow().OnClickGetRewardBtn();
    // Free 1 + 2 silver, second track 2 + 4 gold, merged per item.
    ASSERT_EQ(stageScreens->rewardViews.size(), 2u);
    EXPECT_EQ(Count(kSilver), 3);
    EXPECT_EQ(Count(1002), 6);
    EXPECT_TRUE(Dungeons().GetOrderItemDicIsGet(2, 2));
    DungeonFlow().OnClickGetRewardBtn();
    EXPECT_EQ(stageScreens->rewardViews.size(), 2u) << "nothing left: a toast only";

    // A payment that never completes buys nothing.
    DungeonFlow().BuyProductComfirm("pass.low");
    EXPECT_EQ(mall->purchases.back(), "pass.low");
    EXPECT_FALSE(Dungeons().GetUnLockDicValue(1001));
    EXPECT_FALSE(DungeonFlow().IsCanGetReward()) << "no payments: no red dot";
}

TEST_F(DungeonTest, TheSeasonEndsOnTheDrivenClockAndTakesThePaidTracksWithIt) {
    // Entering marks the season as running. The season is counted from the time saved at the
    // build, which is the same clock value here.
    DungeonFlow().Enter();
    EXPECT_TRUE(Dungeons().IsHaveEnterCustoms);
    Dungeons().SetUnLockDicValue(1001, true);
    Dungeons().SetBuyLevelChallengeOrder(60);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 1), GuItemType::CanGetReward);

    // 6.9 days stay inside the season and the 0.2 added later make 7.1, which is past its end.
    clock += 6.9 * 86400;
    TimeUtil::SetServerTime(clock);
    // Two clocks have to move: server time decides whether the season is over, while the 11 s of
    // engine time keep the checks apart.
    Engine::TestLoop::Seconds(11);
    DungeonFlow().RefreshTime();
    EXPECT_EQ(Dungeons().ChallengeOrder(), 60) << "still in the season";

    clock += 0.2 * 86400;
    TimeUtil::SetServerTime(clock);
    Engine::TestLoop::Seconds(11);
    DungeonFlow().RefreshTime();
    // Points and paid tracks end together. With 0 points only row 1 is reached, so row 2 goes back
    // to showing a tip, even in its free column.
    EXPECT_EQ(Dungeons().ChallengeOrder(), 0);
    EXPECT_FALSE(Dungeons().GetUnLockDicValue(1001));
    EXPECT_FALSE(Dungeons().IsHaveEnterCustoms) << "the list is closed: the clock stops";
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 0), GuItemType::CanGetReward) << "a 0-point row's free cell";
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 1), GuItemType::CanShowTip)
        << "its paid cell needs a new purchase";
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 0), GuItemType::CanShowTip);

    // The next entry starts the next season from that moment; ending with the list open starts
    // one at once.
    clock += 3 * 86400;
    TimeUtil::SetServerTime(clock);
    DungeonFlow().Enter();
    // The season is stamped with the time of this entry, three days after the last one was closed,
    // so the idle days do not count against it.
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Dungeons().DataTimeRefresh), clock, 30);
    stageScreens->dungeonListOpen = true;
    clock += 8 * 86400;
    TimeUtil::SetServerTime(clock);
    Engine::TestLoop::Seconds(11);
    DungeonFlow().RefreshTime();
    EXPECT_TRUE(Dungeons().IsHaveEnterCustoms);
    EXPECT_NEAR(TimeUtil::DateTimeToUnixTime(Dungeons().DataTimeRefresh), clock, 30);
}

// Switches storage on but leaves BuildStages() to the test, which can put a record into storage
// first and have the models load it.
class DungeonSaveTest : public StagesFixture {
protected:
    void SetUp() override {
        StagesFixture::SetUp();
        UseStorage();
    }
};

TEST_F(DungeonSaveTest, TheRecordKeepsItsNamesAndTeamsComeBackAfterARestart) {
    DungeonData data;
    data.DungeonPassCustomsDic = {{1, 2}};
    data.DungeonTeamDic[1] = TeamListData{1, {CombatPrepareHero(30003, 1)}};
    data.FirstEnterBattleDic = {{1, false}};
    data.GrowththUpItemDic[3] = GrowthUpSaveItem{true, false};
    data.OrderItemDic[2] = FlagList{{true, false, false}};
    data.ChallengeOrderUnLockDic = {{1001, true}, {1002, false}};
    data.ChallengeOrder = 60;
    data.DataTimeRefresh = 1'800'000'000;
    data.IsHaveEnterCustoms = true;
    data.IsNewFirstEnter = true;
    const nlohmann::json saved = Saved(data);
    // Compares the names in order. IsActive and ChargedTiLi are not set above and still have to
    // appear in the record.
    EXPECT_EQ(SavedNames(data),
              (std::vector<std::string>{"DungeonPassCustomsDic", "DungeonTeamDic", "FirstEnterBattleDic",
                                        "GrowththUpItemDic", "OrderItemDic", "ChallengeOrderUnLockDic",
                                        "IsActive", "ChallengeOrder", "DataTimeRefresh", "IsHaveEnterCustoms",
                                        "IsNewFirstEnter", "ChargedTiLi"}));
    // Numeric map keys are saved as strings, and a FlagList is saved as a bare array without an
    // object around it.
    EXPECT_EQ(saved["DungeonTeamDic"]["1"]["HeroList"][0]["ID"], 30003);
    EXPECT_EQ(saved["OrderItemDic"]["2"], nlohmann::json::parse("[true, false, false]"));
    EXPECT_EQ(Saved(Loaded<DungeonData>(saved)), saved);

    *StorageManager::GetStorageModel<DungeonData>() = data;
    // The models load the stored record while they are built, so it has to be in place before this
    // call.
    BuildStages();
    EXPECT_TRUE(Dungeons().GetOrderItemDicIsGet(2, 0));
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 1), GuItemType::CanGetReward) << "track 1001 bought";
    EXPECT_EQ(Dungeons().GetOrderItemDicType(2, 2), GuItemType::CanShowTip);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(3, 0), GuItemType::CanShowTip) << "not reached";
    Dungeons().SetCurEnterDungeonId(1);
    // Joins the saved hero 30003, so the count goes from 1 to 2. Places count from 0, which puts
    // 30001 at place 1.
    ASSERT_TRUE(Dungeons().AddHeroInTeamDic(1, 30001));
    Restart();
    ASSERT_NE(Dungeons().GetTeamList(1), nullptr);
    EXPECT_EQ(Dungeons().GetTeamList(1)->NumFreePosition, 2);
    EXPECT_EQ(Dungeons().GetTeamList(1)->Place(1).ID, 30001);
    EXPECT_TRUE(StorageManager::GetStorageModel<DungeonData>()->GrowththUpItemDic.at(3).NoPayItemIsGet)
        << "written back as read";
}

TEST_F(DungeonSaveTest, AnOldSaveIsConvertedOnceAndANewSaveStartsItsSeason) {
    // An old record knows a single IsActive flag and has no entry per track. Conversion creates
    // both entries and sets IsNewFirstEnter, which this record leaves unset.
    DungeonData legacy;
    legacy.IsActive = true;
    legacy.ChallengeOrder = 60;
    legacy.OrderItemDic[1] = FlagList{{true, true, true}};
    legacy.DataTimeRefresh = 1'700'000'000;
    *StorageManager::GetStorageModel<DungeonData>() = legacy;
    BuildStages();
    EXPECT_EQ(Dungeons().GetUnLockDicKeyList(), (std::vector<int32_t>{1001, 1002}));
    EXPECT_FALSE(Dungeons().GetUnLockDicValue(1001));
    EXPECT_TRUE(Dungeons().GetUnLockDicValue(1002)) << "the old flag is the second track's";
    // 60 points reach both rows. Row 1 had all three cells marked as claimed, and after conversion
    // it must behave like row 2: free cell and track 1002's cell open, track 1001's cell shut.
    for (int32_t row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Dungeons().GetOrderItemDicIsGet(row, 0)) << "old claimed flags are not used";
        EXPECT_EQ(Dungeons().GetOrderItemDicType(row, 0), GuItemType::CanGetReward);
        EXPECT_EQ(Dungeons().GetOrderItemDicType(row, 1), GuItemType::CanShowTip);
        EXPECT_EQ(Dungeons().GetOrderItemDicType(row, 2), GuItemType::CanGetReward);
    }
    EXPECT_TRUE(StorageManager::GetStorageModel<DungeonData>()->IsNewFirstEnter);
    // The old start time is carried over, so conversion does not hand out a fresh season.
    EXPECT_DOUBLE_EQ(StorageManager::GetStorageModel<DungeonData>()->DataTimeRefresh, 1'700'000'000);

    // A second load is no conversion: the cells follow the saved flags and tracks.
    Dungeons().SetOrderItemDic(1, 0, true);
    Dungeons().Save();
    Restart();
    EXPECT_TRUE(Dungeons().GetOrderItemDicIsGet(1, 0));
    // A claimed cell reports CanShowTip, the same as a locked one. Only GetOrderItemDicIsGet()
    // tells the two apart.
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 0), GuItemType::CanShowTip);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 1), GuItemType::CanShowTip);
    EXPECT_EQ(Dungeons().GetOrderItemDicType(1, 2), GuItemType::CanGetReward);
}

// Nothing a player owns may be lost by a stop: the stamina of a battle that never got its result
// comes back at the next start, once.
TEST_F(DungeonSaveTest, TheStaminaOfABattleCutOffByAStopComesBackAtTheNextStart) {
    BuildStages();
    const cfg::DungeonCfg& dungeon = *ConfigManager::Tables()->Dungeon->GetOrDefault(1);
    const cfg::DungeonDifficultCfg& difficulty = *ConfigManager::Tables()->DungeonDifficult->GetOrDefault(11);
    SetCount(kTiLi, 12);
    Prepare().SetCurBattleFlowCtrl(LevelType::BossChallenge);
    DungeonFlow().EnterChallenge(dungeon, difficulty);
    ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(difficulty));
    EXPECT_EQ(Count(kTiLi), 6);
    // The charge is stored while the battle is open, next to the reduced count, since after a stop
    // it is the only trace of what is owed.
    EXPECT_EQ(StorageManager::GetStorageModel<DungeonData>()->ChargedTiLi, 6);

    Restart(); // the game stops during the battle
    // The start finds 6 on record and returns it, 6 + 6 = 12. It then sets the charge to 0, so the
    // second restart has nothing to give back.
    EXPECT_EQ(Count(kTiLi), 12);
    EXPECT_EQ(DungeonFlow().ChargedTiLi(), 0);
    Restart();
    EXPECT_EQ(Count(kTiLi), 12) << "given back once";

    // A battle that gets its win keeps the charge across a restart.
    Prepare().SetCurBattleFlowCtrl(LevelType::BossChallenge);
    DungeonFlow().EnterChallenge(dungeon, difficulty);
    ASSERT_TRUE(DungeonFlow().EnterDungeonBattle(difficulty));
    // The win settles the charge without returning it, so the restart leaves 12 - 6 = 6.
    ResultOf(LevelType::BossChallenge, LevelResult::Win);
    Restart();
    EXPECT_EQ(Count(kTiLi), 6);
}

TEST_F(DungeonSaveTest, ANewSaveHasEveryTrackUnboughtAndItsSeasonStartsNow) {
    BuildStages();
    const DungeonData& d = *StorageManager::GetStorageModel<DungeonData>();
    // Both tracks get an entry from the start, set to false, rather than being absent until
    // bought.
    EXPECT_EQ(d.ChallengeOrderUnLockDic.size(), 2u);
    EXPECT_FALSE(Dungeons().GetUnLockDicValue(1001));
    EXPECT_EQ(Dungeons().ChallengeOrder(), 0);
    EXPECT_TRUE(d.IsNewFirstEnter);
    EXPECT_NEAR(d.DataTimeRefresh, TimeUtil::CurrentUnixTime(), 5);
    // The question itself writes to the record: dungeon 7 answers with 1, and the next line finds
    // that 1 stored under its id.
    EXPECT_EQ(Dungeons().ThroghIdGetValue(7), 1);
    EXPECT_EQ(d.DungeonPassCustomsDic.at(7), 1);
}

} // namespace
} // namespace StagesTest

namespace StagesTest {
namespace {

TEST_F(DungeonTest, TheHubEntersAModeOnlyOnceItsChapterIsPassed) {
    // Starting from the normal mode makes a refusal visible, since the chosen flow must still be
    // this one afterwards.
    Prepare().SetCurBattleFlowCtrl(LevelType::Normal);
    DungeonFlow().OnClickMainChallengeBtn(1, LevelType::BossChallenge);
    EXPECT_EQ(Prepare().BattleFlowCtrl()->GetLevelType(), LevelType::Normal) << "no main chapter passed yet";
    EXPECT_TRUE(stageScreens->log.empty());

    // Highest chapter 2 means chapter 1 is passed, which is enough for both modes tried below.
    Chapters().SetHighestChapter(2);
    DungeonFlow().OnClickMainChallengeBtn(1, LevelType::BossChallenge);
    EXPECT_EQ(Prepare().BattleFlowCtrl()->GetLevelType(), LevelType::BossChallenge);
    EXPECT_EQ(stageScreens->log.back(), "DungeonChallengeView");
    EXPECT_TRUE(Dungeons().IsHaveEnterCustoms) << "the season clock starts with the list";
    DungeonFlow().OnClickMainChallengeBtn(0, LevelType::SweepEnemy);
    EXPECT_EQ(stageScreens->log.back(), "SweepChallengeView");
}

} // namespace
} // namespace StagesTest
