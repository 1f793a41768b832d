/*
 * Runs the ad, login, minor protection and payment interfaces against fakes and desktop providers
 * that are reached through the shared Sdks registry. A test installs a provider, makes a request
 * with a callback and then runs frames until the answers have arrived. Ad callbacks come on a
 * thread of their own and have to post their work to the main thread; the other answers are there
 * after one frame. Callbacks write into local variables by reference, so each test must run those
 * frames before it reads the results or returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/Sdks.h"

using namespace Engine;

namespace {

// The registry is shared by the whole process, so it is reset after each test; otherwise a
// scripted fake would answer in the next one.
class SdkTest : public testing::Test {
protected:
    void TearDown() override { Sdks::Reset(); }
};

TEST_F(SdkTest, AdRewardRaisedOnTheSdkThreadReachesGameCodeOnTheMainThread) {
    auto ads = std::make_shared<FakeAdSdk>();
    Sdks::SetAds(ads);
    // Written on the ad thread and read by the test, hence atomic.
    std::atomic<bool> sdkThreadSeen{false};
    std::vector<std::string> gameSide; // touched only on the main thread
    std::thread::id rewardThread;
    AdListener l;
    l.onReward = [&](const std::string& placement, const AdInfo& info) {
        sdkThreadSeen = !MainThread::IsMainThread();
        // The posted work runs later, when the callback's reference parameters may be gone, so
        // placement and info are copied. The test's own variables are captured by reference and
        // outlive the frames run below.
        MainThread::Post([&, placement, info] {
            rewardThread = std::this_thread::get_id();
            gameSide.push_back("reward:" + placement + ":" + info.adSourceId);
        });
    };
    l.onClose = [&](const std::string& placement, const AdInfo&) {
        MainThread::Post([&, placement] { gameSide.push_back("close:" + placement); });
    };
    Sdks::Ads().SetListener(l);
    ASSERT_TRUE(Sdks::Ads().IsReady("double_reward"));
    Sdks::Ads().Show("double_reward");
    // After Join both callbacks have run and posted their work, but no frame has passed, so
    // gameSide must still be empty. Without the wait that check would prove nothing.
    ads->Join();
    EXPECT_TRUE(sdkThreadSeen);
    EXPECT_TRUE(gameSide.empty());
    ASSERT_TRUE(TestLoop::FramesUntil([&] { return gameSide.size() == 2; }, 10));
    EXPECT_EQ(gameSide[0], "reward:double_reward:fake-source");
    EXPECT_EQ(gameSide[1], "close:double_reward");
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
}

TEST_F(SdkTest, DesktopStandInsAnswerAsADeviceWithoutTheApps) {
    EXPECT_TRUE(Sdks::Ads().IsReady("any")); // the desktop watches every video to its reward
    LoginResult login;
    Sdks::Login().Login([&](const LoginResult& r) { login = r; });
    int gate = 0;
    Sdks::MinorProtection().Init({}, [&](int code, const std::string&) { gate = code; });
    Sdks::MinorProtection().Start("visitor");
    // Without an installed provider the registry returns null for a payment channel, so the
    // desktop provider is created directly.
    EXPECT_EQ(Sdks::Pay("wechat"), nullptr);
    DesktopPayProvider wallet("alipay");
    PayResult pay;
    wallet.Pay({"o1", "p1", "", 6}, [&](const PayResult& r) { pay = r; });
    TestLoop::Frames(1);
    EXPECT_EQ(login.status, LoginStatus::Error);
    EXPECT_EQ(gate, MinorProtectionSdk::kLoginSuccess);
    EXPECT_EQ(pay.code, PayCode::NotInstalled);
}

TEST_F(SdkTest, ScriptedFakesPlayTheirScripts) {
    auto minor = std::make_shared<FakeMinorProtectionSdk>();
    // Each Start takes the next code, so two calls give 9002 and then 500.
    minor->codes = {MinorProtectionSdk::kRealNameStop, MinorProtectionSdk::kLoginSuccess};
    Sdks::SetMinorProtection(minor);
    std::vector<int> codes;
    Sdks::MinorProtection().Init({"game", false, true, true},
                                 [&](int c, const std::string&) { codes.push_back(c); });
    Sdks::MinorProtection().Start("u1");
    Sdks::MinorProtection().Start("u1");
    auto pay = std::make_shared<FakePayProvider>("wechat");
    // Two results serve three payments: once the script is used up, the third one succeeds.
    pay->results = {{PayCode::Canceled, "用户取消"}, {PayCode::Success, ""}};
    Sdks::SetPay("wechat", pay);
    std::vector<PayCode> payCodes;
    for (int i = 0; i < 3; ++i)
        Sdks::Pay("wechat")->Pay({}, [&](const PayResult& r) { payCodes.push_back(r.code); });
    TestLoop::Frames(1);
    EXPECT_EQ(codes, (std::vector<int>{9002, 500}));
    EXPECT_EQ(payCodes, (std::vector<PayCode>{PayCode::Canceled, PayCode::Success, PayCode::Success}));
}

} // namespace
