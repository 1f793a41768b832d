// The host-helper back-end against a scripted host: the calls of the start and their order, the
// bounded registration wait, the arguments of each event, and the direct web path.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/host/HostBridge.h"
#include "services/telemetry/AnalyticsSetting.h"
#include "services/telemetry/GravityAnalytics.h"
#include "startup/loader/Loader.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::HostArgs;
using Engine::HostValue;
using Lumo::Game::Analytics::AdShowEventData;
using Lumo::Game::Analytics::AnalyticsSetting;
using Lumo::Game::Analytics::GravityAnalytics;
using Lumo::Game::Analytics::PayEventData;
using Lumo::Game::Analytics::Properties;

// Taken from the back-end itself, so the scripted class keeps the name that the code asks for.
constexpr const char* kHelper = GravityAnalytics::kHelperClass;

// How the scripted host answers "register".
enum class HostAnswer { True, False, Never };

// Holds a scripted host that records every call, and the back-end under test. The back-end is
// built with the fixture, before SetUp makes the host, so it must not reach for the helper until
// Startup.
class GravityTest : public ::testing::Test {
protected:
    // One test also calls this directly to begin a case afresh. It therefore replaces the host,
    // the settings and the saved login instead of adding to them.
    void SetUp() override {
        host = std::make_shared<Engine::FakeHost>();
        host->AddClass(kHelper);
        // Each method needs a handler, even one that returns nothing: a call to a method without
        // one counts as a failure, which the test of the lacking event uses.
        for (const char* m : {"initGravityEngineSDK", "enableAutoTrack", "calibrateTime", "login", "logout",
                              "trackPayEvent", "trackAdShowEvent", "track"})
            host->On(std::string(kHelper) + "." + m, [](const HostArgs&) { return HostValue(); });
        Answer(HostAnswer::True);
        Engine::Host::SetBackend(host);
        Channel();
        AnalyticsSetting s;
        s.geAccessTokenForAndroid = "token-1";
        s.geAesKeyForAndroid = "aes-1";
        AnalyticsSetting::Replace(s);
        Lumo::Game::LoaderInfo login;
        login.userId = 1000000007;
        login.authId = "tap-7";
        Lumo::Game::Loader::SaveLoaderInfo(&login);
    }
    void TearDown() override {
        AnalyticsSetting::Unload();
        Engine::Host::SetBackend(nullptr);
    }
    // Apart from SetUp so that a test with a host of its own can add it. The call goes to a
    // different class than the helper, so it does not show among the helper's calls.
    void Channel() {
        host->On("lumo.utils.AndroidUtil.getChannel",
                 [](const HostArgs&) { return HostValue(std::string("Channel_TapTap")); });
    }
    // The host answers on a thread of its own, as a phone's does.
    void Answer(HostAnswer answer) {
        host->On(std::string(kHelper) + ".register", [answer](const HostArgs& args) {
            auto proxy = std::get<std::shared_ptr<Engine::HostProxy>>(args.at(4));
            // The fifth argument is the callback proxy. The thread is joined before "register"
            // returns, so the answer comes from a foreign thread yet at a fixed point in the call.
            // With Never the proxy is left alone and the start has to run into its time limit.
            if (answer != HostAnswer::Never)
                std::thread([proxy, answer] {
                    proxy->Invoke("onRegisterComplete", {answer == HostAnswer::True});
                }).join();
            return HostValue();
        });
    }
    // Returns copies of the matching records in call order. The whole name is compared, so "track"
    // does not also find "trackPayEvent", but the class is not looked at.
    std::vector<Engine::FakeHost::CallRecord> CallsOf(const std::string& method) const {
        std::vector<Engine::FakeHost::CallRecord> found;
        for (const auto& c : host->Calls())
            if (c.method == method) found.push_back(c);
        return found;
    }
    void Start() {
        auto start = gravity.Startup();
        TestSupport::Await(start);
    }

    std::shared_ptr<Engine::FakeHost> host;
    GravityAnalytics gravity;
};

TEST_F(GravityTest, TheStartMakesTheHelperAndCallsItInOrder) {
    Start();
    std::vector<std::string> order;
    // The filter drops the channel lookup, which is made on another class and would otherwise
    // stand in the list.
    for (const auto& c : host->Calls())
        if (c.target == kHelper) order.push_back(c.method);
    EXPECT_EQ(order, (std::vector<std::string>{"<init>", "initGravityEngineSDK", "enableAutoTrack",
                                               "register", "calibrateTime"}));
    // The host's values are variants, so this equality compares the type of each argument as well
    // as its content.
    EXPECT_EQ(CallsOf("initGravityEngineSDK")[0].args,
              (HostArgs{std::string("token-1"), std::string("aes-1"), false}));
    const HostArgs reg = CallsOf("register")[0].args;
    ASSERT_EQ(reg.size(), 5u);
    EXPECT_EQ(reg[0], HostValue(std::string("token-1")));
    // The numeric user ID of the saved login goes over as text, and the next check shows it is
    // passed twice.
    EXPECT_EQ(reg[1], HostValue(std::string("1000000007")));
    EXPECT_EQ(reg[2], reg[1]);
    EXPECT_EQ(reg[3], HostValue(std::string("Channel_TapTap")));
    EXPECT_EQ(std::get<std::shared_ptr<Engine::HostProxy>>(reg[4])->InterfaceName(),
              GravityAnalytics::_ANDROID_INTERFACE_NAME);
    // Unix milliseconds of the game clock.
    const auto ms = std::get<int64_t>(CallsOf("calibrateTime")[0].args.at(0));
    // The bound tells the unit: a present-day time in seconds is near 1.7 × 10^9 and would fail,
    // while in milliseconds it is near 1.7 × 10^12.
    EXPECT_GT(ms, int64_t{1'000'000'000'000});
}

// A refusal counts as an answer: it ends the wait without the warning, just as a confirmation
// does. Silence alone leads to the warning, and even then the start completes.
TEST_F(GravityTest, TheStartEndsAfterEitherAnswerAndAtFiveSecondsWithout) {
    struct Case {
        HostAnswer answer;
        bool warned;
    };
    // The silent case must stay last. The captured log is not cleared between the cases, so its
    // warning would also be found by a case that came after it.
    for (const Case c :
         {Case{HostAnswer::True, false}, Case{HostAnswer::False, false}, Case{HostAnswer::Never, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // A fresh host has no recorded calls, which keeps the count of one calibration right for
        // each case.
        SetUp();
        Answer(c.answer);
        // A back-end of its own for each case, so that no state of an earlier start is carried
        // along.
        GravityAnalytics g;
        auto start = g.Startup();
        if (c.answer == HostAnswer::Never) {
            // Stops half a second before the limit, when the start must still be waiting. The
            // Await below then runs through the remainder.
            Engine::TestLoop::Seconds(GravityAnalytics::kRegisterWaitSeconds - 0.5);
            EXPECT_FALSE(start.IsCompleted()) << "the wait is bounded, not skipped";
        }
        TestSupport::Await(start);
        EXPECT_EQ(CallsOf("calibrateTime").size(), 1u) << "the time is calibrated whatever the result";
        EXPECT_EQ(TestSupport::LogCapture::Contains(Engine::LogLevel::Warning, "has not confirmed"),
                  c.warned);
    }
}

TEST_F(GravityTest, WithoutTheHelperTheStartFails) {
    host = std::make_shared<Engine::FakeHost>(); // the class is not installed
    Engine::Host::SetBackend(host);
    auto start = gravity.Startup();
    ASSERT_TRUE(TestSupport::RunUntilDone(start));
    // The failure is stored in the task and thrown when the result is read, not at the call of
    // Startup.
    EXPECT_THROW(start.Result(), std::runtime_error);
}

// The name comes first, then key and value in turn. Four pairs would need 9 arguments; the call
// carries 1 + 3 × 2 = 7 and the pair "d" is left out.
TEST_F(GravityTest, TrackPassesAtMostThreePairs) {
    Start();
    const Properties four{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    gravity.Track("Custom", &four);
    gravity.Track("Bare", nullptr);
    const Properties none;
    gravity.Track("Empty", &none);
    gravity.TrackTwice();
    const auto calls = CallsOf("track");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args,
              (HostArgs{std::string("Custom"), std::string("a"), std::string("1"), std::string("b"),
                        std::string("2"), std::string("c"), std::string("3")}));
    // A null pointer and an empty set come to the same: the bare name, with no empty arguments
    // after it.
    EXPECT_EQ(calls[1].args, (HostArgs{std::string("Bare")}));
    EXPECT_EQ(calls[2].args, (HostArgs{std::string("Empty")}));
    EXPECT_EQ(calls[3].args, (HostArgs{std::string("Twice")}));
}

TEST_F(GravityTest, PaymentsAndClosedAdsReachTheHost) {
    Start();
    PayEventData pay;
    pay.payAmount = 648;
    pay.orderId = "o-1";
    pay.payReason = "1002";
    pay.isFirstPay = true;
    pay.payChannel = Lumo::Service::PayChannel::WeChatPay;
    gravity.TrackPay(pay);
    // The amount arrives as the same number, without conversion, and the channel as its name, not
    // its number. The currency is not set in the record above, so it is supplied on the way to the
    // host.
    EXPECT_EQ(CallsOf("trackPayEvent").at(0).args,
              (HostArgs{int32_t{648}, std::string("CNY"), std::string("o-1"), std::string("1002"),
                        std::string("WeChatPay"), true}));

    // The same ad passes through all three states, as in a real showing. Reporting more than the
    // last would count one video several times.
    for (int32_t state : {AdShowEventData::kRequested, AdShowEventData::kPlaying, AdShowEventData::kClosed}) {
        AdShowEventData ad;
        ad.state = state;
        ad.adUnitId = "unit-9";
        gravity.TrackAdShow(ad);
    }
    const auto ads = CallsOf("trackAdShowEvent");
    ASSERT_EQ(ads.size(), 1u) << "only the closed record is reported";
    // monostate is an argument without a value, which is not equal to an empty text. The last
    // argument must be a float; a double 0.0 would not compare equal.
    EXPECT_EQ(ads[0].args, (HostArgs{std::string("topon"), std::string("unit-9"), std::monostate{},
                                     std::string("reward"), std::monostate{}, 0.0f}));

    gravity.TrackLogin();
    // The login is reported with the user ID as text, not with the authId that was saved beside
    // it.
    EXPECT_EQ(CallsOf("login").at(0).args, (HostArgs{std::string("1000000007")}));
}

// Reporting must not break the game: a failing host call ends in the log.
TEST_F(GravityTest, AnEventTheHelperLacksIsLoggedNotThrown) {
    host = std::make_shared<Engine::FakeHost>();
    host->AddClass(kHelper);
    // Just what the start itself needs is installed, together with the register answer and the
    // channel below. Without these Start would not come through and the event would never be
    // tried.
    for (const char* m : {"initGravityEngineSDK", "enableAutoTrack", "calibrateTime"})
        host->On(std::string(kHelper) + "." + m, [](const HostArgs&) { return HostValue(); });
    Answer(HostAnswer::True);
    Channel();
    Engine::Host::SetBackend(host);
    Start();
    TestSupport::LogCapture::Expect("trackPayEvent failed");
    // An exception leaving this call would fail the test, so the missing throw needs no check of
    // its own.
    gravity.TrackPay(PayEventData{});
    EXPECT_TRUE(TestSupport::LogCapture::Contains(Engine::LogLevel::Error, "trackPayEvent failed"));
}

// The web path needs no host helper. It runs on the backend fixture, which supplies the device and
// the transport.
class GravityWebTest : public BackendTest::BackendFixture {};

TEST_F(GravityWebTest, TheCommonDataHoldsTheDeviceInTheServicesOrderAndTheRequestPostsJson) {
    device->os = "Android 13";
    device->language = Engine::SystemLanguage::English;
    Engine::Screen::SetResolution(720, 1280);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    // The order of the keys is part of the check. A container that sorts by name would yield
    // "$app_version" first and fail.
    const auto data = GravityAnalytics::GetCommonData();
    std::vector<std::string> keys;
    for (const auto& [key, value] : data->items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"$os_version", "$screen_height", "$screen_width",
                                              "$app_version", "$screen_orientation", "$timezone_offset",
                                              "$lib", "$system_language"}));
    // The values are checked one by one. Of "$timezone_offset" just the presence is tested, by the
    // key list above.
    EXPECT_EQ((*data)["$os_version"], "Android 13");
    EXPECT_EQ((*data)["$screen_height"], 1280);
    EXPECT_EQ((*data)["$screen_width"], 720);
    EXPECT_EQ((*data)["$app_version"], "1.0.1");
    EXPECT_EQ((*data)["$screen_orientation"], "Portrait");
    EXPECT_EQ((*data)["$lib"], "API");
    EXPECT_EQ((*data)["$system_language"], "English");

    // Request is static and works without a start, a login or a back-end object.
    auto sent = GravityAnalytics::Request("https://events.example/v1", data->dump());
    TestSupport::Await(sent);
    const auto requests = transport->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].url, "https://events.example/v1");
    EXPECT_EQ(requests[0].body, data->dump());
    // The whole header list is compared, so an added header fails here as well as a lost one.
    EXPECT_EQ(requests[0].headers,
              (Engine::WebHeaders{{"Content-Type", "application/json"}, {"Turbo-Debug-Mode", "0"}}));
}

} // namespace
