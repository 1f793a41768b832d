// The preference store: kinds and defaults, reloads, and files left broken by a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/fixtures/assets/TempDir.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(dir.Path()); }

    // What a new run of the program sees.
    static void Restart() { World::Reset(); }
    static void WriteFile(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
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
    PlayerPrefs::SetFloat("whole", 2.0f);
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
    PlayerPrefs::SetString("Language", "{\"Type\":0}");
    PlayerPrefs::SetInt("BGMMute", 1);
    PlayerPrefs::SetFloat("SFXVol", 0.1f);
    PlayerPrefs::SetInt("big", 2147483647);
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

TEST_F(PlayerPrefsTest, DeletionsTakeEffectAndAreSaved) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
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
    EXPECT_FALSE(fs::exists(Main().string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, ATruncatedFileIsKeptAsideAndTheLastSaveRestored) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string whole = ReadFile(Main());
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
    for (const char* text : {"not json", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        WriteFile(Main(), text);
        fs::remove(PlayerPrefs::BackupPath());
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        PlayerPrefs::SetInt("coins", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) ++aside;
    EXPECT_EQ(aside, 3);
}

TEST_F(PlayerPrefsTest, ASaveThatCannotWriteFailsLoudly) {
    Application::SetPersistentDataPath(dir.Path() / "file");
    WriteFile(dir.Path() / "file", "in the way");
    TestSupport::ExpectLog("Cannot save the preferences");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
}

} // namespace
