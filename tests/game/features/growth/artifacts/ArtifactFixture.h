/*
 * Gives the artifact tests a small game of their own, made from the JSON in this header. SetUp
 * merely fills the pack; Build loads the tables, creates the models and the system, and attaches
 * the listeners, so it has to run before Model, System, Count or Own. A case then sets up its bag
 * and artifacts, calls the system, and reads the result from Outcome, the task list and the
 * screens' log. TearDown undoes the process-wide services so that the next case starts clean.
 */
#pragma once
// The artifacts' world for tests: a small configuration (ordinary and UR artifacts, fifteen
// intensify levels, five stars, two quench levels, four slots opening at chapters passed 0, 1, 3
// and 2), the bag, the chapter progress and the artifact model and system in an architecture of
// their own, screens that record the popups asked for, and the events the system sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/StageServices.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "tests/config/PackFixture.h"

namespace ArtifactTest {

using namespace Game::Runtime;

// These ids tie the tables together: 2004 is the debris that the intensify, star and quench costs
// ask for, and 1001 the silver in the UR intensify price.
inline constexpr int32_t kSilver = 1001, kYuanBao = 1002, kDebris = 2004;
// 50001 is UR; 50002, 50003 and 4, 7, 9 are SSR.
inline constexpr int32_t kUR = 50001, kSSR = 50002, kSmall = 50003;

// An artifact needs a row here and one in kArtifacts whose ItemID points back to it; the artifact
// rows all have Type 5.
inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 1002, "Name": "元宝", "Flag": "YuanBao", "Type": 98, "Quality": "UR"},
 {"ID": 2004, "Name": "神器碎片", "Flag": "ArtifactDebris", "Type": 99, "Quality": "SSR"},
 {"ID": 50001, "Name": "倚天剑", "Type": 5, "Quality": "UR"},
 {"ID": 50002, "Name": "玄铁盾", "Type": 5, "Quality": "SSR"},
 {"ID": 50003, "Name": "小玉", "Type": 5, "Quality": "SSR"},
 {"ID": 4, "Name": "四", "Type": 5, "Quality": "SSR"},
 {"ID": 7, "Name": "七", "Type": 5, "Quality": "SSR"},
 {"ID": 9, "Name": "九", "Type": 5, "Quality": "SSR"}
])";

// The first two artifacts list five skills and five description numbers, as many as there are
// stars. The others have one skill and no description, which covers short and absent lists. Every
// SkillID must lie within the rows that BattleSkills makes.
inline constexpr const char* kArtifacts = R"([
 {"ID": 50001, "BaseAttr": {"Type": "AttackP", "Value": 10}, "IntensifyAddAttrPercent": 25, "SkillPriority": 1,
  "SkillID": [2001, 2002, 2003, 2004, 2005], "SkillDesc": "伤害{0}%", "SkillDescNumList": ["100", "150", "200", "250", "300"],
  "ItemID": 50001},
 {"ID": 50002, "BaseAttr": {"Type": "HPP", "Value": 8}, "IntensifyAddAttrPercent": 10, "SkillPriority": 3,
  "SkillID": [2006, 2007, 2008, 2009, 2010], "SkillDesc": "治疗{0}%", "SkillDescNumList": ["5", "8", "12", "16", "20"],
  "ItemID": 50002},
 {"ID": 50003, "BaseAttr": {"Type": "AttackP", "Value": 3}, "IntensifyAddAttrPercent": 10, "SkillPriority": 2,
  "SkillID": [2011], "ItemID": 50003},
 {"ID": 4, "BaseAttr": {"Type": "DefP", "Value": 1}, "SkillID": [2001], "ItemID": 4},
 {"ID": 7, "BaseAttr": {"Type": "DefP", "Value": 1}, "SkillID": [2001], "ItemID": 7},
 {"ID": 9, "BaseAttr": {"Type": "DefP", "Value": 1}, "SkillID": [2001], "ItemID": 9}
])";

// Level n costs n debris (UR: 2n debris and 100 silver).
inline std::string IntensifyRows() {
    // Level 3, for example, costs 3 debris, or 6 debris and 100 silver for a UR artifact. As the
    // price differs at each level, a test can tell from the debris left which row was charged.
    std::string rows = "[";
    for (int level = 1; level <= 15; ++level) {
        if (level > 1) rows += ",";
        rows += R"({"Level": )" + std::to_string(level) + R"(, "IntensifyCost": [{"Id": 2004, "Num": )" +
                std::to_string(level) + R"(}], "IntensifyCostUR": [{"Id": 2004, "Num": )" +
                std::to_string(2 * level) + R"(}, {"Id": 1001, "Num": 100}]})";
    }
    return rows + "]";
}

// Caps 5, 10, 12, 13, 14 by star; a star rise costs star × 10 debris (UR twice) and star − 1 copies
// from star 3 on.
inline constexpr const char* kStars = R"([
 {"Star": 1, "Cost": {"Id": 2004, "Num": 10}, "ComsumGoldUR": {"Id": 2004, "Num": 20}, "CostOrigin": 0, "IntensifyUplimit": 5},
 {"Star": 2, "Cost": {"Id": 2004, "Num": 20}, "ComsumGoldUR": {"Id": 2004, "Num": 40}, "CostOrigin": 1, "IntensifyUplimit": 10},
 {"Star": 3, "Cost": {"Id": 2004, "Num": 30}, "ComsumGoldUR": {"Id": 2004, "Num": 60}, "CostOrigin": 2, "IntensifyUplimit": 12},
 {"Star": 4, "Cost": {"Id": 2004, "Num": 40}, "ComsumGoldUR": {"Id": 2004, "Num": 80}, "CostOrigin": 3, "IntensifyUplimit": 13},
 {"Star": 5, "Cost": {"Id": 2004, "Num": 50}, "ComsumGoldUR": {"Id": 2004, "Num": 100}, "CostOrigin": 4, "IntensifyUplimit": 14}
])";
// The first quench costs 5 debris, or 7 for UR, and one copy; the second 6 or 8 and another copy.
// Both rows raise the level cap to 15, one above the 14 that five stars allow and equal to the
// last intensify level. With two rows, 2 is the highest quench count.
inline constexpr const char* kQuench = R"([
 {"UpLevel": 1, "Cost": {"Id": 2004, "Num": 5}, "ComsumGoldUR": {"Id": 2004, "Num": 7}, "CostOrigin": 1, "IntensifyUplimit": 15},
 {"UpLevel": 2, "Cost": {"Id": 2004, "Num": 6}, "ComsumGoldUR": {"Id": 2004, "Num": 8}, "CostOrigin": 1, "IntensifyUplimit": 15}
])";
// A later row with a lower chapter does not open before the rows ahead of it.
inline constexpr const char* kSlots = R"([
 {"Num": 1, "UnlockChapter": 0}, {"Num": 2, "UnlockChapter": 1}, {"Num": 3, "UnlockChapter": 3},
 {"Num": 4, "UnlockChapter": 2}
])";

// Makes bare rows for the ids 2001 to 2011, the range used in kArtifacts. An artifact with a skill
// beyond 2011 needs the loop widened.
inline std::string BattleSkills() {
    std::string rows = "[";
    for (int id = 2001; id <= 2011; ++id) {
        if (id > 2001) rows += ",";
        rows += R"({"ID": )" + std::to_string(id) +
                R"(, "Deploy": {"$type": "SkillDeployPA"}, "Generate": {"$type": "SkillGenerateDefault"}})";
    }
    return rows + "]";
}

inline constexpr const char* kTexts = R"({"ArtifactSyDes7": "当前", "ArtifactSyDes10": "下一星",
  "ArtifactSyDes11": "已满星", "ArtifactSyDes1": "当前淬炼", "ArtifactSyDes4": "下一淬炼", "ArtifactSyDes5": "已满",
  "ArtifactSyDes13": "等级上限"})";

// The popups asked for; a held success popup opens only when the case says so.
class RecordingArtifactScreens final : public IArtifactScreens {
public:
    // One line for each call in call order, such as "ArtifactTipsView 50001" or
    // "ArtifactStarRiseSuccessView star 50002", so a test can check order and target in one
    // comparison.
    std::vector<std::string> log;
    bool hold = false;
    // The popups still held back. Keeping the sources here keeps their tasks unfinished until
    // OpenAll sets the results.
    std::vector<Engine::TaskCompletionSource<>> pending;
    std::function<void()> onOpen; // runs as the success popup opens

    void OpenArtifactTipsView(ArtifactTipsViewParam param) override {
        log.push_back("ArtifactTipsView " + std::to_string(param.Id));
    }
    // Writes the log line, then runs onOpen, and only then decides how the task ends, so a
    // callback can still switch hold for this very popup. Without hold the caller gets a finished
    // task and goes straight on.
    Engine::Task<> OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) override {
        log.push_back(std::string("ArtifactStarRiseSuccessView ") +
                      (param.Type == ArtifactUpType::StartUp ? "star " : "quench ") +
                      std::to_string(param.Id));
        if (onOpen) onOpen();
        if (!hold) return Engine::Task<>::Completed();
        pending.emplace_back();
        return pending.back().GetTask();
    }
    void CloseArtifactStarRiseSuccessView() override { log.push_back("close ArtifactStarRiseSuccessView"); }
    // The list is moved aside first because a result can let the waiting code run on at once, and
    // that code may open another held popup. The new one then lands in the emptied list instead of
    // upsetting the loop, and waits for the next call.
    void OpenAll() {
        auto opened = std::move(pending);
        pending.clear();
        for (auto& p : opened)
            p.SetResult();
    }
};

class SwitchGiftTrigger final : public IGiftTrigger {
public:
    bool show = false;
    // Says yes for the intensify gift alone, so code asking about another type gets a no even
    // while show is set.
    bool IsHaveOnlyGiftShow(GiftTouchEnum type) const override {
        return show && type == GiftTouchEnum::ArtifactIntensify;
    }
};

// SetUp leaves the architecture empty, so a case can still change the pack's sources, or start an
// archive, before it calls Build.
class ArtifactFixture : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["items_item"] = kItems;
        pack.sources["artifacts_artifact"] = kArtifacts;
        pack.sources["artifacts_artifactintensify"] = IntensifyRows();
        pack.sources["artifacts_artifactpromotestar"] = kStars;
        pack.sources["artifacts_artifactquenching"] = kQuench;
        pack.sources["artifacts_unlockartifactslot"] = kSlots;
        pack.sources["battleskill"] = BattleSkills();
        pack.sources["codei18n"] = kTexts;
    }
    void TearDown() override {
        // The architecture goes first, while the services, the item helper and the tables it was
        // built on are still there.
        architecture.reset();
        // This listener sits in the global event system, outlives the architecture and captures
        // the fixture, so it has to be taken off before the fixture is gone.
        if (taskEvents) taskEvents->Unregister();
        taskEvents.reset();
        ArtifactServices::Reset();
        PrepareServices::Reset();
        StageServices::Reset();
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        ConfigManager::Reset();
    }

    // The architecture in the game's order; the highest chapter reached is set before the
    // artifact system starts.
    void Build(int32_t highestChapter = 1) {
        // A second Build in the same case finds the tables loaded and keeps them; changed sources
        // take effect after a config reset.
        if (!ConfigManager::Tables()) pack.Load();
        architecture.reset();
        // New screens and a new gift switch come with every Build, so the log starts empty and
        // settings such as hold, onOpen and show are back to their defaults.
        screens = std::make_shared<RecordingArtifactScreens>();
        ArtifactServices::SetScreens(screens);
        gift = std::make_shared<SwitchGiftTrigger>();
        ArtifactServices::SetGiftTrigger(gift);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // The helper gets a raw pointer; the bag stays alive because the architecture shares
        // ownership of it.
        ItemHelper::Init(items.get());
        auto chapters = std::make_shared<ChapterModle>();
        architecture->RegisterModel(chapters);
        chapters->SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<ArtifactModel>());
        architecture->RegisterSystem(std::make_shared<ArtifactSystem>());
        // The listeners are attached after the system has been registered, so events sent while it
        // starts aren't in the list.
        events.clear();
        Listen<ArtifactSlotFullEvent>("SlotFull");
        Listen<ArtifactDressOrTakeOffSuccessEvent>("DressOrTakeOff");
        Listen<ArtifactCanStarRiseEvent>("CanStarRise");
        Listen<ArtifactIntensifySuccessEvent>("IntensifySuccess");
        Listen<ArtifactIntensifyFailedEvent>("IntensifyFailed");
        Listen<LevelArriveCurrStarUplimitEvent>("StarCap");
        Listen<LevelArriveQuenChinglimitEvent>("QuenchCap");
        Listen<ArtifactStarRiseSuccessEvent>("RiseSuccess");
        Listen<ArtifactStarRiseFailedEvent>("RiseFailed");
        Listen<OtherSystemDataChangeEvent>("DataChange");
        // The gift's type becomes part of the name, so a report of type 6 is recorded as "Gift6".
        architecture->RegisterEvent<RecordGiftProgressEvent>(Lumo::Action<const RecordGiftProgressEvent&>(
            [this](const RecordGiftProgressEvent& e) { events.push_back("Gift" + std::to_string(e.Type)); }));
        tasks.clear();
        // After a second Build the old listener would still be active and put each task event into
        // the list twice.
        if (taskEvents) taskEvents->Unregister();
        taskEvents = Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(
            Lumo::Action<const RecordTaskProgressEvent&>(
                [this](const RecordTaskProgressEvent& e) { tasks.push_back(e); }));
    }
    // The name is captured by value, since the parameter is gone by the time an event arrives. The
    // event's content is dropped; its arrival is what counts.
    template <class E> void Listen(std::string name) {
        architecture->RegisterEvent<E>(
            Lumo::Action<const E&>([this, name](const E&) { events.push_back(name); }));
    }
    // The events since the last call, without the red-dot and competition notices.
    std::vector<std::string> Outcome() {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e != "CanStarRise" && e != "DataChange") out.push_back(e);
        // Emptied so that each call covers one step: after "CanStarRise" and "IntensifySuccess"
        // the first call returns just the second name, and a call right after it returns nothing.
        events.clear();
        return out;
    }

    ArtifactModel& Model() { return *architecture->GetModel<ArtifactModel>(); }
    ArtifactSystem& System() { return *architecture->GetSystem<ArtifactSystem>(); }
    ChapterModle& Chapters() { return *architecture->GetModel<ChapterModle>(); }
    static int64_t Count(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        // An item the bag doesn't have counts as 0, so a test needn't tell it from one that is
        // used up.
        return item ? item->LeftNum : 0;
    }
    static void SetCount(int32_t id, int64_t n) {
        // Adding 0 first gives an item the bag hasn't held yet the chance to get an entry; the
        // lookup after it covers the case that there is none.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    // Owns the artifact with the values given.
    Artifact& Own(int32_t id, int32_t level = 0, int16_t star = 1, int32_t spare = 0) {
        // The added copy makes the model own the artifact, or gives one already owned a spare,
        // which the Num set below overwrites. The id needs its table rows, as the result is used
        // unchecked.
        ItemHelper::AddItem(id, 1);
        Artifact* a = Model().GetArtifactInDressedOrAlreadyHave(id);
        // Written directly, past costs and caps, so a test can start from states that play
        // wouldn't reach, such as level 15 at one star.
        a->Level = level;
        a->Star = star;
        a->Num = spare;
        Model().Sort();
        // Looked up again because the sort may have moved the artifacts, and the pointer from
        // before could then refer to another one.
        return *Model().GetArtifactInDressedOrAlreadyHave(id);
    }
    // Keeps the order of the model's list, so comparing the result checks the sorting as well as
    // the content.
    std::vector<int32_t> UndressedIds() {
        std::vector<int32_t> ids;
        for (const Artifact& a : Model().GetAlreadyHaveArtifactList())
            ids.push_back(a.Id);
        return ids;
    }
    // Maps slot number to artifact id for the dressed artifacts; a free slot has no entry, so {2:
    // 50003} means that slot 1 is empty.
    std::map<int32_t, int32_t> Slots() {
        std::map<int32_t, int32_t> slots;
        for (const auto& [slot, a] : Model().GetDressedArtifactMap())
            slots[slot] = a.Id;
        return slots;
    }

    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<RecordingArtifactScreens> screens;
    std::shared_ptr<SwitchGiftTrigger> gift;
    std::vector<std::string> events;
    std::vector<RecordTaskProgressEvent> tasks;
    // The handle of the global task listener. Build replaces it and TearDown lets go of it, both
    // after unregistering.
    Lumo::Event::UnregisterPtr taskEvents;
};

} // namespace ArtifactTest
