// Loads by label: assets recorded under their identifier keys, and unloads by label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Loop.h"
#include "framework/resources/ResManager.h"
#include "tests/fixtures/services/ServicesFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using Lumo::Manager::ResManager;
using TestSupport::Await;

// The identifier keys of the fixture's "ui" entries, in two of the GUID text forms.
const std::string kShopViewId = "6d1f3c2a-9b4e-4a70-8c15-2e7b9d0f4a31";
const std::string kCommonId = "{0c9a7e55-3d21-4f6b-b8a4-71e0c2d9f6b8}";

class LabelLoadTest : public TestSupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ResManager::OnAssetLoaded().Add(
            [this](const std::string& key, const ResManager::Handle&) { loadedKeys.push_back(key); });
    }
    std::vector<std::string> loadedKeys;
};

TEST_F(LabelLoadTest, ALabelLoadRecordsItsAssetsUnderTheirIdentifierKeysOnly) {
    auto load = ResManager::LoadAssetsByLabelAsync("ui");
    EXPECT_TRUE(ResManager::IsLoading(kShopViewId));
    EXPECT_TRUE(ResManager::IsLoading(kCommonId));
    std::vector<ResManager::Handle> handles = Await(load);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_NE(dynamic_cast<ObjectTemplate*>(handles[0].Result()), nullptr);
    EXPECT_NE(dynamic_cast<SpriteAtlas*>(handles[1].Result()), nullptr);

    EXPECT_TRUE(ResManager::IsLoaded(kShopViewId));
    EXPECT_TRUE(ResManager::IsLoaded(kCommonId));
    EXPECT_FALSE(ResManager::IsLoaded("ShopView"));
    EXPECT_EQ(ResManager::LoadingAssetsCount(), 0);
    EXPECT_EQ(loadedKeys, (std::vector<std::string>{kShopViewId, kCommonId}));

    // By identifier key the record answers at once; by address the key gets a record of its own
    // (the asset system shares the file's load underneath).
    SpriteAtlas* atlas = nullptr;
    ResManager::LoadAssetAsync<SpriteAtlas>(kCommonId, [&](SpriteAtlas* a) { atlas = a; });
    EXPECT_EQ(atlas, handles[1].Result());
    auto byAddress = ResManager::LoadAssetAsync<ObjectTemplate>("ShopView");
    EXPECT_EQ(Await(byAddress), handles[0].Result());
    EXPECT_TRUE(ResManager::IsLoaded("ShopView"));
    EXPECT_EQ(ResManager::LoadedAssetsCount(), 3);
    ResManager::Unload("ShopView");
    EXPECT_TRUE(ResManager::IsLoaded(kShopViewId)) << "the label's record is not touched";
    EXPECT_NE(handles[0].Result(), nullptr);

    // A second label load keeps the first records and raises nothing for them.
    auto again = ResManager::LoadAssetsByLabelAsync("ui");
    Await(again);
    EXPECT_EQ(loadedKeys, (std::vector<std::string>{kShopViewId, kCommonId, "ShopView"}));
    std::vector<ResManager::Handle> extra = again.Result();
    for (auto& h : extra)
        h.Release(); // not recorded: the caller gives them back
}

TEST_F(LabelLoadTest, UnloadByLabelUnloadsTheRecordedIdentifierKeys) {
    std::vector<std::string> unloaded;
    ResManager::OnAssetUnloaded().Add([&](const std::string& key) { unloaded.push_back(key); });
    auto load = ResManager::LoadAssetsByLabelAsync("text");
    Await(load);
    ASSERT_TRUE(ResManager::IsLoaded("93b2c4d5e6f708192a3b4c5d6e7f8091"));

    ResManager::UnloadByLabel("text");
    EXPECT_EQ(unloaded, std::vector<std::string>{"93b2c4d5e6f708192a3b4c5d6e7f8091"});
    EXPECT_FALSE(TestSupport::LogCapture::Contains(LogLevel::Warning, "Cannot Unload"));

    // A label that names nothing recorded unloads nothing.
    ResManager::UnloadByLabel("ui");
    EXPECT_EQ(unloaded.size(), 1u);
}

TEST_F(LabelLoadTest, AnEmptyLabelIsRefused) {
    auto load = ResManager::LoadAssetAsync<SpriteAtlas>(kCommonId);
    Await(load);
    for (const char* blank : {"", "   "}) {
        TestSupport::ExpectLog("Label cannot be empty.");
        ResManager::UnloadByLabel(blank);
    }
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, "Label cannot be empty."));
    EXPECT_TRUE(ResManager::IsLoaded(kCommonId));
}

} // namespace
