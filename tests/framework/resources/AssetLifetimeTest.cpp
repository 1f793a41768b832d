// What views coming and going need of the asset front end: a key two callers loaded stays until
// both have unloaded it, a sprite another view still shows survives its atlas's unload, and every
// callback form hears back once when its key is unloaded while it loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResManager.h"
#include "framework/resources/SpriteAtlasBindingManager.h"
#include "tests/fixtures/services/ServicesFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::ResManager;
using TestSupport::Await;

class AssetLifetimeTest : public TestSupport::ServicesTest {};

TEST_F(AssetLifetimeTest, AKeyTwoCallersLoadedStaysUntilTheLastOfThemUnloadsIt) {
    std::vector<std::string> unloaded;
    ResManager::OnAssetUnloaded().Add([&](const std::string& key) { unloaded.push_back(key); });
    // One caller awaits, the other asks by callback once the asset is there.
    auto first = ResManager::LoadAssetAsync<TextAsset>("Hello");
    Ref<TextAsset> text = Await(first);
    ASSERT_FALSE(text.IsNull());
    TextAsset* second = nullptr;
    ResManager::LoadAssetAsync<TextAsset>("Hello", [&](TextAsset* t) { second = t; });
    ASSERT_EQ(second, text.Get());

    ResManager::Unload("Hello");
    EXPECT_TRUE(ResManager::IsLoaded("Hello")) << "the other caller still uses it";
    EXPECT_FALSE(text.IsNull());
    EXPECT_TRUE(unloaded.empty());

    ResManager::Unload("Hello");
    EXPECT_FALSE(ResManager::IsLoaded("Hello"));
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(unloaded, std::vector<std::string>{"Hello"});
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "Cannot Unload"));

    // Two callers of a key still loading: the first one's unload lets the load finish for the other.
    auto a = ResManager::LoadAssetAsync<TextAsset>("Hello");
    TextAsset* byCallback = nullptr;
    ResManager::LoadAssetAsync<TextAsset>("Hello", [&](TextAsset* t) { byCallback = t; });
    ResManager::Unload("Hello");
    EXPECT_TRUE(ResManager::IsLoading("Hello"));
    ASSERT_NE(Await(a), nullptr);
    EXPECT_NE(byCallback, nullptr);
    ResManager::Unload("Hello");
    EXPECT_FALSE(ResManager::IsLoaded("Hello"));
}

TEST_F(AssetLifetimeTest, AnAtlasTwoViewsLoadedKeepsItsSpritesUntilBothLetGo) {
    auto mine = ResManager::LoadSpriteAtlasAsync("Common");
    auto theirs = ResManager::LoadSpriteAtlasAsync("Common");
    ASSERT_NE(Await(mine), nullptr);
    ASSERT_NE(Await(theirs), nullptr);
    // The second view keeps a sprite it does not show yet (the other state of a button).
    auto later = ResManager::LoadSpriteAsync("Common", "icon_gem");
    Ref<Sprite> gem = Await(later);
    ASSERT_FALSE(gem.IsNull());

    ResManager::Unload("Common");
    TestLoop::Frames(2);
    EXPECT_FALSE(gem.IsNull()) << "the second view's atlas is still loaded";
    EXPECT_TRUE(ResManager::IsSpriteAtlas("Common"));
    ResManager::Unload("Common");
    EXPECT_TRUE(gem.IsNull());
    EXPECT_FALSE(ResManager::IsLoaded("Common"));
}

TEST_F(AssetLifetimeTest, InstancesOfAKeyAnotherCallerLoadedLeaveItLoaded) {
    auto load = ResManager::LoadAssetAsync<ObjectTemplate>("Coin");
    ASSERT_NE(Await(load), nullptr);
    auto make = ResManager::InstantiateAsync("Coin", nullptr);
    SceneObject* coin = Await(make);
    ASSERT_NE(coin, nullptr);
    Object::DestroyImmediate(coin);
    EXPECT_TRUE(ResManager::IsLoaded("Coin")) << "the loader still uses the template";

    ResManager::Unload("Coin");
    EXPECT_FALSE(ResManager::IsLoaded("Coin"));
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "Cannot Unload"));
}

TEST_F(AssetLifetimeTest, ASpriteAnotherViewStillShowsOutlivesItsAtlasUnload) {
    // Two views take sprites of one atlas; the first goes and unloads the atlas.
    auto shown = ResManager::LoadSpriteAsync("Common", "icon_gold");
    auto unused = ResManager::LoadSpriteAsync("Common", "icon_gem");
    Ref<Sprite> gold = Await(shown), gem = Await(unused);
    ASSERT_FALSE(gold.IsNull());
    SceneObject* secondView = SceneObject::Create("SecondView");
    auto* image = secondView->AddComponent<Image>();
    image->SetSprite(gold.Get());

    ResManager::Unload("Common");
    EXPECT_FALSE(ResManager::IsLoaded("Common"));
    EXPECT_TRUE(gem.IsNull()) << "a sprite nothing shows goes with its atlas";
    EXPECT_FALSE(gold.IsNull()) << "the second view's sprite stays";
    TestLoop::Frames(3);
    EXPECT_FALSE(gold.IsNull());
    EXPECT_EQ(image->GetSprite(), gold.Get());

    // Once its last user lets go, it is destroyed after the frame.
    image->SetSprite(nullptr);
    TestLoop::Frames(1);
    EXPECT_TRUE(gold.IsNull());
}

TEST_F(AssetLifetimeTest, CallbackFormsHearBackOnceWithNullWhenTheirKeyIsUnloadedMidLoad) {
    TestSupport::ExpectLog("Load Operation was invalid: Coin.");
    int assetCalls = 0, instanceCalls = 0, componentCalls = 0, atlasCalls = 0, spriteCalls = 0;
    bool allNull = true;
    ResManager::LoadAssetAsync<TextAsset>("Hello", [&](TextAsset* t) {
        ++assetCalls;
        allNull &= t == nullptr;
    });
    ResManager::InstantiateAsync("Coin", nullptr, [&](SceneObject* o) {
        ++instanceCalls;
        allNull &= o == nullptr;
    });
    ResManager::LoadComponentAsync<TestSupport::ViewMarker>("Coin", [&](TestSupport::ViewMarker* m) {
        ++componentCalls;
        allNull &= m == nullptr;
    });
    ResManager::LoadSpriteAtlasAsync("Common", [&](SpriteAtlas* a) {
        ++atlasCalls;
        allNull &= a == nullptr;
    });
    ResManager::LoadSpriteAsync("Common", "icon_gold", [&](Sprite* s) {
        ++spriteCalls;
        allNull &= s == nullptr;
    });
    ResManager::Unload("Hello");
    ResManager::Unload("Coin");
    ResManager::Unload("Common");
    EXPECT_EQ(assetCalls, 1);
    EXPECT_EQ(instanceCalls, 1);
    EXPECT_EQ(componentCalls, 1);
    EXPECT_EQ(atlasCalls, 1);
    EXPECT_EQ(spriteCalls, 1);
    EXPECT_TRUE(allNull);
    TestLoop::Frames(3);
    EXPECT_EQ(assetCalls + instanceCalls + componentCalls + atlasCalls + spriteCalls, 5) << "never twice";
}

TEST_F(AssetLifetimeTest, TheLateAtlasBindingHearsBackWhenItsAtlasIsUnloadedMidLoad) {
    Lumo::Manager::SpriteAtlasBindingManager::OnInitialized();
    std::vector<std::string> got;
    SpriteAtlasManager::RequestSprite("Common", "icon_gem",
                                      [&](Sprite* s) { got.push_back(s ? s->name : "null"); });
    ASSERT_TRUE(ResManager::IsLoading("Common"));
    ResManager::Unload("Common");
    TestLoop::Frames(2);
    EXPECT_EQ(got, std::vector<std::string>{"null"});
}

} // namespace
