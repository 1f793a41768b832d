// What views coming and going need of the asset front end: a sprite another view still shows
// survives its atlas's unload, and every callback form hears back once when its key is unloaded
// while it loads.
#include <gtest/gtest.h>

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
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::ResManager;
using TestSupport::Await;

class AssetLifetimeTest : public TestSupport::ServicesTest {};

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
