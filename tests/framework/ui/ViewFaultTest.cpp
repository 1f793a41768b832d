// Opens that go wrong leave the manager as if they never happened: a failing Init, a missing
// template, a close while loading, an instance destroyed before the show.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Object.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/Await.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace TestSupport;
using Lumo::UI::UIManager;
using Lumo::UI::UIView;

// Breaks the opening of a view at different moments and checks that the manager keeps no trace of
// it: no singleton entry, no open view, no top view, no leftover object. Most tests start the open
// without waiting, step in while the task is still running, then run the loop until it is done and
// look at the result. An error faults the task, whereas a view closed or destroyed on the way
// completes it with null. Nearly all of them finish by opening the same type again, since stale
// state would show there.
TEST_VIEW(FragileView, true);
TEST_VIEW(MissingTemplateView, true);
TEST_VIEW(SlowView, true);
TEST_VIEW(ShortLivedView, true);
TEST_VIEW(BelowView, true);

class ViewFaultTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        using Lumo::UI::UIViewRegistry;
        UIViewRegistry::Register<FragileView>();
        UIViewRegistry::Register<MissingTemplateView>();
        UIViewRegistry::Register<SlowView>();
        UIViewRegistry::Register<ShortLivedView>();
        UIViewRegistry::Register<BelowView>();
        // MissingTemplateView is registered above but gets no template here; that gap is what its
        // test relies on. FragileView and SlowView have masks, so a failed open also has a mask to
        // clean up.
        AddTemplates({
            {"FragileView", ViewTemplate("FragileView", R"("mask": "Transparency")")},
            {"SlowView", ViewTemplate("SlowView", R"("mask": "Custom")")},
            {"ShortLivedView", ViewTemplate("ShortLivedView")},
            {"BelowView", ViewTemplate("BelowView")},
        });
    }
    // Returns the running task instead of waiting for the view, so that a test can look at a
    // failed open without the wait itself failing.
    template <class T> Engine::Task<T*> Start() { return Manager()->OpenView<T>(); }
    static void Finish(Engine::Task<FragileView*>& t) { TestSupport::RunUntilDone(t); }
};

// A singleton whose Init failed must not stay in its loading state for good.
TEST_F(ViewFaultTest, ASingletonWhoseInitFailsCanBeOpenedAgain) {
    auto* below = Open<BelowView>();
    // This has to be set before the open starts. It affects one creation only: the second open
    // below succeeds without the flag being reset here.
    RecordingView::NextCreateThrows() = true;
    ExpectLog("Opening FragileView failed: broken create");
    auto first = Start<FragileView>();
    Finish(first);
    EXPECT_TRUE(first.IsFaulted()) << "the open fails with the hook's error";
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_EQ(Manager()->GetSingletonView<FragileView>(), nullptr);
    EXPECT_EQ(Manager()->GetTopView(), below);
    Engine::TestLoop::Frames(1);
    // Its mask is gone with it: the view below takes taps again.
    auto* ctrl = static_cast<TestViewController*>(below->Controller.Get());
    // A mask left behind would cover the whole UI root and take this tap, and the click count
    // would stay at 0.
    EXPECT_TRUE(Engine::UITestInput::Tap(*ctrl->btn->GetSceneObject()));
    EXPECT_EQ(below->clicks, 1);

    auto second = Start<FragileView>();
    Finish(second);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    FragileView* view = second.Result();
    ASSERT_NE(view, nullptr) << "not the broken view of the first attempt";
    EXPECT_TRUE(view->IsInitialized);
    EXPECT_EQ(Manager()->GetTopView(), view);
}

TEST_F(ViewFaultTest, AMissingTemplateFailsTheOpenAndLeavesNothingBehind) {
    // Two messages are expected for the one failure, one about the missing key and one from the
    // open that it ended.
    ExpectLog("No catalogue has the key 'MissingTemplateView'");
    ExpectLog("Opening MissingTemplateView failed");
    auto open = Manager()->OpenView<MissingTemplateView>();
    TestSupport::RunUntilDone(open);
    EXPECT_TRUE(open.IsFaulted());
    EXPECT_NE(open.Exception(), nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<MissingTemplateView>(), nullptr);
    // An empty optional means that the manager has no entry at all for this type, which is
    // stricter than an empty list of views.
    EXPECT_FALSE(Manager()->GetViews(typeid(MissingTemplateView)).has_value());
}

// A close asked for while the view loads (CloseAllView at a scene change) is not lost.
TEST_F(ViewFaultTest, ACloseDuringTheLoadEndsTheOpenWithoutShowingTheView) {
    ExpectLog("SlowView 尚未初始化完成就被关闭了！");
    auto open = Manager()->OpenView<SlowView>();
    // The second call does not start another load. It hands out the view that is still loading, so
    // a caller has to check IsInitialized before using it; here it gives the test a pointer to
    // close.
    auto again = Manager()->OpenView<SlowView>();
    ASSERT_TRUE(again.IsCompleted()) << "a second open of a loading singleton completes at once";
    UIView* loading = again.Result();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsInitialized);
    Manager()->CloseAllView();
    EXPECT_TRUE(Manager()->GetViews(typeid(SlowView)) == std::nullopt)
        << "not open yet, so CloseAllView misses it";
    loading->Close();
    TestSupport::RunUntilDone(open);
    // Closing during the load is no error: the task completes normally with null, so callers must
    // check the result.
    EXPECT_EQ(open.Result(), nullptr);
    Engine::TestLoop::Frames(2);
    EXPECT_EQ(Manager()->GetSingletonView<SlowView>(), nullptr);
    EXPECT_EQ(Manager()->GetTopView(), nullptr);
    EXPECT_EQ(Manager()->SafeAreaRT->GetTransform()->Find("SlowView"), nullptr) << "no instance stays";
    EXPECT_NE(Open<SlowView>(), nullptr) << "the next open works";
}

// A view whose instance dies between its registration and its show is not left among the open.
TEST_F(ViewFaultTest, AViewWhoseInstanceDiesBeforeTheShowLeavesTheOpenViews) {
    auto open = Manager()->OpenView<ShortLivedView>();
    // Frames run one at a time until the view is registered, which stops the test in the gap
    // before the show. The limit of 1000 turns a view that never registers into a failure instead
    // of an endless loop.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return Manager()->GetSingletonView<ShortLivedView>() != nullptr; }, 1000));
    UIView* view = Manager()->GetSingletonView<ShortLivedView>();
    // If the open had already completed, the gap would have been missed and the rest would test an
    // ordinary destroy.
    ASSERT_FALSE(open.IsCompleted());
    // The immediate form removes the object before another frame can run, so the show is sure to
    // find it gone.
    Engine::Object::DestroyImmediate(view->ViewObject.Get());
    TestSupport::RunUntilDone(open);
    EXPECT_EQ(open.Result(), nullptr);
    EXPECT_EQ(Manager()->GetSingletonView<ShortLivedView>(), nullptr);
    EXPECT_FALSE(Manager()->GetViews(typeid(ShortLivedView)).has_value());
    EXPECT_EQ(Manager()->GetTopView(), nullptr);
    EXPECT_NE(Open<ShortLivedView>(), nullptr);
}

// A close in the frame between the registration and the show is not undone by the show.
TEST_F(ViewFaultTest, AViewClosedBeforeItsShowStaysClosed) {
    auto open = Manager()->OpenView<BelowView>();
    ASSERT_TRUE(Engine::TestLoop::FramesUntil(
        [&] { return Manager()->GetSingletonView<BelowView>() != nullptr; }, 1000));
    UIView* view = Manager()->GetSingletonView<BelowView>();
    view->Close();
    TestSupport::RunUntilDone(open);
    EXPECT_EQ(open.Result(), nullptr);
    EXPECT_EQ(Manager()->GetTopView(), nullptr);
    EXPECT_FALSE(view->Controller->canvas->Enabled());
    // Unlike the destroyed instance in the test before, a closed view stays alive in the cache
    // with its canvas switched off. The next open returns the same pointer instead of building a
    // new view.
    EXPECT_EQ(Manager()->GetClosedViews(typeid(BelowView)), std::vector<UIView*>{view});
    EXPECT_EQ(Open<BelowView>(), view) << "reopened from the cache";
}

} // namespace
