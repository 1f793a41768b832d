// The framework's file-based localisation: language files from the data folder, the fallback
// language, cycling through the list, and labels that follow the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/localization/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/singleton/SingletonCreator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace L = Lumo::Localization::Runtime;
using Engine::SystemLanguage;

// Runs the framework's LocalizationManager on small language files written to a temporary content
// folder. The fixture writes the files, then starts the manager, which loads the desktop's
// language at once, and afterwards gives it a list of two languages with English as the default.
// The tests change language and look at the texts, at the number of notifications and at a label
// in the scene that listens for the change. One test calls the readers for the other two file
// formats directly.
class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        saved_ = Engine::Application::ContentPath();
        std::filesystem::create_directories(dir_ / "Lumo/Localization/Resources");
        Engine::Application::SetContentPath(dir_.Path());
        // The lines cover the reading rules: a CRLF end that must not stay in the value, a third
        // piece, a line without a comma and a key with an empty value.
        Write("English.csv", "hello,Hello\r\nbye,Bye,ignored\nno separator\nempty,\n");
        Write("ChineseTraditional.csv", "hello,哈囉\n");
        Write("ChineseSimplified.csv", "hello,你好\n"); // the desktop's language, loaded at start
        manager = L::LocalizationManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Simplified Chinese is already in force from the start and is not in this list, so a
        // test's first change to English is a real change.
        manager->languages = {SystemLanguage::English, SystemLanguage::ChineseTraditional};
        manager->defaultLanguage = SystemLanguage::English;
    }
    void TearDown() override {
        Engine::Application::SetContentPath(saved_);
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
    }
    // Returns the full path for the readers that take a file directly; the manager finds its own
    // files by language name.
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir_ / "Lumo/Localization/Resources" / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    L::LocalizationManager* manager = nullptr;
    std::filesystem::path saved_;
    TestSupport::TempDir dir_;
};

TEST_F(LocalizationTest, AnUnlistedLanguageFallsBackToTheDefault) {
    int changes = 0;
    Engine::Action<> listener = [&] { ++changes; };
    manager->AddLanguageChangedListener(listener);
    // Korean is not listed, so English takes its place, and the listener hears of one change, not
    // two.
    manager->ChangeLanguage(SystemLanguage::Korean);
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->GetLocalizationValue("hello"), "Hello");
    EXPECT_EQ(manager->GetLocalizationValue("bye"), "Bye"); // the second of three pieces
    EXPECT_EQ(manager->GetLocalizationValue("empty"), "<Missing>");
    EXPECT_EQ(manager->GetLocalizationValue("absent"), "<Missing>");

    manager->ChangeLanguage(SystemLanguage::English); // already in force: nothing
    EXPECT_EQ(changes, 1);
    manager->RemoveLanguageChangedListener(listener);
    // This is a real change of language, so a count that stays at 1 shows that the listener is
    // gone.
    manager->ChangeLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, SwitchingCyclesThroughTheList) {
    manager->ChangeLanguage(SystemLanguage::English);
    manager->SwitchLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(manager->GetLocalizationValue("hello"), "哈囉");
    manager->SwitchLanguage(); // from the last back to the first
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::English);
    // Without a list there is no next language, and switching leaves the current one in force.
    manager->languages.clear();
    manager->SwitchLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::English);
}

TEST_F(LocalizationTest, AMissingFileShowsMissingTexts) {
    // Japanese has to be listed, or the change would fall back to English and no file would be
    // missing.
    manager->languages.push_back(SystemLanguage::Japanese);
    TestSupport::ExpectLog("File not found: ");
    TestSupport::ExpectLog("Localization data is empty");
    manager->ChangeLanguage(SystemLanguage::Japanese);
    // The start had loaded a Chinese text for hello; after the failed load that text is gone too,
    // not kept from the previous language.
    EXPECT_EQ(manager->GetLocalizationValue("hello"), "<Missing>");
}

TEST_F(LocalizationTest, StringsAndJsonReaders) {
    auto strings = Write("x.strings", "// a comment\n\"hello\" = \"Hi\";\n  \"indented\" = \"no\";\n");
    auto s = L::LocalizationManager::LoadStringsFile(strings);
    // Of the three lines one counts: the comment is skipped, and so is the indented entry, since
    // an entry has to begin at the start of its line.
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s["hello"], "Hi");
    auto json = Write("x.json", R"({"items": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]})");
    auto j = L::LocalizationManager::LoadJsonFile(json);
    EXPECT_EQ(j["b"], "B");
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(LocalizationTest, LabelsFollowTheLanguage) {
    manager->ChangeLanguage(SystemLanguage::English);
    auto* obj = Engine::SceneObject::Create("Title");
    auto* text = obj->AddComponent<Engine::Text>();
    auto* loc = obj->AddComponent<L::LocalizationObject>();
    loc->key = "hello";
    // The label gets its first text from the running loop, so the key is set before this frame.
    Engine::TestLoop::Frames(1);
    EXPECT_EQ(text->GetText(), "Hello");
    manager->ChangeLanguage(SystemLanguage::ChineseTraditional);
    // No frame is run after the change: the label is updated within ChangeLanguage itself.
    EXPECT_EQ(text->GetText(), "哈囉");
    // The count is compared with its earlier value because there may be other listeners. A
    // destroyed label has to take its listener off, or a later change would call into a dead
    // object.
    size_t before = manager->OnLanguageChanged.Count();
    Engine::Object::DestroyImmediate(obj);
    EXPECT_EQ(manager->OnLanguageChanged.Count(), before - 1);
}

} // namespace
