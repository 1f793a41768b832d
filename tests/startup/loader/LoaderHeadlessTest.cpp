// The loader with nobody to tap (retries on a bounded back-off, giving up with a reason), the login
// record read once per change, the scene-load percentage on the status line and the agreement's
// text pages.
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "startup/backend/TapTapService.h"
#include "startup/loader/Register.h"
#include "startup/storage/ByteDanceInput.h"
#include "tests/engine/core/ComponentFieldsCheck.h"
#include "tests/startup/loader/LoaderFixture.h"
#include "tests/support/LogCapture.h"

namespace LoaderTest {
namespace {

using Lumo::Game::Loader;
using Lumo::Game::LoaderView;

// Plays the chain with no taps at all: failures are repeated after fixed delays, and the reason
// for stopping is collected in gaveUp. These tests do not store an accepted agreement, yet the
// chain is expected to get past that step.
class HeadlessLoader : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        // Replaced before FixtureServices is called, because that copies the current view into the
        // services.
        view = std::make_shared<LoaderView>(true);
        Loader::Services s = FixtureServices();
        // Two delays mean two retries, so a step that keeps failing is tried three times, with
        // waits of one and then two seconds.
        s.autoRetry = Loader::Services::AutoRetry(std::vector<double>{1, 2});
        // A list rather than a flag, so a test can check that the loader gave up exactly once.
        s.giveUp = [this](const std::string& why) { gaveUp.push_back(why); };
        Loader::SetServices(std::move(s));
    }
    std::vector<std::string> gaveUp;
};

TEST_F(HeadlessLoader, RetriesEachFailureStreakOnItsOwnDelaysAndPlays) {
    StoreRecord(Visitor(5));
    // One configuration failure and two time failures make three in all, more than the two delays.
    // The load still finishes, which shows that a new step starts again with the full set of
    // delays.
    configFailures = 1;
    backend->times = {{false, 0}, {false, 0}}; // the two retries of this streak are enough
    StartLoader();
    ASSERT_TRUE(AtStep("CheckTime"));
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->timeCalls, 3);
    EXPECT_TRUE(gaveUp.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(HeadlessLoader, WaitsTheDelayBeforeEachRetry) {
    StoreRecord(Visitor(5));
    backend->times = {{false, 0}, {false, 0}};
    StartLoader();
    ASSERT_TRUE(Until([&] { return backend->timeCalls == 1; }));
    // Stops just short of the one-second delay, as the 1.8 seconds further down stop short of the
    // two-second one, so a retry that comes early is caught.
    Seconds(0.8);
    EXPECT_EQ(backend->timeCalls, 1) << "the first retry waits a second";
    ASSERT_TRUE(Until([&] { return backend->timeCalls == 2; }));
    Seconds(1.8);
    EXPECT_EQ(backend->timeCalls, 2) << "the second waits two";
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
}

TEST_F(HeadlessLoader, GivesUpWithTheReasonWhenTheRetriesAreUsedUp) {
    StoreRecord(Visitor(5));
    // The first try and two retries use three of these. The fourth keeps an unwanted extra try
    // from succeeding and finishing the load.
    backend->times = {{false, 0}, {false, 0}, {false, 0}, {false, 0}};
    StartLoader();
    ASSERT_TRUE(Until([&] { return !gaveUp.empty(); }));
    ASSERT_EQ(gaveUp.size(), 1u);
    EXPECT_NE(gaveUp[0].find("CheckTime still fails after 2 retries"), std::string::npos) << gaveUp[0];
    EXPECT_NE(gaveUp[0].find("信息校对失败"), std::string::npos) << gaveUp[0];
    // Longer than both delays together, so a retry still pending would show up in the call count.
    Seconds(5);
    EXPECT_EQ(backend->timeCalls, 3) << "no retry after giving up";
    EXPECT_FALSE(loader->Done());
}

// A time-out has already waited longer than every delay, and each retry would wait as long
// again: the step gives up after the first one, wherever it comes.
class HeadlessTimeOut : public HeadlessLoader, public testing::WithParamInterface<std::string> {
protected:
    // Begins with the backend service's own constant, so the test follows a change of its wording.
    // The fixture's default time failure lacks this beginning and is retried, while this text ends
    // the step at once.
    const std::string cause = std::string(TapTapService::kNoAnswer) +
                              " within 10 s: no answer in time from http://127.0.0.1:9/1.1/date";
};

TEST_P(HeadlessTimeOut, GivesUpAfterTheFirstTimeOut) {
    const std::string& step = GetParam();
    // Points at the counter of the call the chosen step makes, so the checks after the branches
    // serve all three steps.
    int* calls = nullptr;
    if (step == "CheckTime") {
        StoreRecord(Visitor(5));
        backend->times = {{false, 0}, {false, 0}};
        backend->timeFailure = cause;
        calls = &backend->timeCalls;
    } else if (step == "CheckLogin") {
        // No record is stored in this branch, so the login step has to create a user. Here the
        // time-out arrives as an error code with a message, not as the failure text of the time
        // call.
        CreateUserResp2 silent;
        silent.errorCode = ErrorCode::ClientException;
        silent.errorMessage = cause;
        backend->creates = {silent, silent};
        calls = &backend->createCalls;
    } else {
        StoreRecord(Visitor(5));
        QueryUserResp2 silent;
        silent.errorCode = ErrorCode::ClientException;
        silent.errorMessage = cause;
        // Two silent answers, so a wrong second try would fail as well and not carry the chain to
        // its end.
        backend->queries = {silent, silent};
        calls = &backend->queryCalls;
    }
    StartLoader();
    ASSERT_TRUE(Until([&] { return !gaveUp.empty(); }));
    ASSERT_EQ(gaveUp.size(), 1u);
    EXPECT_TRUE(gaveUp[0].starts_with(step + " is not retried after a time-out: ")) << gaveUp[0];
    EXPECT_NE(gaveUp[0].find(cause), std::string::npos) << gaveUp[0];
    Seconds(10);
    EXPECT_EQ(*calls, 1) << "no retry after the time-out";
    EXPECT_FALSE(loader->Done());
}

INSTANTIATE_TEST_SUITE_P(Steps, HeadlessTimeOut,
                         testing::Values("CheckTime", "CheckLogin", "CheckUserStatus"));

TEST_F(HeadlessLoader, RetriesARefusedVisitorLoginWithoutSpinning) {
    CreateUserResp2 refused;
    // A refusal by the server is an answer, not a time-out, so it is retried. Half a second later
    // there is still one call, because the first delay is a second; two refusals and then the
    // default user 7 make three calls.
    refused.errorCode = ErrorCode::ServerException;
    backend->creates = {refused, refused};
    StartLoader();
    ASSERT_TRUE(Until([&] { return backend->createCalls == 1; }));
    Seconds(0.5);
    EXPECT_EQ(backend->createCalls, 1);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->createCalls, 3);
}

TEST_F(HeadlessLoader, AnAccountThatMayOnlyQuitGivesUpAtOnce) {
    StoreRecord(Visitor(5));
    QueryUserResp2 frozen;
    // The error code keeps its default, so the freezing flag alone must stop the chain. The 5 in
    // the reason is the id of the stored record.
    frozen.freezing = true;
    backend->queries = {frozen};
    StartLoader();
    ASSERT_TRUE(Until([&] { return !gaveUp.empty(); }));
    EXPECT_EQ(gaveUp[0], "CheckUserStatus: 账号（5）已冻结");
}

TEST_F(LoaderFixture, AnUnreadableLoginRecordIsReportedOncePerChange) {
    AgreementAccepted();
    Engine::PlayerPrefs::SetString("Lumo.Login", "{torn");
    StartLoader();
    ASSERT_TRUE(AtStep("CheckLogin"));
    // Gives the waiting loader 120 frames in which it could read the record again. One warning
    // after all of them shows that a text which failed is not parsed and reported again while it
    // stays the same.
    Engine::TestLoop::Frames(120);
    auto warnings = [] {
        int n = 0;
        for (const auto& e : TestSupport::LogCapture::Entries())
            if (e.level == Engine::LogLevel::Warning && e.message.find("unreadable") != std::string::npos)
                ++n;
        return n;
    };
    EXPECT_EQ(warnings(), 1);
    // Well-formed JSON but not an object, so it is unreadable too. Being a different text, it
    // brings the second warning.
    Engine::PlayerPrefs::SetString("Lumo.Login", "[]");
    Engine::TestLoop::Frames(10);
    EXPECT_EQ(warnings(), 2) << "another text is read again";
}

TEST(LoaderInfoTest, AnIdTheMemberCannotHoldIsRefused) {
    struct Case {
        const char* text;
        bool readable;
    };
    // The pairs sit on either side of the limits: 2147483647 is the largest 32-bit value and
    // passes, one more is refused, and the same holds for the 64-bit creation time. A plain
    // narrowing would turn 5000000000 into 705032704, another user's id, and 4294967296 into 0, a
    // valid-looking source.
    const Case cases[] = {
        {R"({"userId":5000000000})", false},
        {R"({"userId":2147483648})", false},
        {R"({"userId":-2147483649})", false},
        {R"({"userId":18446744073709551615})", false},
        {R"({"userId":2147483647})", true},
        {R"({"createAtUnixTime":9223372036854775807})", true},
        {R"({"createAtUnixTime":9223372036854775808})", false},
        {R"({"authSource":4294967296})", false},
    };
    for (const Case& c : cases) {
        std::string why;
        auto info = Lumo::Game::ParseLoaderInfo(c.text, &why);
        EXPECT_EQ(info.has_value(), c.readable) << c.text;
        if (!c.readable) {
            // The width in front of "-bit" is left out, as it differs between the members.
            EXPECT_NE(why.find("-bit whole number"), std::string::npos) << why;
        }
    }
}

TEST_F(LoaderFixture, TheSceneLoadPercentageIsTheViewsStatus) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    StartLoader();
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    // The view keeps its last status and percentage after the chain has ended, so both can be read
    // once Done() holds.
    EXPECT_EQ(view->Status(), "初始化游戏中...100%");
    EXPECT_EQ(view->Progress(), 100);
}

// The agreement texts of the game's content, one page per text button.
class AgreementPages : public LoaderFixture {
protected:
    int Alerts() {
        auto views = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
        return views ? static_cast<int>(views->size()) : 0;
    }
};

TEST_F(AgreementPages, EachTextButtonOpensItsPageOverTheAgreement) {
    StoreRecord(Visitor(5));
    StartLoader();
    ASSERT_TRUE(AtStep("CheckAgreement"));
    const std::string agreement = "请阅读并同意《用户协议》与《隐私政策》后开始游戏。";
    ASSERT_EQ(TopText(), agreement);
    for (auto [which, title] : {std::pair{LoaderView::AgreementText::User, "用户协议"},
                                std::pair{LoaderView::AgreementText::Privacy, "隐私政策"},
                                std::pair{LoaderView::AgreementText::Age, "适龄提示"}}) {
        SCOPED_TRACE(title);
        view->PressAgreementText(which);
        // Waits for the page first. The agreement is already an alert on top, so TopText alone
        // would return its text before the page had opened.
        ASSERT_TRUE(Until([&] { return view->PageShown(); }));
        EXPECT_TRUE(TopText().starts_with(title)) << TopText();
        EXPECT_EQ(Ctrl(TopAlert()).txtBtnConfirm->GetText(), "确认");
        Tap(true);
        EXPECT_FALSE(view->PageShown());
        EXPECT_EQ(TopText(), agreement) << "the agreement stays";
    }
    // The agreement is still waiting for its answer after three pages were opened and closed over
    // it. With a record stored, accepting it is the last tap the chain needs.
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
}

TEST_F(AgreementPages, AMissingTextIsReportedAndOpensNothing) {
    StartLoader();
    ASSERT_TRUE(AtStep("CheckAgreement"));
    // Called for its wait, not its result: the agreement must be open before the alerts are
    // counted, or it would appear later and look like a page that had opened.
    TopAlert();
    const int before = Alerts();
    // The expected error is announced before the call that logs it.
    TestSupport::ExpectLog("Could not found: Agreement/Missing");
    loader->ShowPrivacy("Agreement/Missing");
    Seconds(1);
    EXPECT_TRUE(
        TestSupport::LogCapture::Contains(Engine::LogLevel::Error, "Could not found: Agreement/Missing"));
    EXPECT_EQ(Alerts(), before);
    EXPECT_FALSE(view->PageShown());
}

TEST_F(LoaderFixture, TheKeyboardBridgeIsATemplateComponentThatChecksForThePlayingAccount) {
    using Lumo::Components::Input::ByteDanceInput;
    // Fills the component registry, so it has to come before the lookup.
    Lumo::Game::RegisterLoader();
    const auto* entry = Engine::ComponentRegistry::Find("ByteDanceInput");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->describeFields, nullptr);
    TestSupport::CheckEveryDeclaredField({"Slider.value", "Dropdown.value"});

    auto info = Visitor(5);
    info.authId = "tap-open";
    // Stored before the keyboard is confirmed, because the bridge takes the account's auth id from
    // the current login record.
    StoreRecord(info);
    auto* bridge = Engine::SceneObject::Create("Field")->AddComponent<ByteDanceInput>();
    std::string checkedFor;
    bridge->sensitiveWordCheck = [&](std::string, std::string auth) {
        checkedFor = auth;
        // The task is already completed, so the check needs no frame and the result can be
        // compared right after the confirm call.
        return Engine::Task<std::pair<bool, std::string>>::FromResult(std::pair<bool, std::string>{true, ""});
    };
    bridge->OnKeyboardConfirm("名字");
    EXPECT_EQ(checkedFor, "tap-open");
}

} // namespace
} // namespace LoaderTest
