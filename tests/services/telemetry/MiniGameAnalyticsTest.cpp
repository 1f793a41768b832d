// The mini-game back-ends: the attribution back-end silent until its login exchange succeeded, its
// query text and its conversion body, the partner-channel check and the order-state listener.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "framework/events/TypeEventSystem.h"
#include "game/features/payment/IAPTypes.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "services/telemetry/ByteAdClueAnalytics.h"
#include "services/telemetry/TovikAnalytics.h"
#include "startup/loader/Loader.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using Lumo::Game::Analytics::AdShowEventData;
using Lumo::Game::Analytics::AnalyticsSetting;
using Lumo::Game::Analytics::ByteAdClueAnalytics;
using Lumo::Game::Analytics::PayEventData;
using Lumo::Game::Analytics::TovikAnalytics;

// Sends through the fake transport with a saved login and fixed addresses. Every request is
// answered with code 0 unless a test scripts something else, so the login exchange succeeds by
// default.
class MiniGameTest : public BackendTest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        AnalyticsSetting s;
        // This address ends in a slash and oceanEngineUrl does not, yet the expected requests have
        // exactly one slash before the path. The space in the game name shows whether query values
        // are escaped.
        s.byteAdClueUrl = "https://clue.example:8443/";
        s.byteAdClueGame = "demo game";
        s.oceanEngineUrl = "https://ocean.example";
        AnalyticsSetting::Replace(s);
        Login("Channel_TapTap");
        transport->Otherwise(
            [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok(R"({"code":0})"); });
    }
    void TearDown() override {
        AnalyticsSetting::Unload();
        BackendFixture::TearDown();
    }
    // Replaces the saved login, so a test can change the channel at any time. The space and the
    // slash in the authId have to come out as "open%20id%2F3".
    static void Login(const std::string& source) {
        Lumo::Game::LoaderInfo login;
        login.userId = 1000000003;
        login.authId = "open id/3";
        login.source = source;
        Lumo::Game::Loader::SaveLoaderInfo(&login);
    }
    void EveryEvent(ByteAdClueAnalytics& clue) {
        clue.Track("Custom", nullptr);
        PayEventData pay;
        pay.payAmount = 600;
        clue.TrackPay(pay);
        clue.TrackAdShow(AdShowEventData{});
        clue.TrackRegister();
        clue.TrackTwice();
        // Reports are sent detached from the call. Without these frames an empty request list
        // would prove nothing, as the sends might not have run yet.
        Engine::TestLoop::Frames(5);
    }
};

// Startup alone does not open the back-end; the login exchange does, and it is left out here.
TEST_F(MiniGameTest, TheAttributionBackEndSendsNothingBeforeItsLogin) {
    ByteAdClueAnalytics clue;
    auto start = clue.Startup();
    TestSupport::Await(start);
    EveryEvent(clue);
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(MiniGameTest, AfterItsLoginAPaymentGoesAsAnActivePayEvent) {
    // The launch pairs follow the code and the game in the query, in this order, each value
    // escaped: "c 1" becomes "c%201" and "p&2" becomes "p%262". A bare & would begin a new
    // parameter.
    ByteAdClueAnalytics clue({{"clickid", "c 1"}, {"promotionid", "p&2"}});
    auto start = clue.Startup();
    TestSupport::Await(start);
    auto login = clue.SuccessCallback("code-9", "", true);
    TestSupport::Await(login);
    ASSERT_TRUE(clue.IsInit());
    Engine::TestLoop::Frames(5); // the registration report is detached
    auto requests = transport->Requests();
    // The exchange itself and the registration report that follows its success.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(
        requests[0].url,
        "https://clue.example:8443/getZjOpenId?code=code-9&game=demo%20game&clickid=c%201&promotionid=p%262");
    // The openid is the authId of the saved login; the scripted reply holds nothing but the code.
    EXPECT_EQ(requests[1].url, "https://clue.example:8443/zjRegister?openid=open%20id%2F3");

    PayEventData pay;
    pay.payAmount = 600;
    clue.TrackPay(pay);
    Engine::TestLoop::Frames(5);
    requests = transport->Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Unescaped, the properties read {"pay_amount":600}, with the amount as it was given.
    EXPECT_EQ(requests[2].url, "https://clue.example:8443/adZhiTou?openid=open%20id%2F3&eventType=active_pay"
                               "&properties=%7B%22pay_amount%22%3A600%7D");
}

TEST_F(MiniGameTest, AFailedLoginExchangeKeepsItSilent) {
    // Replaces the answer from SetUp. The request itself goes through; what makes the exchange
    // fail is the non-zero code in the body.
    transport->Otherwise(
        [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok(R"({"code":7})"); });
    ByteAdClueAnalytics clue;
    auto login = clue.SuccessCallback("code-9", "", true);
    TestSupport::Await(login);
    EXPECT_FALSE(clue.IsInit());
    EveryEvent(clue);
    // The one request is the exchange. Neither the registration report nor any of the events
    // followed it.
    EXPECT_EQ(transport->Requests().size(), 1u);
}

// One object serves all cases, so the check has to read the saved login at each call and must not
// keep an earlier result.
TEST_F(MiniGameTest, OnlyThePartnerChannelPassesTheCheck) {
    TovikAnalytics tovik;
    for (const auto& [source, passes] : std::vector<std::pair<std::string, bool>>{
             {"Channel_1000", true}, {"Channel_1001", false}, {"", false}}) {
        Login(source);
        EXPECT_EQ(tovik.Verify(), passes) << source;
    }
}

// Request is static, so the conversion goes out without the login exchange that the other reports
// wait for.
TEST_F(MiniGameTest, AConversionGoesAsJsonWithItsMembersInOrder) {
    auto sent = ByteAdClueAnalytics::Request("active_pay", 600);
    TestSupport::Await(sent);
    const auto requests = transport->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].url, "https://ocean.example/api/v2/conversion");
    EXPECT_EQ(requests[0].headers, (Engine::WebHeaders{{"Content-Type", "application/json"}}));
    // The device clock in Unix milliseconds.
    EXPECT_EQ(requests[0].body, R"({"event_type":"active_pay","timestamp":1700000000250,"context":{"ad":{}},)"
                                R"("properties":{"pay_amount":600}})");
}

TEST_F(MiniGameTest, AnOrderStateChangeRunsThePartnerCheckOnceStarted) {
    using Lumo::Game::IAP::PurchaseStatusEvent;
    Login("Channel_1000");
    auto& bus = Lumo::Event::TypeEventSystem::Global();
    // Verify is counted by its log lines. rfind with position 0 matches only at the start of a
    // message, and each match adds one.
    auto checks = [] {
        size_t n = 0;
        for (const auto& e : TestSupport::LogCapture::Entries())
            n += e.message.rfind("TovikAnalytics Verify", 0) == 0;
        return n;
    };
    {
        // The inner block ends the back-end's life before the last event. The bus is global and
        // lives on, so a listener left behind would be called for an object that no longer exists.
        TovikAnalytics tovik;
        bus.Send(PurchaseStatusEvent{});
        EXPECT_EQ(checks(), 0u) << "nothing listens before the start";
        auto start = tovik.Startup();
        TestSupport::Await(start);
        bus.Send(PurchaseStatusEvent{});
        bus.Send(PurchaseStatusEvent{});
        // Two events, two checks: the listener is registered once and hears repeated events too.
        EXPECT_EQ(checks(), 2u);
    }
    bus.Send(PurchaseStatusEvent{}); // a back-end that is gone hears nothing
    EXPECT_EQ(checks(), 2u);
}

} // namespace
