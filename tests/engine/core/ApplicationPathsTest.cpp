// The folders the game reads and writes: data, content, the cache that may be cleared, and the
// read-only data shipped with the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"

using namespace Engine;

namespace {

TEST(ApplicationPaths, CacheAndReadOnlyDataFollowTheirFoldersUnlessSet) {
    auto data = Application::PersistentDataPath();
    auto content = Application::ContentPath();
    Application::SetPersistentDataPath("/tmp/game-paths/data");
    Application::SetContentPath("/tmp/game-paths/content");
    EXPECT_EQ(Application::TemporaryCachePath(), std::filesystem::path("/tmp/game-paths/data/cache"));
    EXPECT_EQ(Application::StreamingAssetsPath(), std::filesystem::path("/tmp/game-paths/content/data"));
    Application::SetTemporaryCachePath("/var/cache/game");
    Application::SetStreamingAssetsPath("/usr/share/game");
    EXPECT_EQ(Application::TemporaryCachePath(), std::filesystem::path("/var/cache/game"));
    EXPECT_EQ(Application::StreamingAssetsPath(), std::filesystem::path("/usr/share/game"));
    Application::SetTemporaryCachePath({});
    Application::SetStreamingAssetsPath({});
    EXPECT_EQ(Application::TemporaryCachePath(), std::filesystem::path("/tmp/game-paths/data/cache"));
    Application::SetPersistentDataPath(data);
    Application::SetContentPath(content);
}

} // namespace
