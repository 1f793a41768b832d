/*
 * Builds a small configuration as JSON text, loads it through the configuration manager and runs
 * the real equipment model and system on it. SetUp fills the sources and installs the fake
 * screens, but nothing is loaded until a test calls Build, so a test can replace a source in
 * between. Build then registers items, chapters, equipment and heroes, and attaches listeners that
 * write into one shared record. Helpers make pieces by hand, put them in the bag or wear them,
 * while TearDown clears the global state that would otherwise reach the next test.
 */
#pragma once
// An equipment world for tests: one piece row per slot and quality (item id 10000 + slot × 100 +
// quality), attribute rows for every type and quality, level caps N 10, R 20, SR 30, SSR 50, red
// 60, an intensify table of 60 levels paid in silver and iron, nine red-star rows, three resonance
// rows and two awakening rows, with the equipment's model and system beside the hero roster and
// the chapter progress in an architecture of their own. The screens and the privilege row are
// fakes that record what was asked of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/shop/ShopTables.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/tasks/Waits.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/events/TypeEventSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/equipment/gear/EquipCheatsTerms.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipModel.h"
#include "game/features/equipment/gear/EquipScreens.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/stages/ChapterModle.h"
#include "tests/config/PackFixture.h"

namespace EquipTest {

using namespace Game::Runtime;
using cfg::TypeQuality;
using cfg::Role::AttrType;

// The JSON texts below repeat these ids as plain numbers, so a changed id has to be changed there
// as well.
inline constexpr int32_t kSilver = 1001, kIron = 2001, kBlood = 2002, kAwakeStone = 2005;
// Slots count from 1, and Equips uses them directly as an index into its list of main attributes.
inline constexpr int32_t kWeapon = 1, kHelmet = 2, kNecklace = 3, kClothes = 4, kRing = 5, kShoes = 6;

// A helmet of quality SSR gives 10000 + 2 × 100 + 3 = 10203. Qualities run from 0 to 12, so they
// stay below the step of 100 and two slots cannot share an id.
inline int32_t ItemId(int32_t slot, TypeQuality q) {
    return 10000 + slot * 100 + static_cast<int32_t>(q);
}
inline int32_t Int(AttrType t) {
    return static_cast<int32_t>(t);
}
inline int32_t Int(TypeQuality q) {
    return static_cast<int32_t>(q);
}

// The index is the numeric value of the quality, and the names must keep that order because ItemId
// uses the same number. Valid input is 0 to 12; there is no range check.
inline const char* QualityName(int q) {
    static const char* names[] = {"N",   "R",   "SR",  "SSR", "UR",  "UR2", "UR3",
                                  "UR4", "UR5", "UR6", "UR7", "UR8", "UR9"};
    return names[q];
}

inline std::string Items() {
    std::string rows = R"([{"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 2001, "Name": "玄铁", "Flag": "Iron", "Type": 99, "Quality": "R"},
 {"ID": 2002, "Name": "血石", "Type": 99, "Quality": "SR"},
 {"ID": 2005, "Name": "觉醒石", "Type": 99, "Quality": "UR"})";
    // Six slots times thirteen qualities give 78 piece rows. The material rows are already in the
    // text, so every row added here can start with a comma.
    for (int slot = 1; slot <= 6; ++slot)
        for (int q = 0; q <= 12; ++q)
            rows += R"(, {"ID": )" + std::to_string(10000 + slot * 100 + q) +
                    R"(, "Name": "件", "Type": 1, "Quality": ")" + QualityName(q) + "\"}";
    return rows + "]";
}

inline std::string Equips() {
    // Index 0 is a filler, as slots begin at 1. Slots 3 to 6 share Def, so attack comes only from
    // weapons and HP only from helmets.
    static const char* mains[] = {"", "Attack", "HP", "Def", "Def", "Def", "Def"};
    std::string rows = "[";
    for (int slot = 1; slot <= 6; ++slot)
        for (int q = 0; q <= 12; ++q) {
            // One id serves as both the equipment row's key and its item id, which lets a test use
            // ItemId for either lookup.
            const std::string id = std::to_string(10000 + slot * 100 + q);
            rows += std::string(rows.size() > 1 ? "," : "") + R"({"ID": )" + id + R"(, "Slot": )" +
                    std::to_string(slot) + R"(, "MainAttrType": ")" + mains[slot] +
                    R"(", "DecompositionReward": [{"Id": 2001, "Num": 5}], "ItemID": )" + id + "}";
        }
    return rows + "]";
}

// Every row of a quality starts secondaries at level 1. Main rows: 100 and 2 per level. Secondaries: 0.01 to
// 0.05, level 1 up, 0.01 per level. The awakening attribute: 0.2 to 0.5 on red pieces.
inline std::string Attrs() {
    std::string rows = "[";
    int id = 1;
    // Appends one row and numbers it from id, which the lambda holds by reference, so ids run on
    // without gaps across all qualities. The text is longer than its opening bracket from the
    // second row on, which is when a comma is needed.
    auto add = [&](const std::string& type, int q, float main, float step, float lo, float up, float upgrade,
                   int level) {
        rows += std::string(rows.size() > 1 ? "," : "") + R"({"Id": )" + std::to_string(id++) +
                R"(, "Name": ")" + type + R"(", "AttrType": ")" + type + R"(", "EquipQuality": ")" +
                QualityName(q) + R"(", "MainAttr": )" + std::to_string(main) + R"(, "MainAttrIntensify": )" +
                std::to_string(step) + R"(, "SecondaryAttrLower": )" + std::to_string(lo) +
                R"(, "SecondaryAttrUp": )" + std::to_string(up) + R"(, "SecondaryAttrUpgradeValue": )" +
                std::to_string(upgrade) + R"(, "SecondaryAttrQuality": )" + std::to_string(level) + "}";
    };
    for (int q = 0; q <= 12; ++q) {
        // Main attributes have a zero secondary range, and the types in the next loop have a zero
        // main value. The two groups therefore differ by their numbers, not by a flag.
        for (const char* type : {"Attack", "HP", "Def"})
            add(type, q, 100, 2, 0, 0, 0, 1);
        for (const char* type : {"AttackP", "HPP", "DefP", "CGSYP", "GJSYP", "MainAttrP"})
            add(type, q, 0, 0, 0.01f, 0.05f, 0.01f, 1);
        // Quality 4 is UR, the first red one. Qualities 0 to 3 get nine rows each and the nine red
        // ones ten, so the table has 36 + 90 = 126 rows.
        if (q >= 4) add("SecondaryAllAttrP", q, 0, 0, 0.2f, 0.5f, 0, 1);
    }
    return rows + "]";
}

// Only two and three secondaries have weight, and the weights are equal. A test that needs another
// count replaces this source before Build.
inline std::string Rates() {
    std::string rows = "[";
    for (int q = 0; q <= 12; ++q)
        rows += std::string(q ? "," : "") + R"({"Quality": ")" + QualityName(q) +
                R"(", "Rate0": 0, "Rate1": 0, "Rate2": 1, "Rate3": 1, "Rate4": 0})";
    return rows + "]";
}

inline std::string Caps() {
    // The order follows the quality numbers: N, R, SR and SSR have their own caps, and the nine
    // red qualities share 60.
    static const int caps[] = {10, 20, 30, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    std::string rows = "[";
    for (int q = 0; q <= 12; ++q)
        rows += std::string(q ? "," : "") + R"({"Id": )" + std::to_string(q + 1) + R"(, "Quality": ")" +
                QualityName(q) + R"(", "PromoteUpperLimit": )" + std::to_string(caps[q]) +
                R"(, "BaptizeCost": [{"Id": 2002, "Num": 2}]})";
    return rows + "]";
}

// Level L costs 10 L silver and 1 iron; the refund of L is everything paid up to it.
inline int64_t CumSilver(int level) {
    // The sum 10 + 20 + ... + 10 L equals 5 L (L + 1). Level 3 gives 5 × 3 × 4 = 60, which is 10 +
    // 20 + 30.
    return 5LL * level * (level + 1);
}
// Since a refund row holds the running total, the price from one level to another is the
// difference of two refund rows. From 10 to 14 that is 1050 - 550 = 500 silver and 4 iron.
// CostItems and DecompositionRewards must agree for this to hold.
inline std::string Costs() {
    std::string rows = "[";
    for (int level = 1; level <= 60; ++level)
        rows += std::string(level > 1 ? "," : "") + R"({"Level": )" + std::to_string(level) +
                R"(, "CostItems": [{"Id": 1001, "Num": )" + std::to_string(10 * level) +
                R"(}, {"Id": 2001, "Num": 1}], "DecompositionRewards": [{"Id": 1001, "Num": )" +
                std::to_string(CumSilver(level)) + R"(}, {"Id": 2001, "Num": )" + std::to_string(level) +
                "}]}";
    return rows + "]";
}

// Stars 1 to 3 from the start (60, 30, 10), stars 4 to 9 from chapter 5 passed.
inline constexpr const char* kStars = R"([
 {"Level": 1, "Rate": 60, "SecondaryAttrNum": 1, "PassChapterNum": 0},
 {"Level": 2, "Rate": 30, "SecondaryAttrNum": 1, "PassChapterNum": 0},
 {"Level": 3, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 0},
 {"Level": 4, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 5, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 6, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 7, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 8, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5},
 {"Level": 9, "Rate": 10, "SecondaryAttrNum": 2, "PassChapterNum": 5}
])";

// A secondary that starts at level 1 has three upgrades before it reaches the top level, 4.
inline constexpr const char* kSecondaryLevels =
    R"([{"Level": 0}, {"Level": 1}, {"Level": 2}, {"Level": 3}, {"Level": 4}])";

// Each step asks for both a number of secondaries and a number of stars. Level 0 asks for nothing,
// so there is a row for a set that meets no threshold.
inline constexpr const char* kResonance = R"([
 {"Level": 0, "NeedSecAttrNum": 0, "NeedStarNum": 0, "AdditionalAttrValue": 0},
 {"Level": 1, "NeedSecAttrNum": 5, "NeedStarNum": 6, "AdditionalAttrValue": 10},
 {"Level": 2, "NeedSecAttrNum": 8, "NeedStarNum": 12, "AdditionalAttrValue": 20}
])";

// The stone price rises from 1 to 2 between the rows while the price in pieces stays the same, so
// a test can tell the two levels apart by the stones spent.
inline constexpr const char* kAwaken = R"([
 {"Level": 1, "PassChapterNum": 0, "CostRes": {"Id": 2005, "Num": 1}, "CostEquipThreeAttr": 1, "CostEquipFourAttr": 2},
 {"Level": 2, "PassChapterNum": 0, "CostRes": {"Id": 2005, "Num": 2}, "CostEquipThreeAttr": 1, "CostEquipFourAttr": 2}
])";

// The three chapter thresholds are 1, while Build starts at chapter 0 by default. A test that
// depends on an unlock passes a higher chapter to Build.
inline constexpr const char* kVertical = R"({"EquipPromoteCost": [{"Id": 2002, "Num": 3}],
 "EquipPromoteUnlockChapter": 1, "EquipResonanceChapter": 1, "EquipInheritChapter": 1})";

// The keys cover all ten attribute types that Attrs writes. A type added there needs a row here
// too.
inline constexpr const char* kRoleAttrs = R"([
 {"ID": 1, "Key": "Attack"}, {"ID": 2, "Key": "HP"}, {"ID": 3, "Key": "Def"},
 {"ID": 6, "Key": "AttackP"}, {"ID": 7, "Key": "HPP"}, {"ID": 8, "Key": "DefP"},
 {"ID": 9, "Key": "CGSYP"}, {"ID": 10, "Key": "GJSYP"}, {"ID": 11, "Key": "MainAttrP"},
 {"ID": 35, "Key": "SecondaryAllAttrP"}
])";

inline constexpr const char* kTexts = R"({"Green": "绿色", "Blue": "蓝色", "Purple": "紫色", "Orange": "橙色",
 "Equip": "装备", "RapidDecoVDes1": "红色装备", "RapidDecoVDes2": "九星装备", "CommonToastDes3": "请选择品质"})";

class FakeScreens : public IEquipScreens {
public:
    std::vector<EquipTipsViewParam> tips;
    // Item ids in the order their dialogs were asked for, so an empty list shows that no shortage
    // was reported.
    std::vector<int32_t> getMore;
    std::vector<EquipPtr> awakeViews;
    void OpenEquipTipsView(EquipTipsViewParam param) override { tips.push_back(param); }
    void OpenEquipAwakeSelectView(EquipPtr) override {}
    Engine::Task<> OpenEquipAwakeSuccessView(EquipPtr equip) override {
        // The view is recorded before the coroutine waits, so a test sees the call even while the
        // caller is still suspended. The wait for a frame makes the caller go through a real
        // suspension instead of finishing at once.
        awakeViews.push_back(equip);
        auto next = Engine::NextFrame();
        co_await next;
    }
    void OpenResouceAchived(int32_t itemId) override { getMore.push_back(itemId); }
};

class FakePrivilege : public IEquipPrivilege {
public:
    cfg::Shop::TeQuanLevelCfg row;
    // The address of the member is returned, not a copy, so a test can change row after Build and
    // later calls read the new values.
    const cfg::Shop::TeQuanLevelCfg* Row() const override { return &row; }
};

// What the equipment sent on both buses.
struct Sent {
    // Comes from the global bus; the counters and the two lists below are filled from the
    // architecture's own events.
    std::vector<RecordTaskProgressEvent> tasks;
    int refreshView = 0, showChange = 0, dataChange = 0, canUpGrade = 0, resonanceStatus = 0, resonanceUp = 0,
        baptized = 0, closeTips = 0, closeRapid = 0, closeAwake = 0;
    std::vector<OpenRewardEvent> rewards;
    std::vector<OpenEquipPromotionEvent> promotions;
};

// A piece made by hand with a unique id of the model: main attribute base 100 of the slot's row
// and 2 a level, no secondaries unless given.
inline EquipPtr MakePiece(EquipModel& model, int32_t slot, TypeQuality q, int32_t level,
                          std::vector<EquipAttr> secondaries) {
    auto e = std::make_shared<Equip>();
    e->Id = ItemId(slot, q);
    e->OnlyId = model.RandomOnlyId();
    e->EquipType = slot;
    e->Quality = Int(q);
    // The row is read straight away, so the tables must be loaded and the slot must be 1 to 6.
    const cfg::Equipments::EquipCfg* row = model.GetEquipCfg(e->Id);
    e->MainAttr.Type = static_cast<int32_t>(row->MainAttrType);
    e->MainAttr.BaseValue = 100;
    // Follows the 2 per level of the Attrs rows: level 12 gives 24. If that step changes, this
    // factor must change with it.
    e->MainAttr.AdditionalValue = 2.0f * static_cast<float>(level);
    e->Level = level;
    // Stars are derived from the quality, as UR3 carries three, so a test cannot set them apart
    // from it here.
    e->Star = static_cast<int16_t>(cfg::RedStars(q));
    // Assigning the list makes the optional hold a value even when the list is empty. A hand-made
    // piece thus has known, possibly zero, secondaries, unlike a preview, whose optional is unset.
    e->SecondaryAttrs = std::move(secondaries);
    return e;
}
inline EquipAttr MakeSec(AttrType type, float base, float additional = 0, int16_t level = 1) {
    EquipAttr a;
    a.Type = Int(type);
    a.BaseValue = base;
    a.AdditionalValue = additional;
    a.AttrQualityLevel = level;
    return a;
}

class EquipFixture : public testing::Test {
protected:
    // Only text is stored here. Loading waits for Build, which leaves the test body free to swap a
    // source first.
    void SetUp() override {
        pack.sources["items_item"] = Items();
        pack.sources["equipments_equip"] = Equips();
        pack.sources["equipments_equipattr"] = Attrs();
        pack.sources["equipments_equipattrrate"] = Rates();
        pack.sources["equipments_equippromote"] = Caps();
        pack.sources["equipments_equippromotecost"] = Costs();
        pack.sources["equipments_redstarrate"] = kStars;
        pack.sources["equipments_secondaryattrlevel"] = kSecondaryLevels;
        pack.sources["equipments_equipresonance"] = kResonance;
        pack.sources["equipawaken"] = kAwaken;
        pack.sources["vertical"] = kVertical;
        pack.sources["role_attr"] = kRoleAttrs;
        pack.sources["codei18n"] = kTexts;
        screens = std::make_shared<FakeScreens>();
        EquipScreens::Set(screens);
        // A fixed seed makes the rolled pieces the same on every run, so the tests over many rolls
        // do not pass or fail by chance.
        Engine::Random::InitState(7);
    }
    void TearDown() override {
        // The global bus outlives the fixture and the listener is bound to this object, so it has
        // to be removed before the fixture is destroyed.
        Lumo::Event::TypeEventSystem::Global().Unregister<RecordTaskProgressEvent>(taskListener_);
        architecture.reset();
        EquipScreens::Set(nullptr);
        // SetUp does not touch these terms or the device backend; clearing them undoes whatever a
        // test body has set.
        EquipCheatsTerms::SetForTests({});
        Engine::Device::SetBackend(nullptr);
        ItemHelper::Shutdown();
        StaticHelper::Reset();
        // Build loads only when no tables are present, so without this reset the next test would
        // run on this test's sources.
        ConfigManager::Reset();
    }

    // Loads the configuration (once) and builds the world in the game's order, with the highest
    // chapter set before the equipment starts.
    void Build(int32_t highestChapter = 0) {
        // A second Build in the same test keeps the loaded tables, so sources changed after the
        // first one have no effect.
        if (!ConfigManager::Tables()) pack.Load();
        // On a repeated Build this removes the earlier registration, which would otherwise record
        // every task event twice.
        Lumo::Event::TypeEventSystem::Global().Unregister<RecordTaskProgressEvent>(taskListener_);
        architecture.reset();
        ItemHelper::Shutdown();
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        // ItemHelper receives a raw pointer, so it must not be used once the architecture that
        // holds the items is gone. The Shutdown above ends the previous world's use before a new
        // one starts.
        ItemHelper::Init(items.get());
        auto chapters = std::make_shared<ChapterModle>();
        architecture->RegisterModel(chapters);
        chapters->SetHighestChapter(highestChapter);
        architecture->RegisterModel(std::make_shared<EquipModel>());
        architecture->RegisterModel(std::make_shared<HeroModel>());
        auto system = std::make_shared<EquipSystem>();
        privilege = std::make_shared<FakePrivilege>();
        // A small number of places; a test that grants more pieces raises it. The privilege is set
        // before the system is registered, so it is already there when the system starts.
        privilege->row.EquipPlaceNum = 3;
        privilege->row.EquipPromoteAddRate = 20;
        system->SetPrivilege(privilege);
        architecture->RegisterSystem(system);
        // Clears what an earlier Build left. The listeners are attached only after the system is
        // registered, so events sent during its start are not recorded.
        sent = {};
        Lumo::Event::TypeEventSystem::Global().Register<RecordTaskProgressEvent>(taskListener_);
        Count<RefreshEquipViewEvent>(sent.refreshView);
        Count<ShowChangeAttrValueEvent>(sent.showChange);
        Count<OtherSystemDataChangeEvent>(sent.dataChange);
        Count<IsCanUpGradeEvent>(sent.canUpGrade);
        Count<EquipResonanceUpgradeEvent>(sent.resonanceStatus);
        Count<ResonanceUpgradeEvent>(sent.resonanceUp);
        Count<SuccessBaptizeEvent>(sent.baptized);
        Count<CloseEquipTipsEvent>(sent.closeTips);
        Count<CloseRapidDecompositionEvent>(sent.closeRapid);
        Count<CloseAwakeEquipUIEvent>(sent.closeAwake);
        architecture->RegisterEvent<OpenRewardEvent>(Lumo::Action<const OpenRewardEvent&>(
            [this](const OpenRewardEvent& e) { sent.rewards.push_back(e); }));
        architecture->RegisterEvent<OpenEquipPromotionEvent>(Lumo::Action<const OpenEquipPromotionEvent&>(
            [this](const OpenEquipPromotionEvent& e) { sent.promotions.push_back(e); }));
    }
    // The handler keeps a reference to the counter, so the counter must live as long as the
    // architecture. Members are destroyed in reverse order, which would end sent first, but
    // TearDown has already reset the architecture by then.
    template <class E> void Count(int& counter) {
        architecture->RegisterEvent<E>(Lumo::Action<const E&>([&counter](const E&) { ++counter; }));
    }

    // These accessors dereference the architecture and are valid only after Build.
    EquipModel& Model() { return *architecture->GetModel<EquipModel>(); }
    EquipSystem& System() { return *architecture->GetSystem<EquipSystem>(); }
    ChapterModle& Chapters() { return *architecture->GetModel<ChapterModle>(); }
    // The "Equip" contribution of one type in the heroes' shared set.
    int64_t Contribution(AttrType type) {
        // Values are in hundredths: a worn weapon with 100 + 2 attack reads 10200. A type that has
        // no entry yet counts as 0.
        const AttrCtrl* ctrl = architecture->GetModel<HeroModel>()->AllAttrsCtrl.GetAttrCtrl(type);
        return ctrl ? ctrl->GetValue("Equip") : 0;
    }

    // A piece made by hand: main attribute base 100 of the slot's row, no secondaries unless given.
    EquipPtr Piece(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        return MakePiece(Model(), slot, q, level, std::move(secondaries));
    }
    // Into the bag.
    EquipPtr Bag(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Piece(slot, q, level, std::move(secondaries));
        Model().AddEquipToPackage(e);
        return e;
    }
    // Worn in the selected scheme.
    EquipPtr Worn(int32_t slot, TypeQuality q, int32_t level = 0, std::vector<EquipAttr> secondaries = {}) {
        EquipPtr e = Bag(slot, q, level, std::move(secondaries));
        // The piece goes through the bag and the system's own dressing call, so the contribution
        // to the heroes is updated as in play. The same call also takes pieces off, so it must be
        // made once per piece.
        System().DressOrUnEquip(e);
        return e;
    }
    static EquipAttr Sec(AttrType type, float base, float additional = 0, int16_t level = 1) {
        return MakeSec(type, base, additional, level);
    }
    static int64_t Have(int32_t id) {
        Item* item = ItemHelper::GetItem(id);
        return item ? item->LeftNum : 0;
    }
    static void SetHave(int32_t id, int64_t n) {
        // Granting zero first gives an item that is not held yet an entry to write to. The amount
        // is then set, not added, so repeated calls do not pile up.
        ItemHelper::AddItem(id, 0);
        if (Item* item = ItemHelper::GetItem(id)) item->SetLeftNum(n);
    }
    // Keeps the order of the bag, which lets a test check sorting.
    std::vector<int32_t> BagOnlyIds() {
        std::vector<int32_t> ids;
        for (const EquipPtr& e : Model().GetPackage())
            ids.push_back(e->OnlyId);
        return ids;
    }

    // Sources can be edited freely until the first Build of a test.
    ConfigTest::PackFixture pack;
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<FakeScreens> screens;
    std::shared_ptr<FakePrivilege> privilege;
    Sent sent;

private:
    void OnTask(const RecordTaskProgressEvent& e) { sent.tasks.push_back(e); }
    // The same object is passed to Register and Unregister, so the bus can match the one to the
    // other.
    Lumo::Action<const RecordTaskProgressEvent&> taskListener_{this, &EquipFixture::OnTask};
};

} // namespace EquipTest
