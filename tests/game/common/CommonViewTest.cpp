/*
 * Drives the tab bar inside CommonView with simulated taps and events, and checks which screen is
 * open, which tab is highlighted and which presses are refused. Small recording views registered
 * under the screens' names are what the bar opens and closes. Time passes only through Seconds, so
 * whatever is checked right after a tap is the state while the screen is still loading. Chapter
 * locks and the shop's parameter come from replaceable functions that the cases set themselves.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/tasks/Waits.h"
#include "game/common/CommonView.h"
#include "tests/game/common/CommonViewFixture.h"
#include "tests/support/Matchers.h"

namespace CommonTest {
namespace {

// The screens the tabs open; RoleView takes half a second to load.
class RoleView : public TestSupport::RecordingView {
public:
    // Its own template: the content's belongs to the real hero list.
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo = [] {
        // The name is the one the bar opens by, while Path has to equal the key given to
        // AddTemplates in SetUp.
        Lumo::UI::UIViewInfoAttribute info{"RoleView"};
        info.Path = "TestRoleView";
        return info;
    }();
    RoleView() { SetIsSingleton(true); }

protected:
    // The half second keeps the bar in its opening state long enough for a second press to arrive.
    Engine::Task<> OnPreload() override {
        auto wait = Engine::Delay(0.5);
        co_await wait;
    }
};
// The home screen by its name, on a template of its own: the game's content has the real one's.
class MainView : public TestSupport::RecordingView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo = [] {
        Lumo::UI::UIViewInfoAttribute info{"MainView"};
        info.Path = "TestMainView";
        return info;
    }();
    MainView() { SetIsSingleton(true); }
};
// The shop by its name, on a template of its own: the game's content has the real shop's.
class ShopView : public TestSupport::RecordingView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo = [] {
        Lumo::UI::UIViewInfoAttribute info{"ShopView"};
        info.Path = "TestShopView";
        return info;
    }();
    ShopView() { SetIsSingleton(true); }
};
// The hub by its name, on a template of its own: the game's content has the real hub's.
class MainDungeonView : public TestSupport::RecordingView {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo = [] {
        Lumo::UI::UIViewInfoAttribute info{"MainDungeonView"};
        info.Path = "TestMainDungeonView";
        return info;
    }();
};

class TabBarTest : public CommonViewTest {
protected:
    // The order counts: the configuration supplies the captions, and views and templates must be
    // known before anything opens. MainView is opened by hand so that the screen agrees with the
    // bar's starting tab. EquipView is left unregistered because one case needs a screen that
    // cannot open.
    void SetUp() override {
        CommonViewTest::SetUp();
        logic.Start();
        Lumo::UI::UIViewRegistry::Register<RoleView>();
        Lumo::UI::UIViewRegistry::Register<MainView>();
        Lumo::UI::UIViewRegistry::Register<ShopView>();
        Lumo::UI::UIViewRegistry::Register<MainDungeonView>();
        AddTemplates({{"TestRoleView", TestSupport::ViewTemplate("RoleView")},
                      {"TestMainView", TestSupport::ViewTemplate("MainView")},
                      {"TestShopView", TestSupport::ViewTemplate("ShopView")},
                      {"TestMainDungeonView", TestSupport::ViewTemplate("MainDungeonView")}});
        common = Open<CommonView>();
        ASSERT_NE(common, nullptr);
        ASSERT_NE(Open<MainView>(), nullptr);
        bar = At(common, "CommenButtom")->GetComponent<CommenButtomView>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The check is shared by all cases, so a replaced one would leak into the next. Despite
        // its name, true means the chapter is reached; false puts the tabs back to locked.
        ChapterLocks::CheckMainViewBtnIsLock() = [](int32_t) { return false; };
        CommonViewTest::TearDown();
    }
    // A missing list and an empty one both count as closed.
    bool IsOpen(std::type_index type) {
        auto views = Manager()->GetViews(type);
        return views && !views->empty();
    }
    float Y(const char* tab) { return At(common, tab)->GetRectTransform()->AnchoredPosition().y; }
    Engine::Color Caption(const char* path) {
        return At(common, path)->GetComponent<Engine::Text>()->GetColor();
    }

    CommonView* common = nullptr;
    CommenButtomView* bar = nullptr;
};

TEST_F(TabBarTest, SwitchingTabsMovesTheHighlightAndTheScreen) {
    EXPECT_EQ(At(common, "CommenButtom/XiaKe/Text (Legacy)")->GetComponent<Engine::Text>()->GetText(),
              "侠客");
    ASSERT_TRUE(Tap(common, "CommenButtom/XiaKe"));
    // One second covers RoleView's half-second load, so the switch is finished when the checks
    // run.
    Seconds(1);
    EXPECT_EQ(bar->CurrViewType, ViewType::XiaKe);
    EXPECT_TRUE(IsOpen(typeid(RoleView)));
    EXPECT_FALSE(IsOpen(typeid(MainView))) << "the previous tab's screen closes";
    // The highlighted tab stands 13.5 units above the others, 109.5 against 96.
    EXPECT_FLOAT_EQ(Y("CommenButtom/XiaKe"), 109.5f);
    EXPECT_FLOAT_EQ(Y("CommenButtom/Star"), 96.0f);
    EXPECT_THAT(Caption("CommenButtom/XiaKe/Text (Legacy)"), TestSupport::ColorEq(Engine::Color::White()));
    EXPECT_THAT(Caption("CommenButtom/Star/Text"),
                TestSupport::ColorEq(Engine::Color{0xDA / 255.0f, 0xC8 / 255.0f, 0x92 / 255.0f, 1}));

    ASSERT_TRUE(Tap(common, "CommenButtom/XiaKe")); // the highlighted tab: nothing
    Seconds(1);
    EXPECT_TRUE(IsOpen(typeid(RoleView)));
}

TEST_F(TabBarTest, PressesWhileAScreenOpensAreIgnored) {
    ASSERT_TRUE(Tap(common, "CommenButtom/XiaKe"));
    // No time has passed since the tap, so RoleView is still preloading.
    EXPECT_TRUE(bar->IsOpeningView());
    ASSERT_TRUE(Tap(common, "CommenButtom/Shop"));
    Seconds(1);
    // The Shop press was dropped, not queued: a full second later the bar is still on XiaKe. The
    // same press works below, once the opening has ended.
    EXPECT_EQ(bar->CurrViewType, ViewType::XiaKe);
    EXPECT_FALSE(IsOpen(typeid(ShopView)));
    EXPECT_FALSE(bar->IsOpeningView());
    ASSERT_TRUE(Tap(common, "CommenButtom/Shop"));
    Seconds(1);
    EXPECT_TRUE(IsOpen(typeid(ShopView)));
    EXPECT_FALSE(IsOpen(typeid(RoleView)));
}

TEST_F(TabBarTest, AScreenNotBuiltYetIsSkippedWithoutLockingTheBar) {
    ASSERT_TRUE(Tap(common, "CommenButtom/Equip")); // EquipView is no view of this build
    Seconds(0.2);
    // The highlight moves to Equip although no screen appears. The opening state must end all the
    // same, or the Shop press that follows would be ignored.
    EXPECT_EQ(bar->CurrViewType, ViewType::Equip);
    EXPECT_FALSE(bar->IsOpeningView());
    ASSERT_TRUE(Tap(common, "CommenButtom/Shop"));
    Seconds(0.5);
    EXPECT_TRUE(IsOpen(typeid(ShopView)));
}

TEST_F(TabBarTest, TheChallengeTabOpensOnceItsChapterIsReached) {
    Engine::SceneObject* challenge = At(common, "CommenButtom/Challenge");
    EXPECT_TRUE(challenge->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf()) << "lock mark";
    EXPECT_THAT(challenge->GetComponent<Engine::Image>()->GetColor(),
                TestSupport::ColorEq(Engine::Color{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}));
    EXPECT_THAT(Caption("CommenButtom/Challenge/Text (Legacy)"),
                TestSupport::ColorEq(Engine::Color{135 / 255.0f, 122 / 255.0f, 76 / 255.0f, 1}));
    ASSERT_TRUE(Tap(common, "CommenButtom/Challenge"));
    Seconds(0.2);
    // The tap itself lands, but the bar answers with the FuncLockDesc text from the test
    // configuration and stays on Main.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"功能未解锁"});
    EXPECT_EQ(bar->CurrViewType, ViewType::Main);
    EXPECT_FALSE(IsOpen(typeid(MainDungeonView)));

    // The Challenge tab asks with id 3, so only that id is reported as reached. The event then
    // makes the bar look again and hide the lock mark.
    ChapterLocks::CheckMainViewBtnIsLock() = [](int32_t id) { return id == 3; };
    TestArchitecture::Interface()->SendEvent(RefreshMainViewChapterEvent{});
    EXPECT_FALSE(challenge->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(Tap(common, "CommenButtom/Challenge"));
    Seconds(0.5);
    EXPECT_TRUE(IsOpen(typeid(MainDungeonView)));

    // Another feature switched the screen: the highlight follows, nothing opens.
    TestArchitecture::Interface()->SendEvent(JumpToTargetViewEvent{ViewType::Shop});
    Seconds(0.2);
    EXPECT_EQ(bar->CurrViewType, ViewType::Shop);
    // The bar closes the dungeon screen it was showing but leaves opening the shop to the sender
    // of the event.
    EXPECT_FALSE(IsOpen(typeid(ShopView)));
    EXPECT_FALSE(IsOpen(typeid(MainDungeonView)));
}

// Both the lock row and the button's own condition must hold. Check asks them anew on each call,
// so functions replaced between calls take effect at once.
TEST_F(TabBarTest, ALockableButtonNeedsItsRowAndItsCondition) {
    auto* button = At(common, "CommenButtom/Challenge")->GetComponent<CanShadowed>();
    button->CheackFunc = [] { return true; };
    EXPECT_FALSE(button->Check()) << "no lock row reached: locked whatever the condition says";
    ChapterLocks::CheckMainViewBtnIsLock() = [](int32_t) { return true; };
    EXPECT_TRUE(button->Check());
    button->CheackFunc = [] { return false; };
    EXPECT_FALSE(button->Check());
}

TEST_F(TabBarTest, TheShopTabOpensTheGachaPage) {
    // The bar gets the shop's parameter from this function and passes it the page number. Writing
    // the number into the text lets the recording view hand it back through lastParam; the shop
    // tab passes page 0.
    CommonServices::MakeShopViewParam() = [](int32_t page) {
        auto param = std::make_shared<TestSupport::TestViewParam>();
        param->text = "page " + std::to_string(page);
        return param;
    };
    ASSERT_TRUE(Tap(common, "CommenButtom/Shop"));
    Seconds(0.5);
    auto views = Manager()->GetViews(typeid(ShopView));
    // Stops the case before front() is called on a missing or empty list.
    ASSERT_TRUE(views && views->size() == 1);
    EXPECT_EQ(static_cast<ShopView*>(views->front())->lastParam, "page 0");
}

} // namespace
} // namespace CommonTest
