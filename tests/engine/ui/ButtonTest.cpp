// Buttons under synthetic taps: covered and disabled buttons, listeners that change the list
// while a click runs, subclasses.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

using Calls = std::vector<std::string>;

// Listeners made from (object, member) so fresh copies compare equal for removal.
struct Listener {
    std::string name;
    // Points at the fixture's list, so several listeners write into one shared order of calls.
    Calls* calls;
    Button* button = nullptr;
    // Needed only by RemoveOther, so it must be set before a click can reach that method.
    Listener* other = nullptr;
    void Record() { calls->push_back(name); }
    // Records before removing, so the log shows the call even though the listener is leaving the
    // list. The removal works with a newly built Action because equality looks at object and
    // method, not at the Action itself.
    void RemoveSelf() {
        Record();
        button->onClick.RemoveListener(Action<>(this, &Listener::RemoveSelf));
    }
    void RemoveAll() {
        Record();
        button->onClick.RemoveAllListeners();
    }
    // Takes out the other listener's Record entry only; one registered with a different method
    // would stay.
    void RemoveOther() {
        Record();
        button->onClick.RemoveListener(Action<>(other, &Listener::Record));
    }
    void DestroyButton() {
        Record();
        Object::Destroy(button->GetSceneObject());
    }
};

class ButtonScene : public CanvasScene {
protected:
    // The image does two jobs: it gives the pointer something to hit, and as target graphic it
    // shows the button's state.
    Button* MakeButton(const std::string& name, Rect r) {
        Image* img = ui.Image(name, r);
        auto* b = img->GetSceneObject()->AddComponent<Button>();
        b->SetTargetGraphic(img);
        return b;
    }
    // Returned by value, so keep the result in a local before registering it. The Action is built
    // from the listener's address, and that local must live as long as clicks can reach it.
    Listener L(const std::string& name, Button* b) { return Listener{name, &calls, b}; }
    Calls calls;
};

TEST_F(ButtonScene, TapRunsTheListenersInOrder) {
    Button* b = MakeButton("Ok", {100, 100, 200, 80});
    Listener first = L("first", b), second = L("second", b);
    b->onClick.AddListener(Action<>(&first, &Listener::Record));
    b->onClick.AddListener(Action<>(&second, &Listener::Record));
    ASSERT_TRUE(UITestInput::Tap(*b->GetSceneObject()));
    EXPECT_EQ(calls, (Calls{"first", "second"}));
}

// The popup spans 0 to 500 on both axes and so hides the whole button. Tap reports this as an
// error instead of clicking whatever lies on top, while TapAt presses a point, here the button's
// centre: 100 + 200/2 and 100 + 80/2.
TEST_F(ButtonScene, TapOnACoveredButtonFailsAndClicksNothing) {
    Button* b = MakeButton("Ok", {100, 100, 200, 80});
    Listener l = L("ok", b);
    b->onClick.AddListener(Action<>(&l, &Listener::Record));
    ui.Image("Popup", {0, 0, 500, 500}); // drawn later: on top

    auto result = UITestInput::Tap(*b->GetSceneObject());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("covered"), std::string::npos) << result.error;
    // A finger at the same point lands on the cover, not the button.
    EXPECT_EQ(UITestInput::TapAt({200, 140})->name, "Popup");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonScene, ButtonsThatMayNotBePressedIgnoreTaps) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // button to disable.
        void (*disable)(Button&);
    } cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"in a non-interactable group",
         [](Button& b) {
             // The button's parent is the panel made for this case, so the group acts on the
             // button from above.
             auto* parent = b.GetTransform()->Parent()->GetSceneObject();
             parent->AddComponent<CanvasGroup>()->SetInteractable(false);
         }},
        {"disabled component", [](Button& b) { b.SetEnabled(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* panel = ui.Box("Panel", {0, 0, 1080, 2160});
        Image* img = ui.Image("Btn", {100, 100, 200, 80}, panel->GetTransform());
        auto* b = img->GetSceneObject()->AddComponent<Button>();
        Listener l = L(c.what, b);
        b->onClick.AddListener(Action<>(&l, &Listener::Record));
        c.disable(*b);
        EXPECT_TRUE(UITestInput::Tap(*b->GetSceneObject())) << "still hit: the tap is refused by the button";
        EXPECT_TRUE(calls.empty());
        // Removes the button together with its panel before the next case. The listener is local
        // to this pass of the loop and must not be reachable from a later tap.
        Object::DestroyImmediate(panel);
    }
}

// No frame is run between a change and its check, so the state has to be current as soon as the
// call returns.
TEST_F(ButtonScene, NonInteractableButtonShowsTheDisabledTint) {
    Button* b = MakeButton("Ok", {100, 100, 200, 80});
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
    b->SetInteractable(false);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(b->TintColor(), b->colors.disabledColor);
    b->SetInteractable(true);
    UITestInput::PointerDown(UITestInput::ScreenCenterOf(*b->GetRectTransform()));
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Pressed);
    UITestInput::PointerUp(UITestInput::ScreenCenterOf(*b->GetRectTransform()));
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal) << "a lifted finger leaves the button";
}

// The first tap removes an entry while the list is being run. The entry after it must neither be
// skipped nor run twice, which gives once and always, then always alone.
TEST_F(ButtonScene, ListenerRemovingItselfRunsOnce) {
    Button* b = MakeButton("Close", {100, 100, 200, 80});
    Listener once = L("once", b), always = L("always", b);
    b->onClick.AddListener(Action<>(&once, &Listener::RemoveSelf));
    b->onClick.AddListener(Action<>(&always, &Listener::Record));
    UITestInput::Tap(*b->GetSceneObject());
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"once", "always", "always"}));
    EXPECT_EQ(b->onClick.GetListenerCount(), 1);
}

// A click runs the listeners it started with. RemoveAll therefore doesn't stop later in the same
// tap, but the second tap finds an empty list.
TEST_F(ButtonScene, RemovalsDuringAClickCountFromTheNextClick) {
    Button* b = MakeButton("Confirm", {100, 100, 200, 80});
    Listener clear = L("clear", b), later = L("later", b);
    b->onClick.AddListener(Action<>(&clear, &Listener::RemoveAll));
    b->onClick.AddListener(Action<>(&later, &Listener::Record));
    UITestInput::Tap(*b->GetSceneObject());
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"clear", "later"})) << "the second tap finds no listeners";

    calls.clear();
    Listener victim = L("victim", b), killer = L("killer", b);
    // Must be set before the first tap. That tap still runs victim after its removal; on the
    // second tap killer runs alone, and removing the absent entry changes nothing.
    killer.other = &victim;
    b->onClick.AddListener(Action<>(&killer, &Listener::RemoveOther));
    b->onClick.AddListener(Action<>(&victim, &Listener::Record));
    UITestInput::Tap(*b->GetSceneObject());
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"killer", "victim", "killer"}));
}

// Destruction waits until the click is over, so the second listener still runs on a live button.
TEST_F(ButtonScene, ListenerMayDestroyTheButton) {
    Button* b = MakeButton("Once", {100, 100, 200, 80});
    Listener kill = L("kill", b), after = L("after", b);
    b->onClick.AddListener(Action<>(&kill, &Listener::DestroyButton));
    b->onClick.AddListener(Action<>(&after, &Listener::Record));
    // The raw pointer b can't be used after the tap, so the Ref is taken first. It reads as null
    // once the object is destroyed.
    Ref<SceneObject> obj(b->GetSceneObject());
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_TRUE(obj.IsNull());
    EXPECT_EQ(calls, (Calls{"kill", "after"}));
    EXPECT_EQ(UITestInput::TapAt({200, 140}), nullptr);
}

// A button that refuses clicks while locked, as a game's lockable button does.
class LockableButton : public Button {
public:
    bool locked = true;
    int refused = 0;
    // Returning early skips the base method, which is what runs the onClick listeners. A locked
    // button is thus still hit by the tap, but its listeners hear nothing.
    void OnPointerClick(PointerEventData& e) override {
        if (locked) {
            ++refused;
            return;
        }
        Button::OnPointerClick(e);
    }
};

TEST_F(ButtonScene, SubclassRefinesTheClick) {
    Image* img = ui.Image("Lock", {100, 100, 200, 80});
    // Adds the component by hand because MakeButton would add a plain Button.
    auto* b = img->GetSceneObject()->AddComponent<LockableButton>();
    Listener l = L("clicked", b);
    b->onClick.AddListener(Action<>(&l, &Listener::Record));
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_EQ(b->refused, 1);
    EXPECT_TRUE(calls.empty());
    b->locked = false;
    UITestInput::Tap(*b->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"clicked"}));
}

// A view that listens to a button with its own member: the view may go before the button.
struct ListeningView : Behaviour {
    // Must be set before a click arrives, since OnClick uses it unchecked.
    Calls* calls = nullptr;
    void OnClick() { calls->push_back("view"); }
};

TEST_F(ButtonScene, AClickNeverReachesADestroyedListener) {
    Button* b = MakeButton("Ok", {100, 100, 200, 80});
    auto* view = SceneObject::Create("View")->AddComponent<ListeningView>();
    view->calls = &calls;
    b->onClick.AddListener(Action<>(view, &ListeningView::OnClick));
    // Built while the view is alive, to have an equal Action for the checks after the view is
    // gone.
    Action<> same(view, &ListeningView::OnClick);
    Object::DestroyImmediate(view->GetSceneObject());
    ASSERT_TRUE(UITestInput::Tap(*b->GetSceneObject()));
    EXPECT_TRUE(calls.empty()) << "the dead view's listener is skipped";
    // A click skips the dead listener but doesn't take it out of the list, so it can still be
    // found and removed by its (view, method) pair.
    EXPECT_TRUE(b->onClick.HasListener(same)) << "it still compares as (view, method)";
    EXPECT_TRUE(b->onClick.RemoveListener(same));
}

// The handle removes just the entry it was returned for, so second stays. Once used, it does
// nothing more, even when called again.
TEST_F(ButtonScene, AddListenerHandsBackAnUnregisterHandle) {
    Button* b = MakeButton("Ok", {100, 100, 200, 80});
    Listener first = L("first", b), second = L("second", b);
    UnregisterPtr handle = b->onClick.AddListener(Action<>(&first, &Listener::Record));
    b->onClick.AddListener(Action<>(&second, &Listener::Record));
    handle->Unregister();
    handle->Unregister(); // spent: nothing more happens
    ASSERT_TRUE(UITestInput::Tap(*b->GetSceneObject()));
    EXPECT_EQ(calls, (Calls{"second"}));

    // The same listener can be added again and gets a new handle. This one outlives the button, so
    // Unregister must cope with the event it belonged to being gone.
    UnregisterPtr late = b->onClick.AddListener(Action<>(&first, &Listener::Record));
    Object::DestroyImmediate(b->GetSceneObject());
    late->Unregister(); // the button is gone: safe, does nothing
}

} // namespace
} // namespace UITest
