// The common dialogs on the game's own templates: alerts, the message popup, the busy spinner and
// the shortcuts that open them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIManagerExtension.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace TestSupport;
using namespace Lumo::Game::UI;
using Engine::UITestInput;

class DialogTest : public UITest {
protected:
    // Builds the param only; a case may still change its options before opening. The counters are
    // captured by pointer and so must outlive the alert.
    std::shared_ptr<UIAlertViewParam> Alert(std::string content, int* confirms = nullptr,
                                            int* cancels = nullptr) {
        auto p = std::make_shared<UIAlertViewParam>();
        p->title = "Title";
        p->content = std::move(content);
        // Without a counter the callback stays unset, so the alert has nothing to run for that
        // button.
        if (confirms) p->btnConfirmCallback = [confirms] { ++*confirms; };
        if (cancels) p->btnCancelCallback = [cancels] { ++*cancels; };
        return p;
    }
    static UIAlertViewController& Ctrl(UIAlertView* v) {
        // The cast is unchecked: the view passed in must be open and carry its own controller
        // type.
        return *static_cast<UIAlertViewController*>(v->Controller.Get());
    }
    static bool Shown(const Engine::Ref<Engine::Button>& b) {
        // Asks for visibility in the hierarchy, so a button under a hidden parent counts as not
        // shown as well.
        return b->GetSceneObject()->ActiveInHierarchy();
    }
};

TEST_F(DialogTest, TwoAlertsAreBothShownAndEachRunsOnlyItsOwnCallback) {
    int firstConfirms = 0, secondConfirms = 0;
    auto* first = Open<UIAlertView>(Alert("first", &firstConfirms));
    auto* second = Open<UIAlertView>(Alert("second", &secondConfirms));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "not a singleton";
    EXPECT_EQ(Manager()->GetTopView(), second);
    EXPECT_EQ(Ctrl(first).txtContent->GetText(), "first");
    EXPECT_EQ(Ctrl(second).txtBtnConfirm->GetText(), "确定");
    EXPECT_EQ(Ctrl(second).txtBtnCancel->GetText(), "取消");
    // The first one is covered by the second's mask.
    EXPECT_FALSE(UITestInput::Tap(*Ctrl(first).btnConfirm->GetSceneObject()));

    // Only the confirm count of the tapped alert goes up, although both were opened with the same
    // kind of param.
    ASSERT_TRUE(UITestInput::Tap(*Ctrl(second).btnConfirm->GetSceneObject()));
    EXPECT_EQ(secondConfirms, 1);
    EXPECT_EQ(firstConfirms, 0);
    // Gives the closing alert time to finish, so that the first one is on top and its button can
    // be reached.
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetTopView(), first);
    ASSERT_TRUE(UITestInput::Tap(*Ctrl(first).btnConfirm->GetSceneObject()));
    EXPECT_EQ(firstConfirms, 1);
    EXPECT_EQ(secondConfirms, 1);
}

TEST_F(DialogTest, ADoubleTapOnConfirmRunsTheCallbackOnce) {
    int confirms = 0;
    auto* alert = Open<UIAlertView>(Alert("twice", &confirms));
    // The point is worked out once, before the first tap, because that tap starts the close and
    // the button may move or vanish. The second tap then lands on the same place on the screen.
    Engine::Vector2 at =
        UITestInput::ScreenCenterOf(*Ctrl(alert).btnConfirm->GetSceneObject()->GetRectTransform());
    UITestInput::TapAt(at);
    UITestInput::TapAt(at);
    Seconds(1);
    EXPECT_EQ(confirms, 1);
    // An empty list after the wait shows that the second tap did not leave the alert half closed.
    EXPECT_TRUE(Manager()->GetViews(typeid(UIAlertView))->empty());
}

TEST_F(DialogTest, AButtonPressedAgainWhileTheAlertClosesRunsNothing) {
    int confirms = 0, cancels = 0;
    auto* alert = Open<UIAlertView>(Alert("once", &confirms, &cancels));
    auto& c = Ctrl(alert);
    ASSERT_TRUE(UITestInput::Tap(*c.btnConfirm->GetSceneObject()));
    // A press that reaches the button during the close animation (by any route) finds no listener.
    c.btnConfirm->onClick.Invoke();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
    Seconds(0.5);
    EXPECT_TRUE(Manager()->GetViews(typeid(UIAlertView))->empty());
}

TEST_F(DialogTest, AlertOptionsHideTheCancelButtonAndABlankTitle) {
    // The title is two blanks and not empty, so the case covers a title that only looks empty.
    auto p = Alert("one button");
    p->onlyOneButton = true;
    p->title = "  ";
    auto* alert = Open<UIAlertView>(p);
    EXPECT_FALSE(Shown(Ctrl(alert).btnCancel));
    EXPECT_FALSE(Shown(Ctrl(alert).btnClose));
    EXPECT_TRUE(Shown(Ctrl(alert).btnConfirm));
    EXPECT_FALSE(Ctrl(alert).txtTitle->GetSceneObject()->ActiveInHierarchy());
    // The alert must be gone before the next is opened, as otherwise a second one would be made
    // beside it instead of a reuse.
    alert->Close(true);
    Seconds(0.5);

    // A reused alert takes the new param.
    auto again = Alert("two buttons");
    auto* reused = Open<UIAlertView>(again);
    // The buttons and the title were hidden by the previous param, so showing must switch them
    // back on and not only hide what is unwanted.
    EXPECT_TRUE(Shown(Ctrl(reused).btnCancel));
    EXPECT_TRUE(Ctrl(reused).txtTitle->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(DialogTest, TheCloseButtonAndAnInteractableMaskCloseWithoutACallback) {
    int confirms = 0, cancels = 0;
    auto p = Alert("close me", &confirms, &cancels);
    p->showCloseButton = true;
    auto* alert = Open<UIAlertView>(p);
    ASSERT_TRUE(UITestInput::Tap(*Ctrl(alert).btnClose->GetSceneObject()));
    Seconds(0.5);
    EXPECT_TRUE(Manager()->GetViews(typeid(UIAlertView))->empty());

    auto q = Alert("tap beside", &confirms, &cancels);
    q->maskInteractable = true;
    Open<UIAlertView>(q);
    // A point near the corner of the screen, beside the alert, so the tap meets the mask.
    UITestInput::TapAt({40, 40});
    Seconds(0.5);
    EXPECT_TRUE(Manager()->GetViews(typeid(UIAlertView))->empty());

    // Without maskInteractable a tap beside the alert does nothing.
    auto* kept = Open<UIAlertView>(Alert("stays", &confirms, &cancels));
    UITestInput::TapAt({40, 40});
    Seconds(0.5);
    EXPECT_EQ(Manager()->GetTopView(), kept);
    ASSERT_TRUE(UITestInput::Tap(*Ctrl(kept).btnCancel->GetSceneObject()));
    // The counters are shared by the three alerts of this case. One cancel in total therefore also
    // proves that the close button and the mask ran neither callback.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
}

TEST_F(DialogTest, AnAlertWithoutItsParamFailsTheOpen) {
    // Announced before the open, because the failure is logged while the open runs.
    ExpectLog("Opening UIAlertView failed: UIAlertViewParam not found");
    auto open = Manager()->OpenView<UIAlertView>();
    TestSupport::RunUntilDone(open);
    // The error ends up in the returned task and is not thrown at the caller, and no half-opened
    // view stays listed.
    EXPECT_TRUE(open.IsFaulted());
    EXPECT_NE(open.Exception(), nullptr);
    EXPECT_TRUE(Manager()->GetViews(typeid(UIAlertView))->empty());
}

TEST_F(DialogTest, TheMessagePopupStartsAtTheTopAtEveryShow) {
    auto p = std::make_shared<UIMessageViewParam>();
    p->title = "Rules";
    p->content = "a long text";
    auto* view = Open<UIMessageView>(p);
    auto& c = *static_cast<UIMessageViewController*>(view->Controller.Get());
    EXPECT_EQ(c.txtContent->GetText(), "a long text");
    // Moves the content as a user's scrolling would. Without this the check for the origin at the
    // end would hold even if nothing were reset.
    c.scrollRect->Content()->SetAnchoredPosition({0, 900});
    ASSERT_TRUE(UITestInput::Tap(*c.btnClose->GetSceneObject()));
    Seconds(0.5);
    auto* again = Open<UIMessageView>(p);
    EXPECT_EQ(again, view) << "reused from the cache";
    // The controller c is still valid because the same view is shown again; its scroll position
    // must not carry over from the last show.
    EXPECT_EQ(c.scrollRect->Content()->AnchoredPosition(), (Engine::Vector2{0, 0}));
}

TEST_F(DialogTest, TheSpinnerClosesItselfAfterItsDurationWhileTheGameIsPaused) {
    // Stops scaled time, so both the turning and the five seconds have to run on unscaled time.
    Engine::Time::SetTimeScale(0);
    auto show = UIManagerExtension::ShowWait(Manager(), 5);
    TestSupport::RunUntilDone(show);
    auto* wait = Manager()->GetSingletonView<UIWaitView>();
    ASSERT_NE(wait, nullptr);
    auto* target = static_cast<UIWaitViewController*>(wait->Controller.Get())->target.Get();
    Seconds(1);
    EXPECT_LT(target->LocalEulerAngles().z, 359.0f) << "it turns at time scale 0";
    // 1 + 3.5 gives 4.5 s since the show, still inside the 5 s. The next second makes it 5.5 s, so
    // the check leaves half a second of slack on either side.
    Seconds(3.5);
    EXPECT_EQ(Manager()->GetSingletonView<UIWaitView>(), wait);
    Seconds(1);
    EXPECT_EQ(Manager()->GetSingletonView<UIWaitView>(), nullptr) << "closed about 5 s after its show";

    // CloseWait before then closes it at once.
    auto again = UIManagerExtension::ShowWait(Manager(), 5);
    TestSupport::RunUntilDone(again);
    ASSERT_NE(Manager()->GetSingletonView<UIWaitView>(), nullptr);
    UIManagerExtension::CloseWait(Manager());
    // Checked without stepping a frame, so the close must have taken effect inside the call.
    EXPECT_EQ(Manager()->GetSingletonView<UIWaitView>(), nullptr);
}

// With a close animation the time-out must close the spinner once, not restart its close forever.
TEST_F(DialogTest, ATimedOutSpinnerWithACloseAnimationStillCloses) {
    auto p = std::make_shared<UIWaitViewParam>();
    p->duration = 1;
    auto* wait = Open<UIWaitView>(p);
    // Switched on after the open, when the controller exists. The 3 s wait covers the duration of
    // 1 s and leaves 2 s for the animation.
    wait->Controller->useCloseAnimation = true;
    Seconds(3);
    EXPECT_EQ(Manager()->GetSingletonView<UIWaitView>(), nullptr);
}

TEST_F(DialogTest, TwoShowsLeaveOneSpinnerThatStepsOncePerFrame) {
    auto p = std::make_shared<UIWaitViewParam>();
    // An interval of 0 makes the spinner step every frame, so turns can be counted in frames. The
    // duration of 0 must not close it while they are counted.
    p->interval = 0;
    p->duration = 0;
    auto* wait = Open<UIWaitView>(p);
    // Opening again returns the same view, but the second show could start a second turning loop;
    // the angle below would reveal it.
    EXPECT_EQ(Open<UIWaitView>(p), wait);
    auto* target = static_cast<UIWaitViewController*>(wait->Controller.Get())->target.Get();
    // Puts the angle back to zero, so turns made while opening are not counted.
    target->SetLocalEulerAngles({0, 0, 0});
    Engine::TestLoop::Frames(3);
    float z = target->LocalEulerAngles().z;
    // Three steps make -90. Adding 360 before the remainder gives 270 whether the angle is
    // reported as -90 or as 270. Two loops would make six steps, -180, and the result would be
    // 180.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 270.0f, 0.01f) << "three steps of -30 degrees";
    wait->Close();
    // The spinner's transform is still usable after the close, so a loop left running would turn
    // it away from zero here.
    target->SetLocalEulerAngles({0, 0, 0});
    Engine::TestLoop::Frames(3);
    EXPECT_NEAR(target->LocalEulerAngles().z, 0.0f, 0.01f) << "no step after the close";
}

TEST_F(DialogTest, GuideAndSettingShortcutsNeedTheirViewsRegistered) {
    ExpectLog("UIGuideView is not registered");
    ExpectLog("UISettingView is not registered");
    auto guide = UIManagerExtension::ShowGuide(Manager(), std::make_shared<UIGuideViewParam>());
    // The missing view is logged and the task still completes, so a caller that waits for it is
    // not left hanging.
    EXPECT_TRUE(guide.IsCompleted());
    auto setting = UIManagerExtension::ShowSetting(Manager());
    EXPECT_TRUE(setting.IsCompleted());
}

TEST_F(DialogTest, ClosingAGuideOrSettingThatIsNotRegisteredIsQuiet) {
    UIManagerExtension::CloseGuide(Manager());
    UIManagerExtension::CloseSetting(Manager());
    // Entries of other levels are allowed; only an error fails the case, and its message is
    // printed with it.
    for (const auto& e : LogCapture::Entries())
        EXPECT_NE(e.level, Engine::LogLevel::Error) << e.message;
}

} // namespace
