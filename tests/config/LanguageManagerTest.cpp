// The language choice: always Chinese at start, saved in the preferences, English through the
// text mapper, the per-language font, and the per-language sprites and skeletons put on views.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/Register.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/resources/ResManager.h"
#include "framework/singleton/SingletonCreator.h"
#include "tests/config/PackFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Game::Runtime::ConfigManager;
using Game::Runtime::LanguageManager;
using Game::Runtime::LanguageType;
using Lumo::Manager::ResManager;
using Owner = Engine::Ref<const Engine::Component>;

// Per-language fonts, sprites, an atlas and skeleton data, keyed with their language suffix.
std::filesystem::path LanguageContent() {
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests/config/fixtures/language";
}

// Gives each case a loaded pack, the fixture content and a data folder of its own, and puts the
// process-wide settings back afterwards. Cases that need other content call UseCatalog before they
// start the manager.
class LanguageTest : public ConfigTest::ConfigFixture {
protected:
    void SetUp() override {
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = true;
        // Both paths are read before they are replaced below, so that TearDown can restore them
        // for the other suites.
        savedData_ = Engine::Application::PersistentDataPath();
        savedContent_ = Engine::Application::ContentPath();
        Engine::RegisterUI();   // the font kind
        Engine::RegisterAnim(); // the skeleton data kind
        Engine::Application::SetContentPath(LanguageContent());
        Engine::Application::SetPersistentDataPath(dir_.Path());
        // The three texts cover the three outcomes of a translation: SureDesc has an English row,
        // CancelDesc has a row with empty English, and RuleDesc has no row. Mapper keys are the
        // table name, a dot and the field name.
        pack.sources["codei18n"] = R"({"SureDesc": "确定", "CancelDesc": "取消", "RuleDesc": "规则"})";
        pack.sources["textmapper"] = R"([{"Key": "CodeI18N.SureDesc", "Eng": "OK"},
                                         {"Key": "CodeI18N.CancelDesc", "Eng": ""}])";
        // Load encodes the sources as they are now, so the entries above must be set first.
        pack.Load();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(savedData_);
        Engine::Application::SetContentPath(savedContent_);
        Lumo::Singleton::SingletonCreator::IsUnitTestMode = false;
        // This override hides the base version, so the call is needed to forget the loaded
        // configuration.
        ConfigFixture::TearDown();
    }
    // Returns the manager after its Init has run to the end, turning the loop until the font wait
    // is over. It uses EXPECT because the fatal ASSERT forms only work in functions that return
    // void.
    LanguageManager& StartedManager() {
        LanguageManager* m = LanguageManager::Instance();
        EXPECT_NE(m, nullptr);
        auto init = m->Init();
        EXPECT_TRUE(TestSupport::RunUntilDone(init));
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return *m;
    }
    // Content of this case alone: a catalogue with these entries.
    void UseCatalog(const std::string& entries) {
        std::filesystem::path folder = dir_ / "content";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the content path points at it. The entries are pasted in unchanged and
        // must be a JSON array.
        std::ofstream(folder / "catalog.json")
            << R"({"id": "main", "version": "1", "entries": )" << entries << "}";
        Engine::Application::SetContentPath(folder);
    }
    // Asks ConfigManager on every call instead of keeping a reference, so a check after a language
    // change sees the tables then in use.
    const cfg::CodeI18N& Texts() { return *ConfigManager::Tables()->CodeI18N; }

    std::filesystem::path savedData_, savedContent_;
    TestSupport::TempDir dir_;
};

TEST_F(LanguageTest, FirstStartSavesChinese) {
    // The case only means something when no choice has been stored yet.
    ASSERT_FALSE(Engine::PlayerPrefs::HasKey("Language"));
    LanguageManager* m = LanguageManager::Instance();
    // The key is the name, an underscore and the language string, which is still empty here.
    EXPECT_EQ(m->GetResKey("HWKTBOLD"), "HWKTBOLD_"); // before the first change
    auto init = m->Init();
    // Init has already run up to its first wait at this point, with no frame turned, which is why
    // the saved preference can be checked on the next line.
    EXPECT_FALSE(init.IsCompleted()) << "the start waits for the font";
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Language")) << "saved before the font is asked for";
    ASSERT_TRUE(TestSupport::RunUntilDone(init));
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(ResManager::IsLoaded("HWKTBOLD_Chs"));
    EXPECT_EQ(m->CurLanguageType(), LanguageType::Chs);
    EXPECT_EQ(m->LanguageStr(), "Chs");
    EXPECT_EQ(m->GetResKey("HWKTBOLD"), "HWKTBOLD_Chs");
    // The language is stored as its number: 0 for Chs here, 1 for Eng in the cases below.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":0})");
    EXPECT_EQ(LanguageManager::GetLanguageTypeCount(), 3);
}

TEST_F(LanguageTest, ASavedEnglishChoiceStillStartsInChinese) {
    // The stored choice is not honoured: the start goes to Chinese and overwrites the preference
    // as well.
    Engine::PlayerPrefs::SetString("Language", R"({"Type":1})");
    LanguageManager& m = StartedManager();
    EXPECT_EQ(m.CurLanguageType(), LanguageType::Chs);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":0})");
    EXPECT_EQ(Texts().SureDesc, "确定");
}

TEST_F(LanguageTest, AnUnreadablePreferenceDoesNotStopTheStart) {
    // Three ways to be unreadable: text that is not JSON, JSON that is not an object, and an
    // object whose Type is a string instead of a number.
    for (const char* stored : {"not json", "[1]", R"({"Type":"Eng"})"}) {
        Engine::PlayerPrefs::SetString("Language", stored);
        EXPECT_FALSE(LanguageManager::LoadData().has_value()) << stored;
        // Init runs again in each pass, and each time it must replace the bad text with a valid
        // choice.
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
        // Records what a listener sees while the change is being announced.
        strDuringCallback = m.LanguageStr();
    };
    m.SetLanguage(LanguageType::Chs); // already current: nothing happens
    EXPECT_EQ(calls, 0);

    m.SetLanguage(LanguageType::Eng);
    EXPECT_EQ(calls, 1);
    // The callback runs before the language string changes, so a listener that reads LanguageStr
    // or builds a key from it still gets the old language.
    EXPECT_EQ(strDuringCallback, "Chs");
    EXPECT_EQ(m.LanguageStr(), "Eng");
    EXPECT_EQ(m.GetResKey("HWKTBOLD"), "HWKTBOLD_Eng");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Language"), R"({"Type":1})");
    EXPECT_EQ(Texts().SureDesc, "OK");
    EXPECT_EQ(Texts().CancelDesc, "");   // an empty English text empties the text
    EXPECT_EQ(Texts().RuleDesc, "规则"); // no row: the pack text stays

    // Vietnamese has no texts in the mapper, and the Chinese ones are not brought back: the tables
    // keep the English from the previous change.
    m.SetLanguage(LanguageType::Vie); // translation goes one way
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Texts().SureDesc, "OK");
    // A key without a row returns the given text. That differs from a row with empty English,
    // which returns the empty text.
    EXPECT_EQ(LanguageManager::TextMapper_en("missing", "kept"), "kept");
}

// Builds View/Title/Label and looks children up by a slash-separated path relative to the owner,
// without naming the owner itself.
TEST_F(LanguageTest, ComponentsByPath) {
    auto* root = Engine::SceneObject::Create("View");
    const Engine::Component* owner = root->GetTransform();
    auto* child = Engine::SceneObject::Create("Title", root->GetTransform());
    Engine::SceneObject::Create("Label", child->GetTransform());
    // The three null results have different causes: no owner, a missing child in the middle of the
    // path, and a child that exists but lacks the component. Label has a Transform but no
    // RectTransform, because none was added.
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(nullptr, "Title"), nullptr);
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(owner, "Missing/Label"), nullptr);
    EXPECT_EQ(LanguageManager::GetComponent<Engine::RectTransform>(owner, "Title/Label"), nullptr);
    auto* label = LanguageManager::GetComponent<Engine::Transform>(owner, "Title/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetSceneObject()->name, "Label");
}

// The calls with nothing to set are checks in themselves: they must return quietly, so views may
// name children that a layout leaves out.
TEST_F(LanguageTest, SafeSettersSkipWhatIsMissing) {
    auto* root = Engine::SceneObject::Create("View");
    const Engine::Component* owner = root->GetTransform();
    auto* title = Engine::SceneObject::Create("Title", root->GetTransform());
    auto* label = title->AddComponent<Engine::Text>();
    auto* icon = Engine::SceneObject::Create("Icon", root->GetTransform())->AddComponent<Engine::Image>();
    // This child has neither a Text nor an Image, so both setters can find it and still have
    // nothing to set.
    Engine::SceneObject::Create("Plain", root->GetTransform());

    LanguageManager::SafeSetText(owner, "Title", Texts().SureDesc);
    EXPECT_EQ(label->GetText(), "确定");
    LanguageManager::SafeSetText(owner, "Plain", "x");   // no label there
    LanguageManager::SafeSetText(owner, "Missing", "x"); // no child there
    LanguageManager::SafeSetText(nullptr, "Title", "x"); // no owner
    LanguageManager::SafeSetSprite(owner, "Plain", nullptr);
    // A null sprite is accepted and leaves the image with none.
    LanguageManager::SafeSetSprite(owner, "Icon", nullptr);
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_EQ(label->GetText(), "确定");

    // The raw pointer must not be used once the root is destroyed. The Ref can still be passed,
    // and the setters then treat the owner as missing.
    Engine::Ref<const Engine::Component> held = owner;
    Engine::Object::DestroyImmediate(root);
    LanguageManager::SafeSetText(held, "Title", "x"); // a destroyed owner
    EXPECT_EQ(LanguageManager::GetComponent<Engine::Transform>(held, "Title"), nullptr);
}

TEST_F(LanguageTest, AMissingFontDoesNotStopTheStart) {
    // With an empty catalogue the font key is unknown. The start logs a warning, completes
    // successfully and still sets the language.
    UseCatalog("[]");
    LanguageManager& m = StartedManager();
    EXPECT_EQ(m.LanguageStr(), "Chs");
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "no font 'HWKTBOLD_Chs'"));
    EXPECT_FALSE(ResManager::IsLoaded("HWKTBOLD_Chs"));
}

TEST_F(LanguageTest, AFontThatCannotBeReadIsReportedByTheLoadAndTheStartGoesOn) {
    // Here the catalogue knows the key but its file does not exist, so the load itself fails and
    // reports it, unlike the unknown key above.
    UseCatalog(R"([{"key": "HWKTBOLD_Chs", "type": "Font", "file": "fonts/missing.json"}])");
    // The expected error is announced before the start that logs it.
    TestSupport::ExpectLog("Cannot load the asset 'HWKTBOLD_Chs'");
    StartedManager();
    EXPECT_FALSE(ResManager::IsLoaded("HWKTBOLD_Chs")) << "a failed load is not kept";
}

TEST_F(LanguageTest, TheFontWaitEndsWithTheManager) {
    LanguageManager* m = LanguageManager::Instance();
    auto init = m->Init();
    // The wait has to be pending here, since a finished Init could no longer be cancelled.
    ASSERT_FALSE(init.IsCompleted());
    m->Dispose();
    // Gives the waiting Init a few frames in which to notice that the manager is gone.
    Engine::TestLoop::Frames(3);
    EXPECT_TRUE(init.IsCanceled());
}

TEST_F(LanguageTest, SafeSetSkeletonPutsTheDataOnTheGraphicOnly) {
    // Loads by the full key, suffix included, because this case never starts the manager and so
    // has no current language.
    auto load = ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>("Title_Chs");
    ASSERT_TRUE(TestSupport::RunUntilDone(load));
    Engine::SkeletonDataAsset* data = load.Result();
    ASSERT_NE(data, nullptr);

    auto* root = Engine::SceneObject::Create("View");
    const Engine::Component* owner = root->GetTransform();
    auto* anim = Engine::SceneObject::Create("Title", root->GetTransform());
    anim->AddComponent<Engine::RectTransform>();
    auto* graphic = anim->AddComponent<Engine::SkeletonGraphic>();
    Engine::SceneObject::Create("Plain", root->GetTransform());
    // Taken before the calls that find nothing, so the comparison at the end covers every one of
    // them.
    size_t logged = TestSupport::LogCapture::Entries().size();

    LanguageManager::SafeSetSkeleton(owner, "Plain", data);   // no graphic there
    LanguageManager::SafeSetSkeleton(owner, "Missing", data); // no child there
    LanguageManager::SafeSetSkeleton(nullptr, "Title", data); // no owner
    EXPECT_EQ(graphic->GetSkeletonDataAsset(), nullptr);

    LanguageManager::SafeSetSkeleton(owner, "Title", data);
    EXPECT_EQ(graphic->GetSkeletonDataAsset(), data);
    EXPECT_FALSE(graphic->IsValid()) << "the graphic is not rebuilt";

    Owner held = owner;
    Engine::Object::DestroyImmediate(root);
    LanguageManager::SafeSetSkeleton(held, "Title", data); // a destroyed owner
    EXPECT_EQ(TestSupport::LogCapture::Entries().size(), logged) << "nothing is reported";
}

// A view with an image "Banner" and a skeleton graphic "Title".
struct LocalisedView {
    // Members are initialised in the order they are declared. The root must stay first, because
    // the two below call Child, which parents to it.
    Engine::SceneObject* root = Engine::SceneObject::Create("View");
    Engine::Image* banner = Child("Banner")->AddComponent<Engine::Image>();
    Engine::SkeletonGraphic* title = Child("Title")->AddComponent<Engine::SkeletonGraphic>();
    // Returns a Ref instead of a raw pointer, so a load that finishes after the view is destroyed
    // can tell that its owner is gone.
    Owner Self() const { return root->GetTransform(); }
    Engine::SceneObject* Child(const char* name) {
        auto* o = Engine::SceneObject::Create(name, root->GetTransform());
        o->AddComponent<Engine::RectTransform>();
        return o;
    }
};

TEST_F(LanguageTest, LoadAndSetPutsTheLanguagesAssetsOnTheView) {
    LanguageManager& m = StartedManager();
    LocalisedView view;

    // The plain forms return at once and set when the load arrives.
    m.LoadAndSetSprite(view.Self(), "Banner", "Banner");
    m.LoadAndSetSkeleton(view.Self(), "Title", "Title");
    EXPECT_EQ(view.banner->GetSprite(), nullptr);
    // The plain calls give nothing to wait on, so the frames are turned until both assets are on
    // the view, ten at most.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return view.banner->GetSprite() && view.title->GetSkeletonDataAsset(); }, 10));
    EXPECT_EQ(view.banner->GetSprite()->name, "Banner_Chs");
    EXPECT_EQ(view.banner->GetSprite()->rect.width, 320);
    EXPECT_EQ(view.title->GetSkeletonDataAsset()->name, "Title_Chs");

    // The awaitable forms, under the next language's keys.
    m.SetLanguage(LanguageType::Eng);
    // Both loads are started before either is waited for, so they are under way together.
    auto sprite = m.LoadAndSetSpriteAsync(view.Self(), "Banner", "Banner");
    auto skeleton = m.LoadAndSetSkeletonAsync(view.Self(), "Title", "Title");
    ASSERT_TRUE(TestSupport::RunUntilDone(sprite));
    ASSERT_TRUE(TestSupport::RunUntilDone(skeleton));
    EXPECT_TRUE(sprite.IsCompletedSuccessfully());
    EXPECT_TRUE(skeleton.IsCompletedSuccessfully());
    EXPECT_EQ(view.banner->GetSprite()->name, "Banner_Eng");
    EXPECT_EQ(view.title->GetSkeletonDataAsset()->name, "Title_Eng");
}

TEST_F(LanguageTest, LoadAndSetLeavesTheViewAsItIsWhenNothingArrives) {
    LanguageManager& m = StartedManager();
    LocalisedView view;
    // A per-language atlas is no sprite of its own; a key the content lacks gives nothing either.
    TestSupport::ExpectLog("is a SpriteAtlas, not a Sprite");
    // The name passed below already ends in _Chs and gets the suffix a second time, which makes a
    // key the catalogue does not have.
    TestSupport::ExpectLog("No catalogue has the key 'Title_Chs_Chs'");
    auto sprite = m.LoadAndSetSpriteAsync(view.Self(), "Banner", "Icons");
    m.LoadAndSetSkeleton(view.Self(), "Title", "Title_Chs");
    ASSERT_TRUE(TestSupport::RunUntilDone(sprite));
    // The operation completes successfully although nothing was set. A caller learns of the
    // failure from the log or the view, not from the result.
    EXPECT_TRUE(sprite.IsCompletedSuccessfully());
    // The plain skeleton call cannot be awaited, so two frames give it time to fail before the
    // view is checked.
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(view.banner->GetSprite(), nullptr);
    EXPECT_EQ(view.title->GetSkeletonDataAsset(), nullptr);

    // The view closes before its skeleton arrives: the load lands on nothing.
    auto late = m.LoadAndSetSkeletonAsync(view.Self(), "Title", "Title");
    // The load is still pending when its owner is destroyed, and it must finish without an error.
    Engine::Object::DestroyImmediate(view.root);
    ASSERT_TRUE(TestSupport::RunUntilDone(late));
    EXPECT_TRUE(late.IsCompletedSuccessfully());
}

} // namespace
