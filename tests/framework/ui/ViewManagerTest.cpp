// Opening, reopening, sorting, hiding, focus and closing of views through the view manager.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace TestSupport;
using Lumo::UI::UIManager;
using Lumo::UI::UIView;

// The second argument decides whether one instance is shared: SingleView (true) is handed out
// again on a second open, while MultiView (false) opens a second instance beside the first.
TEST_VIEW(SingleView, true);
TEST_VIEW(MultiView, false);
TEST_VIEW(CachedView, false);
TEST_VIEW(QuickView, false);
TEST_VIEW(TopLayerView, true);
TEST_VIEW(FullView, true);
TEST_VIEW(AlwaysView, true);
TEST_VIEW(IgnoredView, true);
TEST_VIEW(AnimView, true);
TEST_VIEW(ParentView, true);
TEST_VIEW(PageA, true);
TEST_VIEW(PageB, true);
// This class is left out of the Register calls in SetUp and has no template, so opening it meets a
// class the registry does not know.
TEST_VIEW(UnlistedView, true);
TEST_VIEW(CachedAnimView, false);
TEST_VIEW(MaskedAnimView, true);
// Another class under a name that is taken.
class ImpostorView : public TestSupport::RecordingView {
public:
    // The name is the same as SingleView's while the C++ type differs, which is the clash that the
    // registry has to refuse.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"SingleView"};
};

// Each test starts from the same set of registered classes and templates; the options in a
// template, not code in the view class, select the behaviour under test. Registering a class again
// changes nothing, so SetUp can repeat the calls before each test.
class ViewManagerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        using Lumo::UI::UIViewRegistry;
        // UnlistedView and ImpostorView must stay out of this list: one test needs a class without
        // registration, another needs to see the registration itself fail.
        UIViewRegistry::Register<SingleView>();
        UIViewRegistry::Register<MultiView>();
        UIViewRegistry::Register<CachedView>();
        UIViewRegistry::Register<QuickView>();
        UIViewRegistry::Register<TopLayerView>();
        UIViewRegistry::Register<FullView>();
        UIViewRegistry::Register<AlwaysView>();
        UIViewRegistry::Register<IgnoredView>();
        UIViewRegistry::Register<AnimView>();
        UIViewRegistry::Register<ParentView>();
        UIViewRegistry::Register<PageA>();
        UIViewRegistry::Register<PageB>();
        UIViewRegistry::Register<CachedAnimView>();
        UIViewRegistry::Register<MaskedAnimView>();
        // A view whose template names no option runs on the defaults. MultiView sets neither
        // cacheWhenClosed nor destroyDelay, so the close cache test depends on the default delay
        // of 5 s.
        AddTemplates({
            {"SingleView", ViewTemplate("SingleView")},
            {"MultiView", ViewTemplate("MultiView")},
            {"CachedView", ViewTemplate("CachedView", R"("cacheWhenClosed": true)")},
            {"QuickView", ViewTemplate("QuickView", R"("destroyDelay": 0)")},
            {"TopLayerView", ViewTemplate("TopLayerView", R"("sortingLayer": "UITop")")},
            {"FullView", ViewTemplate("FullView", R"("hideOtherViewWhenThisOnTop": true)")},
            {"AlwaysView", ViewTemplate("AlwaysView", R"("alwaysShow": true)")},
            {"IgnoredView",
             ViewTemplate("IgnoredView", R"("ignoreThisView": true, "sortingLayer": "UITop")")},
            {"AnimView", ViewTemplate("AnimView", R"("useOpenAnimation": true, "useCloseAnimation": true)")},
            {"ParentView", ViewTemplate("ParentView", R"("onlyOneSubviewDisplayed": true)")},
            {"PageA", ViewTemplate("PageA")},
            {"PageB", ViewTemplate("PageB")},
            {"CachedAnimView",
             ViewTemplate("CachedAnimView", R"("cacheWhenClosed": true, "useCloseAnimation": true)")},
            {"MaskedAnimView",
             ViewTemplate("MaskedAnimView",
                          R"("mask": "Transparency", "useOpenAnimation": true, "useCloseAnimation": true)")},
        });
    }
    // Visibility is read from the canvas because a hidden or cached view keeps its scene object,
    // so the object's existence says nothing. The view must have its Controller by then.
    static bool CanvasOn(const UIView* v) { return v->Controller->canvas->Enabled(); }
    // Reading drains the log: the copy is taken before the clear, so each call gives just the
    // hooks since the previous call. Tests that want to look without draining use HookLog()
    // itself.
    std::vector<std::string> Hooks() {
        auto out = HookLog();
        HookLog().clear();
        return out;
    }
};

TEST_F(ViewManagerTest, OpeningRunsTheHooksInOrderAndAReopenOnlyShowsAgain) {
    auto* view = Open<SingleView>(std::make_shared<TestViewParam>("first"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"SingleView.OnPreload", "SingleView.OnCreate",
                                                 "SingleView.OnShow", "SingleView.OnFocus"}));
    EXPECT_TRUE(view->IsInitialized);
    EXPECT_EQ(view->Controller->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(view->Controller->canvasGroup->Interactable());
    EXPECT_EQ(view->ViewObject->name, "SingleView");
    EXPECT_EQ(view->ViewObject->GetTransform()->Parent(), Manager()->SafeAreaRT);
    EXPECT_EQ(view->lastParam, "first");
    // The order is copied now because the reopen below works on the same object and overwrites its
    // SortingOrder.
    int order = view->SortingOrder;

    auto* again = Open<SingleView>(std::make_shared<TestViewParam>("second"));
    EXPECT_EQ(again, view) << "a singleton is reused";
    // The view is already the top one, so the reopen changes nothing about the focus and OnFocus
    // stays out.
    EXPECT_EQ(Hooks(), std::vector<std::string>{"SingleView.OnShow"}) << "no second OnCreate, no new focus";
    EXPECT_EQ(view->lastParam, "second");
    EXPECT_GT(view->SortingOrder, order);
    EXPECT_EQ(view->Controller->canvas->SortingOrder(), view->SortingOrder);
    EXPECT_EQ(Manager()->GetViews(typeid(SingleView))->size(), 1u) << "listed once";
    EXPECT_EQ(Manager()->GetSingletonView<SingleView>(), view);
}

TEST_F(ViewManagerTest, ANonSingletonOpensTwiceAndClosesNewestFirst) {
    auto* a = Open<MultiView>();
    auto* b = Open<MultiView>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Manager()->GetTopView(), b);
    // Two instances are open at this point, yet the singleton lookup gives null for a class that
    // is not a singleton instead of picking one.
    EXPECT_EQ(Manager()->GetSingletonView(typeid(MultiView)), nullptr);
    HookLog().clear();
    EXPECT_TRUE(Manager()->CloseView<MultiView>());
    // Both instances log under one name. The first two entries are b closing and losing the focus,
    // the third is a becoming the top, and the last two are a closing in turn with nobody left to
    // take the focus.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"MultiView.OnClose", "MultiView.OnBlur", "MultiView.OnFocus",
                                                 "MultiView.OnClose", "MultiView.OnBlur"}))
        << "the newer closes first; the older gets the top for a moment";
    // The optional tells two cases apart: a class that was opened and closed has an empty list,
    // one that was never opened has no value. CloseView follows the same line, with true for the
    // first and false for the second.
    auto views = Manager()->GetViews(typeid(MultiView));
    ASSERT_TRUE(views.has_value()) << "a non-singleton class keeps its entry";
    EXPECT_TRUE(views->empty());
    EXPECT_TRUE(Manager()->CloseView<MultiView>()) << "true also for an empty list";
    EXPECT_FALSE(Manager()->CloseView(typeid(UIView)));
    EXPECT_FALSE(Manager()->CloseView<PageA>()) << "a class that was never opened has no entry";
    EXPECT_FALSE(Manager()->GetViews(typeid(UnlistedView)).has_value());
}

TEST_F(ViewManagerTest, TheCloseCacheKeepsViewsForTheirDelayOrForGood) {
    // Closed without cacheWhenClosed: kept for 5 s of real time, even at time scale 0.
    Engine::Time::SetTimeScale(0);
    auto* multi = Open<MultiView>();
    // The Ref turns null when the engine destroys the object, so the check after the delay does
    // not have to go through the view pointer.
    Engine::Ref<Engine::SceneObject> instance = multi->ViewObject;
    multi->Close();
    // Four seconds lie inside the 5 s delay, so the reopen below finds the old instance and takes
    // it off the closed list. The second close then gets 5.1 s, just past the delay.
    Seconds(4);
    EXPECT_FALSE(instance.IsNull());
    EXPECT_FALSE(multi->Controller->canvas->Enabled());
    EXPECT_EQ(Open<MultiView>(), multi) << "reopened from the cache within the delay";
    EXPECT_EQ(Manager()->GetClosedViews(typeid(MultiView)).size(), 0u);
    HookLog().clear();
    multi->Close();
    Seconds(5.1);
    EXPECT_TRUE(instance.IsNull()) << "destroyed once the delay has passed";
    EXPECT_EQ(HookLog().back(), "MultiView.OnDestroy");
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(MultiView)).empty());
    auto* fresh = Open<MultiView>();
    EXPECT_NE(fresh->ViewObject.Get(), nullptr);
    EXPECT_NE(fresh->ViewObject, instance);

    // cacheWhenClosed: still there long after.
    auto* cached = Open<CachedView>();
    cached->Close();
    Seconds(30);
    EXPECT_FALSE(cached->ViewObject.IsNull());
    EXPECT_EQ(Open<CachedView>(), cached);

    // destroyDelay 0: destroyed within the close.
    auto* quick = Open<QuickView>();
    HookLog().clear();
    quick->Close();
    // OnDestroy comes before the next view's focus, so the destruction really is part of the
    // close. CachedView gets the focus rather than the open MultiView because it was reopened
    // later and so has the higher order.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"QuickView.OnClose", "QuickView.OnBlur",
                                                 "QuickView.OnDestroy", "CachedView.OnFocus"}));
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(QuickView)).empty());
}

TEST_F(ViewManagerTest, ViewsSortByLayerThenOrderAndTheTopGetsFocus) {
    // This view is opened first, so it has the oldest order and can stay on top just through its
    // UITop layer.
    auto* top = Open<TopLayerView>();
    auto* single = Open<SingleView>();
    EXPECT_EQ(Manager()->GetTopView(), top) << "a higher layer beats a newer order";
    HookLog().clear();
    auto* multi = Open<MultiView>();
    EXPECT_EQ(Manager()->GetTopView(), top);
    EXPECT_EQ(Hooks(),
              (std::vector<std::string>{"MultiView.OnPreload", "MultiView.OnCreate", "MultiView.OnShow"}))
        << "not on top: no focus, no blur";
    EXPECT_GT(multi->SortingOrder, single->SortingOrder);

    top->Close();
    // Of the two views left, MultiView was opened after SingleView and has the higher order, so
    // the focus goes to it.
    EXPECT_EQ(Hooks(),
              (std::vector<std::string>{"TopLayerView.OnClose", "TopLayerView.OnBlur", "MultiView.OnFocus"}));
    EXPECT_EQ(Manager()->GetTopView(), multi);

    auto* again = Open<TopLayerView>();
    // The view comes back from the close cache, which is why OnPreload and OnCreate are missing
    // here.
    EXPECT_EQ(Hooks(),
              (std::vector<std::string>{"TopLayerView.OnShow", "TopLayerView.OnFocus", "MultiView.OnBlur"}))
        << "the new top's focus comes before the old top's blur";
    EXPECT_EQ(again, top);

    auto* ignored = Open<IgnoredView>();
    // IgnoredView shares the UITop layer and was opened later, so sorting alone would put it
    // first; ignoreThisView keeps it out of the choice.
    EXPECT_EQ(Manager()->GetTopView(), top) << "an ignored view is never the top";
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"IgnoredView.OnPreload", "IgnoredView.OnCreate",
                                                 "IgnoredView.OnShow"}));
    ignored->Close();
    // It never held the focus, so its close brings no OnBlur for itself and no OnFocus for another
    // view.
    EXPECT_EQ(Hooks(), std::vector<std::string>{"IgnoredView.OnClose"});
}

TEST_F(ViewManagerTest, AFullScreenViewHidesTheViewsBelowUntilItCloses) {
    auto* single = Open<SingleView>();
    auto* always = Open<AlwaysView>();
    auto* full = Open<FullView>();
    EXPECT_FALSE(CanvasOn(single));
    EXPECT_TRUE(CanvasOn(always)) << "alwaysShow is never hidden";
    EXPECT_TRUE(CanvasOn(full));

    // An ordinary view opened later stays visible and hides nothing.
    auto* multi = Open<MultiView>();
    EXPECT_TRUE(CanvasOn(multi));
    // FullView is no longer the top view here, but what it covered stays hidden until it closes;
    // merely opening something above it does not bring SingleView back.
    EXPECT_FALSE(CanvasOn(single));

    full->Close();
    EXPECT_TRUE(CanvasOn(single));
    EXPECT_TRUE(CanvasOn(multi));
    EXPECT_FALSE(CanvasOn(full));

    // A hidden view closes at once, without its animation.
    auto* anim = Open<AnimView>();
    Open<FullView>();
    HookLog().clear();
    anim->Close();
    // No time passes between the close and this check. An OnClose already in the log means that no
    // animation was waited for; with a visible AnimView the log stays empty until the animation
    // ends.
    EXPECT_EQ(HookLog().front(), "AnimView.OnClose");
}

TEST_F(ViewManagerTest, CloseAllViewSparesTheWhitelistAndImmediatelyEmptiesTheCache) {
    auto* single = Open<SingleView>();
    auto* multi = Open<MultiView>();
    auto* cached = Open<CachedView>();
    cached->Close();
    // With false the views go the way of an ordinary close, so MultiView lands in the closed list
    // even without cacheWhenClosed. The CachedView closed before stays there too.
    Manager()->CloseAllView({typeid(SingleView)}, false);
    EXPECT_EQ(Manager()->GetSingletonView<SingleView>(), single);
    EXPECT_TRUE(Manager()->GetViews(typeid(MultiView))->empty());
    EXPECT_EQ(Manager()->GetClosedViews(typeid(MultiView)), std::vector<UIView*>{multi});
    EXPECT_EQ(Manager()->GetClosedViews(typeid(CachedView)), std::vector<UIView*>{cached});

    // The Ref has to be taken before the next call, because afterwards the view behind the cached
    // pointer is destroyed and must not be followed.
    Engine::Ref<Engine::SceneObject> cachedObject = cached->ViewObject;
    // The empty whitelist now lets SingleView close as well, and true also clears out views that
    // were closed earlier, even one with cacheWhenClosed.
    Manager()->CloseAllView({}, true);
    EXPECT_EQ(Manager()->GetSingletonView<SingleView>(), nullptr);
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(MultiView)).empty());
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(CachedView)).empty());
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(SingleView)).empty());
    // The lists must be empty straight after the call, whereas the scene object gets one frame to
    // go away.
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(cachedObject.IsNull());
    EXPECT_EQ(Manager()->GetTopView(), nullptr);
}

TEST_F(ViewManagerTest, SubViewsLiveInTheirParentsNodeAndCloseWithIt) {
    auto* parent = Open<ParentView>();
    // The node field belongs to the test controller, so the cast is needed to reach it. It is
    // unchecked and relies on the view having been built with a TestViewController.
    auto* node = static_cast<TestViewController*>(parent->Controller.Get())->node.Get();
    auto* a = Open<PageA>(nullptr, Lumo::UI::ParentViewInfo{parent, node});
    ASSERT_NE(a, nullptr);
    // A sub-view hangs under the node passed in ParentViewInfo, unlike an ordinary view, whose
    // transform sits under SafeAreaRT.
    EXPECT_EQ(a->Controller->GetTransform()->Parent(), node);
    EXPECT_EQ(a->ParentView(), parent);
    EXPECT_TRUE(parent->HasSubview());

    // onlyOneSubviewDisplayed: page B closes page A; attaching B twice keeps one entry.
    auto* b = Open<PageB>(nullptr, Lumo::UI::ParentViewInfo{parent, node});
    EXPECT_EQ(Manager()->GetSingletonView<PageA>(), nullptr);
    Open<PageB>(nullptr, Lumo::UI::ParentViewInfo{parent, node});

    // A sub-view follows its parent's visibility.
    auto* full = Open<FullView>();
    EXPECT_FALSE(CanvasOn(parent));
    full->Close();
    EXPECT_TRUE(CanvasOn(b));

    HookLog().clear();
    parent->Close();
    EXPECT_EQ(Manager()->GetSingletonView<PageB>(), nullptr) << "closed with its parent";
    // PageB was attached twice, so this also shows that no second entry for it stays behind in the
    // parent.
    EXPECT_FALSE(parent->HasSubview());
    // PageB can still be read after closing, because without a destroyDelay of 0 its object stays
    // in the close cache for a while.
    EXPECT_FALSE(CanvasOn(b));

    // Without a node the view is not made a sub-view and the open gives null.
    auto* again = Open<ParentView>();
    EXPECT_EQ((Open<MultiView>(nullptr, Lumo::UI::ParentViewInfo{again, nullptr})), nullptr);
    EXPECT_FALSE(again->HasSubview());
}

TEST_F(ViewManagerTest, ASecondCloseRestartsTheAnimationAndAReopenCancelsIt) {
    auto* anim = Open<AnimView>();
    Engine::Transform* btn = anim->Controller->GetTransform()->Find("Btn");
    HookLog().clear();
    anim->Close();
    // The waits pin down the restart. If the animation lasted 0.3 s, a single close would finish
    // at 0.3 s; restarted at 0.2 s it finishes at 0.5 s, so the log is still empty at 0.4 s and
    // filled at 0.6 s.
    Seconds(0.2);
    EXPECT_LT(btn->LocalScale().x, 1.0f) << "the close animation shrinks the content";
    EXPECT_TRUE(HookLog().empty());
    anim->Close();
    Seconds(0.2);
    EXPECT_TRUE(HookLog().empty()) << "the restarted animation has not ended yet";
    Seconds(0.2);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"AnimView.OnClose", "AnimView.OnBlur"})) << "OnClose once";

    // Reopening during the close animation keeps the instance and shows it again.
    auto* view = Open<AnimView>();
    Engine::Ref<Engine::SceneObject> instance = view->ViewObject;
    HookLog().clear();
    view->Close();
    Seconds(0.1);
    EXPECT_EQ(Open<AnimView>(), view);
    // One second is well beyond the length of the animation, so a close that was still running
    // would have completed by now.
    Seconds(1);
    EXPECT_EQ(HookLog().front(), "AnimView.OnShow") << "the close never completed";
    EXPECT_EQ(instance, view->ViewObject);
    EXPECT_EQ(view->Controller->GetTransform()->Find("Btn")->LocalScale().x, 1.0f);
    // A close that finished after the reopen would log behind OnShow and get past the front()
    // check above, but the view would then be missing here.
    EXPECT_EQ(Manager()->GetSingletonView<AnimView>(), view);
}

TEST_F(ViewManagerTest, CloseImmediatelyPlaysTheAnimationThenDestroysEvenACachedView) {
    auto* view = Open<CachedAnimView>();
    Engine::Ref<Engine::SceneObject> instance = view->ViewObject;
    // The argument true skips the cache, not the animation: the object still lives at 0.2 s and is
    // gone after 0.5 s and one more frame.
    view->Close(true);
    Seconds(0.2);
    EXPECT_FALSE(instance.IsNull()) << "the close animation plays first";
    EXPECT_LT(view->Controller->GetTransform()->Find("Btn")->LocalScale().x, 1.0f);
    Seconds(0.3);
    Engine::TestLoop::Frames(1);
    EXPECT_TRUE(instance.IsNull()) << "then the view is destroyed, not cached";
    EXPECT_TRUE(Manager()->GetClosedViews(typeid(CachedAnimView)).empty());

    auto* again = Open<CachedAnimView>();
    again->Close(false);
    Seconds(1);
    EXPECT_EQ(Manager()->GetClosedViews(typeid(CachedAnimView)), std::vector<UIView*>{again})
        << "a plain close keeps it in the cache";
}

TEST_F(ViewManagerTest, TheMaskIsNeverScaledByTheOpenOrCloseAnimation) {
    // The open is started without waiting for its result, so the test can look in while the open
    // animation is still running.
    Manager()->OpenView<MaskedAnimView>().Forget();
    UIView* view = nullptr;
    // The view can be listed before its controller or its mask exists, so the condition checks
    // them in this order and each check guards the next dereference.
    ASSERT_TRUE(Engine::TestLoop::FramesUntil([&] {
        view = Manager()->GetSingletonView<MaskedAnimView>();
        return view && view->Controller.Get() && view->Controller->GetTransform()->Find("UIMask");
    }));
    Engine::Transform* mask = view->Controller->GetTransform()->Find("UIMask");
    Engine::Transform* btn = view->Controller->GetTransform()->Find("Btn");
    Seconds(0.1);
    EXPECT_NE(btn->LocalScale().x, 1.0f) << "the content grows in";
    EXPECT_EQ(mask->LocalScale().x, 1.0f);
    // This wait lets the open animation finish, so that the scale seen after the close comes from
    // the close animation alone.
    Seconds(0.5);
    view->Close();
    Seconds(0.15);
    EXPECT_NE(btn->LocalScale().x, 1.0f) << "the content shrinks away";
    EXPECT_EQ(mask->LocalScale().x, 1.0f);
}

TEST_F(ViewManagerTest, AViewNameBelongsToOneClass) {
    EXPECT_NO_THROW(Lumo::UI::UIViewRegistry::Register<SingleView>())
        << "the same class again changes nothing";
    // A try block is used because the message is checked as well as the type; ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        Lumo::UI::UIViewRegistry::Register<ImpostorView>();
        ADD_FAILURE() << "a second class took the name";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"SingleView\" is already registered"), std::string::npos)
            << e.what();
    }
    // The refused registration must leave the first entry alone, so the name still leads to
    // SingleView.
    EXPECT_EQ(Lumo::UI::UIViewRegistry::FindByName("SingleView")->type, std::type_index(typeid(SingleView)));
}

TEST_F(ViewManagerTest, AClassThatIsNotRegisteredCannotBeOpened) {
    ExpectLog("The view is not marked with UIViewInfoAttribute");
    // The failure is reported through the log and a null result, not through an exception.
    EXPECT_EQ(Open<UnlistedView>(), nullptr);
}

TEST_F(ViewManagerTest, TappingAViewsButtonReachesIt) {
    auto* view = Open<SingleView>();
    auto* ctrl = static_cast<TestViewController*>(view->Controller.Get());
    ASSERT_TRUE(Engine::UITestInput::Tap(*ctrl->btn->GetSceneObject()));
    EXPECT_EQ(view->clicks, 1);
    // A view on top covers it.
    Open<TopLayerView>();
    // TopLayerView does not hide other views, so the button is still shown; the tap fails because
    // the view above takes it.
    EXPECT_FALSE(Engine::UITestInput::Tap(*ctrl->btn->GetSceneObject()));
}

} // namespace
