#pragma once
// The run's world of RunFixture with the stage flows added: elite chapters 10001 (two levels) and
// 10002 (one level), and screens of the stages that record what the flows asked for. A case may
// start the storage on a folder of its own to read its records back from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/custom/CustomTables.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "game/features/growth/heroes/Register.h"
#include "game/features/prepare/Register.h"
#include "game/features/stages/Register.h"
#include "game/features/stages/StageServices.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/payment/RecordingMall.h"
#include "tests/fixtures/run/RunFixture.h"
#include "tests/fixtures/run/StageFlows.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"

namespace StagesTest {

using namespace RunTest;
using Lumo::Game::Storage::StorageManager;

// Main rows 1 to 5 as RunFixture's; elite chapter 10001 has rows 6 and 7, 10002 row 8.
inline constexpr const char* kChapterRewards = R"([
 {"ID": 1, "ChapterID": 1, "Level": 1, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 2, "ChapterID": 1, "Level": 2, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 3, "ChapterID": 1, "Level": 3, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 4, "ChapterID": 2, "Level": 1, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 5, "ChapterID": 2, "Level": 2, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 6, "ChapterID": 10001, "Level": 1, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 7, "ChapterID": 10001, "Level": 2, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]},
 {"ID": 8, "ChapterID": 10002, "Level": 1, "InnerReward": [{"Id": 1005, "Min": 5, "Max": 5}], "RankProbability": [0, 100, 0, 0]}
])";

inline constexpr const char* kUnlocks = R"([
 {"ChapterID": 1, "HeroPlaceByChapter": 4},
 {"ChapterID": 2, "HeroPlaceByChapter": 5},
 {"ChapterID": 10001, "HeroPlaceByChapter": 6}
])";

inline constexpr const char* kEnemyChapters = R"([{"ID": 1, "ChapterID": 1}, {"ID": 2, "ChapterID": 2},
 {"ID": 3, "ChapterID": 10001}, {"ID": 4, "ChapterID": 10002}])";

// Elite rewards: silver 10, 20 and 30 for one, two and three effects; chapter 10002 lists the
// same kind twice.
inline constexpr const char* kEliteChapters = R"([
 {"ChapterId": 10001, "ElitLimits": [
    {"Type": "LimitCareer", "Params": [1, 2]}, {"Type": "AddEliteRate", "Params": [30]},
    {"Type": "ShortenedInterval", "Params": [50]}],
  "PassReward1": [{"Id": 1001, "Num": 10}], "PassReward2": [{"Id": 1001, "Num": 20}],
  "PassReward3": [{"Id": 1001, "Num": 30}]},
 {"ChapterId": 10002, "ElitLimits": [
    {"Type": "AddEliteRate", "Params": [10]}, {"Type": "AddEliteRate", "Params": [20]}],
  "PassReward1": [{"Id": 1002, "Num": 1}], "PassReward2": [{"Id": 1002, "Num": 2}],
  "PassReward3": [{"Id": 1002, "Num": 3}]}
])";

// Dungeon 1 favours career 1 and has two difficulties: 11 (budget 3) and 12 (budget 2), each
// costing 6 stamina. Pass levels at 0, 60 and 120 points; tracks 1001 and 1002 sold as the
// packages "pass.low" and "pass.high".
inline constexpr const char* kDungeons =
    R"([{"Id": 1, "CareersList": [1], "UnLockPassChapter": 0, "CoinId": 1005}])";
inline constexpr const char* kDungeonDifficults = R"([
 {"Id": 11, "DungeonId": 1, "DungeonDifCount": 1, "Des": "一", "TiLi": 6, "Coppers": 3, "ChapterId": 1, "LevelId": 1,
  "SkillList": [1101], "RondomRangeList": [{"Id": 1001, "Min": 3, "Max": 3}],
  "RondomRangeProbList": [{"Id": 1002, "Num": 5, "Probability": 1.0}]},
 {"Id": 12, "DungeonId": 1, "DungeonDifCount": 2, "Des": "二", "TiLi": 6, "Coppers": 2, "ChapterId": 1, "LevelId": 1,
  "RondomRangeList": [{"Id": 1001, "Min": 1, "Max": 4}],
  "RondomRangeProbList": [{"Id": 1002, "Num": 7, "Probability": 0.0}]}
])";
inline constexpr const char* kChallengeOrders = R"([
 {"Id": 1, "Level": 1, "RequiredExp": 0, "FreeItem": {"Id": 1001, "Num": 1}, "PayItemOne": {"Id": 1002, "Num": 1}, "PayItemTwo": {"Id": 1002, "Num": 2}},
 {"Id": 2, "Level": 2, "RequiredExp": 60, "FreeItem": {"Id": 1001, "Num": 2}, "PayItemOne": {"Id": 1002, "Num": 3}, "PayItemTwo": {"Id": 1002, "Num": 4}},
 {"Id": 3, "Level": 3, "RequiredExp": 120, "FreeItem": {"Id": 1001, "Num": 4}, "PayItemOne": {"Id": 1002, "Num": 5}, "PayItemTwo": {"Id": 1002, "Num": 6}}
])";
inline constexpr const char* kChallengeOrderLevels =
    R"([{"Id": 1001, "PackageId": 1}, {"Id": 1002, "PackageId": 2}])";
inline constexpr const char* kCards =
    R"([{"Id": 1, "PackageId": "pass.low"}, {"Id": 2, "PackageId": "pass.high"}])";
inline constexpr const char* kStageVertical =
    R"({"CanGetChallengeOrder": 10, "ChallengeOrderConSumYuanBao": 50,
  "ChallengeOrderRefresh": 7, "DungeonLimitFetterList": [2], "SweepEveryDayPlayNum": 5,
  "PermanentCardLiftPercentSweepRewardValue": 0.5,
  "DungeonStoreRefreshTime": {"WeekDay": 1, "RefreshTimeItem": {"Hour": 5, "Minute": 0, "Second": 0}}})";
// Dungeon 1's store: silver for 3 coins, twice a week; gold never.
inline constexpr const char* kDungeonStore = R"([
 {"Id": 1, "DungeonId": 1, "RewardSimple": {"Id": 1001, "Num": 50}, "ExchangeCount": 2, "ExchangeSimple": {"Id": 1005, "Num": 3}},
 {"Id": 2, "DungeonId": 1, "RewardSimple": {"Id": 1002, "Num": 1}, "ExchangeCount": 0, "ExchangeSimple": {"Id": 1005, "Num": 1}}
])";

// Sweep tier 1 has levels 1 to 3 (silver 10; silver 20 and gold 1; gold 2 and silver 5), tier 2
// one level (silver 3). Tier 1's first-pass rewards need 10 and 50 kills.
inline constexpr const char* kSweepDungeons = R"([{"Id": 1, "Des": "初", "ChapterId": 1, "CurChapter": 1},
 {"Id": 2, "Des": "中", "ChapterId": 1, "CurChapter": 1}])";
inline constexpr const char* kSweepLevels = R"([
 {"Id": 101, "DungeonId": 1, "LevelId": 1, "LevelRewards": [{"Id": 1001, "Num": 10}], "DurationTime": 30, "DefeatTargetEnemyCount": 5},
 {"Id": 102, "DungeonId": 1, "LevelId": 2, "LevelRewards": [{"Id": 1001, "Num": 20}, {"Id": 1002, "Num": 1}], "DurationTime": 30, "DefeatTargetEnemyCount": 10},
 {"Id": 103, "DungeonId": 1, "LevelId": 3, "LevelRewards": [{"Id": 1002, "Num": 2}, {"Id": 1001, "Num": 5}], "DurationTime": 30, "DefeatTargetEnemyCount": 15},
 {"Id": 201, "DungeonId": 2, "LevelId": 1, "LevelRewards": [{"Id": 1001, "Num": 3}], "DurationTime": 30, "DefeatTargetEnemyCount": 5}
])";
inline constexpr const char* kSweepFirstPass = R"([
 {"Id": 1, "DungeonId": 1, "FirstPassRewards": [{"Id": 1002, "Num": 9}], "DefeatEnemyCount": 10},
 {"Id": 2, "DungeonId": 1, "FirstPassRewards": [{"Id": 1002, "Num": 19}], "DefeatEnemyCount": 50}
])";

// The scripted levels: stage 1 plays chapter 1 level 1 with three heroes at two stars and gen 501
// at star 2; stage 2 offers careers 1 and 2.
inline constexpr const char* kCustomLevels = R"([
 {"Id": 1, "Stage": 1, "Heros": [30001, 30002, 30003], "Gems": [501], "HeroStar": 2, "GemStar": 2, "Chapter": 1, "Level": 1},
 {"Id": 2, "Stage": 2, "Career": 1, "Heros": [30001, 30006], "Gems": [], "HeroStar": 1, "GemStar": 1, "Chapter": 1, "Level": 2},
 {"Id": 3, "Stage": 2, "Career": 2, "Heros": [30003], "Gems": [], "HeroStar": 3, "GemStar": 1, "Chapter": 1, "Level": 3}
])";
inline constexpr const char* kCustomTitles =
    R"([{"Stage": 1, "Title": "初入江湖"}, {"Stage": 2, "Title": "再战"}])";

// Screens of the stages that record each request.
class RecordingStageScreens final : public Game::Runtime::IStageScreens {
public:
    std::vector<std::string> log;
    std::vector<Game::Runtime::DungeonBattleFinalParam> finals;
    std::vector<std::vector<ItemExtend>> rewardViews;
    std::function<void()> confirm;
    bool continueFinals = true;
    bool dungeonListOpen = false;

    void OpenEliteSelectEffectView() override { log.push_back("EliteSelectEffectView"); }
    Engine::Task<> OpenDungeonHeroRecruitView() override {
        log.push_back("DungeonHeroRecruitView");
        return Engine::Task<>::Completed();
    }
    void OpenDungeonBattleFinalView(Game::Runtime::DungeonBattleFinalParam param) override {
        log.push_back("DungeonBattleFinalView");
        finals.push_back(param);
        if (continueFinals && param.OkAction) param.OkAction();
    }
    Engine::Task<> OpenDungeonChallengeView() override {
        log.push_back("DungeonChallengeView");
        return Engine::Task<>::Completed();
    }
    Engine::Task<> OpenDungeonChallengeCustomsView(int32_t dungeonId) override {
        log.push_back("DungeonChallengeCustomsView" + std::to_string(dungeonId));
        return Engine::Task<>::Completed();
    }
    Engine::Task<> OpenSweepChallengeView() override {
        log.push_back("SweepChallengeView");
        return Engine::Task<>::Completed();
    }
    Engine::Task<> OpenMainDungeonView() override {
        log.push_back("MainDungeonView");
        return Engine::Task<>::Completed();
    }
    // The story is read at once; the pick is the row at `pickIndex` (the first on stage 1).
    void OpenCustomLevelView(int32_t stage, std::vector<const cfg::CustomLevelCfg*> rows,
                             std::function<void(int32_t id)> picked) override {
        log.push_back("CustomLevelView" + std::to_string(stage));
        const size_t i = stage == 1 ? 0 : pickIndex;
        if (i < rows.size() && picked) picked(rows[i]->Id);
    }
    size_t pickIndex = 0;
    bool IsDungeonChallengeViewOpen() override { return dungeonListOpen; }
    void OpenConfirm(std::string content, std::function<void()> yes) override {
        log.push_back("UIAlertView " + content);
        confirm = std::move(yes);
    }
    void OpenRewardItemView(std::vector<ItemExtend> items) override {
        rewardViews.push_back(std::move(items));
    }
};

// The stage tables over a pack of the run's tables, the stage heights added to its vertical.
inline void AddStageTables(ConfigTest::PackFixture& pack) {
    pack.sources["chapter_chapterreward"] = kChapterRewards;
    pack.sources["chapter_unlockbychapter"] = kUnlocks;
    pack.sources["enemychapter"] = kEnemyChapters;
    pack.sources["elitechapter"] = kEliteChapters;
    pack.sources["dungeon"] = kDungeons;
    pack.sources["dungeondifficult"] = kDungeonDifficults;
    pack.sources["challengeorder"] = kChallengeOrders;
    pack.sources["challengeorderlevel"] = kChallengeOrderLevels;
    pack.sources["shop_card"] = kCards;
    pack.sources["sweepdungeon"] = kSweepDungeons;
    pack.sources["dungeonstore"] = kDungeonStore;
    pack.sources["customlevel"] = kCustomLevels;
    pack.sources["customeleveltitle"] = kCustomTitles;
    pack.sources["sweepdifcountlevel"] = kSweepLevels;
    pack.sources["sweepfirstpassrewards"] = kSweepFirstPass;
    nlohmann::json vertical = nlohmann::json::parse(pack.sources["vertical"]);
    vertical.update(nlohmann::json::parse(kStageVertical));
    pack.sources["vertical"] = vertical.dump();
}

class StagesFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The headless worlds here have no toast template; a toast logs that and nothing else.
        TestSupport::ExpectLog("UIToast");
        AddStageTables(pack);
    }
    void TearDown() override {
        RunFixture::TearDown();
        StageServices::Reset();
        archive_.reset();
    }

    // The run's world and the stage flows, in the game's order of models and systems.
    void BuildStages() {
        Build();
        stageScreens = std::make_shared<RecordingStageScreens>();
        StageServices::SetScreens(stageScreens);
        // Before the flows: the dungeon pass hooks into the mall at its start.
        mall = std::make_shared<TestSupport::RecordingMall>();
        CommonServices::SetMall(mall);
        RegisterStageFlows(*architecture, Run());
    }

    // The archive on a folder of the case; call before BuildStages.
    void UseStorage() {
        archive_.emplace("stages");
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterCombatPrepare();
        RegisterHeroes();
        RegisterStages();
        TestSupport::ArchiveOnDisk::Start();
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_->Reopen();
        BuildStages();
    }
    // The archive file's text of a record, written as the game writes it.
    template <class T> static nlohmann::json Saved(const T& record) {
        std::string out;
        Lumo::Game::Storage::detail::Write(out, record);
        return nlohmann::json::parse(out);
    }
    // Member names in the order the record writes them.
    template <class T> static std::vector<std::string> SavedNames(const T& record) {
        std::string out;
        Lumo::Game::Storage::detail::Write(out, record);
        std::vector<std::string> names;
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(out);
        for (auto it = j.begin(); it != j.end(); ++it)
            names.push_back(it.key());
        return names;
    }
    template <class T> static T Loaded(const nlohmann::json& j) {
        T record;
        Lumo::Game::Storage::detail::Read(j, record);
        return record;
    }

    EliteChapterModel& Elite() { return *architecture->GetModel<EliteChapterModel>(); }
    DungeonModel& Dungeons() { return *architecture->GetModel<DungeonModel>(); }
    DungeonSystem& DungeonFlow() { return *architecture->GetSystem<DungeonSystem>(); }
    DungeonStoreModel& Store() { return *architecture->GetModel<DungeonStoreModel>(); }
    DungeonStoreSystem& StoreFlow() { return *architecture->GetSystem<DungeonStoreSystem>(); }
    CustomLevelModel& Custom() { return *architecture->GetModel<CustomLevelModel>(); }
    CustomLevelSystem& CustomFlow() { return *architecture->GetSystem<CustomLevelSystem>(); }
    SweepChallengeModel& Sweep() { return *architecture->GetModel<SweepChallengeModel>(); }
    SweepChallengeSystem& SweepFlow() { return *architecture->GetSystem<SweepChallengeSystem>(); }
    EliteChapterSystem& EliteFlow() { return *architecture->GetSystem<EliteChapterSystem>(); }
    void ResultOf(LevelType type, LevelResult result) {
        Game::Battle::LevelResultEvent e;
        e.LevelResult = result;
        e.LevelType = type;
        architecture->SendEvent(e);
    }

    std::shared_ptr<RecordingStageScreens> stageScreens;
    std::shared_ptr<TestSupport::RecordingMall> mall;
    std::optional<TestSupport::ArchiveOnDisk> archive_; // when the case uses the archive
};

} // namespace StagesTest
