// The form-signed back-end against a scripted service: the signature, the fields of each event,
// the source learnt at start and the online-time report.
#include <gtest/gtest.h>

#include <map>

#include "services/telemetry/AnalyticsSetting.h"
#include "services/telemetry/DalmetAnalytics.h"
#include "startup/loader/Loader.h"
#include "tests/startup/backend/FakeBackend.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using Lumo::Game::Analytics::AdShowEventData;
using Lumo::Game::Analytics::AnalyticsSetting;
using Lumo::Game::Analytics::DalmetAnalytics;
using Lumo::Game::Analytics::PayEventData;

// Posts uses this address to pick out the requests made to this service.
constexpr const char* kBase = "https://dalmet.example/api";

class DalmetTest : public BackendTest::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // The fraction shows how the time is cut: the timestamp is posted as 1700000000, not
        // rounded up to the next second.
        deviceSeconds = 1700000000.75;
        AnalyticsSetting s;
        s.dalmetUrl = kBase;
        s.dalmetAppIdForAndroid = "app-7";
        s.dalmetSecretKeyForAndroid = "s3cret-key";
        AnalyticsSetting::Replace(s);
        Lumo::Game::LoaderInfo login;
        login.userId = 1000000001;
        login.authId = "tap-1";
        // The posted userId comes from this saved login.
        Lumo::Game::Loader::SaveLoaderInfo(&login);
        for (const char* path : {"/login", "/custom_event", "/recharge", "/video", "/online_time"})
            transport->On(std::string("/api") + path,
                          [](const Engine::WebRequestDef&) { return BackendTest::FakeTransport::Ok("ok"); });
    }
    void TearDown() override {
        // The settings are shared by the whole process, so they must not stay for the next case.
        AnalyticsSetting::Unload();
        BackendFixture::TearDown();
    }
    // Sets the answer to the query made at start, so call it before Start. The platform is pasted
    // into the JSON as it stands and must not contain quotes or backslashes.
    void Attribution(const std::string& platform) {
        transport->Result("QueryGravityUser",
                          R"({"errorCode":0,"data":{"adPlatform":")" + platform + R"("}})");
    }
    void Start() {
        auto start = dalmet.Startup();
        TestSupport::Await(start);
    }
    // The posts to the service, each as its path and its form fields in order.
    struct Post {
        std::string path;
        std::vector<std::pair<std::string, std::string>> form;
        std::string Field(const std::string& key) const {
            for (const auto& [k, v] : form)
                if (k == key) return v;
            return "<none>";
        }
    };
    std::vector<Post> Posts() {
        // Lets posts that were just begun reach the transport, so each call also moves the loop on
        // by three frames.
        Engine::TestLoop::Frames(3);
        std::vector<Post> out;
        for (const auto& r : transport->Requests()) {
            // The attribution query goes through the same transport and is skipped here.
            if (r.url.rfind(kBase, 0) != 0) continue;
            Post p{r.url.substr(std::string(kBase).size()), {}};
            EXPECT_EQ(r.method, "POST");
            size_t at = 0;
            // For "a=1&b=2" the first pass cuts at 3 and goes on from 4; the second finds no '&',
            // takes the rest up to 7 and leaves at as 8, which ends the loop. An empty body gives
            // one empty field.
            while (at <= r.body.size()) {
                size_t amp = r.body.find('&', at);
                if (amp == std::string::npos) amp = r.body.size();
                const std::string pair = r.body.substr(at, amp - at);
                const size_t eq = pair.find('=');
                // Splits at the first '=', so any later one stays in the value. Values are kept
                // URL-encoded, as they were sent.
                p.form.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
                at = amp + 1;
            }
            out.push_back(p);
        }
        return out;
    }

    // Built together with the fixture, before SetUp puts the settings in, so the back-end has to
    // read them later than its constructor.
    DalmetAnalytics dalmet;
};

TEST_F(DalmetTest, TheSignatureCoversTheSortedFieldsAndTheSecretButNotItself) {
    Attribution("tencent");
    Start();
    dalmet.TrackLogin();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    const Post& login = posts[0];
    EXPECT_EQ(login.path, "/login");
    std::vector<std::string> keys;
    for (const auto& [k, v] : login.form)
        keys.push_back(k);
    // The form is posted in this order with the sign last; only the text that gets signed has its
    // keys sorted.
    EXPECT_EQ(keys, (std::vector<std::string>{"appid", "userId", "platform", "source", "node", "timestamp",
                                              "sign"}));
    EXPECT_EQ(login.Field("timestamp"), "1700000000");
    // md5("appid=app-7&node=1&platform=1&source=3&timestamp=1700000000&userId=1000000001&s3cret-key")
    EXPECT_EQ(login.Field("sign"), "94fa5357d581d2b9d10e0d0bda27e267");

    DalmetAnalytics::Fields fields{{"appid", "app-7"}, {"node", "1"}};
    const std::string sign = DalmetAnalytics::CreateSign(fields, "s3cret-key");
    fields[1].second = "2";
    EXPECT_NE(DalmetAnalytics::CreateSign(fields, "s3cret-key"), sign) << "a field value is signed";
    // Back to the first value, so that the secret is the only difference in the next check.
    fields[1].second = "1";
    EXPECT_NE(DalmetAnalytics::CreateSign(fields, "other"), sign) << "so is the secret";
}

TEST_F(DalmetTest, TheSourceComesFromTheAttributionAnswerOnce) {
    const struct {
        std::optional<std::string> platform;
        // 1 is the fallback: the match is case-sensitive, so "Tencent" gets it, as do an empty
        // name and a failed query.
        int32_t source;
    } cases[] = {{"tencent", 3}, {"bytedance", 2}, {"Tencent", 1}, {"", 1}, {std::nullopt, 1}};
    for (const auto& c : cases) {
        // The source is learnt in Startup, so each row needs a back-end that has not started yet.
        DalmetAnalytics fresh;
        if (c.platform) {
            Attribution(*c.platform);
        } else {
            transport->Result("QueryGravityUser", R"({"errorCode":-1,"errorMessage":"down"})");
        }
        auto start = fresh.Startup();
        TestSupport::Await(start);
        EXPECT_EQ(fresh.Source(), c.source) << c.platform.value_or("a failed query");
    }
}

TEST_F(DalmetTest, EachEventPostsItsOwnFields) {
    Attribution("bytedance");
    Start();
    PayEventData pay;
    pay.payAmount = 600;
    pay.payReason = "1001";
    dalmet.TrackPay(pay);
    AdShowEventData asked;
    asked.state = AdShowEventData::kRequested;
    asked.adUnitId = "placement-9";
    dalmet.TrackAdShow(asked); // a null name
    // A copy with the same placement, so the different unitId of the two posts comes from the
    // state alone.
    AdShowEventData playing = asked;
    playing.state = AdShowEventData::kPlaying;
    playing.name = "免费体力";
    dalmet.TrackAdShow(playing);
    dalmet.Track("open_shop", nullptr);
    dalmet.TrackRegister();
    dalmet.TrackTwice();

    // The posts travel side by side, so they are found by what they are, not by their order.
    const auto posts = Posts();
    // One recharge, two videos and one custom event. The assertion also guards the posts[0] that
    // find falls back on.
    ASSERT_EQ(posts.size(), 4u) << "registration and retention send nothing";
    // An empty type matches any post on the path. When nothing matches, the case is marked failed
    // and the first post is returned, so that the reference stays valid.
    auto find = [&](const std::string& path, const std::string& type = "") -> const Post& {
        for (const Post& p : posts)
            if (p.path == path && (type.empty() || p.Field("type") == type)) return p;
        ADD_FAILURE() << "no " << path << " " << type;
        return posts[0];
    };
    const Post& recharge = find("/recharge");
    EXPECT_EQ(recharge.Field("amount"), "600") << "cents, not yuan";
    EXPECT_EQ(recharge.Field("name"), "1001");
    EXPECT_EQ(recharge.Field("source"), "2");
    const Post& requested = find("/video", "2");
    EXPECT_EQ(requested.Field("unitId"), "video") << "a show request says video whatever the placement";
    EXPECT_EQ(requested.Field("name"), "");
    // Signed over the same fields, the missing name included.
    DalmetAnalytics::Fields signedVideo{
        {"appid", "app-7"}, {"userId", "1000000001"},    {"platform", "1"},      {"source", "2"},
        {"node", "1"},      {"timestamp", "1700000000"}, {"name", std::nullopt}, {"type", "2"},
        {"unitId", "video"}};
    EXPECT_EQ(requested.Field("sign"), DalmetAnalytics::CreateSign(signedVideo, "s3cret-key"));
    const Post& started = find("/video", "3");
    EXPECT_EQ(started.Field("unitId"), "placement-9");
    EXPECT_EQ(started.Field("name"), "%E5%85%8D%E8%B4%B9%E4%BD%93%E5%8A%9B") << "URL-encoded UTF-8";
    EXPECT_EQ(find("/custom_event").Field("event"), "open_shop");
}

TEST_F(DalmetTest, ANullNameIsSignedAsNothingBetweenItsSigns) {
    // The null name keeps its key: sorted, the signed text begins appid=app-7&name=&node=1.
    // Leaving the key out would give another signature.
    DalmetAnalytics::Fields video{
        {"appid", "app-7"}, {"userId", "1000000001"},    {"platform", "1"},      {"source", "1"},
        {"node", "1"},      {"timestamp", "1700000000"}, {"name", std::nullopt}, {"type", "2"},
        {"unitId", "video"}};
    EXPECT_EQ(DalmetAnalytics::CreateSign(video, "s3cret-key"), "247bf5847964429c6637dc97fd1d2ed1");
}

TEST_F(DalmetTest, OnlineTimeIsReportedEveryThirtySecondsOfRealTimeFromTheStart) {
    // A failed attribution query doesn't stop the start, and the online-time reports run all the
    // same.
    transport->Result("QueryGravityUser", R"({"errorCode":-1})");
    Start();
    Engine::TestLoop::Seconds(29);
    EXPECT_TRUE(Posts().empty());
    // 91 seconds since the start, which covers the reports at 30, 60 and 90.
    Engine::TestLoop::Seconds(62);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 3u);
    for (const auto& p : posts) {
        EXPECT_EQ(p.path, "/online_time");
        // Each report carries the length of its own interval, not the total so far.
        EXPECT_EQ(p.Field("len"), "30");
    }
}

TEST_F(DalmetTest, AFailedPostIsLoggedAndNotRetried) {
    // Takes the place of the answer set up for this path in SetUp. The request itself succeeds and
    // only the status is 500, so the back-end has to look at the status to see the failure.
    transport->On("/api/login", [](const Engine::WebRequestDef&) {
        return Engine::WebResponse{Engine::WebRequestResult::Success, 500, "", {}, {}};
    });
    Attribution("tencent");
    Start();
    // Announced before the call that causes the log line.
    TestSupport::ExpectLog("/login was not taken");
    dalmet.TrackLogin();
    EXPECT_EQ(Posts().size(), 1u);
}

} // namespace
