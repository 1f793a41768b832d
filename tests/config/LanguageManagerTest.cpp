// The language choice: always Chinese at start, saved in the preferences, English through the
// text mapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/singleton/SingletonCreator.h"
#include "tests/config/PackFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Game::Runtime::ConfigManager;
using Game::Runtime::LanguageManager;
using Game::Runtime::LanguageType;

class LanguageTest : public ConfigTest::ConfigFixture {
protected:
    void SetUp() override {
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        savedData_ = Engine::Application::PersistentDataPath();
        dir_ = std::filesystem::temp_directory_path() /
               ("language-test-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Engine::Application::SetPersistentDataPath(dir_);
        pack.sources["codei18n"] = R"({"SureDesc": "确定", "CancelDesc": "取消", "RuleDesc": "规则"})";
        pack.sources["textmapper"] = R"([{"Key": "CodeI18N.SureDesc", "Eng": "OK"},
                                         {"Key": "CodeI18N.CancelDesc", "Eng": ""}])";
        pack.Load();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(savedData_);
        std::filesystem::remove_all(dir_);
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
        ConfigFixture::TearDown();
    }
    LanguageManager& StartedManager() {
        LanguageManager* m = LanguageManager::Instance();
        EXPECT_NE(m, nullptr);
        auto init = m->Init();
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return *m;
    }
    const cfg::CodeI18N& Texts() { return *ConfigManager::Tables()->CodeI18N; }

    std::filesystem::path savedData_, dir_;
};

TEST_F(LanguageTest, FirstStartSavesChinese) {
    ASSERT_FALSE(Engine::PlayerPrefs::HasKey("Language"));
    LanguageManager* m = LanguageManager::Instance();
    EXPECT_EQ(m->GetResKey("HWKTBOLD"), "HWKTBOLD_"); // before the first change
    auto init = m->Init();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(m->CurLanguageType(), LanguageType::Chs);
    EXPECT_EQ(m->LanguageStr(), "Chs");
    EXPECT_EQ(m->GetResKey("HWKTBOLD"), "HWKTBOLD_Chs");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":0})");
    EXPECT_EQ(LanguageManager::GetLanguageTypeCount(), 3);
}

TEST_F(LanguageTest, ASavedEnglishChoiceStillStartsInChinese) {
    Engine::PlayerPrefs::SetString("Language", R"({"Type":1})");
    LanguageManager& m = StartedManager();
    EXPECT_EQ(m.CurLanguageType(), LanguageType::Chs);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":0})");
    EXPECT_EQ(Texts().SureDesc, "确定");
}

TEST_F(LanguageTest, AnUnreadablePreferenceDoesNotStopTheStart) {
    for (const char* stored : {"not json", "[1]", R"({"Type":"Eng"})"}) {
        Engine::PlayerPrefs::SetString("Language", stored);
        EXPECT_FALSE(LanguageManager::LoadData().has_value()) << stored;
        LanguageManager& m = StartedManager();
        EXPECT_EQ(m.CurLanguageType(), LanguageType::Chs);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":0})") << stored;
    }
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "cannot be read"));
}

TEST_F(LanguageTest, SwitchingToEnglishTranslatesByKey) {
    LanguageManager& m = StartedManager();
    int calls = 0;
    std::string strDuringCallback;
    m.OnLanguageChange = [&] {
        ++calls;
        strDuringCallback = m.LanguageStr();
    };
    m.SetLanguage(LanguageType::Chs); // already current: nothing happens
    EXPECT_EQ(calls, 0);

    m.SetLanguage(LanguageType::Eng);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strDuringCallback, "Chs");
    EXPECT_EQ(m.LanguageStr(), "Eng");
    EXPECT_EQ(m.GetResKey("HWKTBOLD"), "HWKTBOLD_Eng");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":1})");
    EXPECT_EQ(Texts().SureDesc, "OK");
    EXPECT_EQ(Texts().CancelDesc, "");   // an empty English text empties the text
    EXPECT_EQ(Texts().RuleDesc, "规则"); // no row: the pack text stays

    m.SetLanguage(LanguageType::Vie); // translation goes one way
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Texts().SureDesc, "OK");
    EXPECT_EQ(LanguageManager::TextMapper_en("missing", "kept"), "kept");
}

TEST_F(LanguageTest, ComponentsByPath) {
    auto* root = Engine::SceneObject::Create("View");
    const Engine::Component* owner = root->GetTransform();
    auto* child = Engine::SceneObject::Create("Title", root->GetTransform());
    Engine::SceneObject::Create("Label", child->GetTransform());
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(nullptr, "Title"), nullptr);
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(owner, "Missing/Label"), nullptr);
    EXPECT_EQ(LanguageManager::GetComponent<Engine::RectTransform>(owner, "Title/Label"), nullptr);
    auto* label = LanguageManager::GetComponent<Engine::Transform>(owner, "Title/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetSceneObject()->name, "Label");
}

TEST_F(LanguageTest, SafeSettersSkipWhatIsMissing) {
    auto* root = Engine::SceneObject::Create("View");
    const Engine::Component* owner = root->GetTransform();
    auto* title = Engine::SceneObject::Create("Title", root->GetTransform());
    auto* label = title->AddComponent<Engine::Text>();
    auto* icon = Engine::SceneObject::Create("Icon", root->GetTransform())->AddComponent<Engine::Image>();
    Engine::SceneObject::Create("Plain", root->GetTransform());

    LanguageManager::SafeSetText(owner, "Title", Texts().SureDesc);
    EXPECT_EQ(label->GetText(), "确定");
    LanguageManager::SafeSetText(owner, "Plain", "x");   // no label there
    LanguageManager::SafeSetText(owner, "Missing", "x"); // no child there
    LanguageManager::SafeSetText(nullptr, "Title", "x"); // no owner
    LanguageManager::SafeSetSprite(owner, "Plain", nullptr);
    LanguageManager::SafeSetSprite(owner, "Icon", nullptr);
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_EQ(label->GetText(), "确定");

    Engine::Ref<const Engine::Component> held = owner;
    Engine::Object::DestroyImmediate(root);
    LanguageManager::SafeSetText(held, "Title", "x"); // a destroyed owner
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(held, "Title"), nullptr);
}

} // namespace
