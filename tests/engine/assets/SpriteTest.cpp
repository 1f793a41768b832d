// Sprites, atlases and the late atlas binding.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetTest;

// Checks what sprites carry and who owns them, then the binding of sprites to atlases that are not
// loaded yet. An atlas makes a new Sprite for each request but owns them all, so they die with it.
// RequestSprite answers at once if the atlas is loaded; otherwise it raises AtlasRequested, and
// the waiting callbacks run when a listener answers with an atlas or null. Releasing the atlas's
// load also ends the binding, and the next request asks again.
TEST_F(AssetTest, AnAtlasGivesANewSpriteByName) {
    auto h = Assets::LoadAssetAsync<SpriteAtlas>("Common");
    SpriteAtlas* atlas = h.WaitForCompletion();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name, "Common");
    EXPECT_EQ(atlas->SpriteCount(), 2);
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"icon_gold", "icon_gem"}));

    Sprite* gem = atlas->GetSprite("icon_gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name, "icon_gem");
    EXPECT_EQ(gem->rect, (Rect{64, 0, 32, 48}));
    EXPECT_EQ(gem->pivot, (Vector2{0.5f, 0}));
    // The pivot is a fraction of the rect: 0.5 * 32 = 16 across and 0 * 48 = 0 up.
    EXPECT_EQ(gem->PivotPixels(), (Vector2{16, 0}));
    // This sprite has a value of its own, while icon_gold below falls back to the atlas's 100.
    EXPECT_EQ(gem->pixelsPerUnit, 50);
    EXPECT_EQ(gem->textureWidth, 256);
    EXPECT_EQ(gem->textureHeight, 128);
    EXPECT_EQ(gem->atlasName, "Common");
    Sprite* gold = atlas->GetSprite("icon_gold");
    EXPECT_EQ(gold->pixelsPerUnit, 100) << "the atlas's own value";
    EXPECT_EQ(gold->pivot, (Vector2{0.5f, 0.5f}));

    Sprite* again = atlas->GetSprite("icon_gem");
    EXPECT_NE(again, gem) << "each request gives a new sprite object";
    EXPECT_EQ(atlas->GetSprite("no_such_sprite"), nullptr);

    // A destroyed sprite is dead; the atlas's other sprites are not.
    Ref<Sprite> gemRef = gem, againRef = again;
    Object::Destroy(gem);
    // Destroy is followed by a frame before the check, so that the destruction has been carried
    // out.
    TestLoop::Frames(1);
    EXPECT_TRUE(gemRef.IsNull());
    EXPECT_FALSE(againRef.IsNull());
    // Unloading the atlas takes every sprite it gave.
    h.Release();
    EXPECT_TRUE(againRef.IsNull());
}

TEST_F(AssetTest, ASpriteOfItsOwn) {
    auto h = Assets::LoadAssetAsync<Sprite>("Logo");
    Sprite* s = h.WaitForCompletion();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(s->pivot, (Vector2{0, 1}));
    EXPECT_EQ(s->textureName, "logo");
    // 200 by 100 pixels come to 2 by 1 world units, so 100 pixels make one unit here.
    EXPECT_EQ(s->WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(s->atlasName, "");
}

TEST_F(AssetTest, ASpriteOfAnUnloadedAtlasIsBoundLate) {
    // The listener stands for the framework's binding manager: it loads the atlas by name.
    std::vector<std::string> requested;
    std::vector<AsyncOperationHandle<SpriteAtlas>> loads;
    SpriteAtlasManager::AtlasRequested().Add(
        [&](const std::string& name, const SpriteAtlasManager::AtlasCallback& answer) {
            requested.push_back(name);
            auto h = Assets::LoadAssetAsync<SpriteAtlas>(name);
            loads.push_back(h);
            // The answer is copied into the callback, since the parameter is only a reference and
            // the load completes a frame after the listener has returned.
            h.Completed([answer](AsyncOperationHandle<SpriteAtlas> done) { answer(done.Result()); });
        });

    Sprite* gold = nullptr;
    Sprite* gem = nullptr;
    SpriteAtlasManager::RequestSprite("Common", "icon_gold", [&](Sprite* s) { gold = s; });
    // The atlas has already been asked for, so this request waits for the same answer. One
    // completed load then serves both callbacks.
    SpriteAtlasManager::RequestSprite("Common", "icon_gem", [&](Sprite* s) { gem = s; });
    EXPECT_EQ(requested, (std::vector<std::string>{"Common"})) << "one request per atlas";
    EXPECT_EQ(gold, nullptr);

    TestLoop::Frames(1);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gold->name, "icon_gold");
    EXPECT_EQ(gem->name, "icon_gem");

    // Bound now: the next request is answered at once, without asking.
    Sprite* third = nullptr;
    SpriteAtlasManager::RequestSprite("Common", "icon_gold", [&](Sprite* s) { third = s; });
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(requested.size(), 1u);

    // Once the atlas is unloaded it is asked for again.
    for (auto& h : loads)
        h.Release();
    // The test held the only reference to the atlas, so the release unloads it and the manager no
    // longer finds it.
    EXPECT_EQ(SpriteAtlasManager::Find("Common"), nullptr);
    SpriteAtlasManager::RequestSprite("Common", "icon_gold", [&](Sprite*) {});
    EXPECT_EQ(requested.size(), 2u);
    TestLoop::Frames(1);
    for (auto& h : loads)
        if (h.IsValid()) h.Release();
}

TEST_F(AssetTest, AnAtlasLoadedByKeyIsBoundAlready) {
    auto h = Assets::LoadAssetAsync<SpriteAtlas>("Common");
    h.WaitForCompletion();
    Sprite* s = nullptr;
    // No listener is registered here, so the sprite can only come from the atlas that the load by
    // key has bound.
    SpriteAtlasManager::RequestSprite("Common", "icon_gem", [&](Sprite* x) { s = x; });
    EXPECT_NE(s, nullptr);
    h.Release();
}

TEST_F(AssetTest, ALateBindingWithoutAnswerOrListenerGivesNull) {
    bool called = false;
    // A marker that isn't null, so that a null afterwards must have come from the callback. It is
    // only compared and never followed.
    Sprite* got = reinterpret_cast<Sprite*>(1);
    SpriteAtlasManager::RequestSprite("Common", "icon_gem", [&](Sprite* s) {
        called = true;
        got = s;
    });
    EXPECT_TRUE(called) << "nobody listens: null at once";
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "nothing listens for atlas requests"));

    // This listener answers inside the request itself, so the callback has run by the time
    // RequestSprite returns.
    SpriteAtlasManager::AtlasRequested().Add(
        [](const std::string&, const SpriteAtlasManager::AtlasCallback& answer) { answer(nullptr); });
    got = reinterpret_cast<Sprite*>(1);
    SpriteAtlasManager::RequestSprite("Missing", "x", [&](Sprite* s) { got = s; });
    EXPECT_EQ(got, nullptr) << "a listener that cannot get the atlas answers null";
}

} // namespace
