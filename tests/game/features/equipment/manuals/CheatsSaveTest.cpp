// The manuals through the real archive: the record's names, the manual in use after a reload,
// and an edited archive brought into the tables' ranges with warnings while nothing is lost.
#include <gtest/gtest.h>

#include <string>

#include "startup/storage/StorageManager.h"
#include "startup/storage/StorageModelJson.h"
#include "tests/fixtures/manuals/ManualWorld.h"
#include "tests/fixtures/storage/ArchiveOnDisk.h"
#include "tests/support/LogCapture.h"

namespace ManualTest {
namespace {

using Lumo::Game::Storage::StorageManager;
using TestSupport::LogCapture;

// Runs the manual world on top of an archive on disk. The storage is registered and the archive
// started before Build, so the models created there load from it; Restart then repeats the load on
// what was saved.
class CheatsSaveTest : public ManualWorld {
protected:
    void SetUp() override {
        ManualWorld::SetUp();
        TestSupport::ExpectLog("UIToast");
        RegisterStorage();
        TestSupport::ArchiveOnDisk::Start();
        Build();
    }
    void Restart() {
        // Settling comes before the teardown, so that what the test changed has reached the
        // archive when it is reopened. The old architecture and the item helper go next, because
        // Build creates them anew. Records and model references taken before the call belong to
        // the old world and have to be fetched again.
        TestSupport::ArchiveOnDisk::Settle();
        architecture.reset();
        ItemHelper::Shutdown();
        archive_.Reopen();
        Build();
    }
    static CheatsModelData& Stored() { return *StorageManager::GetStorageModel<CheatsModelData>(); }

    TestSupport::ArchiveOnDisk archive_{"manuals"};
};

TEST_F(CheatsSaveTest, TheRecordHasTheArchivesNamesAndANullManualInUse) {
    CheatsModelData data;
    data.RecordHaveCheats.insert({kSR, CheatsAtrData{kSR, true, 2, 3}});
    // The whole text is compared, so a renamed or reordered field fails here. The map's number
    // keys become strings, and an empty CheatsUse is written as null instead of being left out.
    EXPECT_EQ(
        TestSupport::ArchiveOnDisk::Saved(data).dump(),
        R"({"RecordHaveCheats":{"20001":{"Id":20001,"IsHave":true,"Level":2,"BookNum":3}},"CheatsUse":null})");
    data.CheatsUse = CheatsAtrData{kSR, true, 2, 3};
    EXPECT_EQ(TestSupport::ArchiveOnDisk::Saved(data)["CheatsUse"]["Level"], 2);
}

TEST_F(CheatsSaveTest, BeforeAnyUseNoManualIsInUseAfterAReload) {
    ItemHelper::AddItem(kSR, 3);
    Restart();
    EXPECT_FALSE(Stored().CheatsUse.has_value());
    EXPECT_EQ(Model().GetCheatsUse(), nullptr);
    EXPECT_EQ(M(kSR)->BookNum, 2);
    // A manual is owned and none is in use, which is the state in which one can be set.
    EXPECT_TRUE(System().IsCanSetUseCheats());
}

TEST_F(CheatsSaveTest, AfterAReloadTheManualInUseIsASeparateRecordUntilThatManualChanges) {
    ItemHelper::AddItem(kSR, 4);
    SetCount(kSilver, 1000);
    // Four copies leave 3 books, and the step from level 1 to 2 spends one of them.
    System().CheatsUpLevel(M(kSR)); // level 2, 2 books
    System().SetUseCheats(M(kSR));
    const std::vector<int32_t> order = Order();
    Restart();
    EXPECT_EQ(Order(), order);
    const std::shared_ptr<CheatsAtr> inUse = Model().GetCheatsUse();
    ASSERT_NE(inUse, nullptr);
    // Compares the pointers, not the contents: the two records agree in level and books but are
    // different objects after the load.
    EXPECT_NE(inUse, M(kSR)) << "a copy of the saved in-use record";
    EXPECT_EQ(inUse->Level, 2);
    EXPECT_EQ(inUse->BookNum, 2);
    EXPECT_EQ(Model().GetShowPresentAttr(), inUse);
    EXPECT_EQ(Share(AttrType::AttackP), 11) << "counted in full: 0.1 x 1.1";
    EXPECT_FALSE(System().IsCanSetUseCheats());

    ItemHelper::AddItem(kSR, 1);
    EXPECT_EQ(Model().GetCheatsUse(), M(kSR)) << "a grant of it points at the live record";
    // The 2 saved books plus the copy granted make 3. Reading them through the manual in use shows
    // that it no longer looks at the loaded copy.
    EXPECT_EQ(Model().GetCheatsUse()->BookNum, 3);
}

TEST_F(CheatsSaveTest, ALevelUpOfTheLoadedInUseCopyRaisesTheLiveRecord) {
    ItemHelper::AddItem(kSR, 4);
    System().SetUseCheats(M(kSR));
    Restart();
    SetCount(kSilver, 1000);
    // Passes the loaded copy, not the record from the collection. The level and the spent book
    // must still land on the live record, and the manual in use must then be that record.
    System().CheatsUpLevel(Model().GetCheatsUse());
    EXPECT_EQ(M(kSR)->Level, 2);
    EXPECT_EQ(M(kSR)->BookNum, 2);
    EXPECT_EQ(Model().GetCheatsUse(), M(kSR));
    // The second reload checks that both places in the archive, the collection and the manual in
    // use, were saved with the new level.
    Restart();
    EXPECT_EQ(Stored().RecordHaveCheats.at(kSR).Level, 2);
    EXPECT_EQ(Stored().CheatsUse->Level, 2);
}

TEST_F(CheatsSaveTest, AnEditedArchiveLoadsWithWarningsAndKeepsWhatItCannotUse) {
    // Edits the stored data directly, past the checks of the system, and saves it before the
    // reload. The five edits cover a level above the top, a negative book count, a level of 0, an
    // id without a table row and a negative level on the manual in use.
    CheatsModelData& stored = Stored();
    stored.RecordHaveCheats.clear();
    stored.RecordHaveCheats.insert({kSR, CheatsAtrData{kSR, true, 99, -3}});
    stored.RecordHaveCheats.insert({kN, CheatsAtrData{kN, true, 0, 2}});
    stored.RecordHaveCheats.insert({29999, CheatsAtrData{29999, true, 2, 1}});
    stored.CheatsUse = CheatsAtrData{kN, true, -4, 2};
    StorageManager::SaveData(false);
    Restart();

    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "saved manual 20001 has level 99 outside 1..10"));
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "saved manual 20001 has a negative book count"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved manual 20003 has level 0"));
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "saved manual in use 20003 has level -4"));
    EXPECT_TRUE(
        LogCapture::Contains(Engine::LogLevel::Warning, "saved manual 29999 has no Cheats.CheatsAttr row"));
    // Values out of range move to the nearest bound: level 99 becomes 10, levels 0 and -4 become
    // 1, and -3 books become 0.
    EXPECT_EQ(M(kSR)->Level, 10);
    EXPECT_EQ(M(kSR)->BookNum, 0);
    EXPECT_EQ(M(kN)->Level, 1);
    EXPECT_EQ(Model().GetCheatsUse()->Level, 1);
    EXPECT_EQ(Model().GetHaveCheatsDic().size(), 3u) << "the unknown manual is kept";
    // The five manuals of the tables plus the unknown 29999.
    EXPECT_EQ(Model().GetAllCheatsDic().size(), 6u);

    // This grant changes a known manual and so has the collection saved again. The unknown entry
    // must survive that write, and the corrected values of kSR go into the archive with the new
    // book: 0 + 1.
    ItemHelper::AddItem(kSR, 1);
    Restart();
    ASSERT_EQ(Stored().RecordHaveCheats.count(29999), 1u) << "and stays in the archive";
    EXPECT_EQ(Stored().RecordHaveCheats.at(29999).Level, 2);
    EXPECT_EQ(Stored().RecordHaveCheats.at(kSR).Level, 10);
    EXPECT_EQ(Stored().RecordHaveCheats.at(kSR).BookNum, 1);
}

} // namespace
} // namespace ManualTest
