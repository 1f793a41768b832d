// The settings dialog under both its names: the account line, the bound states from the backend
// stand-in, the trimmed redeem code, the WeChat and TapTap binds with their refusals, and the
// music switch that survives a restart.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/host/HostBridge.h"
#include "engine/sdk/Sdks.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/payment/PayBridges.h"
#include "tests/game/features/home/profile/ProfileFixture.h"

namespace SettingsTest {
namespace {

using Fixture = ::ProfileTest::ProfileTest;
using namespace ::ProfileTest;
using Game::Runtime::View::UITempSettingView;
using Game::Runtime::View::UITempSettingViewController;
using Lumo::Service::AuthSource;

// Each test logs in with some account, opens the dialog as the game does, and checks its buttons
// and texts against the login record. Platform answers come from fakes that a test installs before
// it taps: a host for WeChat, a login SDK for TapTap. Binds, alerts and animations finish over
// several frames, so tests wait on a condition with a frame limit. The redeem hook, the SDKs and
// the host backend are shared by all tests and are put back in TearDown.
class SettingDialogTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        BuildProfile();
    }
    void TearDown() override {
        // The hook is static, and the one a test sets captures a local of that test by reference.
        // Left in place, it would point to a dead variable in the next test.
        UITempSettingView::onUseRedeemCode = nullptr;
        Engine::Sdks::Reset();
        Engine::Host::SetBackend(nullptr);
        Fixture::TearDown();
    }
    // The game's copy, opened as the home screen opens it, once its answers have come.
    UITempSettingViewController* Open() {
        auto open = Game::Runtime::View::UIManagerExtension::ShowSetting(Manager());
        TestSupport::Await(open);
        Engine::TestLoop::Frames(10);
        auto* v = Manager()->GetSingletonView<UITempSettingView>();
        return v ? dynamic_cast<UITempSettingViewController*>(v->Controller.Get()) : nullptr;
    }
    static std::string Label(Engine::Button* b) {
        auto* t = b ? b->GetSceneObject()->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return t ? t->GetText() : "";
    }
    // Asks for the whole parent chain, so a button inside a hidden row counts as hidden too.
    static bool Active(Engine::Button* b) { return b && b->GetSceneObject()->ActiveInHierarchy(); }
    std::string AlertText() {
        auto views = Manager()->GetViews(typeid(Lumo::Game::UI::UIAlertView));
        auto* alert = views && !views->empty() ? views->back() : nullptr;
        auto* c =
            alert ? dynamic_cast<Lumo::Game::UI::UIAlertViewController*>(alert->Controller.Get()) : nullptr;
        return c && c->txtContent ? c->txtContent->GetText() : "<none>";
    }
    int32_t Visitor(const std::string& device) {
        Protocol::CreateUserReq2 req;
        req.authSource = AuthSource::Visitor;
        req.authId = device;
        const int32_t uid = standin.Call<Protocol::CreateUserResp2>("CreateUser2", req).userId;
        Login(uid, device, AuthSource::Visitor);
        return uid;
    }
};

TEST_F(SettingDialogTest, TheBoundStateFollowsTheAccountOfTheLogin) {
    struct Case {
        const char* name;
        std::function<void()> login;
        bool weChatShown, weChatBound, tapTapShown, tapTapBound;
    };
    // An account bound to one platform shows only that platform's button, locked and labelled as
    // bound. A visitor sees both buttons, and both can be pressed.
    const Case cases[] = {
        {"bound to TapTap", [&] { Login(userId, "open-player"); }, false, false, true, true},
        {"bound to WeChat (the seeded demo account)",
         [&] { Login(1000000000, "wx-demo-bound-account", AuthSource::WeChat); }, true, true, false, false},
        {"a visitor", [&] { Visitor("device-s"); }, true, false, true, false},
    };
    for (const auto& c : cases) {
        c.login();
        auto* refs = Open();
        ASSERT_NE(refs, nullptr) << c.name;
        EXPECT_EQ(Active(refs->btnBindWeChat.Get()), c.weChatShown) << c.name;
        EXPECT_EQ(Active(refs->btnBindTapTap.Get()), c.tapTapShown) << c.name;
        if (c.weChatShown) {
            EXPECT_EQ(refs->btnBindWeChat->Interactable(), !c.weChatBound) << c.name;
            // Comparing the two truth values checks both directions: a bound button must carry the
            // label, and an unbound one must not.
            EXPECT_EQ(Label(refs->btnBindWeChat.Get()) == "已绑定", c.weChatBound) << c.name;
        }
        if (c.tapTapShown) {
            EXPECT_EQ(refs->btnBindTapTap->Interactable(), !c.tapTapBound) << c.name;
            EXPECT_EQ(Label(refs->btnBindTapTap.Get()) == "已绑定", c.tapTapBound) << c.name;
        }
        const auto login = Lumo::Game::Loader::Info();
        EXPECT_EQ(refs->txtID->GetText(), "ID: " + std::to_string(login.userId)) << c.name;
        EXPECT_NE(refs->txtInfo->GetText().find("  v"), std::string::npos) << refs->txtInfo->GetText();
        Game::Runtime::View::UIManagerExtension::CloseSetting(Manager());
        // The dialog has to be gone before the next case, or Open could hand back the controller
        // that still shows the previous account.
        ASSERT_TRUE(Engine::TestLoop::FramesUntil(
            [&] { return Manager()->GetSingletonView<UITempSettingView>() == nullptr; }, 120))
            << "CloseSetting closes the dialog";
    }
}

TEST_F(SettingDialogTest, TheRedeemRowHandsTheHookOnlyTheTrimmedCode) {
    std::vector<std::string> codes;
    // The hook is in place before the dialog opens, since without one the redeem button is hidden
    // and could not be tapped.
    UITempSettingView::onUseRedeemCode = [&](const std::string& code) { codes.push_back(code); };
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    EXPECT_TRUE(refs->inputField->GetSceneObject()->ActiveInHierarchy()) << "the redeem function is open";
    ASSERT_TRUE(Active(refs->btnRedeemUse.Get()));
    refs->inputField->SetText("  WELCOME2024 \t");
    // The field itself already holds the trimmed code before the tap: two spaces in front, a space
    // and a tab behind are gone.
    EXPECT_EQ(refs->inputField->GetText(), "WELCOME2024");
    ASSERT_TRUE(TapObject(refs->btnRedeemUse->GetSceneObject()));
    EXPECT_EQ(codes, std::vector<std::string>{"WELCOME2024"});
}

TEST_F(SettingDialogTest, WithoutAHookTheRedeemButtonHides) {
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    EXPECT_FALSE(Active(refs->btnRedeemUse.Get()));
}

TEST_F(SettingDialogTest, AWeChatBindIsStoredInTheLoginRecordAndACancelShowsNothing) {
    auto host = std::make_shared<Engine::FakeHost>();
    host->On("activity.isWeChatInstalled", [](const Engine::HostArgs&) { return Engine::HostValue(true); });
    // The fake only accepts the login call and sends no reply. The test plays WeChat's answer
    // itself through the manager's callback.
    host->On("activity.wechatLogin", [](const Engine::HostArgs&) { return Engine::HostValue(); });
    host->On("lumo.utils.AndroidUtil.getChannel",
             [](const Engine::HostArgs&) { return Engine::HostValue(std::string("Channel_TapTap")); });
    Engine::Host::SetBackend(host);
    const int32_t uid = Visitor("device-w");
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    auto* wechat = Lumo::Pay::WeChatSDKManager::Instance();
    ASSERT_TRUE(TapObject(refs->btnBindWeChat->GetSceneObject()));
    // The tap leaves the waiting bind in this callback. The test calls it twice more after the
    // cancel without another tap, so it has to outlive both the cancel and the refusal.
    ASSERT_TRUE(wechat->wechatLoginCallback);
    wechat->LoginCallback(Lumo::Pay::WeChatSDKManager::kUserCancelled);
    Engine::TestLoop::Frames(5);
    // A cancel ends before the backend is asked: no bind request, no toast and no alert.
    EXPECT_EQ(Calls("BindUserAuthSource"), 0);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(AlertText(), "<none>");

    // The identity of the seeded demo account belongs to it: the server's refusal is shown.
    wechat->wechatLoginCallback(std::string("wx-demo-bound-account"));
    Engine::TestLoop::FramesUntil([&] { return AlertText() != "<none>" && !AlertText().empty(); }, 100);
    EXPECT_NE(AlertText(), "<none>");
    EXPECT_EQ(Lumo::Game::Loader::Info().authSource, AuthSource::Visitor) << "stored only on success";
    Lumo::Game::UI::UIManagerExtension::CloseAlert(Manager());
    // The refusal's alert is waited out, so the successful bind below starts without one on
    // screen.
    Engine::TestLoop::FramesUntil([&] { return AlertText() == "<none>"; }, 120);

    wechat->wechatLoginCallback(std::string("wx-new-player"));
    ASSERT_TRUE(
        Engine::TestLoop::FramesUntil([&] { return Label(refs->btnBindWeChat.Get()) == "已绑定"; }, 100));
    const auto login = Lumo::Game::Loader::Info();
    // The user id is still the visitor's while the source and the identity are new: a bind changes
    // how the account logs in, not which account it is.
    EXPECT_EQ(login.userId, uid);
    EXPECT_EQ(login.authSource, AuthSource::WeChat);
    EXPECT_EQ(login.authId, "wx-new-player");
    EXPECT_FALSE(refs->btnBindWeChat->Interactable());
    EXPECT_FALSE(Active(refs->btnBindTapTap.Get()));
    EXPECT_TRUE(Toasted("绑定成功"));
}

TEST_F(SettingDialogTest, WithoutWeChatInstalledTheBindToasts) {
    // No host backend is set in this test, so nothing reports WeChat as installed.
    Visitor("device-n");
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    ASSERT_TRUE(TapObject(refs->btnBindWeChat->GetSceneObject()));
    EXPECT_TRUE(Toasted("未安装微信"));
}

TEST_F(SettingDialogTest, ATapTapLoginErrorIsShownWithItsCode) {
    auto sdk = std::make_shared<Engine::FakeLoginSdk>();
    Engine::LoginResult refused;
    refused.status = Engine::LoginStatus::Error;
    refused.errorCode = 40001;
    refused.errorMessage = "denied";
    Engine::LoginResult ok;
    ok.status = Engine::LoginStatus::Success;
    ok.profile.openId = "tap-open";
    ok.profile.unionId = "tap-union";
    // The results are used in order, one for each login: the first tap gets the refusal, the
    // second the success.
    sdk->results = {refused, ok};
    Engine::Sdks::SetLogin(sdk);
    const int32_t uid = Visitor("device-t");
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    ASSERT_TRUE(TapObject(refs->btnBindTapTap->GetSceneObject()));
    Engine::TestLoop::FramesUntil([&] { return AlertText() != "<none>" && !AlertText().empty(); }, 100);
    // The alert joins the SDK's code and message as "40001: denied".
    EXPECT_EQ(AlertText(), "40001: denied");
    Lumo::Game::UI::UIManagerExtension::CloseAlert(Manager());
    Engine::TestLoop::FramesUntil([&] { return AlertText() == "<none>"; }, 120);

    ASSERT_TRUE(TapObject(refs->btnBindTapTap->GetSceneObject()));
    ASSERT_TRUE(
        Engine::TestLoop::FramesUntil([&] { return Label(refs->btnBindTapTap.Get()) == "已绑定"; }, 100));
    const auto login = Lumo::Game::Loader::Info();
    EXPECT_EQ(login.userId, uid);
    // The open id becomes the login identity, and the union id is kept in a field of its own.
    EXPECT_EQ(login.authId, "tap-open");
    EXPECT_EQ(login.unionId, std::optional<std::string>("tap-union"));
    EXPECT_FALSE(Active(refs->btnBindWeChat.Get()));
}

TEST_F(SettingDialogTest, MusicOffShowsTheOffSwitchAndSurvivesARestart) {
    auto* audio = Lumo::Manager::AudioManager::Instance();
    Engine::TestLoop::Frames(1);
    ASSERT_TRUE(audio->IsMusicOn());
    auto* refs = Open();
    ASSERT_NE(refs, nullptr);
    EXPECT_FLOAT_EQ(refs->sliderMusic->Value(), 1.0f);
    ASSERT_TRUE(TapObject(refs->btnMusic->GetSceneObject()));
    EXPECT_FALSE(audio->IsMusicOn());
    // Right after the tap the sound manager already says off while the slider has only begun its
    // way from 1 to 0.
    EXPECT_GT(refs->sliderMusic->Value(), 0.0f) << "the switch moves, it does not jump";
    // The comparison is exact, so the slide has to end on 0 itself and not merely near it.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] { return refs->sliderMusic->Value() == 0.0f; }, 60));
    auto* image = refs->btnMusic->GetSceneObject()->GetComponent<Engine::Image>();
    // The sprite gets a wait of its own, because it need not be there in the frame the slider
    // arrives.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return image->GetSprite() && image->GetSprite()->name == "ToggleOff"; }, 30));
    EXPECT_TRUE(audio->IsSoundOn()) << "the sound switch is its own";

    // The game starts again: a new manager reads the saved choice.
    Manager()->CloseAllView({}, true);
    // The object is destroyed at once and not at the end of the frame, so the next Instance call
    // has to make a new manager. The audio pointer must not be used after this line.
    Engine::Object::DestroyImmediate(audio->GetSceneObject());
    auto* again = Lumo::Manager::AudioManager::Instance();
    Engine::TestLoop::Frames(2);
    EXPECT_FALSE(again->IsMusicOn());
}

TEST_F(SettingDialogTest, TheFrameworksShortcutsOpenAndCloseTheFrameworksCopy) {
    // This is the framework's own shortcut and view type, not the game's that Open uses, so the
    // result is looked up as UISettingView.
    auto open = Lumo::Game::UI::UIManagerExtension::ShowSetting(Manager());
    TestSupport::Await(open);
    EXPECT_NE(Manager()->GetSingletonView<Lumo::Game::UI::UISettingView>(), nullptr);
    Lumo::Game::UI::UIManagerExtension::CloseSetting(Manager());
    Engine::TestLoop::Frames(30);
    auto* v = Manager()->GetSingletonView<Lumo::Game::UI::UISettingView>();
    // Either outcome counts as closed: the view is gone, or it is kept but no longer active.
    EXPECT_TRUE(v == nullptr || !v->ViewObject->ActiveInHierarchy());
}

} // namespace
} // namespace SettingsTest
