/*
 * Gives the home task tests a small world to run in: two tables as text, a disk archive, a bag,
 * and the task model and rules wired into one architecture. SetUp() places the tables and sets the
 * clock but builds no model, so a case either calls Build() or loads the pack, starts the storage,
 * edits Stored() and then calls BuildModels(), which is how it plants an older save. Reports go in
 * through the global event system; results are read from the live model, the stored record, the
 * bag, rewardViews and newDays.
 */
#pragma once
// A task table over a small item table, the archive on a folder of the case, and the task model
// and rules built as the game orders them. The game clock starts on Monday 4 January 2027.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/Register.h"
#include "game/features/home/TaskEvents.h"
#include "game/features/home/TaskModel.h"
#include "game/features/home/TaskSystem.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"

namespace HomeTest {

using namespace Game::Runtime;
using cfg::Tasks::TaskConType;
using cfg::Tasks::TaskType;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

// The same ids stand in kItems and in the rewards of kTasks, so all three have to change together.
inline constexpr int32_t kSilver = 1001, kYuanBao = 1002;

inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"}
])";

// Daily 1 to 4; main-line 101 counts login days, 102 hero levels over three stages, 103 and 104
// dungeon difficulties of dungeons 3 and 4.
inline constexpr const char* kTasks = R"([
 {"Id": 1, "Type": "Daily", "Desc": "每日登录", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1001, "Num": 10}}]},
 {"Id": 2, "Type": "Daily", "Desc": "挑战关卡{}次", "TaskCondition": "ChallengeLevel",
  "TargetValueAndReward": [{"TargetValue": 3, "Reward": {"Id": 1001, "Num": 20}}]},
 {"Id": 3, "Type": "Daily", "Desc": "观看广告{}次", "TaskCondition": "WatchAd",
  "TargetValueAndReward": [{"TargetValue": 2, "Reward": {"Id": 1002, "Num": 5}}]},
 {"Id": 4, "Type": "Daily", "Desc": "消耗元宝{}", "TaskCondition": "ConsumYuanBao",
  "TargetValueAndReward": [{"TargetValue": 100, "Reward": {"Id": 1001, "Num": 30}}]},
 {"Id": 101, "Type": "MainLine", "Desc": "登录{}天", "TaskCondition": "Login",
  "TargetValueAndReward": [{"TargetValue": 1, "Reward": {"Id": 1002, "Num": 1}},
                           {"TargetValue": 3, "Reward": {"Id": 1002, "Num": 3}}]},
 {"Id": 102, "Type": "MainLine", "Desc": "侠客达到{}级", "TaskCondition": "RoleAchieveLevel",
  "TargetValueAndReward": [{"TargetValue": 10, "Reward": {"Id": 1001, "Num": 100}},
                           {"TargetValue": 20, "Reward": {"Id": 1001, "Num": 200}},
                           {"TargetValue": 50, "Reward": {"Id": 1001, "Num": 500}}]},
 {"Id": 103, "Type": "MainLine", "Desc": "通关秘境", "TaskCondition": "PassDungeonDifficult",
  "TargetValueAndReward": [{"TargetId": {"ParentId": 3, "ChildId": 7}, "TargetValue": 5, "Reward": {"Id": 1001, "Num": 1}},
                           {"TargetId": {"ParentId": 3, "ChildId": 8}, "TargetValue": 10, "Reward": {"Id": 1001, "Num": 2}}]},
 {"Id": 104, "Type": "MainLine", "Desc": "通关秘境", "TaskCondition": "PassDungeonDifficult",
  "TargetValueAndReward": [{"TargetId": {"ParentId": 4, "ChildId": 7}, "TargetValue": 5, "Reward": {"Id": 1001, "Num": 1}}]}
])";

// A local moment of January 2027 (the 4th is a Monday).
inline double At(int day, int hour, int minute = 0, int second = 0) {
    return TimeUtil::ToUnixTime(DateTime(2027, 1, day, hour, minute, second));
}

class TaskFixture : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["items_item"] = kItems;
        pack.sources["tasks_task"] = kTasks;
        TimeUtil::SetServerTime(clock);
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterHome();
    }
    void TearDown() override {
        // The handlers capture this fixture and were registered on the architecture, so they are
        // taken off while both still exist.
        for (auto& r : registrations)
            if (r) r->Unregister();
        architecture.reset();
        ItemHelper::Shutdown();
        CommonServices::Reset();
        Game::Runtime::ConfigManager::Reset();
    }
    static void StartStorage() { TestSupport::ArchiveOnDisk::Start(); }
    // The configuration, the archive, the bag, then the task model and the task rules.
    void Build() {
        pack.Load();
        StartStorage();
        BuildModels();
    }
    // Kept apart from Build() so that a case can change the stored record between StartStorage()
    // and this call, and so that Restart() can run it again without loading the tables a second
    // time.
    void BuildModels() {
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<TaskModel>());
        architecture->RegisterSystem(std::make_shared<TaskSystem>());
        // Subscribed once the model and the rules are registered, so the two handlers do not see
        // what is sent during that registration; cases that look at newDays compare it with a
        // value read after Build().
        registrations.push_back(
            architecture->RegisterEvent<OpenTaskRewardViewEvent>(Lumo::Action<const OpenTaskRewardViewEvent&>(
                [this](const OpenTaskRewardViewEvent& e) { rewardViews.push_back(e.Reward); })));
        registrations.push_back(architecture->RegisterEvent<TaskTimeChangeEvent>(
            Lumo::Action<const TaskTimeChangeEvent&>([this](const TaskTimeChangeEvent&) { ++newDays; })));
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        // Pending writes have to reach the disk before the models go, since the next start reads
        // its tasks from there.
        TestSupport::ArchiveOnDisk::Settle();
        for (auto& r : registrations)
            if (r) r->Unregister();
        // Emptied because BuildModels() appends new handles, and TearDown() would otherwise
        // unregister the old ones a second time.
        registrations.clear();
        architecture.reset();
        ItemHelper::Shutdown();
        // The server time is taken from the field again, so a case moves to another day by
        // changing clock before it calls Restart(). rewardViews and newDays keep what they held.
        archive.Reopen([this] { TimeUtil::SetServerTime(clock); });
        BuildModels();
    }
    // With isJudgeMaxNum the value is a level to reach: 8 and then 5 leaves 8. Without it the
    // value is added: 8 and then 5 gives 13. The target is for dungeon reports, where it picks the
    // stage.
    static void Report(TaskConType type, int32_t value, bool isJudgeMaxNum = false, bool isSaveData = true,
                       std::optional<cfg::ConnectId> target = std::nullopt) {
        RecordTaskProgressEvent e;
        e.ConType = static_cast<int32_t>(type);
        e.Value = value;
        e.IsJudgeMaxNum = isJudgeMaxNum;
        e.IsSaveData = isSaveData;
        e.ConnectTargetId = target;
        Lumo::Event::TypeEventSystem::Global().Send(e);
    }
    TaskModel& Tasks() { return *architecture->GetModel<TaskModel>(); }
    TaskSystem& Rules() { return *architecture->GetSystem<TaskSystem>(); }
    // The id must be one the model holds, because the result of the lookup is dereferenced
    // directly.
    TaskBase& Task(int32_t id) { return Tasks().GetTaskById(id)->Base; }
    // The record the archive holds, as opposed to the live tasks behind Task(). Values written
    // here before BuildModels() act as an older save; written later they stay until the model next
    // saves, which lets a case tell whether a save took place.
    static TaskModelData& Stored() { return *StorageManager::GetStorageModel<TaskModelData>(); }
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        for (const auto& [id, task] : Tasks().Tasks())
            ids.push_back(id);
        return ids;
    }
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    // Parsing into nlohmann::json sorts the keys by name, so the result suits checks of names and
    // values but says nothing about the written order.
    template <class T> static nlohmann::json Saved(const T& record) {
        std::string out;
        Lumo::Game::Storage::detail::Write(out, record);
        return nlohmann::json::parse(out);
    }

    ConfigTest::PackFixture pack;
    TestSupport::ArchiveOnDisk archive{"home"};
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::vector<Lumo::Event::UnregisterPtr> registrations;
    std::vector<std::vector<ItemExtend>> rewardViews;
    int newDays = 0;
    double clock = At(4, 10); // the server time at each start
};

} // namespace HomeTest
