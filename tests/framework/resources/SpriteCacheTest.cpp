// Sprites taken from atlases and cached per atlas key, and the late atlas binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "framework/resources/ResManager.h"
#include "framework/resources/SpriteAtlasBindingManager.h"
#include "framework/update/PersistentManager.h"
#include "tests/fixtures/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::PersistentManager;
using Lumo::Manager::ResManager;
using Lumo::Manager::SpriteAtlasBindingManager;
using TestSupport::Await;

// Adds nothing to the services fixture. The tests share its "Common" atlas as their source of
// sprites.
class SpriteCacheTest : public TestSupport::ServicesTest {};

// Neither request can find a cached sprite while the atlas is loading, so each takes one when it
// arrives. Both stay cached, and later lookups return the one stored first.
TEST_F(SpriteCacheTest, TwoRequestsBeforeTheAtlasArrivesCacheTwoSpritesAndLookupsGiveTheFirst) {
    auto first = ResManager::LoadSpriteAsync("Common", "icon_gold");
    Sprite* byCallback = nullptr;
    ResManager::LoadSpriteAsync("Common", "icon_gold", [&](Sprite* s) { byCallback = s; });
    Sprite* a = Await(first);
    // Await followed only the task, so the callback is waited for separately.
    TestLoop::FramesUntil([&] { return byCallback != nullptr; }, 100);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(byCallback, nullptr);
    EXPECT_NE(a, byCallback) << "each request took its own sprite out of the atlas";
    EXPECT_EQ(a->name, "icon_gold");
    EXPECT_TRUE(ResManager::IsSpriteAtlas("Common"));
    EXPECT_TRUE(ResManager::IsLoaded("Common"));

    Sprite* cached = nullptr;
    ResManager::LoadSpriteAsync("Common", "icon_gold", [&](Sprite* s) { cached = s; });
    // When the atlas arrives, callbacks run before awaiting tasks resume: the callback's sprite
    // was cached first, and a cached sprite comes at once.
    EXPECT_EQ(cached, byCallback);
    auto again = ResManager::LoadSpriteAsync("Common", "icon_gold");
    // Completed without a frame, which shows the sprite came from the cache and not from the atlas
    // again.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), byCallback);
}

TEST_F(SpriteCacheTest, UnloadingTheAtlasDestroysItsSpritesAndTheNextRequestLoadsItAnew) {
    auto gold = ResManager::LoadSpriteAsync("Common", "icon_gold");
    auto gem = ResManager::LoadSpriteAsync("Common", "icon_gem");
    // The references tell after the unload whether the sprites were destroyed. Plain pointers
    // would dangle.
    Ref<Sprite> goldRef = Await(gold), gemRef = Await(gem);
    ASSERT_FALSE(goldRef.IsNull());
    ASSERT_FALSE(gemRef.IsNull());

    ResManager::Unload("Common");
    // No frame has run since the unload, so the cached sprites are destroyed within the call.
    EXPECT_TRUE(goldRef.IsNull());
    EXPECT_TRUE(gemRef.IsNull());
    EXPECT_FALSE(ResManager::IsSpriteAtlas("Common"));
    EXPECT_FALSE(ResManager::IsLoaded("Common"));

    auto fresh = ResManager::LoadSpriteAsync("Common", "icon_gold");
    // The request had to start an atlas load, so no sprite of the old atlas was left in the cache.
    EXPECT_TRUE(ResManager::IsLoading("Common"));
    Sprite* s = Await(fresh);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "icon_gold");
}

TEST_F(SpriteCacheTest, AMissingSpriteOrAtlasGivesNullAndCachesNothing) {
    auto missing = ResManager::LoadSpriteAsync("Common", "no_such_sprite");
    EXPECT_EQ(Await(missing), nullptr);
    // The atlas is loaded, yet the key does not count as a sprite atlas, because no sprite was
    // cached from it.
    EXPECT_FALSE(ResManager::IsSpriteAtlas("Common"));
    EXPECT_TRUE(ResManager::IsLoaded("Common"));

    TestSupport::ExpectLog("No catalogue has the key 'NoAtlas'");
    // A marker address, not dereferenced, that tells a callback given null from one that has not
    // run.
    Sprite* got = reinterpret_cast<Sprite*>(1);
    ResManager::LoadSpriteAsync("NoAtlas", "icon", [&](Sprite* s) { got = s; });
    TestLoop::FramesUntil([&] { return got != reinterpret_cast<Sprite*>(1); }, 100);
    EXPECT_EQ(got, nullptr);

    auto atlas = ResManager::LoadSpriteAtlasAsync("Common");
    SpriteAtlas* byTask = Await(atlas);
    SpriteAtlas* byCallback = nullptr;
    // The atlas is still recorded from the first request, so the callback runs before the call
    // returns.
    ResManager::LoadSpriteAtlasAsync("Common", [&](SpriteAtlas* a) { byCallback = a; });
    EXPECT_NE(byTask, nullptr);
    EXPECT_EQ(byCallback, byTask);
}

TEST_F(SpriteCacheTest, TheBindingManagerAnswersLateAtlasRequestsThroughTheRecords) {
    // Creates the binding object, which the test then finds by its name in the scene.
    SpriteAtlasBindingManager::OnInitialized();
    SceneObject* binder = SceneObject::Find("SpriteAtlasBindingManager");
    ASSERT_NE(binder, nullptr);
    ASSERT_NE(PersistentManager::Instance(), nullptr);
    EXPECT_EQ(binder->GetTransform()->Parent(), PersistentManager::Instance()->GetTransform());
    EXPECT_TRUE(binder->IsPersistent());

    std::vector<std::string> got;
    // The sprite is asked of the engine's atlas manager, which lacks the atlas. The binding turns
    // that into a ResManager load by name, and the sprite is delivered once the load ends.
    SpriteAtlasManager::RequestSprite("Common", "icon_gem",
                                      [&](Sprite* s) { got.push_back(s ? s->name : "null"); });
    EXPECT_TRUE(ResManager::IsLoading("Common")) << "the request went to a load by the atlas's name";
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return !got.empty(); }, 100));
    EXPECT_EQ(got, std::vector<std::string>{"icon_gem"});
    EXPECT_TRUE(ResManager::IsLoaded("Common"));

    // A view's unload of that name also unloads it for the engine.
    ResManager::Unload("Common");
    EXPECT_EQ(SpriteAtlasManager::Find("Common"), nullptr);

    // A disabled manager no longer listens.
    binder->GetComponent<SpriteAtlasBindingManager>()->SetEnabled(false);
    TestSupport::ExpectLog("nothing listens");
    SpriteAtlasManager::RequestSprite("Common", "icon_gold",
                                      [&](Sprite* s) { got.push_back(s ? s->name : "null"); });
    // The callback was given null inside the request itself. Otherwise the last entry would still
    // be "icon_gem" from the earlier request.
    EXPECT_EQ(got.back(), "null");
    EXPECT_FALSE(ResManager::IsLoading("Common"));
}

// The atlas is loaded before the binding exists, so the binding has to find it in the records when
// the request comes.
TEST_F(SpriteCacheTest, TheBindingAnswersAtOnceForAnAtlasAViewHasLoaded) {
    auto load = ResManager::LoadSpriteAtlasAsync("Common");
    ASSERT_NE(Await(load), nullptr);
    SpriteAtlasBindingManager::OnInitialized();
    Sprite* got = nullptr;
    SpriteAtlasManager::RequestSprite("Common", "icon_gold", [&](Sprite* s) { got = s; });
    // No frame has run since the request, so the sprite was delivered during the call.
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "icon_gold");
    // The request used the existing record and did not add a second one.
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 1);
}

} // namespace
