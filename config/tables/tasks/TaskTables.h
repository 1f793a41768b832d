/*
 * Declares the row types, enums and keyed tables for tasks, hints and newcomer prompts. Each row
 * type lists its columns once in Fields, and whatever visitor is passed in decides what happens to
 * them, so reading and other passes share one column list. A table class binds a row type to its
 * key member and to a registry name. RegisterTaskTables hands the tables to a registrar, which is
 * how both the JSON importer and the TableRegistry learn of them. A hint row points at its
 * pointing steps through a row reference, while a task holds its stages inside itself.
 */
#pragma once
// Daily and main-line tasks with their stages and condition kinds, the home screen's chain of hint
// tasks with their pointing steps, and the pictures of the newcomer prompts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"

namespace cfg {

namespace Tasks {

// The numbers are written out, so a new kind can be added without shifting the existing ones.
enum class TaskType : int32_t { Daily = 0, MainLine = 1 };
// This list is kept by hand beside the enum: a new kind needs an entry here too, or code that goes
// through EnumMembers does not see it.
inline constexpr EnumMember<TaskType> kTaskTypeMembers[] = {{TaskType::Daily, "Daily"},
                                                            {TaskType::MainLine, "MainLine"}};
// The parameter has no name because only its type matters: it lets overload resolution pick the
// member list of the right enum.
constexpr std::span<const EnumMember<TaskType>> EnumMembers(TaskType) {
    return kTaskTypeMembers;
}

// What a progress report counts. There is no kind 0: a report of kind 0 matches no task.
enum class TaskConType : int32_t {
    Login = 1,
    ChallengeLevel = 2,
    SweepCheckpoint = 3,
    ReceiveRewardHangingUp = 4,
    ExtractionEquip = 5,
    ExtractionRole = 6,
    ExtractionCheats = 7,
    UpgradeEquip = 8,
    UpgradeRole = 9,
    UpgradeCheats = 10,
    WatchAd = 11,
    RoleAchieveLevel = 12,
    CheatsAchieveLevel = 13,
    EquipAchieveLevel = 14,
    CollectingRole = 15,
    CollectingCheats = 16,
    RedQualityEquipAchieveStar = 17,
    PassDungeonDifficult = 18,
    PassChapter = 19,
    ConsumYuanBao = 20,
    ConsumTiLiHuaShang = 21,
    ArtifactAchieveLevel = 22,
    UpGradeAchieveLevel = 23,
};
// Pairs every kind with its name. The compiler does not check the list against the enum, so a kind
// added above must be added here as well.
inline constexpr EnumMember<TaskConType> kTaskConTypeMembers[] = {
    {TaskConType::Login, "Login"},
    {TaskConType::ChallengeLevel, "ChallengeLevel"},
    {TaskConType::SweepCheckpoint, "SweepCheckpoint"},
    {TaskConType::ReceiveRewardHangingUp, "ReceiveRewardHangingUp"},
    {TaskConType::ExtractionEquip, "ExtractionEquip"},
    {TaskConType::ExtractionRole, "ExtractionRole"},
    {TaskConType::ExtractionCheats, "ExtractionCheats"},
    {TaskConType::UpgradeEquip, "UpgradeEquip"},
    {TaskConType::UpgradeRole, "UpgradeRole"},
    {TaskConType::UpgradeCheats, "UpgradeCheats"},
    {TaskConType::WatchAd, "WatchAd"},
    {TaskConType::RoleAchieveLevel, "RoleAchieveLevel"},
    {TaskConType::CheatsAchieveLevel, "CheatsAchieveLevel"},
    {TaskConType::EquipAchieveLevel, "EquipAchieveLevel"},
    {TaskConType::CollectingRole, "CollectingRole"},
    {TaskConType::CollectingCheats, "CollectingCheats"},
    {TaskConType::RedQualityEquipAchieveStar, "RedQualityEquipAchieveStar"},
    {TaskConType::PassDungeonDifficult, "PassDungeonDifficult"},
    {TaskConType::PassChapter, "PassChapter"},
    {TaskConType::ConsumYuanBao, "ConsumYuanBao"},
    {TaskConType::ConsumTiLiHuaShang, "ConsumTiLiHuaShang"},
    {TaskConType::ArtifactAchieveLevel, "ArtifactAchieveLevel"},
    {TaskConType::UpGradeAchieveLevel, "UpGradeAchieveLevel"},
};
constexpr std::span<const EnumMember<TaskConType>> EnumMembers(TaskConType) {
    return kTaskConTypeMembers;
}

// One stage of a task: the progress it needs and its reward. Only dungeon-difficulty stages name
// their difficulty.
struct TargetAndReward final : Record<TargetAndReward> {
    static constexpr std::string_view TypeName = "Tasks.TargetAndReward";
    // The id is a compile-time hash of TypeName, so changing that string changes the id.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // Empty when the stage names no target, which keeps a missing id distinct from an id of zero.
    std::optional<ConnectId> TargetId; // dungeon id, then difficulty id
    int32_t TargetValue = 0;
    item::Simple Reward;

    // The strings are the column names the visitor sees. A member left out here is never visited
    // and keeps its default.
    template <class V> void Fields(V& v) {
        v("TargetId", TargetId);
        v("TargetValue", TargetValue);
        v("Reward", Reward);
    }
};

struct TaskCfg final : Record<TaskCfg> {
    static constexpr std::string_view TypeName = "Tasks.TaskCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    TaskType Type = TaskType::Daily;
    std::string Desc; // "{}" takes the current stage's target
    std::string Desc_l10n_key;
    TaskConType TaskCondition = TaskConType::Login;
    // The stages are stored inside the task row, so they have no table or key of their own.
    std::vector<TargetAndReward> TargetValueAndReward; // in claim order

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        // Text passes the string together with its l10n key under the one column name, unlike the
        // plain fields around it.
        v.Text("Desc", Desc, Desc_l10n_key);
        v("TaskCondition", TaskCondition);
        v("TargetValueAndReward", TargetValueAndReward);
    }
};

// The member pointer makes Id the key of the table.
class Task final : public MapTable<Task, TaskCfg, &TaskCfg::Id> {
public:
    // The registry name carries the Tasks prefix, as the row's TypeName does, because both live in
    // the nested namespace.
    static constexpr std::string_view RegistryName = "Tasks.Task";
    using MapTable::MapTable;
};

} // namespace Tasks

// One pointing step of a hint: wait for a view, then point at a control below the safe area.
struct TaskCueStep final : Record<TaskCueStep> {
    static constexpr std::string_view TypeName = "TaskCueStep";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string FocusView;
    std::string ClickTarget;

    template <class V> void Fields(V& v) {
        v("FocusView", FocusView);
        v("ClickTarget", ClickTarget);
    }
};

struct TaskCueFocusCfg final : Record<TaskCueFocusCfg> {
    static constexpr std::string_view TypeName = "TaskCueFocusCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Desc;
    std::string Desc_l10n_key;
    // The steps are held by value in the row, so one TaskCueFocusId brings the whole sequence.
    std::vector<TaskCueStep> TaskStep;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Desc", Desc, Desc_l10n_key);
        v("TaskStep", TaskStep);
    }
};

class TaskCueFocus final : public MapTable<TaskCueFocus, TaskCueFocusCfg, &TaskCueFocusCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TaskCueFocus";
    using MapTable::MapTable;
};

// One hint of the chain, shown in file order.
struct TaskFingerCueCfg final : Record<TaskFingerCueCfg> {
    static constexpr std::string_view TypeName = "TaskFingerCueCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Hints use the same condition kinds as tasks, so a new kind in TaskConType is available to
    // both.
    Tasks::TaskConType TaskCondition = Tasks::TaskConType::Login;
    // The type is written with cfg:: because the member has the same name and would otherwise hide
    // it inside this struct.
    std::optional<cfg::ConnectId> ConnectId; // the dungeon of a dungeon-difficulty hint
    int32_t TaskTarget = 0;
    item::Simple Reward;
    bool IsProcessNeedRecalculate = false;
    int32_t TaskCueFocusId = 0;
    // Goes with TaskCueFocusId: the id is the column's value and this is the reference to the row
    // it names. Both are passed to Ref together in Fields.
    RowRef<TaskCueFocusCfg> TaskCueFocusId_Ref;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("TaskCondition", TaskCondition);
        v("ConnectId", ConnectId);
        v("TaskTarget", TaskTarget);
        v("Reward", Reward);
        v("IsProcessNeedRecalculate", IsProcessNeedRecalculate);
        // The last string repeats TaskCueFocus::RegistryName. They are separate literals, so a
        // rename has to change both.
        v.Ref("TaskCueFocusId", TaskCueFocusId, TaskCueFocusId_Ref, "TaskCueFocus");
    }
};

class TaskFingerCue final : public MapTable<TaskFingerCue, TaskFingerCueCfg, &TaskFingerCueCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "TaskFingerCue";
    using MapTable::MapTable;
};

// Numbering starts at 1, so a zero value matches neither kind.
enum class ComerType : int32_t { ComerHero = 1, ComerBattle = 2 };
inline constexpr EnumMember<ComerType> kComerTypeMembers[] = {{ComerType::ComerHero, "ComerHero"},
                                                              {ComerType::ComerBattle, "ComerBattle"}};
constexpr std::span<const EnumMember<ComerType>> EnumMembers(ComerType) {
    return kComerTypeMembers;
}

struct NewComerIconPathCfg final : Record<NewComerIconPathCfg> {
    static constexpr std::string_view TypeName = "NewComerIconPathCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    // Qualified for the same reason as ConnectId above: the member takes the name of its own type.
    cfg::ComerType ComerType = cfg::ComerType::ComerHero;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("ComerType", ComerType);
        v("Icon", Icon);
    }
};

// The key is Id and not the prompt's kind, so several rows may share a kind. That is why ForPrompt
// walks the rows instead of looking one up.
class NewComerIconPath final
    : public MapTable<NewComerIconPath, NewComerIconPathCfg, &NewComerIconPathCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "NewComerIconPath";
    using MapTable::MapTable;

    // The first row of the prompt's kind in file order, or null.
    const NewComerIconPathCfg* ForPrompt(ComerType type) const;
};

// Works with any registrar that has an Add taking these member pointers. A new task table needs
// its line here, or neither the import nor the registry gets it.
template <class R> void RegisterTaskTables(R& r) {
    r.Add(&Tables::Task);
    r.Add(&Tables::NewComerIconPath);
    r.Add(&Tables::TaskFingerCue);
    r.Add(&Tables::TaskCueFocus);
}

} // namespace cfg
