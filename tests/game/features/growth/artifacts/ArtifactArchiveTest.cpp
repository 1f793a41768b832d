/*
 * Checks what the artifact model and system write into the save archive and what they make of it
 * when it is loaded. SetUp registers the record types and starts the archive, but builds no world;
 * a case calls Build before it touches Model or System. One case plays through ordinary calls,
 * compares the saved JSON and looks at the state after Restart. The other stores a record with
 * values outside the tables and follows what each becomes on loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "game/features/growth/artifacts/Register.h"
#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/game/features/growth/artifacts/ArtifactFixture.h"
#include "tests/support/LogCapture.h"

namespace ArtifactTest {
namespace {

using Lumo::Game::Storage::StorageManager;

// The artifacts on a real save archive: a restart is a new world that reads it back from disk.
class ArtifactArchiveTest : public ArtifactFixture {
protected:
    void SetUp() override {
        ArtifactFixture::SetUp();
        // The bag and the chapter progress are models of the same world as the artifacts, so their
        // record types have to be known as well before the archive starts.
        Lumo::Game::Storage::RegisterStorageModel<ItemSaveData>(std::string(ItemSaveData::StorageType));
        Lumo::Game::Storage::RegisterStorageModel<ChapterModleData>(
            std::string(ChapterModleData::StorageType));
        RegisterArtifacts();
        TestSupport::ArchiveOnDisk::Start();
    }
    void Restart(int32_t highestChapter) {
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        // The item helper was given a raw pointer to the old bag; it is shut down here, and Build
        // hands it the new one.
        ItemHelper::Shutdown();
        archive_.Reopen();
        Build(highestChapter);
    }
    // The ordered JSON keeps the keys as they were written, which the check of the names' order
    // relies on.
    static nlohmann::ordered_json Saved() {
        return TestSupport::ArchiveOnDisk::Saved(*StorageManager::GetStorageModel<ArtifactModelData>());
    }

    TestSupport::ArchiveOnDisk archive_{"artifacts"};
};

TEST_F(ArtifactArchiveTest, TheRecordKeepsItsNamesAndComesBackAfterARestart) {
    Build(3);
    SetCount(kDebris, 100);
    // The first copy becomes the artifact itself and the other two its spares, hence the "Num":2
    // in the record below.
    ItemHelper::AddItem(kUR, 3);
    ItemHelper::AddItem(kSSR, 1);
    ItemHelper::AddItem(kSmall, 1);
    System().DressOrTakeOffArtifact(kSSR);
    System().DressOrTakeOffArtifact(kSmall);
    System().DressOrTakeOffArtifact(kSSR); // slot 1 free again, slot 2 kept
    System().ArtifactIntensify(kSmall);
    // Five stars and one spare copy are set by hand to meet the quench's conditions; the quench
    // takes that copy and 5 debris.
    Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Star = 5;
    Model().GetArtifactInDressedOrAlreadyHave(kSSR)->Num = 1;
    System().ArtifactUP(ArtifactUpType::QuenChing, kSSR);

    const nlohmann::ordered_json saved = Saved();
    std::vector<std::string> names;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        names.push_back(it.key());
    EXPECT_EQ(names,
              (std::vector<std::string>{"AlreadyHaveArtifacts", "DressedArtifacts", "ArtifactQuenChing"}));
    EXPECT_EQ(saved["DressedArtifacts"].dump(), R"({"2":{"Id":50003,"Level":1,"Star":1,"Num":0}})");
    EXPECT_EQ(saved["AlreadyHaveArtifacts"]["50001"].dump(), R"({"Id":50001,"Level":0,"Star":1,"Num":2})");
    EXPECT_EQ(saved["ArtifactQuenChing"].dump(), R"({"50002":1})") << "only counts of at least 1";

    Restart(3);
    // Slot 2 comes back as slot 2: the slot numbers are stored, and dressed artifacts aren't moved
    // up to the first free one.
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{2, kSmall}}));
    EXPECT_EQ(UndressedIds(), (std::vector<int32_t>{kSSR, kUR}));
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kUR)->Num, 2);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(kSmall)->Level, 1);
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSSR), 1);
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kUR), 0);
    EXPECT_EQ(Model().AlreadyUnlockSlotNum, 2) << "from the chapter progress, not the archive";
}

TEST_F(ArtifactArchiveTest, AnEditedArchiveLoadsIntoTheTablesRangesWithWarnings) {
    Build(3);
    *StorageManager::GetStorageModel<ArtifactModelData>() = [] {
        ArtifactModelData d;
        // The fields are id, level, star and spare copies. Level -4 loads as 0, star 9 as 5 and -3
        // copies as 0.
        d.AlreadyHaveArtifacts[kUR] = ArtifactData{kUR, -4, 9, -3};
        d.AlreadyHaveArtifacts[777] = ArtifactData{777, 2, 1, 0}; // no row
        // Level 99 loads as 15, the last row of the intensify table, and not as 5, the cap of the
        // one star that 0 is raised to.
        d.DressedArtifacts[1] = ArtifactData{kSmall, 99, 0, 1};
        d.DressedArtifacts[3] = ArtifactData{kSSR, 0, 1, 0}; // only two slots are unlocked
        d.ArtifactQuenChing[kSmall] = -2;
        // The quench table has two rows, so 40 loads as 2, while the -2 above loads as 0.
        d.ArtifactQuenChing[kUR] = 40;
        return d;
    }();
    // The edit went into the stored record past the system, so the save is asked for here, before
    // the restart reads it back.
    StorageManager::SaveData(false);
    Restart(3);
    using TestSupport::LogCapture;
    for (const char* warned :
         {"negative spare copies", "a star outside", "a level outside", "which has no row", "not unlocked",
          "negative quench count", "beyond the quench table"})
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, warned)) << warned;
    const Artifact* ur = Model().GetArtifactInDressedOrAlreadyHave(kUR);
    ASSERT_NE(ur, nullptr);
    EXPECT_EQ(ur->Level, 0);
    EXPECT_EQ(ur->Star, 5);
    EXPECT_EQ(ur->Num, 0);
    const Artifact* small = Model().GetDressedArtifactById(kSmall);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Level, 15);
    EXPECT_EQ(small->Star, 1);
    EXPECT_EQ(Slots(), (std::map<int32_t, int32_t>{{1, kSmall}}));
    EXPECT_TRUE(Model().GetAlreadyHaveArtifactById(kSSR)) << "back among the undressed";
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kSmall), 0);
    EXPECT_EQ(Model().GetArtifactQuenChingValue(kUR), 2);
    // The unknown id is skipped by everything that needs its row, and kept in the archive.
    EXPECT_EQ(System().GetAllArtifactAttrValueByType(cfg::Role::AttrType::DefP), 0.0f);
    EXPECT_FALSE(System().IsCanStarRise(777));
    // Without a row there is no price or cap to go by; the level stays at the stored 2.
    System().ArtifactIntensify(777);
    EXPECT_EQ(Model().GetArtifactInDressedOrAlreadyHave(777)->Level, 2);
    System().DressOrTakeOffArtifact(kSSR);
    EXPECT_TRUE(Saved()["AlreadyHaveArtifacts"].contains("777"));
    // The shield taken out of locked slot 3 now sits in slot 2, next to the one in slot 1, and the
    // save still carries the unknown id.
    EXPECT_EQ(Saved()["DressedArtifacts"].size(), 2u);
}

} // namespace
} // namespace ArtifactTest
