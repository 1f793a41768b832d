#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        saved = Application::PersistentDataPath();
        Application::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        Device::SetBackend(nullptr);
        Application::SetPersistentDataPath(saved);
    }
    TestSupport::TempDir data;
    const std::filesystem::path& dir = data.Path();
    std::filesystem::path saved;
};

TEST_F(DeviceTest, DesktopIdentifierIsKeptAcrossRuns) {
    DesktopDevice first;
    std::string id = first.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    DesktopDevice second;
    EXPECT_EQ(second.DeviceUniqueIdentifier(), id);
    std::filesystem::remove(dir / "device-id");
    DesktopDevice third;
    EXPECT_NE(third.DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, ABackendCanBeSwappedForAFake) {
    auto fake = std::make_shared<FakeDevice>();
    fake->reachability = NetworkReachability::NotReachable;
    Device::SetBackend(fake);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetClipboard("邀请码");
    EXPECT_EQ(fake->clipboard, "邀请码");
    EXPECT_TRUE(Device::OpenURL("https://example.invalid/update"));
    EXPECT_EQ(fake->openedUrls.size(), 1u);
    Device::SetBackend(nullptr);
    EXPECT_EQ(Device::ChannelName(), "desktop");
}

} // namespace
