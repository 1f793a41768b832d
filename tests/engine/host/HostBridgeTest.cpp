#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/host/HostBridge.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

class HostBridgeTest : public testing::Test {
protected:
    void TearDown() override {
        Host::SetBackend(nullptr);
        Host::UnregisterReceiver("LoginCallback");
    }
};

TEST_F(HostBridgeTest, DesktopHasNoHost) {
    EXPECT_FALSE(Host::Available());
    EXPECT_EQ(Host::Backend().CreateObject("lumo.sdk.alipay.AliSDKActivity", {}), nullptr);
    EXPECT_FALSE(Host::Backend().CallStatic("lumo.utils.AndroidUtil", "getChannel", {}).has_value());
}

TEST_F(HostBridgeTest, FakeHostAnswersRegisteredMethodsAndRecordsCalls) {
    auto fake = std::make_shared<FakeHost>();
    fake->On("activity.isWeChatInstalled", [](const HostArgs&) { return HostValue(true); });
    fake->AddClass("lumo.sdk.gravity.GravityEngineHelper");
    Host::SetBackend(fake);
    ASSERT_TRUE(Host::Available());
    auto answer = Host::Backend().CurrentActivity()->Call("isWeChatInstalled", {});
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(std::get<bool>(*answer));
    EXPECT_FALSE(Host::Backend().CurrentActivity()->Call("wechatPay", {std::string("order")}).has_value());
    auto helper = Host::Backend().CreateObject("lumo.sdk.gravity.GravityEngineHelper", {int32_t(1)});
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(fake->Calls().size(), 3u);
    EXPECT_EQ(fake->Calls()[1].method, "wechatPay");
}

TEST_F(HostBridgeTest, MessagesFromAHostThreadArriveOnTheMainThread) {
    std::thread::id seen;
    std::string got;
    Host::RegisterReceiver("LoginCallback", [&](const std::string& method, const std::string& text) {
        seen = std::this_thread::get_id();
        got = method + ":" + text;
    });
    std::thread host([] { Host::SendMessage("LoginCallback", "OnLogin", "{\"openid\":\"x\"}"); });
    host.join();
    EXPECT_TRUE(got.empty()) << "nothing runs before the frame";
    TestLoop::Frames(1);
    EXPECT_EQ(got, "OnLogin:{\"openid\":\"x\"}");
    EXPECT_EQ(seen, std::this_thread::get_id());
}

TEST_F(HostBridgeTest, MessageForUnknownReceiverIsDropped) {
    Host::SendMessage("Nobody", "OnLogin", "x");
    TestLoop::Frames(1);
    EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Warning, "Nobody"));
}

} // namespace
