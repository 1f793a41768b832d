// The preference store: kinds and defaults, reloads, and files left broken by a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// The store is static, so tests share it within the process; a fresh temporary folder keeps their
// files apart. Restart drops the values in memory, and the next access reads the file again. Tests
// therefore call Save first for whatever must survive, and put broken files in place before
// Restart.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(dir.Path()); }

    // What a new run of the program sees.
    static void Restart() { World::Reset(); }
    static void WriteFile(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // Reads the bytes unchanged, so that a file set aside can be compared exactly with what was
    // written.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path Main() const { return dir.Path() / "prefs.json"; }

    TestSupport::TempDir dir;
};

TEST_F(PlayerPrefsTest, AbsentKeysAndKeysOfAnotherKindGiveTheDefault) {
    PlayerPrefs::SetString("s", "text");
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 0.25f);
    // A float without a fraction must stay a float: asked for as an int, it gives the default -1,
    // not 2.
    PlayerPrefs::SetFloat("whole", 2.0f);
    // Each key is read as all three kinds, and two of the reads must miss. No conversion takes
    // place: the int 7 read as a float gives -1.5, not 7.0.
    struct Case {
        const char* key;
        std::string asString;
        int asInt;
        float asFloat;
    };
    // Defaults asked for: "d", -1, -1.5.
    for (const Case& c : {Case{"s", "text", -1, -1.5f}, Case{"i", "d", 7, -1.5f}, Case{"f", "d", -1, 0.25f},
                          Case{"whole", "d", -1, 2.0f}, Case{"absent", "d", -1, -1.5f}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "d"), c.asString);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat);
    }
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    // A key changes kind when set with another.
    PlayerPrefs::SetInt("s", 3);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 3);
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAReload) {
    // The value is itself JSON with quotes, so it comes back intact only if saving escapes it.
    PlayerPrefs::SetString("Language", "{\"Type\":0}");
    PlayerPrefs::SetInt("BGMMute", 1);
    PlayerPrefs::SetFloat("SFXVol", 0.1f);
    PlayerPrefs::SetInt("big", 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    PlayerPrefs::SetInt("small", -2147483647 - 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 5);

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "{\"Type\":0}");
    EXPECT_EQ(PlayerPrefs::GetInt("BGMMute"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("SFXVol"), 0.1f) << "a float comes back exactly";
    EXPECT_EQ(PlayerPrefs::GetInt("big"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("small"), -2147483647 - 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved")) << "only Save writes";
}

// Each deletion is checked twice, in memory and after a reload. A deletion that never reached the
// file would bring the key back on Restart.
TEST_F(PlayerPrefsTest, DeletionsTakeEffectAndAreSaved) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must neither fail nor disturb the others.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// The leftover lacks its closing brace and holds 99, so reading 99 would mean that the temporary
// file had been taken for the store. The second save, with 130, shows that the leftover does not
// block later saves either.
TEST_F(PlayerPrefsTest, AHalfWrittenTemporaryFileLeavesTheSavedValues) {
    PlayerPrefs::SetInt("coins", 120);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A crash in the middle of the next save leaves its temporary file behind.
    WriteFile(Main().string() + ".tmp", "{\"coins\": 99");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    PlayerPrefs::SetInt("coins", 130);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 130);
}

// No main file exists here, so coins must be absent: a temporary file is never adopted as the
// store. Both forms of temporary name have to be gone once the lock is held and the store has been
// read.
TEST_F(PlayerPrefsTest, TheOwnerOfTheDataFolderClearsTemporaryFilesACrashLeft) {
    WriteFile(Main().string() + ".tmp", "{\"coins\": 99");
    WriteFile(Main().string() + ".tmp-77-3", "{\"coins\"");
    std::string error;
    ASSERT_TRUE(Application::LockPersistentDataPath(&error)) << error;
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(fs::exists(Main().string() + ".tmp"));
    EXPECT_FALSE(fs::exists(Main().string() + ".tmp-77-3"));
    // The lock belongs to the process and not to the fixture, so it is released before the next
    // test.
    Application::UnlockPersistentDataPath();
}

// The parent rereads the file before each save while the child keeps replacing it. Neither takes
// the folder lock, so whole files depend on the way Save replaces them. Values may overwrite each
// other; only failed saves and unreadable files count as errors.
TEST_F(PlayerPrefsTest, TwoProcessesSavingIntoOneFolderNeverSeeATornFile) {
    PlayerPrefs::SetInt("parent", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An expectation that fails in the child would be recorded only in the child's memory, so
        // the result travels in the exit status. Leaving through _exit also skips the destructors
        // and exit handlers that the child inherited by the fork.
        int failed = 0;
        for (int i = 0; i < 300; ++i) {
            PlayerPrefs::SetInt("child", i);
            if (!PlayerPrefs::Save()) ++failed;
        }
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failedSaves = 0;
    for (int i = 0; i < 300; ++i) {
        Restart(); // reads the file the other process may be replacing
        PlayerPrefs::SetInt("parent", i);
        if (!PlayerPrefs::Save()) ++failedSaves;
    }
    int status = 0;
    // Waiting also makes sure that the child has finished with the folder before the fixture
    // removes it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED comes first; a child killed
    // by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the other process failed";
    EXPECT_EQ(failedSaves, 0);
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "is unreadable"));
}

// Locking twice in one process succeeds, while a forked copy must be refused. The child unlocks
// first, and its attempt still has to fail, which shows that its unlock did not release the
// parent's lock.
TEST_F(PlayerPrefsTest, ASecondGameOnTheSameDataFolderIsRefused) {
    std::string error;
    ASSERT_TRUE(Application::LockPersistentDataPath(&error)) << error;
    EXPECT_TRUE(Application::LockPersistentDataPath(&error)) << "taking it again is fine";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process: the lock it inherited is not its own to reuse.
        Application::UnlockPersistentDataPath();
        std::string why;
        bool locked = Application::LockPersistentDataPath(&why);
        // The message must hold the process id of the owner, which for the child is its parent.
        bool named = why.find("in use by another running game") != std::string::npos &&
                     why.find(std::to_string(::getppid())) != std::string::npos;
        ::_exit(!locked && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second game was not refused by name";
    Application::UnlockPersistentDataPath();
}

TEST_F(PlayerPrefsTest, AFileNestedTooDeepIsKeptAsideAndTheBackupUsed) {
    PlayerPrefs::SetInt("coins", 120);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The first depth lies just beyond the limit. The large ones would need thousands of nested
    // calls in a parser that recurses for each level, so the limit has to act before the stack
    // runs out.
    for (int depth : {PlayerPrefs::kMaxDepth + 2, 10'000, 100'000}) {
        SCOPED_TRACE(depth);
        // The brackets are balanced and the text is valid JSON, so its depth is the only reason to
        // refuse it.
        std::string deep = "{\"coins\": " + std::string(static_cast<size_t>(depth), '[') +
                           std::string(static_cast<size_t>(depth), ']') + "}";
        WriteFile(Main(), deep);
        Restart();
        // The main file no longer holds 120, so the number can only come from the backup.
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
        EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "nests deeper than"));
        ASSERT_TRUE(PlayerPrefs::Save());
        // At depth 10,000 the brackets alone take 20,000 bytes, while a store with one small
        // number stays below 100.
        EXPECT_LT(fs::file_size(Main()), 100u) << "the deep file is not written back";
    }
}

TEST_F(PlayerPrefsTest, AFileLargerThanAStoreMayHoldIsKeptAside) {
    PlayerPrefs::SetString("name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The value alone fills the limit, and the key, quotes and braces add 12 bytes. The text is
    // well formed, so only its size can have it refused.
    WriteFile(Main(), "{\"name\": \"" + std::string(PlayerPrefs::kMaxFileBytes, 'x') + "\"}");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "is larger than"));
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndSavingGoesOn) {
    PlayerPrefs::SetString("name", "Ada");
    TestSupport::ExpectLog("not valid UTF-8");
    const char* bad[] = {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const char* text : bad) {
        // Each malformed text is tried as a value and then as a key. The int has nothing wrong in
        // its value, so there the key alone must cause the refusal.
        PlayerPrefs::SetString("name", text);
        PlayerPrefs::SetString(text, "value");
        PlayerPrefs::SetInt(text, 1);
    }
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada") << "the key keeps its value";
    // Valid characters of two, three and four bytes must pass the same check and come back byte
    // for byte.
    PlayerPrefs::SetString("greeting", "h\xc3\xa9llo \xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetString("greeting"), "h\xc3\xa9llo \xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80");
}

TEST_F(PlayerPrefsTest, AStoreTooLargeToReadBackIsNotSavedOverTheLastGoodFile) {
    PlayerPrefs::SetString("a", "kept");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Either half is below the limit, but together they exceed it even before keys and quotes: a
    // limit of 100 would give 51 + 51 = 102.
    std::string half(PlayerPrefs::kMaxFileBytes / 2 + 1, 'x');
    PlayerPrefs::SetString("b", half);
    PlayerPrefs::SetString("c", half);
    TestSupport::ExpectLog("more than the");
    // The save has to fail before it touches the main file, since the reload below expects the
    // earlier content.
    EXPECT_FALSE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ATruncatedFileIsKeptAsideAndTheLastSaveRestored) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string whole = ReadFile(Main());
    // Half of a real save stands for an interrupted write: it starts like a proper store but
    // cannot be parsed to its end.
    WriteFile(Main(), whole.substr(0, whole.size() / 2));

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "is unreadable"));
    EXPECT_EQ(ReadFile(Main().string() + ".corrupt-1"), whole.substr(0, whole.size() / 2)) << "never deleted";

    // The restored values are written back whole.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
}

TEST_F(PlayerPrefsTest, AnUnreadableStoreWithoutBackupStartsEmpty) {
    // The three texts fail differently: no JSON at all, valid JSON that is not an object, and an
    // empty file.
    for (const char* text : {"not json", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        WriteFile(Main(), text);
        // Removes any backup that the save of the previous pass may have left, which would
        // otherwise bring coins back. Removing a file that does not exist is no error.
        fs::remove(PlayerPrefs::BackupPath());
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        PlayerPrefs::SetInt("coins", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) ++aside;
    // One file for each pass: a later broken file must get a new name and not replace an earlier
    // one.
    EXPECT_EQ(aside, 3);
}

TEST_F(PlayerPrefsTest, ASaveThatCannotWriteFailsLoudly) {
    // The data folder is set to a path that is then made a regular file, so no preference file can
    // be created below it.
    Application::SetPersistentDataPath(dir.Path() / "file");
    WriteFile(dir.Path() / "file", "in the way");
    TestSupport::ExpectLog("Cannot save the preferences");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
}

} // namespace
