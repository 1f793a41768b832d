// The small save back-ends: file rotation and fallback of the encrypted one, the preference one's
// delete, and the back-ends that store nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Loop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "startup/storage/GameSave.h"
#include "tests/startup/storage/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace StorageTests {
namespace {

using namespace Lumo::GameSave;

// Adds nothing to the fixture but a suite name; the temporary data folder and the reset world come
// from StorageTest.
class GameSaveTest : public StorageTest {};

TEST_F(GameSaveTest, UniversalKeepsNewCopyAndBackupAndFallsBackWhenTheFileIsDamaged) {
    UniversalSaveManager save;
    save.SetUserFolder("u7");
    Serialize(save, "N", HeroSave{1, "a", {}, {}});
    Serialize(save, "N", HeroSave{2, "b", {}, {}});
    const auto dir = folder_ / "UserData" / "u7";
    EXPECT_EQ(save.GetDirectory(), dir.string());
    ASSERT_TRUE(save.FileExists("N"));
    EXPECT_EQ(Deserialize<HeroSave>(save, "N")->Level, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "_New_N"));
    // The rename replaces the current file, so level 1 becomes the main file and no backup is left
    // until the next save.
    std::filesystem::rename(dir / "_Backup_N", dir / "N");
    EXPECT_EQ(Deserialize<HeroSave>(save, "N")->Level, 1) << "the backup held the first state";

    // This save moves the level 1 file to the backup again. That is why the fallback below gives
    // 1, neither 3 from the damaged file nor 2 from the replaced one.
    Serialize(save, "N", HeroSave{3, "c", {}, {}});
    // The unnamed stream closes at the end of the statement, so the damaged bytes are on disk
    // before the read.
    std::ofstream(dir / "N", std::ios::trunc) << "damaged";
    // The expected log line is announced before the read that causes it.
    TestSupport::ExpectLog("cannot be deciphered");
    EXPECT_EQ(Deserialize<HeroSave>(save, "N")->Level, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "N")) << "a file that does not load is deleted";
    // The failed load has already removed N, so deleting the backup by its prefixed name leaves
    // nothing to load.
    save.Delete("_Backup_N");
    EXPECT_FALSE(Deserialize<HeroSave>(save, "N")) << "neither file: the empty value";
}

TEST_F(GameSaveTest, PersistentAndPreferenceBackEndsStartFromANewValue) {
    std::filesystem::create_directories(folder_ / "p");
    PersistentSaveManager file;
    file.SetUserFolder("p");
    // Here a missing file gives a default HeroSave, so the result can be dereferenced at once. The
    // universal manager gives an empty value instead, which callers must test.
    EXPECT_EQ(Deserialize<HeroSave>(file, "H")->Level, 0) << "a freshly made value, not none";
    // Bag holds the value 3 under key 2, so reading it back also shows that integer map keys
    // survive the trip.
    Serialize(file, "H", HeroSave{5, "x", {1}, {{2, 3}}});
    EXPECT_EQ(Deserialize<HeroSave>(file, "H")->Bag.at(2), 3);

    PlayerPrefsSaveManager prefs;
    Serialize(prefs, "K", ShopSave{4});
    EXPECT_EQ(Deserialize<ShopSave>(prefs, "K")->Draws, 4);
    prefs.Delete("K");
    // For this back-end a file exists by its content, not by its key: after a delete the key is
    // still there, yet FileExists is false and reading gives a new value.
    EXPECT_FALSE(prefs.FileExists("K"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("K")) << "the key stays, empty";
    EXPECT_EQ(Deserialize<ShopSave>(prefs, "K")->Draws, 0);

    // These two accept a save and drop it. The checks are EXPECT, not ASSERT, because a fatal one
    // would leave the case before the delete.
    for (IGameSave* none :
         std::initializer_list<IGameSave*>{new WeChatSaveManager, new ByteDanceSaveManager}) {
        Serialize(*none, "K", ShopSave{4});
        EXPECT_FALSE(none->FileExists("K"));
        EXPECT_FALSE(Deserialize<ShopSave>(*none, "K"));
        delete none;
    }
}

} // namespace
} // namespace StorageTests

namespace StorageTests {
namespace {

TEST_F(GameSaveTest, TheQueueWritesOneSaveAFrameAndStopsWithItsManager) {
    auto save = std::make_unique<Lumo::GameSave::UniversalSaveManager>();
    save->SetUserFolder("q");
    save->Enqueue({"A", R"({"Level":1})"});
    save->Enqueue({"A", R"({"Level":2})"});
    save->Enqueue({"B", "{}"});
    // Stopping at exactly 1 matters: a loop that emptied all three entries in one frame would jump
    // from 3 to 0 and never meet this condition.
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return save->QueuedCount() == 1; }, 100))
        << "one entry a frame";
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return save->QueuedCount() == 0; }, 100));
    // The last entry leaves the queue when its write starts; the write itself runs off the main thread.
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return save->FileExists("B"); }, 100));
    // Both entries for A must be written in queue order. Swapped, level 1 would be the main file
    // and level 2 the backup.
    EXPECT_EQ(Lumo::GameSave::Deserialize<HeroSave>(*save, "A")->Level, 2);
    EXPECT_TRUE(save->FileExists("_Backup_A")) << "the first state became the backup";

    save->Enqueue({"C", "{}"});
    // The manager goes before any frame can take C from the queue; the frames that follow give a
    // loop that outlived it the time to write the file.
    save.reset();
    Engine::TestLoop::Frames(5);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "UserData" / "q" / "C")) << "the loop ended with it";
}

TEST_F(GameSaveTest, TheMiniGameQueueTakesOneEntryAndThenWaitsOnItsUnfinishedSave) {
    Lumo::GameSave::WeChatSaveManager save;
    save.Enqueue({"A", "{}"});
    save.Enqueue({"B", "{}"});
    // Enqueue only stores the entry; a save begins when a frame runs.
    EXPECT_FALSE(save.IsSaving());
    EXPECT_TRUE(Engine::TestLoop::FramesUntil([&] { return save.IsSaving(); }, 10));
    EXPECT_EQ(save.QueuedCount(), 1u);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(save.QueuedCount(), 1u) << "the save begun is never finished here";
    EXPECT_FALSE(save.FileExists("A"));
}

TEST_F(GameSaveTest, TheOlderStoragesActAsTheirSaveManagers) {
    // The fixture only names the data folder and does not create it, and this storage puts its
    // files straight into it, with no user folder between.
    std::filesystem::create_directories(folder_);
    Lumo::Core::Storage::PersistentStorage file;
    EXPECT_EQ(file.GetFullPath("H"), (folder_ / "H").string());
    file.Serialize("H", R"({"Level":5})");
    EXPECT_EQ(*file.DeserializeText("H"), R"({"Level":5})");
    file.Delete("H");
    EXPECT_FALSE(file.FileExists("H"));

    Lumo::Core::Storage::PlayerPrefsStorage prefs;
    prefs.Serialize("K", "{}");
    EXPECT_TRUE(prefs.FileExists("K"));
    prefs.Delete("K");
    EXPECT_FALSE(prefs.FileExists("K"));
    EXPECT_EQ(prefs.GetFullPath("K"), "");
}

} // namespace
} // namespace StorageTests
