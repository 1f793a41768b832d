// The start-up load: the pack "AllConfigData" through the asset front end, then every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigPack.h"
#include "config/PackWriter.h"
#include "config/text/CodeI18N.h"
#include "config/text/TextMapper.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "framework/base/Exceptions.h"
#include "framework/resources/ResManager.h"
#include "tests/config/PackFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Game::Runtime::ConfigManager;
using Lumo::Manager::ResManager;

// The real catalogue and tables are read from here; the tests write only into their temporary
// folders.
const std::filesystem::path kRepo = GAME_SOURCE_DIR;

// A content folder of its own: the demo catalogue, and the pack each case writes.
class ConfigInit : public testing::Test {
protected:
    // The content and data paths are global to the process, so the old ones are kept for TearDown.
    // Only the catalogue is copied: a pack exists only once a test has written it, which the test
    // of the absent pack relies on.
    void SetUp() override {
        savedContent_ = Engine::Application::ContentPath();
        savedData_ = Engine::Application::PersistentDataPath();
        std::filesystem::create_directories(content_.Path() / "config");
        std::filesystem::copy_file(kRepo / "content/catalog.json", content_.Path() / "catalog.json");
        Engine::Application::SetContentPath(content_.Path());
        Engine::Application::SetPersistentDataPath(data_.Path());
    }
    // Runs after a failed assertion too, so no loaded tables or temporary paths reach the next
    // test.
    void TearDown() override {
        ConfigManager::Reset();
        Engine::Application::SetContentPath(savedContent_);
        Engine::Application::SetPersistentDataPath(savedData_);
    }
    // Writes to the path the manager itself names, under the temporary content folder.
    void WritePack(const std::vector<uint8_t>& bytes) {
        cfg::WritePackFile(content_.Path() / ConfigManager::ConfigPath(), bytes);
    }
    // Runs frames until the task ends and gives its failure (null when it succeeded).
    static std::exception_ptr Run(const Engine::Task<>& task) {
        // Drives frames first, because the load does not finish in the call that starts it; the
        // failure is then returned and not thrown, so the caller can inspect it.
        TestSupport::RunUntilDone(task);
        return task.Exception();
    }
    // Rethrows the error so that the catch clauses can sort it by type. The clause for E has to
    // stand before the one for std::exception, which would otherwise catch E's errors as well. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    template <class E> static void ExpectFailure(std::exception_ptr error, const std::string& fragment) {
        ASSERT_TRUE(error) << "the task succeeded";
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "another error: " << e.what();
        }
    }

    TestSupport::TempDir content_, data_;
    std::filesystem::path savedContent_, savedData_;
};

// Uses the repository's own tables, so it also fails when they can no longer be encoded or loaded.
TEST_F(ConfigInit, LoadsTheDemoPackThroughTheAssetFrontEnd) {
    WritePack(cfg::BuildPack(kRepo / "content/config"));
    auto init = ConfigManager::Init();
    EXPECT_FALSE(init.IsCompleted()) << "the pack arrives with the frame loop";
    // The registry must not be visible before the pack has arrived; a caller that reads it too
    // early gets null and not half-filled tables.
    EXPECT_EQ(ConfigManager::Tables(), nullptr);
    EXPECT_EQ(Run(init), nullptr);

    cfg::Tables* t = ConfigManager::Tables();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->CodeI18N, nullptr);
    EXPECT_EQ(t->CodeI18N->SureDesc, "确定");
    ASSERT_NE(t->TextMapper, nullptr);
    EXPECT_NE(t->TextMapper->GetOrDefault("CodeI18N.SureDesc"), nullptr);
    EXPECT_TRUE(ConfigManager::AllConfigData().count("codei18n"));
    EXPECT_TRUE(ResManager::IsLoaded("AllConfigData")) << "the pack asset is not released";
}

TEST_F(ConfigInit, APackTheContentCannotGiveFailsTheTask) {
    // No pack file where the catalogue says.
    TestSupport::ExpectLog("Cannot load the asset 'AllConfigData'");
    // An absent asset surfaces as a null reference error that names the asset, and no registry is
    // made.
    ExpectFailure<Lumo::NullReferenceError>(Run(ConfigManager::Init()), "\"AllConfigData\"");
    EXPECT_EQ(ConfigManager::Tables(), nullptr);
}

TEST_F(ConfigInit, APackPathThatIsAFolderSaysSo) {
    // Puts a folder at the very path where the pack file belongs. The task fails with the same
    // error as for an absent file, so only the log line tells the two apart.
    std::filesystem::create_directories(content_.Path() / ConfigManager::ConfigPath());
    TestSupport::ExpectLog("is a folder, not a file");
    ExpectFailure<Lumo::NullReferenceError>(Run(ConfigManager::Init()), "\"AllConfigData\"");
    EXPECT_EQ(ConfigManager::Tables(), nullptr);
}

// Shortens the pack by three bytes and expects the damage to stay in one table's data: the pack is
// still split into all its entries, and the error comes from reading that table.
TEST_F(ConfigInit, APackCutInsideItsLastTableFileFailsOnlyThatTable) {
    ConfigTest::PackFixture p;
    p.sources["codei18n"] = R"({"SureDesc": "确定", "CancelDesc": "取消"})";
    std::vector<cfg::PackEntry> entries = p.Entries();
    auto last =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "codei18n"; });
    ASSERT_NE(last, entries.end());
    // Moves codei18n to the end and keeps the order of the others, so that the bytes cut off below
    // belong to this table and to no other.
    std::rotate(last, last + 1, entries.end());
    // The size before the cut, taken from the entry itself so that the later check does not depend
    // on the fixture's texts.
    const size_t whole = entries.back().data.size();
    std::vector<uint8_t> bytes = cfg::EncodePack(entries);
    bytes.resize(bytes.size() - 3);
    WritePack(bytes);

    std::exception_ptr error = Run(ConfigManager::Init());
    ExpectFailure<Lumo::ConfigFormatError>(error, "codei18n");
    ASSERT_NE(ConfigManager::Tables(), nullptr) << "the pack itself was read";
    // The entry is kept at its shortened length: the pack reader passes on what is there, and the
    // table's own reader finds the gap.
    EXPECT_EQ(ConfigManager::AllConfigData().at("codei18n").size(), whole - 3);
    EXPECT_EQ(ConfigManager::AllConfigData().size(), entries.size());
}

// One broken pack and the stage at which it must fail. The bytes come from a function, so a pack
// is built when its test runs and not while the cases are being registered.
struct BadPack {
    const char* name;
    std::vector<uint8_t> (*bytes)();
    bool registryCreated; // the failure came from a table, after the registry was made
};

class ConfigInitBadPack : public ConfigInit, public testing::WithParamInterface<BadPack> {};

TEST_P(ConfigInitBadPack, FailsTheTaskWithTheReadersError) {
    WritePack(GetParam().bytes());
    std::exception_ptr error = Run(ConfigManager::Init());
    // The stage decides both the error and what remains: a table that is absent from the pack
    // fails by its name after the registry exists, while an unreadable pack fails before there is
    // one.
    if (GetParam().registryCreated) {
        ExpectFailure<Lumo::ArgumentNullError>(error, "\"codei18n\"");
        EXPECT_NE(ConfigManager::Tables(), nullptr);
    } else {
        ExpectFailure<Lumo::ConfigFormatError>(error, "config pack");
        EXPECT_EQ(ConfigManager::Tables(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigInitBadPack,
                         testing::Values(BadPack{"EndsInsideTheHeader",
                                                 [] {
                                                     // Three bytes, too few for the header, so the reader
                                                     // fails before it reaches any entry.
                                                     return std::vector<uint8_t>{0x01, 0x00, 0x00};
                                                 },
                                                 false},
                                         BadPack{"LacksATableFile",
                                                 [] {
                                                     ConfigTest::PackFixture p;
                                                     // The pack is well formed but has no codei18n entry,
                                                     // so the failure comes only when that table is asked
                                                     // for.
                                                     p.sources.erase("codei18n");
                                                     return p.Pack();
                                                 },
                                                 true}),
                         [](const testing::TestParamInfo<BadPack>& i) { return i.param.name; });

} // namespace
