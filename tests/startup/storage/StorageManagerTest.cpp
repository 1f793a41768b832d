// The storage manager on the virtual clock against a scripted cloud: start-up and the merge, the
// backup fallback, a kill at each file step, the write loop and the upload rule, and the faults
// around them (no write before the models exist, no request dropped).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/startup/storage/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace StorageTests {
namespace {

using TestSupport::LogCapture;

// The tests drive StorageManager's static functions through the fixture's Start, Settle and
// Restart, and share its `folder_`, `cloud`, `dialogs` and `login`. A test usually puts archives
// on disk or in the fake cloud, starts up, changes a model, requests writes, and then decodes the
// files to see what survived. The tests with a table of cases clear the folder, replace the fakes
// and call Restart before each case, so that no counter, file or alert of one case reaches the
// next.
class StorageManagerTest : public StorageTest {};

TEST_F(StorageManagerTest, FirstStartMakesFreshModelsAndUploadsTheFirstWrite) {
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>(), nullptr) << "none before start-up";
    auto t = Start();
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    HeroSave* hero = StorageManager::GetStorageModel<HeroSave>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Level, 0);
    ASSERT_NE(StorageManager::GetStorageModel<ShopSave>(), nullptr);
    // A fresh save counts from 0 and start-up makes a write of its own, so the counter is already
    // 1 before a test asks for anything. The other tests build their expected numbers on this
    // extra write.
    EXPECT_EQ(StorageManager::Progress(), 1);
    EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 1);
    EXPECT_EQ(cloud->uploadedProgress, std::vector<int32_t>{1}) << "the cloud had none: uploaded at once";
}

TEST_F(StorageManagerTest, StartupArgumentsAreChecked) {
    struct Case {
        std::string filename;
        int32_t user;
        const char* message;
    };
    // Refused are an empty name, a blank one, one that climbs out of the folder with "..", and
    // user id 0 beside a valid name. The refusal comes as a faulted task, not as an exception from
    // the call itself.
    for (const auto& c : std::vector<Case>{{"", 1, "请提供有效的 filename"},
                                           {"  ", 1, "请提供有效的 filename"},
                                           {"../1001", 1, "请提供有效的 filename"},
                                           {"1001", 0, "请提供有效的 userId"}}) {
        auto t = StorageManager::Startup(c.filename, c.user, "", true, 600);
        ASSERT_TRUE(t.IsFaulted()) << c.filename;
        try {
            // Result() throws the stored exception. The assert above has already shown that the
            // task faulted, so no FAIL is needed after this line, and an exception of another type
            // escapes the catch and fails the test.
            t.Result();
        } catch (const Lumo::ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The last case has the valid name "1001" and only its user id is wrong, so a folder made
    // before all the arguments were checked would show up here.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "UserData" / "1001"));
}

TEST_F(StorageManagerTest, KeepsTheNewerOfTheLocalAndTheCloudCopy) {
    struct Case {
        const char* name;
        int32_t local;       // progress of the local archive, 0: none
        int32_t cloudInfo;   // progress the cloud answers, 0: no copy
        int32_t cloudInside; // progress inside the cloud copy
        int32_t keptLevel;   // hero level of the copy kept (the level is 100 + its progress, 1 local)
        int32_t progressAfter;
    };
    // progressAfter is the kept copy's own counter plus the write of start-up: local 5 against
    // cloud 7 keeps 7 and ends at 8. The counter inside the copy decides, not the one the server
    // reports: in "cloud copy at 0 inside, local" the server says 3 but the copy holds 0, so the
    // local 2 wins and becomes 3. Without a local archive even a copy at 0 is taken.
    const std::vector<Case> cases = {
        {"cloud newer", 5, 7, 7, 107, 8},
        {"equal keeps local", 7, 7, 7, 1, 8},
        {"cloud older", 7, 5, 5, 1, 8},
        {"no local", 0, 3, 3, 103, 4},
        {"cloud copy at 0 inside, no local", 0, 3, 0, 100, 1},
        {"cloud copy at 0 inside, local", 2, 3, 0, 1, 3},
        {"no cloud copy", 4, 0, 0, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        Restart();
        if (c.local) WriteFile(MainPath(), Archive(c.local, 1));
        if (c.cloudInfo) {
            // The level shows which copy was kept: the local archive has level 1, a cloud copy 100
            // or more.
            cloud->stored = Archive(c.cloudInside, 100 + c.cloudInside);
            cloud->storedProgress = c.cloudInfo;
        }
        auto t = Start();
        ASSERT_TRUE(t.IsCompletedSuccessfully());
        EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, c.keptLevel);
        EXPECT_EQ(StorageManager::Progress(), c.progressAfter);
        EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), c.keptLevel);
        // The upload happens only when the new counter is above the server's. For "cloud copy at 0
        // inside, no local" the counter ends at 1 against the server's 3, so 3 stays; for "cloud
        // older" 8 is above 5 and replaces it.
        EXPECT_EQ(cloud->storedProgress, std::max(c.cloudInfo, c.progressAfter))
            << "uploaded only over an older copy";
        EXPECT_TRUE(dialogs->alerts.empty());
    }
}

TEST_F(StorageManagerTest, ACorruptArchiveFallsBackToTheBackupAndSaysSo) {
    const Bytes backup = Archive(3, 30);
    const Bytes good = Archive(4, 40);
    struct Case {
        const char* name;
        Bytes main;
        bool present;
    };
    Bytes flipped = good;
    // One changed bit well inside the data, with the length untouched, so only the content can
    // give the damage away.
    flipped[flipped.size() - 40] ^= 0x01;
    const std::vector<Case> cases = {
        {"bit flipped", flipped, true},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), true},
        {"empty", {}, true},
        {"missing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        Restart();
        LogCapture::Begin();
        if (c.present) WriteFile(MainPath(), c.main);
        WriteFile(ArchiveFiles::BackupPath(MainPath()), backup);
        auto t = Start();
        ASSERT_TRUE(t.IsCompletedSuccessfully());
        EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 30);
        // The good main archive had progress 4 too, so the counter alone could not tell the two
        // apart; the level 30 above proves that the backup was read.
        EXPECT_EQ(StorageManager::Progress(), 4) << "the backup's 3, then the first write";
        // A missing main file leaves nothing to set aside, so these warnings and the kept copy are
        // expected only where a file was there. The message about the backup below is due in both
        // situations.
        if (c.present) {
            EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "cannot be read"));
            EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "it is kept as"));
            EXPECT_EQ(ReadFile(MainPath().string() + ".unreadable-1"), c.main) << "kept aside as it was";
        }
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "restored from its backup"));
        EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 30);
        EXPECT_EQ(HeroLevelIn(ReadFile(ArchiveFiles::BackupPath(MainPath()))), 30)
            << "the restored main file became the backup of the first write";
    }
}

TEST_F(StorageManagerTest, UnreadableCopiesAreKeptAsideAndNeverRotatedAway) {
    // Both files are damaged and the cloud is empty, so no source is left and start-up needs the
    // player's agreement to a new save.
    Bytes main = Archive(4, 40), backup = Archive(3, 30);
    main[main.size() - 40] ^= 0x01;
    backup[backup.size() - 2] ^= 0x01;
    WriteFile(MainPath(), main);
    WriteFile(ArchiveFiles::BackupPath(MainPath()), backup);
    LogCapture::Begin();
    ASSERT_TRUE(StartAgreeingToANewSave().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 0) << "nothing readable: fresh models";
    // Settle after each request keeps the three from merging into one write. Start-up's write and
    // these three bring the counter to 4, and they reuse the main and backup names several times,
    // which would destroy the damaged originals if those had been left under these names.
    for (int i = 0; i < 3; ++i) {
        StorageManager::SaveData(false);
        Settle();
    }
    EXPECT_EQ(StorageManager::Progress(), 4);
    const std::string f = MainPath().string();
    EXPECT_EQ(ReadFile(f + ".unreadable-1"), main);
    EXPECT_EQ(ReadFile(f + ".bak.unreadable-1"), backup);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "it is kept as \"" + f + ".unreadable-1\""));

    // Damaged again in a later session: kept under the next free name.
    Bytes later = ReadFile(f);
    // The main file at progress 4 is damaged this time, while its backup at 3 is intact, so this
    // start needs no agreement from the player.
    later[later.size() - 40] ^= 0x01;
    WriteFile(MainPath(), later);
    Restart();
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::Progress(), 4) << "the backup of progress 3, then one write";
    // The first copy still has its old bytes: a later damaged file must take a new number and not
    // overwrite an earlier one, which may be the player's only remains of a save.
    EXPECT_EQ(ReadFile(f + ".unreadable-1"), main);
    EXPECT_EQ(ReadFile(f + ".unreadable-2"), later);
}

// Archive-shaped files no password of this build opens may be another build's or damaged: the
// two look alike without a MAC. Both files are kept aside; the cloud copy takes their place, or
// with none a new save the player agrees to (a headless run stops at once, naming the files).
TEST_F(StorageManagerTest, ArchivesNoPasswordOpensAreKeptAsideAndTheCloudCopyOrANewSaveFollows) {
    // Archives made with this cipher stand for files of a build with another password. It is
    // declared before the table because the cases pass its address to Archive.
    const SaveCipher other("Zq8Kx2Lm4Np6Rs0Tv1Wy3Ab5Cd7Ef9Gh");
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(11);
    auto blocks = [&](size_t n) { // random bytes of an archive's shape
        // The length is what makes the noise look like an archive: 64 bytes and then whole blocks
        // of 32, so blocks(20) has 704 bytes. Noise of another length counts as plain damage,
        // which has its own test further down.
        Bytes b(64 + 32 * n);
        for (auto& x : b)
            x = static_cast<uint8_t>(random());
        return b;
    };
    Bytes saltDamaged = Archive(8, 80);
    // The salt stands at the front of the file. With one of its bytes changed the right password
    // no longer opens the archive, so the file looks just like one written under another password.
    saltDamaged[0] ^= 0x5a;
    Bytes backupSaltDamaged = Archive(7, 70);
    backupSaltDamaged[3] ^= 0x5a;
    struct Case {
        const char* name;
        Bytes main, backup; // an empty backup: none
        bool cloudCopy, headless;
    };
    const std::vector<Case> cases = {
        {"both of another password, a cloud copy", Archive(8, 80, kUser, &other),
         Archive(7, 70, kUser, &other), true, false},
        {"both of another password, a cloud copy, headless", Archive(8, 80, kUser, &other),
         Archive(7, 70, kUser, &other), true, true},
        {"main of another password, no backup, no cloud copy",
         Archive(8, 80, kUser, &other),
         {},
         false,
         false},
        {"random whole blocks in both, no cloud copy", blocks(20), blocks(9), false, false},
        {"both salts damaged, no cloud copy", saltDamaged, backupSaltDamaged, false, false},
        {"both salts damaged, no cloud copy, headless", saltDamaged, backupSaltDamaged, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        dialogs = std::make_shared<FakeDialogs>();
        Restart();
        if (c.headless) Headless();
        if (c.cloudCopy) {
            cloud->stored = Archive(6, 106);
            cloud->storedProgress = 6;
        }
        WriteFile(MainPath(), c.main);
        if (!c.backup.empty()) WriteFile(ArchiveFiles::BackupPath(MainPath()), c.backup);
        LogCapture::Begin();
        // Only a headless run without a cloud copy stops. With a copy start-up goes on, headless
        // or not, and without one a run with a player waits at the alert.
        if (c.headless && !c.cloudCopy) TestSupport::ExpectLog("start-up stops");
        auto t = StorageManager::Startup(std::to_string(kUser), kUser, "auth", true, 600);
        // Start-up can come to rest in three ways here: finished, waiting at an alert, or ended by
        // an exit. The last two leave the task incomplete, so waiting for completion alone would
        // not notice them.
        Engine::TestLoop::FramesUntil(
            [&] { return t.IsCompleted() || !dialogs->alerts.empty() || dialogs->exits > 0; }, 10);
        const std::string f = MainPath().string();
        EXPECT_EQ(ReadFile(f + ".unreadable-1"), c.main) << "kept aside";
        if (!c.backup.empty()) {
            EXPECT_EQ(ReadFile(f + ".bak.unreadable-1"), c.backup);
        }
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning,
                                         "written under another build's save password, or they are damaged"));
        // A readable cloud copy settles the matter without a question, even in a headless run.
        // Level 106 is that of the copy at progress 6.
        if (c.cloudCopy) {
            ASSERT_TRUE(t.IsCompletedSuccessfully());
            EXPECT_TRUE(dialogs->alerts.empty());
            EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 106);
            continue;
        }
        if (c.headless) {
            // A stopped start-up leaves its task incomplete instead of faulting it, so code that
            // awaits the task does not run on without models. The reason is read from
            // StartFailure().
            EXPECT_FALSE(t.IsCompleted());
            EXPECT_EQ(dialogs->exits, 1) << "ended at once";
            EXPECT_NE(StorageManager::StartFailure().find(f), std::string::npos) << "names the files";
            EXPECT_NE(StorageManager::StartFailure().find("there is no cloud copy"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(t.IsCompleted()) << "no new save without the player's word";
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_NE(dialogs->alerts[0].content.find("存档密码与当前版本不符"), std::string::npos);
        EXPECT_NE(dialogs->alerts[0].content.find("已损坏"), std::string::npos) << "says both";
        EXPECT_EQ(dialogs->alerts[0].button, "开始新存档");
        // Pressing the button is the player's agreement. Until then the task stays open.
        dialogs->alerts[0].onPress();
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 30));
        Settle();
        EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 0);
        // The counter begins anew at 1 and does not carry on from the 8 of the file set aside.
        EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 1) << "the new save";
        EXPECT_EQ(dialogs->exits, 0);
    }

    // A backup of this password is the archive: the other one is kept aside.
    std::filesystem::remove_all(folder_);
    cloud = std::make_shared<FakeCloud>();
    dialogs = std::make_shared<FakeDialogs>();
    Restart();
    // The main archive has the higher counter, 8 against 7, but it cannot be opened. The readable
    // backup is enough to go on, so level 70 is kept without any agreement from the player.
    const Bytes main = Archive(8, 80, kUser, &other);
    WriteFile(MainPath(), main);
    WriteFile(ArchiveFiles::BackupPath(MainPath()), Archive(7, 70));
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 70);
    EXPECT_EQ(ReadFile(MainPath().string() + ".unreadable-1"), main);
}

TEST_F(StorageManagerTest, TheCounterStaysAtItsLargestValue) {
    // One below the limit, so that the write of start-up is the one that reaches INT32_MAX. The
    // cloud copy has the same counter, which keeps the local archive and still makes the first
    // write newer than the cloud's.
    WriteFile(MainPath(), Archive(INT32_MAX - 1, 5));
    cloud->stored = Archive(INT32_MAX - 1, 5);
    cloud->storedProgress = INT32_MAX - 1;
    LogCapture::Begin();
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::Progress(), INT32_MAX);
    EXPECT_EQ(cloud->uploadedProgress, std::vector<int32_t>{INT32_MAX});
    StorageManager::GetStorageModel<HeroSave>()->Level = 6;
    // An upload is asked for at once, but the cloud copy stands at INT32_MAX as well and so is not
    // older. Level 6 therefore reaches the disk only, while the cloud keeps level 5.
    StorageManager::SaveData(true);
    Settle();
    EXPECT_EQ(StorageManager::Progress(), INT32_MAX);
    EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, INT32_MAX);
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 6) << "writes go on";
    EXPECT_EQ(cloud->uploadedProgress.size(), 1u) << "a copy at the limit is not older than one at the limit";
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "save counter is at its largest value"));

    Restart();
    // Both copies are at INT32_MAX now, and a tie keeps the local one, hence level 6. A counter
    // that had gone negative would lose to the cloud copy here and bring back level 5.
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 6) << "a returning player, not a new one";
}

TEST_F(StorageManagerTest, AFolderAtAnArchiveNameBlocksNoSave) {
    namespace fs = std::filesystem;
    const std::string f = MainPath().string();
    // The new-file and backup names are folders, and a kill left a new file behind.
    WriteFile(MainPath(), Archive(2, 20));
    fs::create_directories(f + ".tmp");
    fs::create_directories(f + ".bak");
    // A file inside makes the folder non-empty, so a plain remove fails on it, and a file cannot
    // be renamed over a folder. The backup step has to move the folder out of the way to get its
    // name.
    WriteFile(f + ".bak/inside", Bytes{1, 2, 3});
    // Named like the new file of an earlier process, to stand for a write that was cut off.
    WriteFile(f + ".tmp-77-3", Bytes{9});
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    StorageManager::GetStorageModel<HeroSave>()->Level = 21;
    StorageManager::SaveData(false);
    Settle();
    // Start-up turns the archive's 2 into 3 and the save makes 4, so the backup checked below must
    // hold 3.
    EXPECT_EQ(StorageManager::Progress(), 4);
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 21);
    EXPECT_EQ(Decode(ReadFile(f + ".bak"))->progress, 3);
    EXPECT_EQ(ReadFile(f + ".bak.stale-1/inside"), (Bytes{1, 2, 3})) << "the folder is set aside whole";
    EXPECT_FALSE(fs::exists(f + ".tmp-77-3")) << "a write a kill stopped is cleared";
    for (const auto& e : fs::directory_iterator(MainPath().parent_path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("1001.tmp-")) << e.path();

    // The main name a folder: set aside as unreadable, and the archive written in its place.
    fs::remove_all(folder_);
    cloud = std::make_shared<FakeCloud>();
    Restart();
    // Creates the parent folders as well as a folder under the main file's own name. There is no
    // backup and no cloud copy, so a new save is all that is left.
    fs::create_directories(f);
    ASSERT_TRUE(StartAgreeingToANewSave().IsCompletedSuccessfully());
    EXPECT_TRUE(fs::is_directory(f + ".unreadable-1"));
    EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 1);
}

TEST_F(StorageManagerTest, AKillAtAnyFileStepLosesNothing) {
    // In the order in which a commit takes them. The case for SyncFolder below relies on it being
    // the last, after the new file has its final name.
    const std::vector<CommitStep> steps = {CommitStep::WriteNew,    CommitStep::SyncNew,
                                           CommitStep::VerifyNew,   CommitStep::KeepBackup,
                                           CommitStep::ReplaceMain, CommitStep::SyncFolder};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("killed before step " + std::to_string(i));
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        Restart();
        WriteFile(MainPath(), Archive(5, 1));
        ASSERT_TRUE(Start().IsCompletedSuccessfully());
        // At this point both files hold level 1: the main one at progress 6 and its backup at 5.
        // The level 2 set next exists only in the interrupted write, so the level found after the
        // restart tells whether that write survived, whichever file it is read from.
        ASSERT_EQ(StorageManager::Progress(), 6);
        StorageManager::GetStorageModel<HeroSave>()->Level = 2;
        const CommitStep killAt = steps[i];
        // The hook is asked before each step, and false ends the commit there, as a killed process
        // would. The steps before killAt run normally and leave their files on disk.
        StorageManager::SetCommitHook([killAt](CommitStep s) { return s != killAt; });
        StorageManager::SaveData(false);
        Settle();

        // The process is gone; a new one starts on what the disk holds.
        Restart();
        ASSERT_TRUE(Start().IsCompletedSuccessfully());
        const int32_t level = StorageManager::GetStorageModel<HeroSave>()->Level;
        if (killAt == CommitStep::SyncFolder)
            EXPECT_EQ(level, 2) << "both renames were done";
        else
            EXPECT_EQ(level, 1) << "the write was not finished: the archive before it";
    }
}

TEST_F(StorageManagerTest, RequestsInOneFrameGiveOneWriteAndNoneIsDropped) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    ASSERT_EQ(StorageManager::Progress(), 1);

    // SaveData only records a request; the write itself starts with a later frame, so requests
    // made before that frame share one write.
    StorageManager::SaveData(false);
    StorageManager::SaveData(false);
    StorageManager::SaveData(false);
    Settle();
    EXPECT_EQ(StorageManager::Progress(), 2) << "three requests in one frame, one write";

    // Requests during a loop-started write: one more write after it.
    StorageManager::SaveData(false);
    // One frame is enough to start the write but must not finish it, or the next two requests
    // would not fall into a running write. The assert below guards this.
    Engine::TestLoop::Frames(1);
    ASSERT_TRUE(StorageManager::IsSaving());
    StorageManager::SaveData(false);
    StorageManager::SaveData(false);
    Settle();
    // The counter goes from 2 to 3 with the write under way and to 4 with the one that follows it.
    // The two requests made meanwhile count as one.
    EXPECT_EQ(StorageManager::Progress(), 4);

    // A request during a write started by a focus loss is not dropped either; a pause during that
    // write starts no second one.
    StorageManager::GetStorageModel<HeroSave>()->Level = 9;
    Engine::World::Get().NotifyFocus(false);
    // Unlike SaveData, a focus loss starts its write at once: no frame has run since the call. Its
    // copy was taken with level 9, so level 10 needs a further write.
    ASSERT_TRUE(StorageManager::IsSaving());
    StorageManager::GetStorageModel<HeroSave>()->Level = 10;
    StorageManager::SaveData(false);
    Engine::World::Get().NotifyPause(true);
    Settle();
    // The write of the focus loss is number 5 and the one for the request during it is 6. A second
    // write started by the pause would have given 7.
    EXPECT_EQ(StorageManager::Progress(), 6);
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 10);

    // Requests while saves are ignored are written once they are allowed again.
    StorageManager::SetIgnoreSave(true);
    StorageManager::GetStorageModel<HeroSave>()->Level = 11;
    StorageManager::SaveData(false);
    // Three frames are ample time for a write to start. That the counter stays at 6 shows the
    // request is being held back, and the 7 below that it was not lost.
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(StorageManager::Progress(), 6);
    StorageManager::SetIgnoreSave(false);
    Settle();
    EXPECT_EQ(StorageManager::Progress(), 7);
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 11);
}

// No frame follows a quit: a quit while a loop-started write runs waits for its files, then
// writes the changes made since, so the last of them is on disk.
TEST_F(StorageManagerTest, AQuitDuringALoopWriteWritesOnceMoreAfterIt) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    // Atomic because the hook reads and changes them on the worker thread while the main thread
    // and the releasing thread run.
    std::atomic<bool> quitting{false};
    std::atomic<int> steps{0};
    // The loop's write is held on its worker until the quit has begun.
    StorageManager::SetCommitHook([&](CommitStep) {
        // Only the first step of the first write is held. The count is above 0 afterwards, so the
        // write made at quit passes through the hook without waiting.
        if (steps++ == 0)
            while (!quitting)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    StorageManager::GetStorageModel<HeroSave>()->Level = 5;
    StorageManager::SaveData(false);
    Engine::TestLoop::Frames(1);
    ASSERT_TRUE(StorageManager::IsSaving());
    StorageManager::GetStorageModel<HeroSave>()->Level = 6;
    // Quit blocks the main thread until the running write is done, so the main thread cannot let
    // the worker go itself. This thread does so after 20 ms of real time, by which time the quit
    // should be waiting; without it the test would hang.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        quitting = true;
    });
    Engine::Application::Quit();
    release.join();
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 6)
        << "the change after the running write is written at quit";
    EXPECT_EQ(HeroLevelIn(ReadFile(ArchiveFiles::BackupPath(MainPath()))), 5) << "after the running write";
    // Start-up wrote 1, the held write 2 with level 5, and the quit 3 with level 6. The held write
    // is thus the backup of the last one.
    EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 3);
}

// The loop's own time limit is a quit like any other: when the loop returns, the final save is on
// disk and holds the last change, whether a write was running at the limit or none was.
class TimeLimitTest : public StorageTest {
protected:
    // Hears of the quit before the storage manager does (made first), and sees whether a write runs.
    struct QuitWitness : Engine::Behaviour {
        // Empty until the quit is heard of. The comparison further down then fails for either
        // expected value, so a quit that never arrived cannot pass for one without a write.
        std::optional<bool> writing;
        void OnApplicationQuit() override { writing = StorageManager::IsSaving(); }
    };

    // Runs both tests of this class. The order matters: the witness is made first, then start-up
    // creates the models, and only then can the hook hold a pointer to one.
    void EndByTheTimeLimit(bool keepWriting) {
        auto* witness = Engine::SceneObject::Create("witness")->AddComponent<QuitWitness>();
        ASSERT_TRUE(Start().IsCompletedSuccessfully());
        HeroSave* hero = StorageManager::GetStorageModel<HeroSave>();
        // Every frame changes the save; with `keepWriting` every frame also starts a write when
        // none runs, and changes the save again after the write took its copy.
        Engine::World::Get().AddHook(Engine::FramePhase::LateUpdate, 0, [hero, keepWriting] {
            ++hero->Level;
            // Leaves a running write alone, so each new one starts after the last has ended.
            if (!keepWriting || StorageManager::IsSaving()) return;
            auto write = StorageManager::WriteData(false);
            write.Forget();
            // This jump comes after the write took its copy, so the file being written is behind
            // the model by at least 1000. Only a further save at quit can bring the two together.
            hero->Level += 1000;
        });
        Engine::Loop::Run(1.0);
        ASSERT_TRUE(Engine::Loop::TimeLimitReached());
        // Guards the set-up: if no write ran at the limit, or one did where none should, the
        // checks on the file would pass without having tested the intended situation.
        ASSERT_EQ(witness->writing, keepWriting) << "whether a write ran at the limit";
        EXPECT_TRUE(Engine::Application::IsQuitting());
        const Bytes onDisk = ReadFile(MainPath());
        // keepWriting counts as 1 or 0 here, so the level must be above 1000 when the hook started
        // writes and above 0 otherwise. This shows that the hook really ran.
        EXPECT_GT(hero->Level, 1000 * keepWriting);
        EXPECT_EQ(HeroLevelIn(onDisk), hero->Level) << "the last change is on disk";
        ASSERT_TRUE(Decode(onDisk));
        EXPECT_EQ(Decode(onDisk)->progress, StorageManager::Progress()) << "the last save made is on disk";
    }
};

TEST_F(TimeLimitTest, AtTheLimitWithNoWriteRunningTheFinalSaveIsOnDisk) {
    // Nothing writes while the loop runs, so the levels added in its frames can reach the disk
    // only through the save at quit.
    EndByTheTimeLimit(false);
}

TEST_F(TimeLimitTest, AtTheLimitDuringAWriteTheFinalSaveFollowsItOnDisk) {
    EndByTheTimeLimit(true);
}

TEST_F(StorageManagerTest, AWriteThatCannotBeEncodedLeavesTheFilesAndTheLoopWorking) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    const Bytes before = ReadFile(MainPath());
    // The byte 0xff occurs nowhere in valid UTF-8, so encoding the model fails before any file is
    // touched.
    StorageManager::GetStorageModel<HeroSave>()->Name = "\xff\xfe not UTF-8";
    TestSupport::ExpectLog("could not be encoded");
    StorageManager::SaveData(false);
    Settle();
    EXPECT_EQ(ReadFile(MainPath()), before);
    StorageManager::GetStorageModel<HeroSave>()->Name = "ok";
    StorageManager::SaveData(false);
    Settle();
    // Start-up took 1, the failed write 2 and the good one 3. The gap does no harm, as copies are
    // compared only by which number is greater.
    EXPECT_EQ(StorageManager::Progress(), 3) << "the failed write used up its number";
    EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 3);
}

TEST_F(StorageManagerTest, UploadsAtMostOncePerIntervalUnlessAskedAtOnce) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    ASSERT_EQ(cloud->uploadedProgress, std::vector<int32_t>{1});
    // Start-up has already asked the backend, so the later counts are taken relative to this
    // value.
    const int infoCalls = cloud->infoCalls;

    Engine::TestLoop::Seconds(10);
    StorageManager::SaveData(false);
    Settle();
    EXPECT_EQ(cloud->infoCalls, infoCalls) << "10 s after the last upload: the backend is not asked";
    EXPECT_EQ(cloud->uploadedProgress, std::vector<int32_t>{1});

    StorageManager::SaveData(true);
    Settle();
    EXPECT_EQ(cloud->infoCalls, infoCalls + 1);
    // Progress 2 was written to disk but not uploaded, hence the gap. Being asked at once skips
    // the interval, though not the question to the backend, which is why infoCalls rises by one.
    EXPECT_EQ(cloud->uploadedProgress, (std::vector<int32_t>{1, 3}));

    Engine::TestLoop::Seconds(601);
    StorageManager::SaveData(false);
    Settle();
    EXPECT_EQ(cloud->uploadedProgress, (std::vector<int32_t>{1, 3, 4})) << "the interval has passed";

    // A cloud copy that is not older is left alone.
    cloud->storedProgress = 50;
    // The local counter reaches 5 with this write, far below the 50 on the server. Even an upload
    // asked for at once does not go over a newer copy.
    StorageManager::SaveData(true);
    Settle();
    EXPECT_EQ(cloud->uploadedProgress.size(), 3u);
}

TEST_F(StorageManagerTest, AVisitorDownloadsButNeverUploads) {
    login->visitor = true;
    cloud->stored = Archive(3, 103);
    cloud->storedProgress = 3;
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 103);
    StorageManager::SaveData(true);
    Settle();
    // The write of start-up alone brings the counter to 4 against the cloud's 3, and the request
    // above skips the interval, so a player who is not a visitor would have uploaded.
    EXPECT_EQ(cloud->uploads, 0);
    EXPECT_EQ(cloud->downloads, 1);
}

TEST_F(StorageManagerTest, CloudFailuresShowTheRetryAlertAndOneRunDownloads) {
    cloud->stored = Archive(6, 106);
    cloud->storedProgress = 6;
    SaveCloudInfo fail;
    fail.errorCode = -1;
    fail.errorName = "Fail";
    // Used up one by one: the first attempt and the first retry fail, and the second retry gets
    // the real answer. Both failures come before any download, so one download is expected in all.
    cloud->infoFailures = {fail, fail};
    auto t = Start();
    ASSERT_FALSE(t.IsCompleted());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "存档下载失败，请检查网络连接是否正常！\nFail");
    EXPECT_EQ(dialogs->alerts[0].button, "重试");
    dialogs->alerts[0].onPress();
    // The second alert is there without a frame in between, because pressing the button runs the
    // failing step again straight away.
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    dialogs->alerts[1].onPress();
    Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 10);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(cloud->downloads, 1);
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 106);

    // A download that fails its hash check names the failure; a retry runs the step again.
    std::filesystem::remove_all(folder_);
    // The folder is gone, so only the cloud can supply the save. The count starts at 0 again to
    // cover this part alone: one failed download and one good one.
    cloud->downloads = 0;
    dialogs->alerts.clear();
    Restart();
    cloud->downloadFailures = {SaveCloudAnswer{-1, "Fail"}};
    auto again = Start();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "存档下载失败，请检查网络连接是否正常！\nFail");
    dialogs->alerts[0].onPress();
    Engine::TestLoop::FramesUntil([&] { return again.IsCompleted(); }, 10);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(cloud->downloads, 2);
}

// A cloud copy that cannot be used comes back the same at every retry: beside a good local archive
// it counts as none, and the counter passes it, so the first upload repairs the server's copy.
TEST_F(StorageManagerTest, AnUnusableCloudCopyIsNoCopyBesideAGoodLocalArchiveAndIsReplaced) {
    Bytes unreadable = Archive(9, 109);
    // Cutting off 32 bytes takes a whole block, so the file still has an archive's shape but lacks
    // its end. It passes the hash check and fails only when it is deciphered.
    unreadable.resize(unreadable.size() - 32);
    struct Case {
        const char* name;
        Bytes stored;
        int damagedDownloads;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"bytes that do not decipher", unreadable, 0, "the cloud copy cannot be read"},
        {"bytes that fail their hash", Archive(9, 109), 100, "the cloud copy fails its hash check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        dialogs = std::make_shared<FakeDialogs>();
        Restart();
        cloud->stored = c.stored;
        cloud->storedProgress = 9;
        cloud->damagedDownloads = c.damagedDownloads;
        WriteFile(MainPath(), Archive(2, 1));
        LogCapture::Begin();
        ASSERT_TRUE(Start().IsCompletedSuccessfully());
        EXPECT_TRUE(dialogs->alerts.empty());
        // No retry and no alert: with a good local archive the copy is given up after a single
        // download.
        EXPECT_EQ(cloud->downloads, 1);
        EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 1);
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, c.said));
        // The local archive stands at 2, and its next number, 3, would not be above the server's
        // 9, so the bad copy would stay for good. Counting on from 9 makes the first write 10,
        // which the upload rule lets through.
        EXPECT_EQ(cloud->uploadedProgress, std::vector<int32_t>{10}) << "the first write replaces it";
        EXPECT_EQ(HeroLevelIn(cloud->stored), 1);
    }
}

// With no local archive a copy that comes back damaged again and again is offered to be replaced
// by a new save, as damaged local files are; the upload then puts the new save over it.
TEST_F(StorageManagerTest, ACloudCopyDamagedAgainAndAgainOffersANewSave) {
    cloud->stored = Archive(9, 109);
    cloud->storedProgress = 9;
    cloud->damagedDownloads = 100;
    LogCapture::Begin();
    auto t = Start();
    // Two failed downloads are answered with the plain retry alert; the third brings the offer of
    // a new save. Each press adds one alert and one download, which gives the 3 downloads checked
    // at the end.
    for (int retry = 0; retry < 2; ++retry) {
        ASSERT_EQ(dialogs->alerts.size(), static_cast<size_t>(retry + 1));
        EXPECT_EQ(dialogs->alerts.back().button, "重试");
        dialogs->alerts.back().onPress();
        Engine::TestLoop::Frames(2);
    }
    ASSERT_EQ(dialogs->alerts.size(), 3u);
    EXPECT_NE(dialogs->alerts[2].content.find("云端存档已损坏"), std::string::npos);
    EXPECT_EQ(dialogs->alerts[2].button, "开始新存档");
    EXPECT_FALSE(t.IsCompleted()) << "nothing replaces it without the player's word";
    dialogs->alerts[2].onPress();
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 30));
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    Settle();
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 0);
    EXPECT_EQ(cloud->downloads, 3);
    // The new save counts on from the damaged copy's 9 and not from 0, since a new save at 1 would
    // be older than the copy it is to replace.
    EXPECT_EQ(cloud->uploadedProgress, std::vector<int32_t>{10});
}

// Nobody taps a headless run's retry: the cloud step is tried again after each delay, and once
// they are used up the start-up stops with the cause, well within 30 s of game time.
TEST_F(StorageManagerTest, AHeadlessCloudStepRetriesThenStopsNamingTheCause) {
    SaveCloudInfo silent;
    silent.errorCode = -3;
    silent.errorName = "ClientException";
    silent.errorMessage = "the backend did not answer within 10 s";
    // Sets a backend that stayed silent apart from one that answered with an error. The message
    // above must turn up in the reason the start-up gives when it stops.
    silent.noAnswer = true;
    struct Case {
        const char* name;
        int infoFailures, damagedDownloads;
        bool local;
        const char* cause; // empty: the start-up goes on
    };
    // The last case uses up the limit exactly: two attempts fail at the info, the third at a
    // damaged download, and the fourth succeeds. The second case shows that silence stops the
    // start-up even beside a local archive, whereas a damaged copy beside one just counts as none.
    const std::vector<Case> cases = {
        {"the info never answers", 100, 0, false, "the backend did not answer"},
        {"the info never answers beside a local archive", 100, 0, true, "the backend did not answer"},
        {"the copy always fails its hash", 0, 100, false, "fails its hash check"},
        {"a drop ridden out", 2, 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        dialogs = std::make_shared<FakeDialogs>();
        Restart();
        Headless();
        cloud->stored = Archive(9, 109);
        cloud->storedProgress = 9;
        // 100 failures are far more than the attempts made, so the backend in effect never
        // recovers.
        cloud->infoFailures.assign(static_cast<size_t>(c.infoFailures), silent);
        cloud->damagedDownloads = c.damagedDownloads;
        if (c.local) WriteFile(MainPath(), Archive(2, 1));
        LogCapture::Begin();
        if (*c.cause) TestSupport::ExpectLog("start-up stops");
        // Measured on the game's clock, which the test frames move on, so the delays between the
        // retries take no real waiting.
        const double began = Engine::Time::UnscaledTime();
        auto t = StorageManager::Startup(std::to_string(kUser), kUser, "auth", true, 600);
        Engine::TestLoop::FramesUntil([&] { return t.IsCompleted() || dialogs->exits > 0; }, 30 * 60);
        EXPECT_LT(Engine::Time::UnscaledTime() - began, 30);
        EXPECT_TRUE(dialogs->alerts.empty());
        if (!*c.cause) {
            ASSERT_TRUE(t.IsCompletedSuccessfully());
            EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 109);
            continue;
        }
        EXPECT_FALSE(t.IsCompleted());
        EXPECT_EQ(dialogs->exits, 1);
        // The first attempt and three retries. The case with the damaged download gives 4 as well,
        // because each retry repeats the whole cloud step, starting with the info.
        EXPECT_EQ(cloud->infoCalls, 4) << "three retries";
        EXPECT_NE(StorageManager::StartFailure().find(c.cause), std::string::npos)
            << StorageManager::StartFailure();
        EXPECT_NE(StorageManager::StartFailure().find("after 3 retries"), std::string::npos);
        EXPECT_EQ(cloud->uploads, 0);
    }
}

TEST_F(StorageManagerTest, FocusLostDuringTheCloudAlertWritesNothing) {
    const Bytes real = Archive(4, 44);
    WriteFile(MainPath(), real);
    SaveCloudInfo fail;
    fail.errorCode = -3;
    fail.errorName = "ClientException";
    cloud->infoFailures = {fail};
    auto t = Start();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    // After start-up either of these calls can begin a write at once. Here the alert is still open
    // and no model exists yet, so a write would replace the player's archive with an empty one.
    Engine::World::Get().NotifyFocus(false);
    Engine::World::Get().NotifyPause(true);
    Engine::TestLoop::Frames(5);
    EXPECT_EQ(ReadFile(MainPath()), real) << "no archive without its models over the real one";
    EXPECT_FALSE(std::filesystem::exists(ArchiveFiles::BackupPath(MainPath())));

    dialogs->alerts[0].onPress();
    Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 10);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    Settle();
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 44);
    EXPECT_EQ(HeroLevelIn(ReadFile(MainPath())), 44);
    // The backup has the very bytes the player started with: the first write came only after the
    // models were loaded, and it moved the untouched original into the backup's place.
    EXPECT_EQ(ReadFile(ArchiveFiles::BackupPath(MainPath())), real);
}

// Bytes that are no archive of any password (not a salt, a vector and whole blocks) are damage,
// not another build's: kept aside, and a new save starts only when the player agrees.
TEST_F(StorageManagerTest, DamagedFilesAreKeptAsideAndANewSaveWaitsForThePlayer) {
    std::mt19937 random(7);
    // Takes any length, unlike `blocks` in the test above. The lengths used below leave a
    // remainder after the first 64 bytes and whole blocks of 32: 500 leaves 20 and 1000 leaves 8,
    // and so does the zero-filled main file, where 100 leaves 4.
    auto noise = [&](size_t n) {
        Bytes b(n);
        for (auto& x : b)
            x = static_cast<uint8_t>(random());
        return b;
    };
    struct Case {
        const char* name;
        Bytes main, backup;
    };
    const std::vector<Case> cases = {
        {"zero bytes and random bytes", Bytes(100, 0), noise(500)},
        {"random bytes, no backup", noise(1000), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        dialogs = std::make_shared<FakeDialogs>();
        Restart();
        WriteFile(MainPath(), c.main);
        if (!c.backup.empty()) WriteFile(ArchiveFiles::BackupPath(MainPath()), c.backup);
        LogCapture::Begin();
        auto t = Start();
        EXPECT_FALSE(t.IsCompleted()) << "no new save without the player's word";
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_NE(dialogs->alerts[0].content.find("已损坏"), std::string::npos);
        // The alert must not speak of a password here, since bytes of this shape cannot have come
        // from another build. Blaming one would send the player looking for a version that does
        // not exist.
        EXPECT_EQ(dialogs->alerts[0].content.find("密码"), std::string::npos) << "not another build's";
        EXPECT_FALSE(LogCapture::Contains(Engine::LogLevel::Error, "this build's save password"));
        EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "are damaged"));
        const std::string f = MainPath().string();
        EXPECT_EQ(ReadFile(f + ".unreadable-1"), c.main) << "kept aside";
        if (!c.backup.empty()) {
            EXPECT_EQ(ReadFile(f + ".bak.unreadable-1"), c.backup);
        }
        dialogs->alerts[0].onPress();
        ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return t.IsCompleted(); }, 30));
        Settle();
        EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 0);
        EXPECT_EQ(Decode(ReadFile(MainPath()))->progress, 1) << "the new save";
        EXPECT_EQ(dialogs->exits, 0);
    }
}

// Nobody answers a headless run: what needs the player's word ends it at once, with the reason.
TEST_F(StorageManagerTest, AHeadlessRunStopsAtOnceWhereThePlayerWouldBeAsked) {
    const SaveCipher other("Zq8Kx2Lm4Np6Rs0Tv1Wy3Ab5Cd7Ef9Gh");
    struct Case {
        const char* name;
        Bytes main;
        const char* reason;
    };
    // Each case is one that would open an alert for a player: the offer of a new save for the
    // first two, the exit dialog for the third. In all three the cloud has no copy to fall back
    // on.
    const std::vector<Case> cases = {
        {"damaged", Bytes(100, 0), "damaged"},
        {"another password", Archive(8, 80, kUser, &other),
         "another build's save password, or they are damaged"},
        {"another player", Archive(4, 44, 777), "names user 777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        cloud = std::make_shared<FakeCloud>();
        dialogs = std::make_shared<FakeDialogs>();
        Restart();
        Headless();
        WriteFile(MainPath(), c.main);
        TestSupport::ExpectLog("start-up stops");
        auto t = Start();
        EXPECT_FALSE(t.IsCompleted());
        EXPECT_EQ(dialogs->exits, 1) << "ended at once";
        EXPECT_TRUE(dialogs->alerts.empty());
        EXPECT_NE(StorageManager::StartFailure().find(c.reason), std::string::npos)
            << StorageManager::StartFailure();
        EXPECT_EQ(cloud->uploads, 0);
    }
}

// A damaged byte can change the archive's user id: the backup that names the player is used.
TEST_F(StorageManagerTest, AMainArchiveNamingAnotherUserFallsBackToThePlayersBackup) {
    // The main archive deciphers well and has the higher counter, 5 against 4, but names user 777.
    // The user id is checked before the counters matter, so the backup at 4 is used.
    const Bytes main = Archive(5, 50, 777);
    WriteFile(MainPath(), main);
    WriteFile(ArchiveFiles::BackupPath(MainPath()), Archive(4, 40));
    LogCapture::Begin();
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_TRUE(dialogs->alerts.empty()) << "no cheat verdict";
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 40);
    EXPECT_EQ(ReadFile(MainPath().string() + ".unreadable-1"), main);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "names user 777"));
}

TEST_F(StorageManagerTest, AnotherUsersArchiveStopsStartupBehindTheExitDialog) {
    const Bytes other = Archive(4, 44, 777);
    // No backup is written here, so nothing on disk names the player. This is what separates the
    // exit dialog from the silent fallback in the test before.
    WriteFile(MainPath(), other);
    TestSupport::ExpectLog("start-up stops");
    auto t = Start();
    Engine::TestLoop::Frames(5);
    EXPECT_FALSE(t.IsCompleted());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "检测到您的存档数据存在作弊行为！");
    EXPECT_EQ(dialogs->alerts[0].button, "退出游戏");
    // The verdict on the local file comes before the cloud step, so the backend is not asked at
    // all.
    EXPECT_EQ(cloud->infoCalls, 0);
    // A focus loss behind the dialog must not write either: the other user's archive keeps its
    // exact bytes.
    Engine::World::Get().NotifyFocus(false);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(ReadFile(MainPath()), other);
    dialogs->alerts[0].onPress();
    EXPECT_EQ(dialogs->exits, 1);
}

TEST_F(StorageManagerTest, ACloudCopyOfAnotherUserIsNotUsed) {
    // The copy has the higher counter, 9 against 2, and would win if the user id inside it were
    // not checked first. Unlike a foreign local archive it does not stop the start-up; it is
    // passed over with a warning.
    cloud->stored = Archive(9, 109, 777);
    cloud->storedProgress = 9;
    WriteFile(MainPath(), Archive(2, 1));
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    EXPECT_EQ(StorageManager::GetStorageModel<HeroSave>()->Level, 1);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Warning, "belongs to user 777"));
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(StorageManagerTest, AClassThatIsNoStorageModelIsRefused) {
    ASSERT_TRUE(Start().IsCompletedSuccessfully());
    TestSupport::ExpectLog("存档数据类型需 'StorageModelAttribute' 特性进行标记");
    // A refused class gives a null pointer and an error in the log, not an exception, so callers
    // have to check the result.
    EXPECT_EQ(StorageManager::GetStorageModel<NotAModel>(), nullptr);
    EXPECT_TRUE(LogCapture::Contains(Engine::LogLevel::Error, "StorageModelAttribute"));
    // The arguments are valid, so the fault comes from the start-up that has already been done.
    // The error type differs from the ArgumentError for bad arguments.
    auto second = StorageManager::Startup("1001", kUser, "", true, 600);
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.Result(), Lumo::InvalidOperationError);
}

} // namespace
} // namespace StorageTests
