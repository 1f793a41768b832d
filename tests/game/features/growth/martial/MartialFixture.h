#pragma once
// The martial studies on a small configuration: four books (two of kind ZF raising AttackP, one NG
// raising AttackP, one NZ raising CritRate), three heroes over careers 1 to 3, book levels 1 to 5,
// three study tiers and privilege levels whose tier jumps start at level 2. The bag, the model and
// the system in an architecture of their own; the book popup is recorded. A case may put the
// archive on a folder of its own and restart on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "framework/architecture/LocalArchitecture.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/growth/martial/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/config/PackFixture.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"

namespace MartialTest {

using namespace Game::Runtime;
using Lumo::Game::Storage::StorageManager;
using Lumo::Utils::DateTime;
using Lumo::Utils::TimeUtil;

inline constexpr int32_t kZfUr = 70001, kZfSsr = 70002, kNg = 70003, kNz = 70004, kNoBookRow = 70009;

inline constexpr const char* kItems = R"([
 {"ID": 1001, "Name": "银两", "Flag": "Silver", "Type": 97, "Quality": "R"},
 {"ID": 30001, "Name": "甲", "Type": 3, "Quality": "SSR"},
 {"ID": 30002, "Name": "乙", "Type": 3, "Quality": "SSR"},
 {"ID": 30003, "Name": "丙", "Type": 3, "Quality": "SR"},
 {"ID": 70001, "Name": "易筋经", "Type": 7, "Quality": "UR"},
 {"ID": 70002, "Name": "九阴真经", "Type": 7, "Quality": "SSR"},
 {"ID": 70003, "Name": "洗髓经", "Type": 7, "Quality": "SR"},
 {"ID": 70004, "Name": "独孤九剑", "Type": 7, "Quality": "SSR"},
 {"ID": 70009, "Name": "残页", "Type": 7, "Quality": "R"}
])";

// 30001 has careers 1 and 2, 30002 career 1 only, 30003 career 3.
inline constexpr const char* kHeros = R"([
 {"ID": 30001, "HeroRank": "SSR", "Careers": [1, 2], "ItemID": 30001},
 {"ID": 30002, "HeroRank": "SSR", "Careers": [1], "ItemID": 30002},
 {"ID": 30003, "HeroRank": "SR", "Careers": [3], "ItemID": 30003}
])";

inline constexpr const char* kFetters = R"([
 {"ID": 101, "CareerName": "同门", "Type": "RoleFetter"},
 {"ID": 1, "CareerName": "剑客", "Type": "CareerFetter"},
 {"ID": 2, "CareerName": "刀客", "Type": "CareerFetter"},
 {"ID": 3, "CareerName": "拳师", "Type": "CareerFetter"}
])";

inline constexpr const char* kAttrs = R"([
 {"ID": 2, "Key": "Attack", "KeyName": "Attack", "BitKey": "AttackP"},
 {"ID": 7, "Key": "AttackP", "KeyName": "AttackP"},
 {"ID": 8, "Key": "HPP", "KeyName": "HPP"},
 {"ID": 9, "Key": "DefP", "KeyName": "DefP"},
 {"ID": 13, "Key": "CritRate", "KeyName": "CritRate"}
])";

// Per book level: ZF UR 20 AttackP, ZF SSR 30 AttackP, NG 10 AttackP, NZ 3 CritRate.
inline constexpr const char* kBooks = R"([
 {"Id": 70001, "Type": "ZF", "ItemID": 70001, "BaseAttr": {"Type": "AttackP", "Value": 20}},
 {"Id": 70002, "Type": "ZF", "ItemID": 70002, "BaseAttr": {"Type": "AttackP", "Value": 30}},
 {"Id": 70003, "Type": "NG", "ItemID": 70003, "BaseAttr": {"Type": "AttackP", "Value": 10}},
 {"Id": 70004, "Type": "NZ", "ItemID": 70004, "BaseAttr": {"Type": "CritRate", "Value": 3}}
])";

inline constexpr const char* kBookLevels =
    R"([{"Level": 1}, {"Level": 2}, {"Level": 3}, {"Level": 4}, {"Level": 5}])";

// Tier jumps a day: none at levels 0 and 1, then 2, 2 and 4.
inline constexpr const char* kPrivileges = R"([
 {"Level": 0, "JueXueClickHeroCount": 0}, {"Level": 1, "JueXueClickHeroCount": 0},
 {"Level": 2, "JueXueClickHeroCount": 2}, {"Level": 3, "JueXueClickHeroCount": 2},
 {"Level": 4, "JueXueClickHeroCount": 4}
])";

inline constexpr const char* kVertical = R"({"JueXueStudyHeroList": [30001, 30002, 30003]})";

// What the show hook opened.
class RecordingMartialScreens final : public IMartialScreens {
public:
    std::vector<JueXueTipsViewParam> opened;
    Engine::Task<> OpenJueXueTipsView(std::shared_ptr<JueXueTipsViewParam> param) override {
        opened.push_back(*param);
        return Engine::Task<>::Completed();
    }
};

class MartialFixture : public testing::Test {
protected:
    void SetUp() override {
        pack.sources["items_item"] = kItems;
        pack.sources["heros_hero"] = kHeros;
        pack.sources["heros_fetters"] = kFetters;
        pack.sources["role_attr"] = kAttrs;
        pack.sources["excellentlearn"] = kBooks;
        pack.sources["excellentlearnuplevel"] = kBookLevels;
        pack.sources["shop_tequanlevel"] = kPrivileges;
        pack.sources["vertical"] = kVertical;
    }
    void TearDown() override {
        architecture.reset();
        ItemHelper::Shutdown();
        MartialServices::Reset();
        ConfigManager::Reset();
        archive_.reset();
    }

    // The bag, the model and the system, in the game's order, on the case's clock when it has one.
    void Build() {
        if (clock) TimeUtil::SetServerTime(*clock);
        if (!ConfigManager::Tables()) pack.Load();
        architecture.reset();
        screens = std::make_shared<RecordingMartialScreens>();
        MartialServices::SetScreens(screens);
        architecture = std::make_unique<Lumo::Architecture::LocalArchitecture>();
        auto items = std::make_shared<ItemSaveData>();
        architecture->RegisterModel(items);
        ItemHelper::Init(items.get());
        architecture->RegisterModel(std::make_shared<ExcellentLearnModel>());
        architecture->RegisterSystem(std::make_shared<ExcellentLearnSystem>());
    }

    // The archive on a folder of the case; call before Build. With a record's JSON text, the
    // folder first holds an archive of that record alone, as a player's edited file would.
    void UseStorage(const std::string& savedRecord = {}) {
        archive_.emplace("martial");
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterMartial();
        if (!savedRecord.empty()) WriteArchive(savedRecord);
        TestSupport::ArchiveOnDisk::Start();
    }
    static void WriteArchive(const std::string& record) {
        const std::string plain = R"({"progress":1,"userId":1001,"archiveObjects":[{"data":)" + record +
                                  R"(,"assembly":"Game.Runtime","type":")" +
                                  std::string(ExcellentLearnModelData::StorageType) + R"("}]})";
        auto container = StorageManager::ConvertToArchiveContainer(
            std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
        ASSERT_TRUE(container);
        ASSERT_TRUE(StorageManager::WriteAllBytes(StorageManager::GetFullPath("1001"),
                                                  StorageManager::EncodeData(*container)));
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_->Reopen();
        Build();
    }
    // The record as the archive writes it.
    static nlohmann::ordered_json Saved(const ExcellentLearnModelData& record) {
        return TestSupport::ArchiveOnDisk::Saved(record);
    }

    ExcellentLearnModel& Model() { return *architecture->GetModel<ExcellentLearnModel>(); }
    ExcellentLearnSystem& System() { return *architecture->GetSystem<ExcellentLearnSystem>(); }
    // Instance ids of a list, in its order.
    static std::vector<int32_t> OnlyIds(const std::vector<JueXueItem>& books) {
        std::vector<int32_t> ids;
        for (const JueXueItem& b : books)
            ids.push_back(b.OnlyId);
        return ids;
    }
    // Wears a new book of a row and level in a career, as the wear operation would (it saves).
    void Wear(int32_t careerId, int32_t id, int16_t level) {
        Model().AddEquipSlots(careerId, JueXueItem{id, Model().RandomOnlyId(), level});
        Model().Save();
    }

    ConfigTest::PackFixture pack;
    std::optional<double> clock; // Unix seconds the game's clock starts from at each Build
    std::unique_ptr<Lumo::Architecture::LocalArchitecture> architecture;
    std::shared_ptr<RecordingMartialScreens> screens;
    std::optional<TestSupport::ArchiveOnDisk> archive_; // when the case uses the archive
};

} // namespace MartialTest
