// UI graphics take a material loaded by key, and go back to the default one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

class MaterialTest : public testing::Test {
protected:
    // The old path is read before SetContentPath replaces it, and the files are written before the
    // switch, so whatever reads the new folder finds it complete.
    void SetUp() override {
        saved = Application::ContentPath();
        std::filesystem::create_directories(dir.Path() / "materials");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is whole before the next one is written.
        std::ofstream(dir.Path() / "catalog.json") << R"({"id": "main", "version": "1", "entries": [
            {"key": "UIGreyMat", "type": "Material", "file": "materials/UIGreyMat.json"},
            {"key": "BadMat", "type": "Material", "file": "materials/BadMat.json"}]})";
        // The tint has three components; the first test expects it back with an alpha of 1.
        std::ofstream(dir.Path() / "materials/UIGreyMat.json")
            << R"({"shader": "UI/Grey", "floats": {"_GreyAmount": 1}, "colors": {"_Tint": [0.5, 0.5, 0.5]}})";
        // Well-formed JSON with a string where a number belongs, so the failure comes from reading
        // the material, not from parsing the text.
        std::ofstream(dir.Path() / "materials/BadMat.json") << R"({"floats": {"_GreyAmount": "all"}})";
        Application::SetContentPath(dir.Path());
    }
    // Runs before the members are destroyed, so the content path has left the temporary folder by
    // the time `dir` goes.
    void TearDown() override { Application::SetContentPath(saved); }
    TestSupport::TempDir dir;
    std::filesystem::path saved;
};

TEST_F(MaterialTest, AGraphicsMaterialIsSwappedByKeyAndBack) {
    TestSupport::UIScene ui(false);
    Image* icon = ui.Image("icon", {0, 0, 64, 64});
    EXPECT_EQ(icon->GetMaterial(), Material::DefaultUIMaterial());
    EXPECT_FALSE(icon->HasCustomMaterial());

    auto load = Assets::LoadAssetAsync<Material>("UIGreyMat");
    Material* grey = load.WaitForCompletion();
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->shader, "UI/Grey");
    EXPECT_EQ(grey->GetFloat("_GreyAmount"), 1.0f);
    EXPECT_EQ(grey->GetColor("_Tint"), (Color{0.5f, 0.5f, 0.5f, 1}));

    // The image gets a bare pointer and `load` keeps the material alive, which is what the release
    // at the end of this test relies on.
    icon->SetMaterial(grey);
    EXPECT_EQ(icon->GetMaterial(), grey);
    EXPECT_TRUE(icon->VerticesDirty()) << "a new material is redrawn";
    icon->SetMaterial(nullptr); // the default again
    EXPECT_EQ(icon->GetMaterial(), Material::DefaultUIMaterial());
    EXPECT_FALSE(icon->HasCustomMaterial());

    icon->SetMaterial(grey);
    // After this `grey` must not be dereferenced; the check below compares with the default
    // material only.
    load.Release(); // the material goes with its last load: the graphic falls back to the default
    EXPECT_EQ(icon->GetMaterial(), Material::DefaultUIMaterial());
}

TEST_F(MaterialTest, ATemplateNamesAGraphicsMaterialByKey) {
    RegisterUI();
    auto tpl = ObjectTemplate::Parse(
        "LockedIcon", R"({"rectTransform": {}, "components": [{"type": "Image", "material": "UIGreyMat"}]})");
    SceneObject* icon = tpl->Instantiate();
    ASSERT_NE(icon, nullptr);
    // The test has no load handle here: the key in the template is resolved while instantiating,
    // and the image has to hold the load itself.
    Material* m = icon->GetComponent<Image>()->GetMaterial();
    EXPECT_EQ(m->name, "UIGreyMat");
    EXPECT_EQ(m->shader, "UI/Grey");
    SceneObject* copy = SceneObject::Instantiate(icon);
    EXPECT_EQ(copy->GetComponent<Image>()->GetMaterial(), m) << "a copy keeps the material";
    // Destroyed at once, so a copy that leaned on the original's load would now show the default
    // material, as in the test above.
    Object::DestroyImmediate(icon);
    EXPECT_EQ(copy->GetComponent<Image>()->GetMaterial(), m) << "the copy holds its own load";

    TestSupport::ExpectLog("No catalogue has the key 'NoSuchMat'");
    TestSupport::ExpectLog("no Material with the key 'NoSuchMat'");
    // Parse must return a template even for an unknown key, since `bad` is dereferenced below; the
    // key is looked up, and fails, in Instantiate.
    auto bad = ObjectTemplate::Parse(
        "Broken", R"({"rectTransform": {}, "components": [{"type": "Image", "material": "NoSuchMat"}]})");
    EXPECT_EQ(bad->Instantiate(), nullptr);
}

TEST_F(MaterialTest, ABadMaterialFileFailsItsLoadNamingTheKey) {
    TestSupport::ExpectLog("BadMat");
    auto load = Assets::LoadAssetAsync<Material>("BadMat");
    EXPECT_EQ(load.WaitForCompletion(), nullptr);
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(load.Error().find("Material 'BadMat'"), std::string::npos) << load.Error();
    load.Release();
}

} // namespace
