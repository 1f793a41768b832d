/*
 * Follows a task hint from its first count to its claim, and the idle wait that brings up the
 * finger. Cue rows are edited in the pack before the world is built, progress is reported through
 * global events, and the results are read from the hint system, its model or the strip on the home
 * screen. Two tests register the models and systems by hand, because the saved state has to be in
 * the models before the hint system starts. The saved record is also checked as text, since its
 * names have to stay the same between versions of the game.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITestInput.h"
#include "game/features/home/TaskFingerCueModelData.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/views/ChapterPassGainView.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/game/features/home/views/HomeViewsFixture.h"

namespace HomeViews {
namespace {

using cfg::Tasks::TaskConType;
using Game::Runtime::TaskCue;
using Game::Runtime::TaskFingerCueModelData;

// Main-line 201 counts hero upgrades, daily 202 too; 203 counts dungeon 1's difficulties.
inline constexpr const char* kTasks = R"([
 {"Id": 202, "Type": "Daily", "Desc": "升级{}次", "TaskCondition": "UpgradeRole",
  "TargetValueAndReward": [{"TargetValue": 3, "Reward": {"Id": 1001, "Num": 20}}]},
 {"Id": 201, "Type": "MainLine", "Desc": "升级{}次", "TaskCondition": "UpgradeRole",
  "TargetValueAndReward": [{"TargetValue": 10, "Reward": {"Id": 1001, "Num": 100}}]}
])";

class TaskHintsTest : public HomeViewsTest {
protected:
    void SetUp() override {
        HomeViewsTest::SetUp();
        // Set after the base SetUp, so these rows are the ones that get loaded.
        pack.sources["tasks_task"] = kTasks;
    }
    // A press and release of the primary pointer on empty screen.
    static void Touch() {
        // The same point counts as outside the finger's hole in the overlay tests, so a touch here
        // presses no hinted button.
        Engine::UITestInput::PointerDown({20, 1200});
        Engine::UITestInput::PointerUp({20, 1200});
    }
    MainView* Home() {
        BuildHome();
        auto* view = OpenHome();
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. A
        // test that uses the view has to cope with null after a failure here.
        EXPECT_NE(view, nullptr);
        return view;
    }
};

TEST_F(TaskHintsTest, ACueTakesItsStartOverFromTheMainLineTaskUnlessItCountsAfresh) {
    struct Case {
        bool recalculate;
        int32_t expected;
    };
    // Cue 1 gets the condition that tasks 201 and 202 share. Counting on takes over the 7 of
    // main-line task 201, counting afresh begins at 0.
    for (const Case& c : {Case{false, 7}, Case{true, 0}}) {
        SCOPED_TRACE(c.recalculate);
        nlohmann::json cues = nlohmann::json::parse(kCues);
        cues[0]["TaskCondition"] = "UpgradeRole";
        cues[0]["IsProcessNeedRecalculate"] = c.recalculate;
        pack.sources["taskfingercue"] = cues.dump();
        pack.Load();
        // BuildHome is spelled out here because the progress has to be written after the task
        // model is registered and before the hints read it.
        BuildStages();
        Game::Runtime::ShopModelEntry().registerFn(*architecture);
        Game::Runtime::MainViewModelEntry().registerFn(*architecture);
        architecture->RegisterModel(std::make_shared<Game::Runtime::TaskModel>());
        auto& tasks = *architecture->GetModel<Game::Runtime::TaskModel>();
        // The two tasks hold different numbers, so a result of 7 shows that the main-line task was
        // read and not the daily one with 2.
        tasks.GetTaskById(201)->Base.Progress = 7;
        tasks.GetTaskById(202)->Base.Progress = 2;
        architecture->RegisterModel(std::make_shared<TaskFingerCueModel>());
        // Reports counted for the cue before it became current.
        HintModel().GetTask(1)->Precess = 3;
        architecture->RegisterSystem(std::make_shared<Game::Runtime::MainViewSystem>());
        architecture->RegisterSystem(std::make_shared<TaskFingerCueSystem>());
        ASSERT_EQ(Hints().GetCurShowTaskFingerCueCfg()->Id, 1);
        EXPECT_EQ(Hints().GetCurTaskProcess(), c.expected);
        // The mark is set whichever start was used, and it is part of the saved record.
        EXPECT_TRUE(HintModel().GetTask(1)->IsRecover);
        // The next pass loads other cue rows, so the world and the config are taken down in full
        // before it.
        architecture.reset();
        ItemHelper::Shutdown();
        ConfigManager::Reset();
    }
}

TEST_F(TaskHintsTest, ADungeonCueIsRaisedNeverLowered) {
    nlohmann::json cues = nlohmann::json::parse(kCues);
    cues[0]["TaskCondition"] = "PassDungeonDifficult";
    cues[0]["ConnectId"] = {{"ParentId", 1}, {"ChildId", 0}};
    // The target is the second difficulty, so one report of difficulty 12 finishes the cue.
    cues[0]["TaskTarget"] = 2;
    pack.sources["taskfingercue"] = cues.dump();
    pack.Load();
    BuildHome();
    ASSERT_EQ(Hints().GetCurShowTaskFingerCueCfg()->Id, 1);
    // The value reported is 0: the count comes from the difficulty's place in its dungeon, so 12
    // as the second gives 2.
    Report(TaskConType::PassDungeonDifficult, 0, false, cfg::ConnectId{1, 12});
    EXPECT_EQ(Hints().GetCurTaskProcess(), 2) << "difficulty 12 is the dungeon's second";
    EXPECT_TRUE(Hints().IsFinishCurTask());
    // Start-up reports every passed difficulty again, the first one too.
    Report(TaskConType::PassDungeonDifficult, 0, false, cfg::ConnectId{1, 11});
    EXPECT_EQ(Hints().GetCurTaskProcess(), 2);
    EXPECT_TRUE(Hints().IsFinishCurTask());
    Report(TaskConType::PassDungeonDifficult, 0, false, cfg::ConnectId{2, 12});
    Report(TaskConType::PassDungeonDifficult, 0, false, cfg::ConnectId{1, 99});
    EXPECT_EQ(Hints().GetCurTaskProcess(), 2) << "another dungeon, or a difficulty not of this one";
}

TEST_F(TaskHintsTest, TheSavedRecordKeepsItsNamesAndReadsBack) {
    TaskFingerCueModelData data;
    // Not in rising order on purpose of the check: the ids must come back in the order in which
    // they were added.
    data.CompletedIds = {2, 1};
    data.TaskCues = {TaskCue{1, 4, true}, TaskCue{3, 0, false}};
    std::string text;
    Lumo::Game::Storage::detail::Write(text, data);
    // Compared letter by letter, so a renamed or moved field fails here. Saves already written use
    // these names, "Precess" included, and would not read back under others.
    EXPECT_EQ(text, R"({"CompletedIds":[2,1],"TaskCues":[{"Id":1,"Precess":4,"IsRecover":true},)"
                    R"({"Id":3,"Precess":0,"IsRecover":false}]})");
    TaskFingerCueModelData back;
    Lumo::Game::Storage::detail::Read(nlohmann::ordered_json::parse(text), back);
    EXPECT_EQ(back.CompletedIds, data.CompletedIds);
    ASSERT_EQ(back.TaskCues.size(), 2u);
    EXPECT_EQ(back.TaskCues[0].Precess, 4);
    EXPECT_TRUE(back.TaskCues[0].IsRecover);
    EXPECT_EQ(back.TaskCues[1].Id, 3);
    // The type name is stored text as well and stays fixed even if the C++ type or its namespace
    // changes.
    EXPECT_EQ(TaskFingerCueModelData::StorageType,
              "Game.Runtime.Model.TaskFingerCueModel.TaskFingerCueModelData");
}

TEST_F(TaskHintsTest, TouchesEveryFourSecondsKeepTheFingerAwayAndSixIdleSecondsBringIt) {
    pack.Load();
    Home();
    // Twenty seconds pass in all, far more than the six the finger needs, but each touch sets the
    // wait back to 0.
    for (int i = 0; i < 5; ++i) {
        Seconds(4);
        Touch();
        EXPECT_EQ(Finger(), nullptr) << "touch " << i;
    }
    Seconds(6);
    Engine::TestLoop::Frames(3);
    UITaskFingerCueView* finger = Finger();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(Hints().IsFingerCueShowing());
    // Opened by the idle wait: both steps, the first placed on the start button.
    ASSERT_NE(finger->Target(), nullptr);
    EXPECT_EQ(finger->Target()->GetSceneObject()->name, "StartBtn");
    // Steps holds what is still to come. The first of the two has been taken out and is the one on
    // show, so one is left.
    EXPECT_EQ(finger->Steps().size(), 1u) << "the second step waits";
}

TEST_F(TaskHintsTest, AnotherViewOnTopRestartsTheWait) {
    pack.Load();
    Home();
    // Twelve seconds pass before the first check, but the other view on top breaks them into
    // parts. The last 4 s count, and 2 more make the 6 that open the finger.
    Seconds(4);
    Open<Game::Runtime::ChapterPassGainView>();
    Seconds(4);
    Manager()->CloseView<Game::Runtime::ChapterPassGainView>();
    Seconds(4);
    EXPECT_EQ(Finger(), nullptr) << "4 s since the home screen came back on top";
    Seconds(2);
    Engine::TestLoop::Frames(3);
    EXPECT_NE(Finger(), nullptr);
}

TEST_F(TaskHintsTest, NoFingerInEliteModeForAnOpenChapterCueAndTheStripSwitchesBack) {
    nlohmann::json cues = nlohmann::json::parse(kCues);
    // Cue 2 is now first: pass chapter 2, with a single step in its focus row.
    cues.erase(cues.begin()); // the chapter cue first
    pack.sources["taskfingercue"] = cues.dump();
    pack.Load();
    BuildHome();
    // Highest chapter 2 means that chapter 2 is reached but not passed, so the cue is still open.
    Chapters().SetHighestChapter(2);
    Run().SetElite(true);
    ASSERT_TRUE(Run().IsElite());
    auto* view = OpenHome();
    ASSERT_EQ(Hints().GetCurShowTaskFingerCueCfg()->TaskCondition, TaskConType::PassChapter);
    // Longer than the six seconds that would open the finger in normal mode.
    Seconds(8);
    EXPECT_EQ(Finger(), nullptr);
    ASSERT_TRUE(Tap(view, "TaskGuideCanLockBtn/TaskGuideBtn"));
    EXPECT_FALSE(Run().IsElite()) << "the strip goes back to the normal chapters first";
    Engine::TestLoop::Frames(3);
    // From the strip the player is where the first step points: a one-step cue closes at once.
    EXPECT_EQ(Finger(), nullptr);
    EXPECT_FALSE(Hints().IsFingerCueShowing());
}

TEST_F(TaskHintsTest, ClaimingTheLastCueStopsTheHints) {
    pack.Load();
    auto* view = Home();
    for (int32_t id : {1, 2})
        Hints().AddCompletedGroupId(id);
    // The current cue is chosen again after the completed ids have changed, which leaves cue 3.
    Hints().SetCurShowTaskFingerCueCfg();
    ASSERT_EQ(Hints().GetCurShowTaskFingerCueCfg()->Id, 3);
    // Cue 3 asks for one mop-up, so this report completes it and the strip reads 1/1.
    Report(TaskConType::SweepCheckpoint, 1);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(TextAt(view, "TaskGuideCanLockBtn/TaskGuideBtn/TaskGuideProcessNum"), "1/1");
    EXPECT_TRUE(Shown(view, "TaskGuideCanLockBtn/TaskGuideBtn/TaskFiniShSpine"));
    const int64_t stamina = Count(1003);
    ASSERT_TRUE(Tap(view, "TaskGuideCanLockBtn/TaskGuideBtn"));
    EXPECT_EQ(Count(1003), stamina + 10);
    EXPECT_FALSE(Hints().IsNotFinishAllTaskFingerCue());
    EXPECT_EQ(HintModel().CompletedIds(), (std::vector<int32_t>{1, 2, 3}));
    // The reward popup would keep the home screen from being on top and so hold up the wait. With
    // it closed, a missing finger means that no hint is left.
    Manager()->CloseView<Game::Runtime::RewardItemView>();
    Seconds(8);
    EXPECT_EQ(Finger(), nullptr) << "no hint is left to point at";
    // Runs the unlock check again, which now hides the strip since all cues are claimed.
    view->RunRefreshUnLock();
    EXPECT_FALSE(Shown(view, "TaskGuideCanLockBtn"));

    // The next start, every cue claimed: the hints listen to nothing.
    Manager()->CloseAllView({}, true);
    Engine::TestLoop::Frames(2);
    // The config is not reset this time, because the second start uses the same content.
    architecture.reset();
    ItemHelper::Shutdown();
    BuildStages();
    Game::Runtime::ShopModelEntry().registerFn(*architecture);
    Game::Runtime::MainViewModelEntry().registerFn(*architecture);
    architecture->RegisterModel(std::make_shared<Game::Runtime::TaskModel>());
    architecture->RegisterModel(std::make_shared<TaskFingerCueModel>());
    // Stands for the saved record: the ids are in the model before the hint system is registered
    // and looks for a cue.
    for (int32_t id : {1, 2, 3})
        HintModel().AddCompletedId(id);
    architecture->RegisterSystem(std::make_shared<Game::Runtime::MainViewSystem>());
    architecture->RegisterSystem(std::make_shared<TaskFingerCueSystem>());
    EXPECT_FALSE(Hints().IsNotFinishAllTaskFingerCue());
    Report(TaskConType::SweepCheckpoint, 1);
    // The report fits cue 3's condition, so a count still at 0 shows that nothing was listening.
    EXPECT_EQ(HintModel().GetTask(3)->Precess, 0);
}

} // namespace
} // namespace HomeViews
