// The Umeng back-end's calls into its SDK: the start, custom events and the payment's figures.
#include <gtest/gtest.h>

#include "services/telemetry/AnalyticsSetting.h"
#include "services/telemetry/UmengAnalytics.h"
#include "tests/support/Await.h"

namespace {

using Lumo::Game::Analytics::AdShowEventData;
using Lumo::Game::Analytics::AnalyticsSetting;
using Lumo::Game::Analytics::PayEventData;
using Lumo::Game::Analytics::Properties;
using Lumo::Game::Analytics::UmengAnalytics;
using Lumo::Service::PayChannel;

// Puts a setting in place that fills in only the Android key, and hands the back-end a recording
// sink whose stored calls the tests read back. Members are built before SetUp runs, so the
// back-end exists before the setting does and the key has to be looked up at Startup or later.
class UmengTest : public testing::Test {
protected:
    void SetUp() override {
        AnalyticsSetting s;
        s.umengAppKeyForAndroid = "umeng-key";
        AnalyticsSetting::Replace(s);
    }
    void TearDown() override { AnalyticsSetting::Unload(); }
    std::shared_ptr<Engine::RecordingAnalyticsSink> sdk =
        std::make_shared<Engine::RecordingAnalyticsSink>("Umeng");
    // Declared after sdk because members are initialised in order and this one takes the sink.
    UmengAnalytics umeng{sdk};
};

TEST_F(UmengTest, TheStartTurnsTheSdksLogOffAndStartsItWithTheKeyAndChannel) {
    auto start = umeng.Startup();
    TestSupport::Await(start);
    EXPECT_FALSE(sdk->logEnabled);
    EXPECT_EQ(sdk->initKey, "umeng-key");
    EXPECT_FALSE(sdk->initChannel.empty());
}

// Cents are divided by 100 and the rest dropped, not rounded: 648 gives 6 and 99 gives 0.
TEST_F(UmengTest, APaymentIsReportedInWholeYuanWithItsSourceCode) {
    struct Case {
        int32_t cents;
        PayChannel channel;
        std::string cash, source;
    } const cases[] = {
        {648, PayChannel::Alipay, "6.000000", "2"},
        {99, PayChannel::WeChatPay, "0.000000", "4"},
        {600, PayChannel::AppleIAP, "6.000000", "1"},
        {3000, PayChannel::None, "30.000000", "9"},
    };
    for (const Case& c : cases) {
        // Without this the size check and index 0 below would see the payments of earlier rows.
        sdk->events.clear();
        PayEventData pay;
        pay.payAmount = c.cents;
        pay.payChannel = c.channel;
        pay.payReason = "1001";
        pay.quantity = 1;
        umeng.TrackPay(pay);
        ASSERT_EQ(sdk->events.size(), 1u);
        const auto& p = sdk->events[0].properties;
        EXPECT_EQ(p.at("cash"), c.cash) << c.cents;
        // Equals cash here because the quantity is 1.
        EXPECT_EQ(p.at("price"), c.cash) << c.cents;
        EXPECT_EQ(p.at("source"), c.source) << c.cents;
        EXPECT_EQ(p.at("item"), "1001");
        EXPECT_EQ(p.at("amount"), "1");
    }
}

// The five calls after close_shop must add nothing to the sink, which is why the count stays at
// two.
TEST_F(UmengTest, OnlyCustomEventsAndPaymentsReachTheSdk) {
    const Properties props{{"level", "3"}};
    umeng.Track("open_shop", &props);
    umeng.Track("close_shop", nullptr);
    umeng.TrackAdShow(AdShowEventData{});
    umeng.TrackLogin();
    umeng.TrackRegister();
    umeng.TrackTwice();
    umeng.TrackSevenTimes();
    ASSERT_EQ(sdk->events.size(), 2u);
    EXPECT_EQ(sdk->events[0].event, "open_shop");
    EXPECT_EQ(sdk->events[0].properties.at("level"), "3");
    EXPECT_EQ(sdk->events[1].event, "close_shop");
    // A null property pointer arrives as an empty map.
    EXPECT_TRUE(sdk->events[1].properties.empty());
}

} // namespace
