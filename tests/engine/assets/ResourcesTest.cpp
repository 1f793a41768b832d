// Built-in resources: settings assets by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "tests/fixtures/assets/AssetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Engine;
using TestSupport::AssetTest;
using TestSupport::ExpectLog;

// Resources are looked up by type and name and stay loaded until UnloadAsset, whatever happens to
// the handles that asked for them. Load works at once and gives the same object again, while
// LoadAsync needs a frame but ends at that same object. A name that doesn't exist gives a plain
// null; a broken file, a path that leaves the folder or a kind without a folder is logged as well.
TEST_F(AssetTest, ASettingsAssetIsLoadedByName) {
    auto* s = Resources::Load<SettingsAsset>("TestSetting");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "TestSetting");
    EXPECT_EQ(s->Data().at("referencePixelsPerUnit").get<float>(), 100);
    EXPECT_EQ(s->Data().at("referenceResolution")[1].get<int>(), 2160);
    EXPECT_EQ(Resources::Load<SettingsAsset>("TestSetting"), s) << "loaded once";

    EXPECT_EQ(Resources::Load<SettingsAsset>("NoSuchSetting"), nullptr);

    Ref<SettingsAsset> ref = s;
    Resources::UnloadAsset(s);
    // The unload destroys the object at once, so s must not be used any more; the next Load makes
    // a new one.
    EXPECT_TRUE(ref.IsNull());
    EXPECT_NE(Resources::Load<SettingsAsset>("TestSetting"), nullptr);
}

TEST_F(AssetTest, BadResourcesGiveNullLoudly) {
    ExpectLog("Cannot load the resource 'Broken'");
    EXPECT_EQ(Resources::Load<SettingsAsset>("Broken"), nullptr);
    ExpectLog("Not a resource path: '../catalog'");
    EXPECT_EQ(Resources::Load<SettingsAsset>("../catalog"), nullptr);
    ExpectLog("The kind TextAsset has no built-in resources folder");
    EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), nullptr);
}

TEST_F(AssetTest, ResourcesOfAFolderAndAsync) {
    auto all = Resources::LoadAll<SettingsAsset>("audio");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "A");
    EXPECT_EQ(all[1]->Data().at("volume").get<float>(), 0.5f);

    auto h = Resources::LoadAsync<SettingsAsset>("audio/B");
    EXPECT_FALSE(h.IsDone());
    TestLoop::Frames(1);
    // LoadAll has already loaded "audio/B", and the async load hands out that object instead of
    // reading a second one.
    EXPECT_EQ(h.Result(), all[1]);
    h.Release();
    EXPECT_TRUE(all[1]->IsAlive()) << "a resource stays until UnloadAsset";
}

} // namespace
