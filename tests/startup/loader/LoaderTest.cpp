// The loader's start-up chain: a new player through the agreement and the visitor login, a
// returning one straight through, each step's failure with its dialog and the retry that passes,
// and the accounts that may only quit.
#include "tests/startup/loader/LoaderFixture.h"

#include "engine/core/Scene.h"
#include "framework/utils/TimeUtil.h"
#include "tests/support/LogCapture.h"

namespace LoaderTest {
namespace {

using Lumo::Game::Loader;
using Lumo::Game::LoaderInfo;

bool GameSceneActive() {
    auto* root = Engine::SceneObject::Find("GameRoot");
    // The root has to be active as well as present, so a scene that is loaded but not yet
    // activated does not count.
    return root && root->ActiveInHierarchy();
}

// Runs on the default answers of the backend: the login creates user 7, and the query that follows
// supplies the channel, the creation time and the union id.
TEST_F(LoaderFixture, ANewPlayerAcceptsTheAgreementLogsInAsAVisitorAndReachesTheGameScene) {
    StartLoader();
    ASSERT_TRUE(AtStep("CheckAgreement"));
    EXPECT_EQ(TopText(), "请阅读并同意《用户协议》与《隐私政策》后开始游戏。");
    Tap(true);
    // Acceptance is written to the preferences at the tap, before the login, so it holds even if
    // the chain stops later.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Lumo.Agreement"), 1);

    ASSERT_TRUE(AtStep("CheckLogin"));
    TapLogin(kVisitor);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_TRUE(GameSceneActive());
    EXPECT_EQ(backend->createCalls, 1);
    EXPECT_TRUE(NoAlert());
    EXPECT_FALSE(view->LoginPanelShown());

    // The user check filled in what the login left out; a record without a union id takes the backend's.
    const LoaderInfo info = Loader::Info();
    EXPECT_EQ(info.userId, 7);
    EXPECT_EQ(info.authSource, AuthSource::Visitor);
    EXPECT_EQ(info.createAtChannel, GameChannel::Channel_TapTap);
    EXPECT_EQ(info.createAtUnixTime, 1699990000);
    EXPECT_EQ(info.unionId, "backend-union");
    EXPECT_EQ(backend->lastQuery.userId, 7);
    EXPECT_EQ(backend->lastQuery.authId, device->deviceId) << "a visitor proves itself by its device";
    // The game clock is set from the backend's time and then runs on, so a minute of difference is
    // allowed.
    EXPECT_NEAR(Lumo::Utils::TimeUtil::CurrentUnixTime(), backend->serverTime, 60);
    EXPECT_EQ(view->Progress(), 100) << "the bar shows 100 before the scene is activated";
}

TEST_F(LoaderFixture, AReturningPlayerPassesWithoutAPanelAndKeepsItsUnionId) {
    AgreementAccepted();
    LoaderInfo stored = Visitor(5);
    // Differs from the "backend-union" in the default query answer, so the last check shows that a
    // union id already in the record is not replaced.
    stored.unionId = "own-union";
    StoreRecord(stored);
    StartLoader();
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    // No account is created: the stored id is used as it is.
    EXPECT_EQ(backend->createCalls, 0);
    EXPECT_TRUE(NoAlert());
    EXPECT_EQ(Loader::Info().userId, 5);
    EXPECT_EQ(Loader::Info().unionId, "own-union");
}

TEST_F(LoaderFixture, TheLegacyUserIdBecomesTheRecordOrIsDropped) {
    struct Case {
        const char* legacy;
        bool tapTapRecord;
        int32_t userId; // 0: no login, the panel opens
        bool keyKept;
    };
    // The number 123 is merged into a TapTap record that has no id, or becomes a plain visitor
    // when there is no record. Blank text counts as no id and leaves the key in place, while "12a"
    // is removed; both of these lead to the login panel.
    const Case cases[] = {
        {"123", true, 123, false},
        {"123", false, 123, false},
        {"   ", false, 0, true},
        {"12a", false, 0, false}, // not a number: dropped, never a crash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legacy);
        // Clears the record the round before may have written, and the accepted agreement with it,
        // which is why that is stored again on the next line.
        Engine::PlayerPrefs::DeleteAll();
        AgreementAccepted();
        LoaderInfo tap;
        tap.userId = 0; // the login record of an earlier build may hold no id
        tap.authId = "tap-open";
        tap.authSource = AuthSource::TapTap;
        tap.source = "store";
        if (c.tapTapRecord) StoreRecord(tap);
        Engine::PlayerPrefs::SetString("uid", c.legacy);
        // A loader whose chain does not run: only its login step is called.
        auto* idle = Engine::SceneObject::Create("IdleLoader");
        // Set inactive before the component is added, so the loader's own start does not run and
        // the direct call is the one login step in progress.
        idle->SetActive(false);
        auto run = idle->AddComponent<Lumo::Game::Loader>()->CheckLogin();
        // Taking over an old id needs no backend call and no tap, so a few frames are enough for
        // the task to complete.
        Engine::TestLoop::Frames(3);
        EXPECT_EQ(Engine::PlayerPrefs::HasKey("uid"), c.keyKept);
        auto info = Loader::TryInfo();
        if (c.userId == 0) {
            EXPECT_FALSE(run.IsCompleted()) << "no login: the panel waits";
            EXPECT_NE(LoginPanel(), nullptr);
            // The next round needs a screen without a panel, or it could find this one and take it
            // for its own.
            view->HideLoginPanel();
            Seconds(0.5);
            continue;
        }
        EXPECT_TRUE(run.IsCompleted());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->userId, c.userId);
        EXPECT_EQ(info->authId, c.tapTapRecord ? "tap-open" : "");
        EXPECT_EQ(info->authSource, c.tapTapRecord ? AuthSource::TapTap : AuthSource::Visitor);
        EXPECT_EQ(info->source, c.tapTapRecord ? "store" : "");
        EXPECT_FALSE(info->unionId);
    }
}

TEST_F(LoaderFixture, NoNetworkShowsItsDialogUntilTheNetworkReturns) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    device->reachability = Engine::NetworkReachability::NotReachable;
    StartLoader();
    ASSERT_TRUE(AtStep("CheckNet"));
    EXPECT_EQ(TopText(), "网络连接失败，请检查网络环境是否正常！");
    EXPECT_FALSE(CancelShown());
    // The device still reports no network, so the retry fails and the same dialog must open a
    // second time.
    Tap(true); // retry while still down: the dialog comes back
    EXPECT_EQ(TopText(), "网络连接失败，请检查网络环境是否正常！");
    device->reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // No tap is made here: the loader has to notice by itself that the network is back, close the
    // dialog and go on.
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_TRUE(NoAlert());
}

TEST_F(LoaderFixture, ServerTimeFailingTwiceShowsTwoDialogsAndContinuesOnce) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    // The first call and the first retry fail, each with its own dialog, and the third call gets
    // the default answer. A single user query at the end shows that the two dialogs did not each
    // resume the chain.
    backend->times = {{false, 0}, {false, 0}};
    StartLoader();
    ASSERT_TRUE(AtStep("CheckTime"));
    EXPECT_EQ(TopText(), "信息校对失败，请检查网络环境是否正常！");
    Tap(true);
    EXPECT_EQ(TopText(), "信息校对失败，请检查网络环境是否正常！");
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->timeCalls, 3);
    EXPECT_EQ(backend->queryCalls, 1) << "the chain went on exactly once";
}

TEST_F(LoaderFixture, AStepThatRaisesOffersRetryOrExit) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    // The first configuration load raises and the next one passes. The text of the exception is
    // shown on the dialog's second line.
    configFailures = 1;
    StartLoader();
    ASSERT_TRUE(AtStep("ConfigManager.Init"));
    EXPECT_EQ(TopText(), "启动失败，请重试或退出游戏。\nthe pack is torn");
    EXPECT_TRUE(CancelShown());
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(exits, 0);
}

TEST_F(LoaderFixture, AGameSceneThatDoesNotLoadOffersRetry) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    // Built by hand to name a scene the catalogue does not hold; the rest does the same work as
    // the fixture's own services.
    Lumo::Game::Loader::Services s;
    s.backend = backend;
    s.view = view;
    s.sceneKey = "NoSuchScene";
    s.splash = false;
    s.exit = [this] { ++exits; };
    s.loadConfig = s.loadLanguage = []() -> Engine::Task<void> { co_return; };
    Loader::SetServices(s);
    TestSupport::ExpectLog("NoSuchScene");
    StartLoader();
    ASSERT_TRUE(AtStep("EnterGame"));
    EXPECT_NE(TopText().find("NoSuchScene"), std::string::npos);
    s.sceneKey = "TestGame";
    // Handed over again while the dialog is open, because changing the local copy alone would not
    // reach the loader. The retry passes since it uses the new scene key.
    Loader::SetServices(s);
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_TRUE(GameSceneActive());
}

TEST_F(LoaderFixture, AFailedUserCheckOffersRetryAndTheRetryPasses) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    QueryUserResp2 down;
    // No message is set, so the dialog shows the bare name of the code. With a message the login
    // dialog shows both, as in "ServerException: busy".
    down.errorCode = ErrorCode::ClientException;
    backend->queries = {down};
    StartLoader();
    ASSERT_TRUE(AtStep("CheckUserStatus"));
    EXPECT_EQ(TopText(), "数据校验失败，请检查网络环境是否正常！\nClientException");
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->queryCalls, 2);
}

// One answer of the account check after which the player can do nothing but quit, with the dialog
// it must show.
struct QuitCase {
    ErrorCode code;
    bool freezing;
    const char* dialog;
};

class AccountThatMayOnlyQuit : public LoaderFixture, public testing::WithParamInterface<QuitCase> {};

TEST_P(AccountThatMayOnlyQuit, NeverReachesTheGameScene) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    QueryUserResp2 r;
    r.errorCode = GetParam().code;
    r.freezing = GetParam().freezing;
    backend->queries = {r};
    StartLoader();
    ASSERT_TRUE(AtStep("CheckUserStatus"));
    EXPECT_EQ(TopText(), GetParam().dialog);
    EXPECT_FALSE(CancelShown());
    Tap(true);
    // The fake exit returns, so the loader is still alive after the tap. The two seconds that
    // follow check that it stays on this step and does not drift on into the game.
    EXPECT_EQ(exits, 1);
    Seconds(2);
    EXPECT_EQ(loader->CurrentStep(), "CheckUserStatus");
    EXPECT_FALSE(GameSceneActive());
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountThatMayOnlyQuit,
                         testing::Values(QuitCase{ErrorCode::Success, true, "账号（5）已冻结"},
                                         QuitCase{ErrorCode::Fail, false, "检验失败"},
                                         QuitCase{ErrorCode::NotFound, false, "Not Found"}));

TEST_F(LoaderFixture, ARefusedVisitorLoginKeepsThePanelAndTheNextTapWorks) {
    AgreementAccepted();
    CreateUserResp2 refused;
    refused.errorCode = ErrorCode::ServerException;
    refused.errorMessage = "busy";
    // One refusal is queued, so the second tap gets the default user 7, which makes two calls.
    backend->creates = {refused};
    StartLoader();
    ASSERT_TRUE(AtStep("CheckLogin"));
    TapLogin(kVisitor);
    EXPECT_EQ(TopText(), "ServerException: busy");
    Tap(true);
    // Closing the error must leave the panel open and its button usable, since the player has no
    // other way on from here.
    EXPECT_TRUE(NoAlert());
    EXPECT_TRUE(view->LoginPanelShown()) << "the panel stays";
    TapLogin(kVisitor);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->createCalls, 2);
}

struct WeChatCase {
    const char* name;
    bool installed;
    // Empty means that the bridge reported a failure. An id of blanks is a separate case, because
    // it is present and still must not create an account.
    std::optional<std::string> openId; // the bridge's answer
    const char* dialog;                // null: the login passes
};
class WeChatLogin : public LoaderFixture, public testing::WithParamInterface<WeChatCase> {};

TEST_P(WeChatLogin, AsksTheBridgeAndCreatesAWeChatAccountOnlyForAnOpenId) {
    const WeChatCase& c = GetParam();
    AgreementAccepted();
    // Kept outside the bridge so that the test can answer after the tap has finished, as a real
    // app would answer later.
    Lumo::Game::WeChatLoginCallback answer;
    int started = 0;
    Loader::SetWeChatLogin([&](Lumo::Game::WeChatLoginCallback callback) {
        // False tells the loader that the login could not be started. No callback is kept then, so
        // the dialog has to follow from the return value alone.
        if (!c.installed) return false;
        ++started;
        answer = std::move(callback);
        return true;
    });
    StartLoader();
    ASSERT_TRUE(AtStep("CheckLogin"));
    TapLogin(kWeChat);
    EXPECT_EQ(started, c.installed ? 1 : 0);
    // Empty in the case where the app is not installed, and calling an empty function would throw.
    if (answer) answer(c.openId);
    if (c.dialog) {
        EXPECT_EQ(TopText(), c.dialog);
        EXPECT_EQ(backend->createCalls, 0) << "nothing goes to the backend";
        Tap(true);
        EXPECT_TRUE(NoAlert());
        EXPECT_TRUE(view->LoginPanelShown()) << "the panel stays";
        EXPECT_EQ(loader->CurrentStep(), "CheckLogin");
        return;
    }
    // The record as the login wrote it, before the account check refreshes it.
    LoaderInfo info;
    // Copies the record in the first frame it exists. The account check answers at least a frame
    // later and then fills in the union id, so reading after Done() would no longer show what the
    // login itself wrote.
    ASSERT_TRUE(Until([&] {
        auto stored = Loader::TryInfo();
        if (stored) info = *stored;
        return stored.has_value();
    }));
    // The open id goes to the backend as the auth id, together with an empty union id.
    EXPECT_EQ(backend->lastCreate, std::make_tuple(AuthSource::WeChat, *c.openId, std::string()));
    EXPECT_EQ(info.userId, 7);
    EXPECT_EQ(info.authId, *c.openId);
    EXPECT_EQ(info.authSource, AuthSource::WeChat);
    EXPECT_EQ(info.source, "nature");
    EXPECT_FALSE(info.unionId);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_FALSE(view->LoginPanelShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, WeChatLogin,
                         testing::Values(WeChatCase{"NotInstalled", false, std::nullopt, "手机尚未安装微信"},
                                         WeChatCase{"Refused", true, std::nullopt, "微信登录失败"},
                                         WeChatCase{"BlankOpenId", true, std::string("  "), "微信登录失败"},
                                         WeChatCase{"OpenId", true, std::string("wx-open-1"), nullptr}),
                         [](const testing::TestParamInfo<WeChatCase>& info) {
                             // Gives each case a readable test name. GoogleTest needs these to be
                             // unique and made of letters and digits, so keep new names in that
                             // form.
                             return std::string(info.param.name);
                         });

TEST_F(LoaderFixture, ADoubleTapOnVisitorCreatesOneAccount) {
    AgreementAccepted();
    StartLoader();
    ASSERT_TRUE(AtStep("CheckLogin"));
    auto* panel = LoginPanel();
    ASSERT_NE(panel, nullptr);
    // Taken once, before the first tap, so both taps hit the same point whatever the first one
    // does to the panel.
    Engine::Vector2 at =
        Engine::UITestInput::ScreenCenterOf(*panel->_btnLoginVisitor->GetSceneObject()->GetRectTransform());
    Engine::UITestInput::TapAt(at);
    // No frames are run between the taps, so the second arrives while the first login is still
    // unanswered. It must not start another one.
    Engine::UITestInput::TapAt(at);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(backend->createCalls, 1);
}

TEST_F(LoaderFixture, AnOptionalUpdateCanBeSkippedAndAForcedOneStays) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    backend->version.update = true;
    // The info is optional and must be given a value before its address is set.
    backend->version.info = VersionInfo{};
    backend->version.info->url = "https://example.test/get";
    StartLoader();
    ASSERT_TRUE(AtStep("CheckVersion"));
    EXPECT_EQ(TopText(), "发现新版本，赶快下载吧！");
    Tap(true); // opens the address and leaves the dialog up
    EXPECT_EQ(device->openedUrls.size(), 1u);
    EXPECT_EQ(TopText(), "发现新版本，赶快下载吧！");
    // Cancel is the skip button of an optional update. It closes the dialog that the confirm
    // button had left open, and the chain goes on.
    Tap(false); // 跳过
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
}

TEST_F(LoaderFixture, AForcedUpdateHasNoWayOn) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    // With the forced flag the cancel button is hidden, and confirming leaves the loader on this
    // step even after two more seconds.
    backend->version.update = backend->version.forced = true;
    StartLoader();
    ASSERT_TRUE(AtStep("CheckVersion"));
    EXPECT_FALSE(CancelShown());
    Tap(true);
    Seconds(2);
    EXPECT_EQ(loader->CurrentStep(), "CheckVersion");
}

TEST_F(LoaderFixture, RefusingTheAgreementQuits) {
    StartLoader();
    ASSERT_TRUE(AtStep("CheckAgreement"));
    Tap(false);
    EXPECT_EQ(exits, 1);
    // The refusal is not stored as consent, so a later start asks again.
    EXPECT_NE(Engine::PlayerPrefs::GetInt("Lumo.Agreement"), 1);
}

TEST(LoaderInfoTest, StoredFormIsTheSevenMembersInOrder) {
    LoaderInfo info;
    info.userId = 12;
    info.source = "nature";
    // Compared as exact text, so both the order of the members and the null of a missing union id
    // are fixed; null is not the same as the empty string that authId has.
    EXPECT_EQ(Lumo::Game::ToJsonText(info), R"({"userId":12,"authId":"","unionId":null,"authSource":0,)"
                                            R"("createAtChannel":0,"createAtUnixTime":0,"source":"nature"})");
    info.unionId = "u";
    info.authSource = AuthSource::TapTap;
    // Larger than any 32-bit number, so the round trip also shows that the creation time keeps its
    // 64 bits.
    info.createAtUnixTime = 1700000000123;
    auto back = Lumo::Game::ParseLoaderInfo(Lumo::Game::ToJsonText(info));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, info);
    std::string why;
    EXPECT_FALSE(Lumo::Game::ParseLoaderInfo("{not json", &why));
    EXPECT_FALSE(why.empty());
    // The text is valid JSON with the wrong type for the id. The reason argument is optional and
    // left out here.
    EXPECT_FALSE(Lumo::Game::ParseLoaderInfo(R"({"userId":"seven"})"));
}

} // namespace
} // namespace LoaderTest

namespace LoaderTest {
namespace {

// A newer remote catalogue whose new file is not there yet: the download fails, the dialog offers
// retry, and the retry passes once the file is there.
TEST_F(LoaderFixture, AContentDownloadThatFailsOffersRetry) {
    AgreementAccepted();
    StoreRecord(Visitor(5));
    TestSupport::TempDir remote;
    // The newer catalogue lists the scene too, so its file has to be in the remote folder;
    // extra.txt is then the one file missing.
    std::filesystem::copy_file(content.Path() / "TestGame.json", remote.Path() / "TestGame.json");
    // Same id as the fixture's catalogue with version 2 instead of 1, which makes it an update.
    // Extra is new and has no file yet, so its download fails.
    std::ofstream(remote.Path() / "catalog.json") << R"({"id": "loadertest", "version": "2", "entries": [
        {"key": "TestGame", "type": "Scene", "file": "TestGame.json"},
        {"key": "Extra", "type": "TextAsset", "file": "extra.txt", "size": 10, "hash": "x1"}]})";
    // Set before the loader starts, so that the resource step finds the newer catalogue.
    Engine::Assets::SetRemoteContentPath(remote.Path());
    TestSupport::ExpectLog("extra.txt");
    StartLoader();
    ASSERT_TRUE(AtStep("CheckRes"));
    EXPECT_EQ(TopText(), "启动失败，请重试或退出游戏。\n资源下载失败，请检查网络环境是否正常！");
    // Ten characters, matching the size in the catalogue. The file is written while the dialog is
    // still open, so the retry finds it.
    std::ofstream(remote.Path() / "extra.txt") << "0123456789";
    Tap(true);
    ASSERT_TRUE(Until([&] { return loader->Done(); }));
    EXPECT_EQ(exits, 0);
}

} // namespace
} // namespace LoaderTest
