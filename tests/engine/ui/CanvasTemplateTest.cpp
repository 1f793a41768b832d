// UI components made from templates: the fields a template sets, and bad fields failing loudly.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasFixture.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>

namespace UITest {
namespace {

using TestSupport::ExpectLog;

// Derives from plain testing::Test instead of a canvas scene, because each template brings its own
// components. The tests go through ObjectTemplate: Parse takes the JSON text and Instantiate
// builds the objects, or returns null after logging why it could not.
class CanvasTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name component types and sorting layers by string, so both must be registered
        // before Instantiate runs. SetUp runs before each test, so these calls repeat when several
        // tests share a process.
        RegisterUI();
        SortingLayer::Add(101, "UIDefault");
        // The first test expects the name "UIFloating" to come back as this id, 103. "UIDefault"
        // is there for the case that gives both id and name: with a known layer, that case can
        // fail only for the pair.
        SortingLayer::Add(103, "UIFloating");
    }
};

TEST_F(CanvasTemplate, SetsTheFieldsOfEachComponent) {
    SpriteAtlas atlas;
    atlas.name = "Icon";
    Sprite def;
    def.name = "Combat_Btn_6_1";
    def.rect = {0, 0, 64, 64};
    atlas.AddSprite(def);
    // Registered before the template is instantiated, since the Image field finds its sprite by
    // the pair of atlas name and sprite name used here.
    SpriteAtlasManager::Register(&atlas);

    // The two children cover both ways to write a colour: a hex string on the Image and an array
    // of four numbers on the Text.
    auto tpl = ObjectTemplate::Parse("RoleTipsView", R"({
        "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [
            {"type": "Canvas", "overrideSorting": true, "sortingLayerName": "UIFloating", "sortingOrder": 7},
            {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
            {"type": "GraphicRaycaster"}
        ],
        "children": [
            {"name": "Icon", "rectTransform": {"sizeDelta": [10, 10]}, "components": [
                {"type": "Image", "sprite": {"atlas": "Icon", "name": "Combat_Btn_6_1"}, "color": "#FD4441",
                 "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.3, "raycastTarget": false}]},
            {"name": "Title", "components": [
                {"type": "Text", "text": "<b>Hi</b>", "font": "LocalizationFont", "fontSize": 36,
                 "alignment": "UpperCenter", "richText": false, "color": [1, 1, 1, 1]},
                {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2], "enabled": false}]}
        ]})");
    SceneObject* o = tpl->Instantiate();
    // ASSERT and not EXPECT, because the lines below dereference the object.
    ASSERT_NE(o, nullptr);
    auto* canvas = o->GetComponent<Canvas>();
    EXPECT_TRUE(canvas->OverrideSorting());
    // The template gives the layer by name and the canvas reports its id, so this checks the
    // lookup and not just a stored string.
    EXPECT_EQ(canvas->SortingLayerID(), 103);
    EXPECT_EQ(canvas->SortingOrder(), 7);
    auto* group = o->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    auto* img = o->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<Image>();
    ASSERT_NE(img->GetSprite(), nullptr);
    EXPECT_EQ(img->GetSprite()->name, "Combat_Btn_6_1");
    EXPECT_EQ(img->GetType(), Image::Type::Filled);
    EXPECT_EQ(img->GetFillMethod(), Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.3f);
    EXPECT_FALSE(img->RaycastTarget());
    // Compared as bytes, so the division by 255 behind the float colour cannot upset the result. A
    // hex colour of six digits has no alpha, which must then be full, 255.
    EXPECT_EQ(Color32::FromColor(img->GetColor()), (Color32{0xFD, 0x44, 0x41, 255}));

    SceneObject* title = o->GetTransform()->Find("Title")->GetSceneObject();
    auto* text = title->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "<b>Hi</b>");
    EXPECT_EQ(text->FontName(), "LocalizationFont");
    EXPECT_EQ(text->FontSize(), 36);
    EXPECT_EQ(text->Alignment(), TextAnchor::UpperCenter);
    EXPECT_FALSE(text->SupportRichText());
    auto* outline = title->GetComponent<Outline>();
    // A component with "enabled" false is still created and still takes its other fields, as the
    // distance on the next line shows.
    EXPECT_FALSE(outline->Enabled());
    EXPECT_EQ(outline->EffectDistance(), (Vector2{2, -2}));
    // Destroyed while the atlas is still in scope, as the Image's sprite comes from that local
    // atlas.
    Object::DestroyImmediate(o);
}

TEST_F(CanvasTemplate, BadFieldsFailTheTemplate) {
    struct Case {
        const char* component;
        // A fragment of the specific error, so the rest of the wording may change without breaking
        // the case.
        const char* error;
    } cases[] = {
        {R"({"type": "Canvas", "renderMode": "Flat"})", "\"renderMode\" must be one of"},
        {R"({"type": "Canvas", "sortingLayerName": "NoSuchLayer"})", "unknown sorting layer"},
        {R"({"type": "Canvas", "sortingLayerID": 101, "sortingLayerName": "UIDefault"})", "not both"},
        {R"({"type": "Text", "fontSize": "big"})", "\"fontSize\" must be a whole number"},
        {R"({"type": "Text", "alignment": "Centre"})", "\"alignment\" must be one of"},
        {R"({"type": "Image", "sprite": 12})", "\"sprite\" is a content key or"},
        {R"({"type": "Image", "color": "#12"})", "colour"},
        {R"({"type": "CanvasScaler", "screenMatchMode": "Fit"})", "\"screenMatchMode\" must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Announced before the call that logs it. This is the general message with the template's
        // name; the specific reason is checked below.
        ExpectLog("Cannot instantiate template 'Bad'");
        // Each component is wrapped as the single entry of a complete template. The text is
        // well-formed JSON in every case, so the failure belongs to Instantiate and not to Parse.
        auto tpl = ObjectTemplate::Parse("Bad", std::string(R"({"components": [)") + c.component + "]}");
        EXPECT_EQ(tpl->Instantiate(), nullptr);
        // Without this check a case would also pass when the template failed for some unrelated
        // reason.
        EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, c.error));
    }
}

TEST_F(CanvasTemplate, ScalerAndGroupDefaultsFromTheUISettings) {
    // Set before the load below. The test reads the settings in the source tree's content folder,
    // so editing that asset can fail it.
    Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    auto* s = Resources::Load<SettingsAsset>("UISetting");
    ASSERT_NE(s, nullptr);
    const auto& d = s->Data();
    EXPECT_EQ(d.at("referenceResolution"), nlohmann::json::parse("[1080, 2160]"));
    EXPECT_EQ(d.at("referencePixelsPerUnit"), 100);
    // Read as a float first, so that 10.8 is rounded the same way on both sides.
    EXPECT_FLOAT_EQ(d.at("referenceOrthographicSize").get<float>(), 10.8f);
    EXPECT_EQ(TemplateFields::ToColor(d.at("maskColor")), (Color{0, 0, 0, 0.7f}));
    CanvasScaler fresh;
    // The defaults compiled into a new scaler must agree with the settings asset. Change one and
    // the other has to follow.
    EXPECT_EQ(fresh.referenceResolution, TemplateFields::ToVector2(d.at("referenceResolution")));
}

} // namespace
} // namespace UITest
