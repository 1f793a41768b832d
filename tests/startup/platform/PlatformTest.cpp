/*
 * Checks the platform services by putting fakes in place of the host, the device and the
 * minor-protection SDK, then calling the services as the game does. The fakes are handed over
 * through process-wide setters, so the fixture takes them out again after each test. Tests of
 * settings read the real content folder. Work that needs frames is moved on by hand with the test
 * loop, which lets a test look at the state before and after a given frame. QR codes are compared
 * with what libqrencode itself produces.
 */
#include <gtest/gtest.h>

#include <qrencode.h>
#include <string>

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
#include "startup/platform/PaySetting.h"
#include "startup/platform/PluginBridgeService.h"
#include "tests/support/LogCapture.h"

using namespace Lumo;
using Lumo::Service::GameChannel;

namespace {

class Platform : public testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetContentPath(std::string(GAME_SOURCE_DIR) + "/content");
        Singleton::SingletonCreator::IsUnitTestMode = true;
    }
    // Backends, SDKs and loaded settings are global. A fake left behind would answer in the next
    // test, and a setting already loaded would hide what that test puts in place.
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
    // Only the lengths are checked, which catches a cut or swapped value without writing the
    // values into the test.
    EXPECT_EQ(backend.TestAppId.size(), 18u);
    EXPECT_EQ(backend.TestAppKey.size(), 40u);
    EXPECT_TRUE(backend.EnableProduction);
}

TEST_F(Platform, ChannelTextFromTheHost) {
    auto host = std::make_shared<Engine::FakeHost>();
    std::string answer;
    // The handler holds `answer` by reference and reads it at each call, so the loop below changes
    // the host's reply without registering again.
    host->On("lumo.utils.AndroidUtil.getChannel",
             [&](const Engine::HostArgs&) { return Engine::HostValue(answer); });
    Engine::Host::SetBackend(host);
    struct Case {
        const char* text;
        GameChannel channel;
    };
    // A channel is taken by its exact name or by its number: "7" and "Channel_TapTap" give the
    // same channel. The name is case-sensitive, and a text that fits neither form gives None
    // instead of an error.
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

    // With no host the channel comes from the device, and joining a group returns false where a
    // host lacking the method made it throw.
    Engine::Host::SetBackend(nullptr);
    auto device = std::make_shared<Engine::FakeDevice>();
    device->channel = "Channel_QQ";
    Engine::Device::SetBackend(device);
    EXPECT_EQ(PluginBridgeService::GetChannel(), GameChannel::Channel_QQ) << "the desktop has no host";
    EXPECT_FALSE(PluginBridgeService::JoinQQGroup("key", ""));
}

TEST_F(Platform, TextScreeningPassesEverythingAfterOneFrame) {
    // Even an empty text is not answered at once: the task is still open before the first frame
    // and done after it, so callers have to await it.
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
    // The event system is global and the listener refers to the local `seen`, so it is
    // unregistered before the test ends. Comparing the whole list also proves that exactly one
    // event came.
    handle->Unregister();
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(Platform, GenQRCodeDrawsTheSmallestCodeOfTheWholeTextsMostCompactMode) {
    struct Case {
        const char* content;
        int pixelsPerModule;
        int level;
        int modules; // the version's size: 21 for version 1, 25 for version 2, ...
    };
    // A code of version v is 17 + 4v modules wide, so version 4 gives 33. At level Q version 3
    // holds 32 bytes, too few for the 35 of the first row. The last row is 10 bytes, six for two
    // characters and four for " pay"; at level H version 1 holds 7 and version 2 holds 14, hence
    // 25.
    const Case cases[] = {
        {"weixin://wxpay/bizpayurl?pr=AbCdEf1", 16, 2, 33}, // bytes: 35 of them need version 4 at Q
        {"12345678901234567890", 3, 0, 21},                 // digits fit version 1; as bytes they would not
        {"HTTPS://PAY.EXAMPLE/1", 1, 0, 21},                // alphanumeric: version 1 too
        {"\xe6\x94\xaf\xe4\xbb\x98 pay", 2, 3, 25},         // UTF-8 bytes as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto tex = PluginBridgeService::GenQRCode(c.content, c.pixelsPerModule, c.level);
        ASSERT_NE(tex, nullptr);
        // The width is modules times pixels and nothing more, 33 * 16 = 528 in the first row, so
        // the texture has no light margin of its own.
        ASSERT_EQ(tex->width, c.modules * c.pixelsPerModule);
        ASSERT_EQ(tex->height, tex->width);
        // The finder pattern's corner is dark, the module inside its white ring light, its core dark.
        const int m = c.pixelsPerModule;
        EXPECT_EQ(tex->GetPixel(0, 0), PluginBridgeService::kQRDark);
        EXPECT_EQ(tex->GetPixel(m, m), PluginBridgeService::kQRLight);
        // With m = 16 this is pixel (63, 48), the last column of module (3, 3), so it also shows
        // that a module fills its full width.
        EXPECT_EQ(tex->GetPixel(3 * m + m - 1, 3 * m), PluginBridgeService::kQRDark);
    }
    // Text of bytes: every pixel follows the encoder's own byte-mode code.
    const std::string bytes = "weixin://wxpay/bizpayurl?pr=AbCdEf1";
    auto tex = PluginBridgeService::GenQRCode(bytes, 16, 2);
    // Version 0 lets the library choose the smallest version that fits, the same choice GenQRCode
    // has to make.
    QRcode* oracle = QRcode_encodeData(static_cast<int>(bytes.size()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), 0, QR_ECLEVEL_Q);
    ASSERT_NE(oracle, nullptr);
    ASSERT_EQ(tex->width, oracle->width * 16);
    // Mismatches are counted and checked once, since 528 * 528 separate expectations could flood
    // the output.
    int wrong = 0;
    for (int y = 0; y < tex->height; ++y)
        for (int x = 0; x < tex->width; ++x) {
            // The lowest bit of a module byte is its colour; the higher bits hold other flags and
            // must be masked off. Pixel (40, 20) lies in column 2, row 1, which is index 1 * 33 +
            // 2 = 35.
            const bool dark = oracle->data[(y / 16) * oracle->width + x / 16] & 1;
            if (tex->GetPixel(x, y) != (dark ? PluginBridgeService::kQRDark : PluginBridgeService::kQRLight))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    QRcode_free(oracle);
}

TEST_F(Platform, GenQRCodeRefusesWhatCannotBeDrawn) {
    TestSupport::ExpectLog("GenQRCode");
    // Three refusals, each a null texture: no pixels per module, a level past the highest one (3),
    // and 8000 bytes, where even the largest code holds fewer than 3000.
    EXPECT_EQ(PluginBridgeService::GenQRCode("x", 0, 1), nullptr);
    EXPECT_EQ(PluginBridgeService::GenQRCode("x", 4, 4), nullptr);
    EXPECT_EQ(PluginBridgeService::GenQRCode(std::string(8000, 'x'), 4, 3), nullptr)
        << "too long for version 40";
}

TEST_F(Platform, GameIdIsTheWeChatAppIdOfThePaySettings) {
    Pay::PaySetting setting;
    setting.wechatAppId = "wx-test-app";
    Pay::PaySetting::Replace(setting);
    EXPECT_EQ(PluginBridgeService::GameId(), "wx-test-app");
    // The fixture's TearDown does not unload this setting, so the test does it itself.
    Pay::PaySetting::Unload();
}

TEST_F(Platform, MinorProtectionRestartsOn9002AndLetsThePlayerInOnce) {
    auto sdk = std::make_shared<Engine::FakeMinorProtectionSdk>();
    // The fake hands out its codes in order. 9002 makes the service call start again, and 500 then
    // lets the player in, so the calls show two starts and one enter while the callback runs once.
    sdk->codes = {9002, 500};
    Engine::Sdks::SetMinorProtection(sdk);
    int started = 0;
    AntiAddictionService::Instance()->Startup("1000000001", true, [&] { ++started; });
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sdk->config.gameId, TapTapServiceSetting::Instance().AppId);
    EXPECT_TRUE(sdk->config.useAccountLogin);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"start:1000000001", "start:1000000001", "enter"}));

    // Once the player is in, pausing the application leaves the session and resuming enters it
    // again, without a new start.
    sdk->calls.clear();
    AntiAddictionService::Instance()->OnApplicationPause(true);
    AntiAddictionService::Instance()->OnApplicationPause(false);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"leave", "enter"}));

    sdk->codes = {1030};
    // A second fake on the same service gives codes that are neither a restart nor an entry, so
    // the callback must not run in the frames that follow.
    auto other = std::make_shared<Engine::FakeMinorProtectionSdk>();
    other->codes = {1030, 1050};
    Engine::Sdks::SetMinorProtection(other);
    int blocked = 0;
    AntiAddictionService::Instance()->Startup("2", false, [&] { ++blocked; });
    Engine::TestLoop::Frames(3);
    EXPECT_EQ(blocked, 0) << "other codes keep the gate shut";
}

} // namespace
