// The equipment through the real archive: its record's names and forms, a restart with and without
// any piece ever made, the one-time migration, and an edited archive brought into the tables'
// ranges with warnings while no piece is lost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/features/equipment/gear/Register.h"
#include "game/features/growth/heroes/Register.h"
#include "game/features/stages/ChapterModleData.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/equipment/gear/EquipFixture.h"
#include "tests/support/LogCapture.h"

namespace EquipTest {
namespace {

using Lumo::Game::Storage::StorageManager;
using TestSupport::LogCapture;

// Runs the equipment on a real archive on disk instead of a bare model, so that a test can save,
// end the game world and read everything back in a new one.
class EquipSaveTest : public EquipFixture {
protected:
    // The storage models are registered before the archive starts, and Build comes last so that
    // the game world is created over a running archive.
    void SetUp() override {
        EquipFixture::SetUp();
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        RegisterGear();
        RegisterHeroes();
        Lumo::Game::Storage::RegisterStorageModel<ChapterModleData>(
            std::string(ChapterModleData::StorageType));
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    // The archive written, the process gone, a new one started on the same disk.
    void Restart() {
        // The order is the point: the save has to settle on disk before the world that made it is
        // torn down, and the new world is built only after the archive is open again. The callback
        // seeds the random generator so that rolls after the restart are repeatable. Pieces held
        // by a test from before are old objects, useful only for comparing values.
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_.Reopen([] { Engine::Random::InitState(7); });
        Build();
    }
    // Gives the archive's own record, so a test can store values the model itself would not
    // produce.
    static EquipModelData& Stored() { return *StorageManager::GetStorageModel<EquipModelData>(); }

    TestSupport::ArchiveOnDisk archive_{"equipment"};
};

TEST_F(EquipSaveTest, TheRecordKeepsTheArchivesNamesFormsAndOrder) {
    EquipModelData data;
    auto piece = std::make_shared<Equip>();
    piece->Id = 10104;
    piece->OnlyId = 3;
    piece->EquipType = 1;
    piece->Quality = 3;
    piece->MainAttr = Sec(AttrType::Attack, 100, 0.1f, 0);
    // An empty list and an absent list mean different things. This piece was rolled and got no
    // secondaries, while the preview below has no list at all, and the two must stay apart in the
    // file.
    piece->SecondaryAttrs = std::vector<EquipAttr>{};
    data.EquipSlots.resize(1);
    data.EquipSlots[0].insert({1, piece});
    auto preview = std::make_shared<Equip>();
    data._package.push_back(preview);
    data._qualityCheckStatus.insert({4, true});
    // Deliberately unsorted: the order is the order in which the ids will be used again, so saving
    // must not sort it.
    data.OnlyIds = {7, 2, 5};
    data._onlyId = 9;
    // The ordered JSON type keeps keys in the order they were written. The plain type would sort
    // them by name and hide a changed field order.
    const nlohmann::ordered_json saved = TestSupport::ArchiveOnDisk::Saved(data);
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"EquipSlots", "CurrSelectEquipScheme", "_package",
                                              "_qualityCheckStatus", "OnlyIds", "_onlyId", "ResonanceLevel",
                                              "IsHaveReSetValue"}));
    // JSON object keys are strings, so the slot number 1 and the quality number 4 are looked up as
    // text.
    const auto& worn = saved["EquipSlots"][0]["1"];
    EXPECT_EQ(worn["SecondaryAttrs"], nlohmann::ordered_json::array()) << "rolled without any: an empty list";
    EXPECT_TRUE(saved["_package"][0]["SecondaryAttrs"].is_null()) << "a preview piece has no list";
    EXPECT_EQ(saved["OnlyIds"], nlohmann::ordered_json::parse("[7,2,5]"));
    EXPECT_EQ(saved["_qualityCheckStatus"]["4"], true);

    // Reads the same JSON into a new record, so both directions must agree on the absent list, the
    // queue order and the numeric map keys.
    EquipModelData back;
    Lumo::Game::Storage::detail::Read(saved, back);
    ASSERT_EQ(back.EquipSlots.size(), 1u);
    const EquipPtr& again = back.EquipSlots[0].at(1);
    ASSERT_TRUE(again && again->SecondaryAttrs);
    EXPECT_TRUE(again->SecondaryAttrs->empty());
    EXPECT_EQ(again->MainAttr.AdditionalValue, 0.1f) << "float32 values come back exactly";
    EXPECT_FALSE(back._package[0]->SecondaryAttrs.has_value());
    EXPECT_EQ(back.OnlyIds, (std::vector<int32_t>{7, 2, 5}));
    EXPECT_EQ(back._onlyId, 9);
}

TEST_F(EquipSaveTest, SchemesBagTicksQueueAndResonanceComeBackAfterARestart) {
    EquipPtr worn = Worn(kWeapon, TypeQuality::SSR, 4, {Sec(AttrType::AttackP, 0.03f)});
    EquipPtr second = Bag(kHelmet, TypeQuality::R);
    EquipPtr freed = Bag(kRing, TypeQuality::N);
    // The three pieces got the ids 1, 2 and 3. Removing the ring queues 3 while the counter stays
    // at 3, and both facts have to survive.
    Model().DecompositionEquip(*freed);
    System().SetQualityStatus(2);
    // Set directly, without the pieces that an upgrade would need. The restart must take the saved
    // level as it is and not check those needs again.
    Model().SetResonanceLevel(1);
    System().ChangeScheme(1);
    System().DressOrUnEquip(second);
    const int64_t helmetHp = Contribution(AttrType::HP);
    Restart();
    EXPECT_EQ(Model().CurrSelectEquipScheme, 1);
    EXPECT_EQ(Model().ResonanceLevel, 1);
    EXPECT_TRUE(Model().GetCheckStatusByQuality(2));
    EXPECT_EQ(Model().FreedIds(), std::vector<int32_t>{freed->OnlyId});
    EXPECT_EQ(Model().LastOnlyId(), 3);
    ASSERT_TRUE(Model().GetEquipFromSlot(kHelmet));
    EXPECT_EQ(Model().GetEquipFromSlot(kHelmet)->OnlyId, second->OnlyId);
    EXPECT_EQ(Contribution(AttrType::HP), helmetHp) << "the start-up recount";
    // One piece is worn in scheme 0 and the other in scheme 1. Both come back, in scheme order,
    // although only scheme 1 is selected.
    const std::vector<EquipPtr> all = Model().GetAllSlots();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->OnlyId, worn->OnlyId);
    ASSERT_TRUE(all[0]->SecondaryAttrs);
    EXPECT_EQ(all[0]->SecondaryAttrs->front().BaseValue, 0.03f);
    // Checked last because the call takes the id out of the queue. A lost queue would give 4 here.
    EXPECT_EQ(Model().RandomOnlyId(), freed->OnlyId) << "the queue survived";
}

TEST_F(EquipSaveTest, BeforeAnyPieceWasMadeARestartIsAFreshStart) {
    Stored().CurrSelectEquipScheme = 2;
    Stored()._qualityCheckStatus.insert({1, true});
    // A counter of 0 means that no piece was ever made. The record is then treated as no save at
    // all, so the selected scheme and the tick stored above are dropped.
    Stored()._onlyId = 0;
    StorageManager::SaveData(false);
    Restart();
    EXPECT_EQ(Model().CurrSelectEquipScheme, 0);
    EXPECT_TRUE(Model().GetCheckStatus().empty());
    EXPECT_EQ(Model().GetEquipSlots().size(), 3u);
}

TEST_F(EquipSaveTest, TheAwakeningSecondaryMigrationRunsOnce) {
    EquipPtr piece = Bag(kWeapon, TypeQuality::UR9, 0,
                         {Sec(AttrType::SecondaryAllAttrP, 0.3f, 0, 3), Sec(AttrType::HPP, 0.02f)});
    // Makes the record look like one saved before the migration, so that the next start converts
    // the awakening secondary.
    Model().IsHaveReSetValue = false;
    Model().SaveData(false);
    Restart();
    const EquipPtr migrated = Model().GetPackage().front();
    ASSERT_TRUE(migrated->SecondaryAttrs);
    const EquipAttr& first = migrated->SecondaryAttrs->at(0);
    // The expected row is looked up by the new type and the piece's own quality, since the
    // migrated secondary must carry that row's id.
    const cfg::Equipments::EquipAttrCfg* row =
        ConfigManager::Tables()->EquipAttr->Get(AttrType::MainAttrP, TypeQuality::UR9);
    EXPECT_EQ(first.Type, Int(AttrType::MainAttrP));
    EXPECT_EQ(first.Id, row->Id);
    EXPECT_EQ(first.AttrQualityLevel, 3) << "the larger of its own level and the row's";
    // The base value is rolled again within the new row's range. The old 0.3 belonged to the
    // awakening attribute and would be far outside it.
    EXPECT_GE(first.BaseValue, 0.01f);
    EXPECT_LE(first.BaseValue, 0.05f);
    // The bonus is counted for the kept level: 0.01 × (3 - 1) = 0.02.
    EXPECT_FLOAT_EQ(first.AdditionalValue, 0.01f * 2);
    EXPECT_EQ(migrated->SecondaryAttrs->at(1).Type, Int(AttrType::HPP));
    EXPECT_TRUE(Model().IsHaveReSetValue);

    // Puts an awakening attribute back while the flag is set. Surviving the next restart shows
    // that the flag, and not the content of the piece, decides whether the migration runs.
    migrated->SecondaryAttrs->at(1).Type = Int(AttrType::SecondaryAllAttrP);
    Model().SaveData(false);
    Restart();
    EXPECT_EQ(Model().GetPackage().front()->SecondaryAttrs->at(1).Type, Int(AttrType::SecondaryAllAttrP))
        << "the migration does not run again";
}

TEST_F(EquipSaveTest, AnEditedArchiveLoadsWithWarningsAndLosesNoPiece) {
    Worn(kWeapon, TypeQuality::UR9, 0, {Sec(AttrType::HPP, 0.02f, 0, 9)});
    Bag(kHelmet, TypeQuality::UR9);
    // Brings the record up to date before it is edited, so that the first piece in its bag is the
    // helmet added above.
    Model().SaveData(false);
    EquipModelData& stored = Stored();
    // The two bad numbers are brought back in different ways: scheme 5 falls back to scheme 0,
    // while resonance level 40 is cut to the highest level, 2.
    stored.CurrSelectEquipScheme = 5;
    stored.ResonanceLevel = 40;
    stored._package.front()->AwakenLevel = 7;
    // A fourth scheme with a piece in it.
    stored.EquipSlots.resize(4);
    // Copies the piece itself and not just the pointer, so the new id does not change the helmet
    // in the bag.
    auto extra = std::make_shared<Equip>(*stored._package.front());
    extra->OnlyId = 77;
    // The copy took over the bad awakening level set above. Clearing it leaves the surplus scheme
    // as the only thing wrong with this piece.
    extra->AwakenLevel = 0;
    stored.EquipSlots[3].insert({extra->EquipType, extra});
    // Saves the edited record directly, without going through the model.
    StorageManager::SaveData(false);
    Restart();

    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved scheme 5 is outside 0..2"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved resonance level 40 is outside 0..2"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "has awakening level 7 outside 0..2"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "has a secondary of level 9 outside 0..4"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved piece 77 in scheme 3"));
    EXPECT_EQ(Model().CurrSelectEquipScheme, 0);
    EXPECT_EQ(Model().ResonanceLevel, 2);
    EXPECT_EQ(Model().GetEquipSlots().size(), 3u);
    // The helmet was there already and piece 77 joins it, which makes 2. The weapon stays worn and
    // is not counted.
    EXPECT_EQ(Model().PackageUseVolum(), 2) << "the fourth scheme's piece is back in the bag";
    ASSERT_TRUE(Model().GetEquipFromSlot(kWeapon));
    EXPECT_EQ(Model().GetEquipFromSlot(kWeapon)->SecondaryAttrs->front().AttrQualityLevel, 4);
    for (const EquipPtr& e : Model().GetPackage())
        EXPECT_LE(e->AwakenLevel, 2);
}

} // namespace
} // namespace EquipTest
