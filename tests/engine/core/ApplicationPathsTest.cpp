// The folders the game reads and writes: data, content, the cache that may be cleared, and the
// read-only data shipped with the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

TEST(ApplicationPaths, CacheAndReadOnlyDataFollowTheirFoldersUnlessSet) {
    auto data = Application::PersistentDataPath();
    auto content = Application::ContentPath();
    TestSupport::TempDir dir;
    Application::SetPersistentDataPath(dir / "data");
    Application::SetContentPath(dir / "content");
    EXPECT_EQ(Application::TemporaryCachePath(), dir / "data/cache");
    EXPECT_EQ(Application::StreamingAssetsPath(), dir / "content/data");
    Application::SetTemporaryCachePath(dir / "cache");
    Application::SetStreamingAssetsPath(dir / "shared");
    EXPECT_EQ(Application::TemporaryCachePath(), dir / "cache");
    EXPECT_EQ(Application::StreamingAssetsPath(), dir / "shared");
    Application::SetTemporaryCachePath({});
    Application::SetStreamingAssetsPath({});
    EXPECT_EQ(Application::TemporaryCachePath(), dir / "data/cache");
    Application::SetPersistentDataPath(data);
    Application::SetContentPath(content);
}

} // namespace
