// The content this module and its neighbours ship: the fixed view templates the view manager
// instantiates, and every skeleton the catalogue lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Register.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIControlsRegister.h"

namespace {

using namespace Engine;

// Each case starts with the UI, render and skeleton types registered and the content path set to
// the source tree's content folder. It then loads real assets by key and checks the names,
// components and values that other code relies on, so renaming or restructuring a shipped asset
// shows up here.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUI();
        RegisterUIControls();
        RegisterRender();
        RegisterAnim();
        Application::SetContentPath(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    }
    // Waits for the template under the key and builds an object from it. A template that doesn't
    // load records a failure naming the key and yields null, so callers assert on the result
    // before using it.
    SceneObject* Instantiate(const char* key) {
        auto load = Assets::LoadAssetAsync<ObjectTemplate>(key);
        ObjectTemplate* tpl = load.WaitForCompletion();
        EXPECT_NE(tpl, nullptr) << key;
        return tpl ? tpl->Instantiate() : nullptr;
    }
};

TEST_F(ContentTest, TheMaskIsAFullSizeButtonImage) {
    SceneObject* mask = Instantiate("UIMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name, "UIMask");
    EXPECT_EQ(mask->Layer(), LayerMask::NameToLayer("UI"));
    auto* img = mask->GetComponent<Image>();
    ASSERT_NE(img, nullptr) << "the view manager expects an image on the root";
    EXPECT_TRUE(img->RaycastTarget()) << "it keeps clicks from the views below";
    auto* button = mask->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transition, SelectableTransition::None) << "the view manager sets the mask's colour";
    RectTransform* rt = mask->GetRectTransform();
    // Anchors at (0, 0) and (1, 1) tie the mask's corners to its parent's, so it stretches with
    // the parent instead of keeping a fixed size.
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));
}

TEST_F(ContentTest, TheToastIsATextOverABackground) {
    SceneObject* toast = Instantiate("UIToast");
    ASSERT_NE(toast, nullptr);
    auto* group = toast->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts()) << "a toast never takes a click";
    auto* text = toast->GetComponentInChildren<Text>();
    auto* bg = toast->GetComponentInChildren<Image>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetSceneObject()->name, "Bg") << "the first image is the background";
    // Siblings are drawn in index order, so the lower index ends up underneath.
    EXPECT_LT(bg->GetTransform()->GetSiblingIndex(), text->GetTransform()->GetSiblingIndex())
        << "drawn under the text";
}

TEST_F(ContentTest, EveryListedSkeletonLoads) {
    // Counts the loop's passes. With nothing under the label the loop body would never run, and
    // the case would pass without checking a single skeleton.
    int skeletons = 0;
    for (const ResourceLocation& l : Assets::LocationsOfLabel("skeleton")) {
        auto h = Assets::LoadAssetAsync<SkeletonDataAsset>(l.primaryKey);
        SkeletonDataAsset* d = h.WaitForCompletion();
        ASSERT_NE(d, nullptr) << l.primaryKey;
        EXPECT_EQ(d->name, l.primaryKey) << "views compare the data's name with the key";
        EXPECT_GT(d->AnimationCount(), 0);
        // The handle is given back before the next skeleton loads, and d isn't touched after this.
        h.Release();
        ++skeletons;
    }
    EXPECT_GE(skeletons, 2);
}

} // namespace
