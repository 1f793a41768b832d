// Masks behind views in their four modes, tapped where a finger would, and pooled toasts.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISetting.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace {

using namespace TestSupport;
using Lumo::UI::UIManager;
using Lumo::UI::UIMask;
using Lumo::UI::UIView;

// Opens small views over a full-screen button and taps at a corner point to see what each mask
// mode does with the tap, then follows pooled toasts through a whole life cycle. The fixture
// registers the view types and builds their templates from one JSON pattern that differs only in
// name and mask mode. The mask test opens each masked view on top of the same UnderView, whose
// click counter shows whether a tap got through. The toast test keeps pointers to the toast
// objects, so that it can recognise one when the pool hands it out again.
TEST_VIEW(MaskNone, true);
TEST_VIEW(MaskTransparency, true);
TEST_VIEW(MaskTransparencyInteractable, true);
TEST_VIEW(MaskCustom, true);
TEST_VIEW(MaskCustomInteractable, true);
TEST_VIEW(UnderView, true);

// A view with only a small panel in the middle, so a tap beside it lands on the mask.
std::string MaskTemplate(const std::string& name, const std::string& mode) {
    // The root stretches over its whole parent, while the panel has a fixed size of 200 by 200.
    // The mode is pasted unchanged into the controller's mask field, so it has to be spelled as
    // the template reader expects.
    return R"({"name": ")" + name +
           R"(", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "UIController", "mask": ")" +
           mode + R"("}],
      "children": [{"name": "Panel", "rectTransform": {"sizeDelta": [200, 200]},
                    "components": [{"type": "Image", "raycastTarget": true}]}]})";
}

class MaskToastTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        using Lumo::UI::UIViewRegistry;
        UIViewRegistry::Register<MaskNone>();
        UIViewRegistry::Register<MaskTransparency>();
        UIViewRegistry::Register<MaskTransparencyInteractable>();
        UIViewRegistry::Register<MaskCustom>();
        UIViewRegistry::Register<MaskCustomInteractable>();
        UIViewRegistry::Register<UnderView>();
        // The keys repeat the names of the registered view types. UnderView is written out by hand
        // because it needs a TestViewController with its button bound, and a button filling the
        // screen, so that an unblocked tap anywhere is counted.
        AddTemplates({
            {"MaskNone", MaskTemplate("MaskNone", "None")},
            {"MaskTransparency", MaskTemplate("MaskTransparency", "Transparency")},
            {"MaskTransparencyInteractable",
             MaskTemplate("MaskTransparencyInteractable", "TransparencyInteractable")},
            {"MaskCustom", MaskTemplate("MaskCustom", "Custom")},
            {"MaskCustomInteractable", MaskTemplate("MaskCustomInteractable", "CustomInteractable")},
            // The view below: a button over the whole screen.
            {"UnderView",
             R"({"name": "UnderView", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"type": "TestViewController", "btn": "Btn"}],
                 "children": [{"name": "Btn", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Image", "raycastTarget": true}, {"type": "Button", "transition": "None"}]}]})"},
        });
    }
};

TEST_F(MaskToastTest, MasksInTheirFourModesBlockOrReportATapBesideTheView) {
    struct Case {
        std::function<UIView*(MaskToastTest&)> open;
        const char* name;
        bool interactable;
        bool tinted;
    };
    // The two flags vary independently: Custom is tinted but ignores taps, and
    // TransparencyInteractable is invisible but closes its view. Together the four rows cover
    // every pairing of the flags.
    const Case cases[] = {
        {[](MaskToastTest& t) { return t.Open<MaskTransparency>(); }, "Transparency", false, false},
        {[](MaskToastTest& t) { return t.Open<MaskTransparencyInteractable>(); }, "TransparencyInteractable",
         true, false},
        {[](MaskToastTest& t) { return t.Open<MaskCustom>(); }, "Custom", false, true},
        {[](MaskToastTest& t) { return t.Open<MaskCustomInteractable>(); }, "CustomInteractable", true, true},
    };
    auto* under = Open<UnderView>();
    const Engine::Vector2 beside{60, 60}; // far from the panel in the middle
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIView* view = c.open(*this);
        ASSERT_NE(view, nullptr);
        Engine::Transform* mask = view->ViewObject->GetTransform()->GetChild(0);
        ASSERT_EQ(mask->GetSceneObject()->name, "UIMask") << "the mask is the first child";
        auto* image = mask->GetSceneObject()->GetComponent<Engine::Image>();
        // The tint is read from the settings rather than written here, so changing the configured
        // mask colour does not break the test. Untinted masks must be black with zero alpha, yet
        // they still have to catch the tap.
        Engine::Color expected =
            c.tinted ? Lumo::UI::UISetting::Instance()->maskColor : Engine::Color{0, 0, 0, 0};
        EXPECT_EQ(image->GetColor(), expected);
        EXPECT_EQ(mask->GetSceneObject()->GetComponent<Engine::Button>()->Interactable(), c.interactable);

        // Clicks add up over the life of UnderView, so the check compares with the count just
        // before this tap instead of with a fixed number.
        int before = under->clicks;
        Engine::SceneObject* hit = Engine::UITestInput::TapAt(beside);
        EXPECT_EQ(hit, mask->GetSceneObject()) << "the mask covers the whole UI root";
        EXPECT_EQ(under->clicks, before) << "the view below never gets the tap";
        Engine::TestLoop::Frames(1);
        EXPECT_EQ(Manager()->GetTopView() == view, !c.interactable)
            << "an interactable mask closes its view; the others do nothing";
        // This runs in every round, also when the tap has already closed the view, so that the
        // next mode starts with UnderView uncovered.
        view->Close(true);
        Engine::TestLoop::Frames(1);
    }
    // Without a mask the tap goes through to the view below.
    auto* open = Open<MaskNone>();
    // With mode None no mask object is put in front, so the template's own panel keeps index 0,
    // the place where the loop above found UIMask.
    EXPECT_EQ(open->ViewObject->GetTransform()->GetChild(0)->GetSceneObject()->name, "Panel");
    int before = under->clicks;
    Engine::UITestInput::TapAt(beside);
    EXPECT_EQ(under->clicks, before + 1);
}

TEST_F(MaskToastTest, ThreeToastsRiseAndFadeAtTimeScaleZeroAndReturnToTheirPool) {
    UIManager* manager = Manager();
    // Scaled time now stands still, so the movement and fading checked below can only come from
    // real time.
    Engine::Time::SetTimeScale(0);
    manager->ShowToast("one");
    manager->ShowToast("two");
    manager->ShowToast("three");
    Engine::TestLoop::Frames(2);
    Engine::Transform* root = manager->SafeAreaRT->Find("UIToast");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 3) << "three separate toasts";
    std::vector<Engine::CanvasGroup*> toasts;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* t = root->GetChild(i)->GetSceneObject();
        toasts.push_back(t->GetComponent<Engine::CanvasGroup>());
        // Orders run 1, 2, 3 in the order of the calls, which draws a later toast over an earlier
        // one. The fourth toast below gets 4, so the numbering goes on when an object is reused.
        EXPECT_EQ(t->GetComponent<Engine::Canvas>()->SortingOrder(), i + 1) << "each above the one before";
        EXPECT_EQ(t->GetComponent<Engine::Canvas>()->SortingLayerID(), 107);
        EXPECT_EQ(t->GetComponentInChildren<Engine::Text>()->GetText(),
                  (std::vector<std::string>{"one", "two", "three"}[i]));
        EXPECT_FALSE(toasts.back()->BlocksRaycasts()) << "a toast never takes a tap";
    }
    const float startY = 0; // the screen's centre is the middle of the toast root
    // The waits add up: the checks happen about 0.6 s, 1.8 s and 2.2 s after the toasts appeared.
    // They fall in the full display, the fade-out and the time after the return to the pool.
    Seconds(0.6);
    EXPECT_NEAR(toasts[0]->GetTransform()->LocalPosition().y, startY + 90, 0.5f)
        << "risen by the fade-in offset";
    EXPECT_NEAR(toasts[0]->Alpha(), 1, 1e-4);
    Seconds(1.2);
    EXPECT_GT(toasts[0]->GetTransform()->LocalPosition().y, startY + 90) << "rising further while it fades";
    EXPECT_LT(toasts[0]->Alpha(), 1);
    // At about 1.8 s the toasts are still fading, so none may be back in the pool yet.
    EXPECT_EQ(manager->PooledToastCount("UIToast"), 0);
    Seconds(0.4);
    EXPECT_EQ(manager->PooledToastCount("UIToast"), 3) << "all back in the pool after 2 s of real time";
    EXPECT_NEAR(toasts[0]->Alpha(), 0, 1e-4);

    // The next toast reuses the oldest pooled object; another template key never takes it.
    Lumo::UI::UIToastParam param;
    param.content = "again";
    param.bgShow = false;
    manager->ShowToast(param);
    EXPECT_EQ(root->ChildCount(), 3);
    // The object at index 0 has moved to the last index. The child count stays 3 because pooled
    // toasts remain children of the toast root.
    EXPECT_EQ(root->GetChild(2)->GetSceneObject()->GetComponent<Engine::CanvasGroup>(), toasts[0])
        << "reused and put on top";
    EXPECT_EQ(toasts[0]->GetSceneObject()->GetComponentInChildren<Engine::Text>()->GetText(), "again");
    // The reused object has to take over bgShow from the new parameter, not keep the visible
    // background of its first use.
    EXPECT_FALSE(toasts[0]->GetSceneObject()->GetComponentInChildren<Engine::Image>()->Enabled());
    EXPECT_EQ(toasts[0]->GetComponent<Engine::Canvas>()->SortingOrder(), 4);
    // Three were pooled and one was taken out, which leaves 2.
    EXPECT_EQ(manager->PooledToastCount("UIToast"), 2);
}

} // namespace
