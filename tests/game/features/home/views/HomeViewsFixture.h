/*
 * Builds a working home screen for the test suites from content tables held as JSON text. SetUp
 * puts the tables into the pack, where a test may still change them before it builds the world.
 * BuildHome then fills the architecture in a fixed order, OpenHome shows the screen, and the small
 * accessors reach the live systems and models, so they need a built world. Task progress goes in
 * through Report as a global event, which the hints pick up by themselves.
 */
#pragma once
// The home screen on the game's content: the stage screens' world (StageViewsFixture) with the
// idle income, the tasks and the task hints added in the game's order, the lock rows of the
// home screen's entries, a chain of hints and the home screen's texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/common/CommonEvents.h"
#include "game/common/StaticHelper.h"
#include "game/features/home/HomeNeighbours.h"
#include "game/features/home/Register.h"
#include "game/features/home/TaskFingerCueModel.h"
#include "game/features/home/TaskFingerCueSystem.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/views/MainView.h"
#include "game/features/home/views/UITaskFingerCueView.h"
#include "game/features/payment/views/GiftPackWidgets.h"
#include "game/features/shop/MainViewModel.h"
#include "game/features/shop/MainViewSystem.h"
#include "game/features/shop/Register.h"
#include "tests/game/features/stageviews/StageViewsFixture.h"

namespace HomeViews {

using namespace StageViews;
using Game::Runtime::MainView;
using Game::Runtime::TaskFingerCueModel;
using Game::Runtime::TaskFingerCueSystem;
using Game::Runtime::UITaskFingerCueView;

// Rows 1, 2 and 5 open from chapter 1 (2 the hints, 5 the seven-day login), 3 and 4 from chapter
// 2, 6 from chapter 3.
inline constexpr const char* kLockRows = R"([{"ID": 1, "UnlockYear": 1}, {"ID": 2, "UnlockYear": 1},
 {"ID": 3, "UnlockYear": 2}, {"ID": 4, "UnlockYear": 2}, {"ID": 5, "UnlockYear": 1}, {"ID": 6, "UnlockYear": 3}])";

// Each row names its own picture and skeleton, so a test can tell from the asset's name which
// chapter is drawn.
inline constexpr const char* kHomeUnlocks = R"([
 {"ChapterID": 1, "HeroPlaceByChapter": 4, "MainViewChapterImageRes": "Chapter1_Image",
  "ChapterSkeletonRes": "Chapter1_Skeleton", "ChapterSkeletonAnimName": "idle"},
 {"ChapterID": 2, "HeroPlaceByChapter": 5, "MainViewChapterImageRes": "Chapter2_Image",
  "ChapterSkeletonRes": "Chapter2_Skeleton", "ChapterSkeletonAnimName": "idle"},
 {"ChapterID": 10001, "HeroPlaceByChapter": 6, "MainViewChapterImageRes": "Elite1_Image",
  "ChapterSkeletonRes": "Elite1_Skeleton", "ChapterSkeletonAnimName": "idle"}
])";

// The chain: one chapter run (two steps: the start button, then the left arrow), one passed
// chapter, one mop-up.
inline constexpr const char* kCues = R"([
 {"Id": 1, "TaskCondition": "ChallengeLevel", "TaskTarget": 1, "Reward": {"Id": 1002, "Num": 50},
  "IsProcessNeedRecalculate": true, "TaskCueFocusId": 1},
 {"Id": 2, "TaskCondition": "PassChapter", "TaskTarget": 2, "Reward": {"Id": 1001, "Num": 1000},
  "IsProcessNeedRecalculate": true, "TaskCueFocusId": 2},
 {"Id": 3, "TaskCondition": "SweepCheckpoint", "TaskTarget": 1, "Reward": {"Id": 1003, "Num": 10},
  "IsProcessNeedRecalculate": true, "TaskCueFocusId": 3}
])";
// A cue finds its row here by TaskCueFocusId. The rows have two, one and no steps, which gives the
// tests a finger that moves on, one that ends after a single step and one with nothing to point
// at.
inline constexpr const char* kFocus = R"([
 {"Id": 1, "Desc": "挑战关卡{}次", "TaskStep": [
   {"FocusView": "MainView", "ClickTarget": "MainView/Middle/Start/StartBtn"},
   {"FocusView": "", "ClickTarget": "MainView/Middle/Mode/NormalChapterBtn"}]},
 {"Id": 2, "Desc": "通关{}章", "TaskStep": [{"FocusView": "MainView", "ClickTarget": "MainView/Middle/Start/StartBtn"}]},
 {"Id": 3, "Desc": "扫荡{}次", "TaskStep": []}
])";

// Merged over the stage fixture's texts, so a key found in both takes the value given here. The
// numbered places are filled at run time: ChapterDesc with 2 reads "第2章".
inline constexpr const char* kHomeTexts =
    R"json({"EliteChapterPassGainTitle": "精英关卡通关奖励", "Grow": "成长",
  "ChapterDesc": "第{0}章", "HasGetAllPassReward": "已领取全部通关奖励", "PassChapterDesc": "通关第{0}章第{1}关可领取",
  "HighestWaveTimes": "最高波次", "HookReward": "挂机奖励", "HookTimes": "挂机时长", "HangUpTimeNoEnough": "挂机时间不足",
  "NoticeLoadFailDesc": "公告加载失败"})json";

// Time is in minutes, and the chest is the last row whose Time has been reached: 45 minutes idle
// gives box_idle_1, 125 minutes box_idle_2 and 300 minutes box_idle_3.
inline constexpr const char* kHomeVertical =
    R"({"EliteUnLockChapterReq": 1, "CustomerFocusedUnLockCount": 100,
  "EverydayGiftUnlockDays": 0, "GuaJiGainBoxResouceList": [{"Time": 0, "Resouce": "box_idle_1"},
  {"Time": 60, "Resouce": "box_idle_2"}, {"Time": 240, "Resouce": "box_idle_3"}]})";

// Level 0 caps the idle time at 12 h.
inline constexpr const char* kPrivileges = R"([
 {"Level": 0, "Exp": 0, "TiLiBuyCount": 2, "JHL": 5, "TL": 120, "GuaJiLimit": 12, "GuaJiTimes": 1,
  "GuajIGain": 0, "ChuanGuanGain": 0, "SilverPer": 0}
])";

// Base of the home suites. At is made public because a helper outside the class, Playing in the
// main view tests, calls it.
class HomeViewsTest : public StageViewsTest {
public:
    using StageViewsTest::At;

protected:
    void SetUp() override {
        // The base goes first: the merges below parse texts, chapter rewards and vertical values
        // that have to be in the pack already.
        StageViewsTest::SetUp();
        Game::Runtime::RegisterHome();
        Game::Runtime::RegisterShop();
        Game::Runtime::RegisterGiftPackWidgets(); // the gift-pack entry's countdown
        // These tables are replaced whole, while the texts and the vertical values further down
        // are merged key by key, so the entries the stage screens need stay in place.
        pack.sources["chapter_mainviewlockbtn"] = kLockRows;
        pack.sources["shop_tequanlevel"] = kPrivileges;
        pack.sources["chapter_unlockbychapter"] = kHomeUnlocks;
        pack.sources["taskfingercue"] = kCues;
        pack.sources["taskcuefocus"] = kFocus;
        nlohmann::json texts = nlohmann::json::parse(pack.sources["codei18n"]);
        texts.update(nlohmann::json::parse(kHomeTexts));
        pack.sources["codei18n"] = texts.dump();
        // Every level earns 100 silver a minute while idle.
        nlohmann::json rewards = nlohmann::json::parse(pack.sources["chapter_chapterreward"]);
        // With probability 1.0 and the same gain on every row, the payout depends on neither luck
        // nor the chapter: 30 idle minutes give 30 * 100 = 3000 of item 1001.
        for (auto& row : rewards)
            row["GuaJiGain"] = nlohmann::json::parse(
                R"([{"$type": "Chapter.GuaJiGain", "Item": {"Id": 1001, "Num": 100}, "Probability": 1.0}])");
        pack.sources["chapter_chapterreward"] = rewards.dump();
        nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
        vertical.update(nlohmann::json::parse(kHomeVertical));
        pack.sources["vertical"] = vertical.dump();
    }
    void TearDown() override {
        // The hooks are reached through a global accessor, so lambdas set by one test would
        // otherwise still answer in the next.
        Game::Runtime::HomeNeighbours::Reset();
        StageViewsTest::TearDown();
    }

    // The stage world, then the idle income, the tasks and the hints as the game orders them.
    void BuildHome() {
        // Has to come first, because the lines below register into the architecture that it sets
        // up.
        BuildStages();
        Game::Runtime::ShopModelEntry().registerFn(*architecture);
        Game::Runtime::MainViewModelEntry().registerFn(*architecture);
        // Goes in before the hints, since a cue can take its starting count from a main-line
        // task's progress.
        architecture->RegisterModel(std::make_shared<Game::Runtime::TaskModel>());
        BuildHints();
    }
    // The cue model is registered before its system, which settles the current cue and its start
    // from what the model holds at that moment. A test that wants saved progress therefore writes
    // it between the two, and does the registering itself instead of calling this.
    void BuildHints() {
        architecture->RegisterModel(std::make_shared<TaskFingerCueModel>());
        architecture->RegisterSystem(std::make_shared<Game::Runtime::MainViewSystem>());
        architecture->RegisterSystem(std::make_shared<TaskFingerCueSystem>());
    }
    MainView* OpenHome() {
        auto* view = Open<MainView>();
        // Gives the view two frames to finish opening before a test reads it. After a close the
        // tests call OpenHome again for a new pointer.
        Engine::TestLoop::Frames(2);
        return view;
    }
    TaskFingerCueSystem& Hints() { return *architecture->GetSystem<TaskFingerCueSystem>(); }
    TaskFingerCueModel& HintModel() { return *architecture->GetModel<TaskFingerCueModel>(); }
    Game::Runtime::MainViewModel& Idle() { return *architecture->GetModel<Game::Runtime::MainViewModel>(); }
    // Null while no finger is open, which is how the tests check that it has closed.
    static UITaskFingerCueView* Finger() { return Manager()->GetSingletonView<UITaskFingerCueView>(); }
    // The listeners run inside Send, so a test can read the new count on the next line without
    // running a frame.
    static void Report(cfg::Tasks::TaskConType type, int32_t value, bool isJudgeMaxNum = false) {
        Lumo::Event::TypeEventSystem::Global().Send(Progress(type, value, isJudgeMaxNum));
    }
    // For conditions tied to one object: ConnectId{1, 12} means dungeon 1, difficulty 12. The
    // other overload leaves the target unset.
    static void Report(cfg::Tasks::TaskConType type, int32_t value, bool isJudgeMaxNum,
                       const cfg::ConnectId& target) {
        Game::Runtime::RecordTaskProgressEvent e = Progress(type, value, isJudgeMaxNum);
        e.ConnectTargetId.emplace(target);
        Lumo::Event::TypeEventSystem::Global().Send(e);
    }
    static Game::Runtime::RecordTaskProgressEvent Progress(cfg::Tasks::TaskConType type, int32_t value,
                                                           bool isJudgeMaxNum) {
        Game::Runtime::RecordTaskProgressEvent e;
        e.ConType = static_cast<int32_t>(type);
        e.Value = value;
        e.IsJudgeMaxNum = isJudgeMaxNum;
        return e;
    }
};

} // namespace HomeViews
