#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/device/Device.h"
#include "engine/host/HostBridge.h"
#include "engine/sdk/Sdks.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/singleton/SingletonCreator.h"
#include "startup/backend/TapTapServiceSetting.h"
#include "startup/platform/AntiAddictionService.h"
#include "startup/platform/LaunchSettings.h"
#include "startup/platform/PluginBridgeService.h"

using namespace Lumo;
using Lumo::Service::GameChannel;

namespace {

class Platform : public testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        Singleton::SingletonCreator::IsUnitTestMode = true;
    }
    void TearDown() override {
        Engine::Host::SetBackend(nullptr);
        Engine::Device::SetBackend(nullptr);
        Engine::Sdks::Reset();
        Singleton::SingletonCreator::IsUnitTestMode = false;
        TapTapServiceSetting::Unload();
        CrashReportSetting::Unload();
        LoaderSetting::Unload();
        MiscSetting::Unload();
        Engine::Application::SetContentPath("content");
    }
};

TEST_F(Platform, SettingsAssetsComeFromTheContent) {
    EXPECT_FALSE(LoaderSetting::Instance().sceneContentKey.empty());
    EXPECT_FALSE(CrashReportSetting::Instance().androidAppId.empty());
    EXPECT_FALSE(MiscSetting::Instance().qqGroupAndroidKey.empty());
    auto& backend = TapTapServiceSetting::Instance();
    EXPECT_EQ(backend.TestAppId.size(), 18u);
    EXPECT_EQ(backend.TestAppKey.size(), 40u);
    EXPECT_TRUE(backend.EnableProduction);
}

TEST_F(Platform, ChannelTextFromTheHost) {
    auto host = std::make_shared<Engine::FakeHost>();
    std::string answer;
    host->On("lumo.utils.AndroidUtil.getChannel",
             [&](const Engine::HostArgs&) { return Engine::HostValue(answer); });
    Engine::Host::SetBackend(host);
    struct Case {
        const char* text;
        GameChannel channel;
    };
    const Case cases[] = {{"Channel_TapTap", GameChannel::Channel_TapTap},
                          {"7", GameChannel::Channel_TapTap},
                          {"channel_taptap", GameChannel::None},
                          {"", GameChannel::None},
                          {"Channel_1030", GameChannel::Channel_1030}};
    for (auto& c : cases) {
        answer = c.text;
        EXPECT_EQ(PluginBridgeService::GetChannel(), c.channel) << c.text;
    }
    EXPECT_THROW(PluginBridgeService::JoinQQGroup("key", ""), InvalidOperationError)
        << "a host without the method fails the call";

    Engine::Host::SetBackend(nullptr);
    auto device = std::make_shared<Engine::FakeDevice>();
    device->channel = "Channel_QQ";
    Engine::Device::SetBackend(device);
    EXPECT_EQ(PluginBridgeService::GetChannel(), GameChannel::Channel_QQ) << "the desktop has no host";
    EXPECT_FALSE(PluginBridgeService::JoinQQGroup("key", ""));
}

TEST_F(Platform, TextScreeningPassesEverythingAfterOneFrame) {
    auto task = PluginBridgeService::SensitiveWordCheck("", "");
    EXPECT_FALSE(task.IsCompleted());
    Engine::TestLoop::Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), (std::pair<bool, std::string>{true, ""}));
}

TEST_F(Platform, AddDeskRewardIsNeverClaimable) {
    std::vector<bool> seen;
    Event::TypeEventSystem::Listener<IsCanGetAddDeskRewardEvent> listener(
        [&](const IsCanGetAddDeskRewardEvent& e) { seen.push_back(e.IsCanGetReward); });
    auto handle = Event::TypeEventSystem::Global().Register<IsCanGetAddDeskRewardEvent>(listener);
    PluginBridgeServiceExtend::CheckIsCanGetAddDeskReward();
    handle->Unregister();
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(Platform, QRCodeIsDrawnAtWholePixelsPerModule) {
    auto qr = PluginBridgeService::GenQRCode("https://pay.example/order/1", 16, 2);
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->width % 16, 0);
    EXPECT_EQ(qr->width, qr->height);
    int modules = qr->width / 16;
    EXPECT_EQ((modules - 17) % 4, 0) << "a QR version's size";
    // The finder pattern: a dark ring, then a light ring, then a dark core.
    EXPECT_TRUE(qr->IsDark(0, 0));
    EXPECT_TRUE(qr->IsDark(6 * 16 + 15, 6 * 16 + 15));
    EXPECT_FALSE(qr->IsDark(1 * 16, 1 * 16));
    EXPECT_TRUE(qr->IsDark(3 * 16, 3 * 16));
    EXPECT_FALSE(PluginBridgeService::GenQRCode(std::string(4000, 'x'), 1, 3)) << "too long for any version";
}

TEST_F(Platform, MinorProtectionRestartsOn9002AndLetsThePlayerInOnce) {
    auto sdk = std::make_shared<Engine::FakeMinorProtectionSdk>();
    sdk->codes = {9002, 500};
    Engine::Sdks::SetMinorProtection(sdk);
    int started = 0;
    AntiAddictionService::Instance()->Startup("1000000001", true, [&] { ++started; });
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sdk->config.gameId, TapTapServiceSetting::Instance().AppId);
    EXPECT_TRUE(sdk->config.useAccountLogin);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"start:1000000001", "start:1000000001", "enter"}));

    sdk->calls.clear();
    AntiAddictionService::Instance()->OnApplicationPause(true);
    AntiAddictionService::Instance()->OnApplicationPause(false);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"leave", "enter"}));

    sdk->codes = {1030};
    auto other = std::make_shared<Engine::FakeMinorProtectionSdk>();
    other->codes = {1030, 1050};
    Engine::Sdks::SetMinorProtection(other);
    int blocked = 0;
    AntiAddictionService::Instance()->Startup("2", false, [&] { ++blocked; });
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(blocked, 0) << "other codes keep the gate shut";
}

} // namespace
