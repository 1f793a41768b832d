// The language choices survive a restart: the game's saved language is on disk, not only in
// memory, and the framework's localisation loads the system language's file when it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/localization/LocalizationManager.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Register.h"
#include "framework/singleton/SingletonCreator.h"
#include "tests/config/PackFixture.h"
#include "tests/support/Await.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::SystemLanguage;
using Game::Runtime::LanguageManager;
using Game::Runtime::LanguageType;
namespace L = Lumo::Localization::Runtime;

// Checks that language choices hold across a restart, which the tests imitate by resetting the
// engine's world and reading the saved data again. The fixture sends saved data to a temporary
// folder, points the content path at test files and puts both paths back afterwards. Two tests run
// the game's LanguageManager and look at what it saved; a third starts the framework's
// LocalizationManager under several device and desktop languages. The last test needs no fixture
// and pins the numbers and names of the system languages.
class LanguageChoiceTest : public ConfigTest::ConfigFixture {
protected:
    void SetUp() override {
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        savedData_ = Engine::Application::PersistentDataPath();
        savedContent_ = Engine::Application::ContentPath();
        Engine::RegisterUI(); // the font kind
        Engine::Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) /
                                            "tests/config/fixtures/language");
        // A file stream does not create missing folders, so this one has to exist before
        // WriteLanguageFile is used.
        std::filesystem::create_directories(dir_ / "Lumo/Localization/Resources");
        Engine::Application::SetPersistentDataPath(dir_.Path());
    }
    void TearDown() override {
        // The backend is shared state that outlives a test; null brings the desktop back.
        Engine::Device::SetBackend(nullptr);
        // The paths are put back while dir_ still exists, since the members of a fixture are
        // destroyed after TearDown.
        Engine::Application::SetPersistentDataPath(savedData_);
        Engine::Application::SetContentPath(savedContent_);
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
        ConfigFixture::TearDown();
    }
    // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete when the function returns.
    void WriteLanguageFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "Lumo/Localization/Resources" / name, std::ios::binary) << text;
    }
    // A manager placed in the scene with its list set, as the editor leaves it, then started.
    L::LocalizationManager* StartLocalization() {
        auto* placed = Engine::SceneObject::Create("Localization")->AddComponent<L::LocalizationManager>();
        // The list is set before Instance is called, as the language file is loaded on start. A
        // language outside the list gives way to the default, so English has to be in it for the
        // English cases.
        placed->languages = {SystemLanguage::ChineseSimplified, SystemLanguage::English};
        placed->defaultLanguage = SystemLanguage::ChineseSimplified;
        return L::LocalizationManager::Instance();
    }

    std::filesystem::path savedData_, savedContent_;
    TestSupport::TempDir dir_;
};

TEST_F(LanguageChoiceTest, TheChosenLanguageIsReadBackAfterARestart) {
    pack.sources["codei18n"] = R"({"SureDesc": "确定"})";
    pack.sources["textmapper"] = R"([{"Key": "CodeI18N.SureDesc", "Eng": "OK"}])";
    pack.Load();
    LanguageManager* m = LanguageManager::Instance();
    // Init has to finish first. It saves Chinese itself, as the next test shows, so finding
    // English afterwards proves that SetLanguage saved as well.
    auto init = m->Init();
    ASSERT_TRUE(TestSupport::RunUntilDone(init));
    m->SetLanguage(LanguageType::Eng);

    Engine::World::Reset(); // what the next run sees is what reached the disk
    auto saved = LanguageManager::LoadData();
    ASSERT_TRUE(saved.has_value()) << "the choice never reached the disk";
    EXPECT_EQ(saved->Type, static_cast<int32_t>(LanguageType::Eng));
    // The stored text is pinned too, because a later run has to parse it: Eng is kept as the
    // number 1, not as a name.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":1})");
}

TEST_F(LanguageChoiceTest, TheStartsChineseReachesTheDiskOverAnEarlierChoice) {
    Engine::PlayerPrefs::SetString("Language", R"({"Type":1})");
    // Puts the English choice on disk and not just in memory, so that there is an earlier value
    // for Init to replace.
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    pack.Load();
    auto init = LanguageManager::Instance()->Init();
    ASSERT_TRUE(TestSupport::RunUntilDone(init));

    Engine::World::Reset(); // a run that ends without quitting keeps only what was saved
    auto saved = LanguageManager::LoadData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Type, static_cast<int32_t>(LanguageType::Chs));
}

TEST_F(LanguageChoiceTest, StartingLoadsTheFileOfTheSystemLanguage) {
    Engine::Application::SetContentPath(dir_.Path()); // the shipped data holds the language files
    WriteLanguageFile("English.csv", "hello,Hello\n");
    WriteLanguageFile("ChineseSimplified.csv", "hello,你好\n");
    struct Case {
        const char* name;
        std::shared_ptr<Engine::DeviceBackend> device; // null: the desktop
        SystemLanguage desktop;
        const char* expected;
    };
    // The fake phone reports English while the desktop is set to Chinese, so the first case shows
    // that a device backend takes precedence over the desktop's language.
    auto english = std::make_shared<Engine::FakeDevice>();
    english->language = SystemLanguage::English;
    const Case cases[] = {
        {"an English phone", english, SystemLanguage::ChineseSimplified, "Hello"},
        {"the desktop as it comes", nullptr, SystemLanguage::ChineseSimplified, "你好"},
        {"the desktop set to English", nullptr, SystemLanguage::English, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Backend and desktop language must both be in place before the manager starts, because
        // the start picks the file to load.
        Engine::Device::SetBackend(c.device);
        Engine::Device::SetDesktopLanguage(c.desktop);
        L::LocalizationManager* manager = StartLocalization();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetLocalizationValue("hello"), c.expected);
        // Drops the manager, so that the next case starts a new one instead of getting this one
        // with its texts already loaded.
        Engine::World::Reset();
    }
    // TearDown resets the backend but not the desktop language, so that is put back here for the
    // tests that follow.
    Engine::Device::SetDesktopLanguage(SystemLanguage::ChineseSimplified);
}

TEST(SystemLanguage, ThePlatformsMembersInItsOrder) {
    struct Case {
        SystemLanguage language;
        int value;
        const char* name;
    };
    // The numbers are written out rather than taken from the enum, so a member inserted or moved
    // shows up: the values after it would shift.
    const Case cases[] = {
        {SystemLanguage::Afrikaans, 0, "Afrikaans"},
        {SystemLanguage::Chinese, 6, "Chinese"},
        {SystemLanguage::English, 10, "English"},
        {SystemLanguage::Hungarian, 18, "Hungarian"},
        {SystemLanguage::Japanese, 22, "Japanese"},
        {SystemLanguage::Korean, 23, "Korean"},
        {SystemLanguage::Vietnamese, 39, "Vietnamese"},
        {SystemLanguage::ChineseSimplified, 40, "ChineseSimplified"},
        {SystemLanguage::ChineseTraditional, 41, "ChineseTraditional"},
        {SystemLanguage::Unknown, 42, "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.language), c.value) << c.name;
        EXPECT_EQ(Engine::ToString(c.language), c.name);
        // The lookup returns an optional. Compared with a plain value, an empty one counts as
        // unequal, so a name that is not recognised fails here too.
        EXPECT_EQ(Engine::SystemLanguageFromName(c.name), c.language);
    }
    EXPECT_FALSE(Engine::SystemLanguageFromName("Klingon").has_value());
}

} // namespace
