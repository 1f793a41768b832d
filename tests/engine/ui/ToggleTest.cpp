// Toggles alone and in groups: taps, code changes without notice, and the order in which a group
// tells its toggles.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

using Calls = std::vector<std::string>;

// Turns each notice into a line such as "Ten off" in a list shared by the scene's toggles, so a
// test can compare the order of notices across toggles. The list is not owned and has to outlive
// the watch.
struct Watch {
    std::string name;
    Calls* calls;
    void Changed(bool on) { calls->push_back(name + (on ? " on" : " off")); }
};

class ToggleScene : public CanvasScene {
protected:
    // The state and the group are set before the listener is added, so nothing that happens during
    // this setup gets into the recorded calls.
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr, bool on = false) {
        Image* img = ui.Image(name, {x, 100, 100, 100});
        Image* check = ui.Image(name + "Check", {10, 10, 80, 80}, img->GetTransform());
        // The check mark lies over the middle of the toggle; taking it out of raycasts leaves the
        // hit to the toggle's own image.
        check->SetRaycastTarget(false);
        auto* t = img->GetSceneObject()->AddComponent<Toggle>();
        t->SetGraphic(check);
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        // The listener keeps a raw pointer to the watch. Holding each one by unique_ptr keeps its
        // address fixed when the vector grows.
        watches.push_back(std::make_unique<Watch>(Watch{name, &calls}));
        t->onValueChanged.AddListener(Action<bool>(watches.back().get(), &Watch::Changed));
        return t;
    }
    ToggleGroup* MakeGroup(bool allowSwitchOff = false) {
        auto* g = ui.Box("Group", {0, 0, 10, 10})->AddComponent<ToggleGroup>();
        g->SetAllowSwitchOff(allowSwitchOff);
        return g;
    }
    Calls calls;
    std::vector<std::unique_ptr<Watch>> watches;
};

TEST_F(ToggleScene, TapFlipsAndNoticesOnlyRealChanges) {
    Toggle* t = MakeToggle("Sound", 100);
    // The graphic shows the state: it is enabled while the toggle is on and disabled while it is
    // off, also after a change without notice.
    EXPECT_FALSE(t->GetGraphic()->Enabled());
    UITestInput::Tap(*t->GetSceneObject());
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->GetGraphic()->Enabled());
    t->SetIsOn(true); // unchanged: no notice
    // This turns the toggle off silently, so the next tap turns it on again. That is why the list
    // holds "Sound on" twice with no "Sound off" between.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->GetGraphic()->Enabled());
    UITestInput::Tap(*t->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"Sound on", "Sound on"}));

    t->SetInteractable(false);
    UITestInput::Tap(*t->GetSceneObject());
    EXPECT_TRUE(t->IsOn()) << "a locked toggle ignores taps";
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ToggleScene, GroupTurnsTheOthersOffFirstAndTheNewOneLast) {
    ToggleGroup* g = MakeGroup();
    Toggle* ten = MakeToggle("Ten", 100, g, true);
    Toggle* hundred = MakeToggle("Hundred", 300, g);
    Toggle* all = MakeToggle("All", 500, g);
    // One frame lets the group and its toggles start before the test acts on them.
    TestLoop::Frames(1);
    EXPECT_EQ(g->GetFirstActiveToggle(), ten);

    UITestInput::Tap(*hundred->GetSceneObject());
    EXPECT_EQ(calls, (Calls{"Ten off", "Hundred on"}));
    EXPECT_EQ(g->ActiveToggles(), std::vector<Toggle*>{hundred});

    calls.clear();
    // A change from code goes through the group just as a tap does, with the notices in the same
    // order.
    all->SetIsOn(true);
    EXPECT_EQ(calls, (Calls{"Hundred off", "All on"}));
}

TEST_F(ToggleScene, GroupWithoutSwitchOffKeepsOneOn) {
    ToggleGroup* g = MakeGroup();
    Toggle* a = MakeToggle("A", 100, g, true);
    Toggle* b = MakeToggle("B", 300, g);
    TestLoop::Frames(1);
    // Both ways of turning off the only active toggle are tried, a tap and a call, and the group
    // refuses both without a notice.
    UITestInput::Tap(*a->GetSceneObject());
    a->SetIsOn(false);
    EXPECT_TRUE(a->IsOn()) << "the last toggle on stays on";
    EXPECT_FALSE(b->IsOn());
    EXPECT_TRUE(calls.empty()) << "a refused change is no change";

    // Turning the group's members off from code is still possible.
    g->SetAllTogglesOff();
    // Turning all off passes over the rule that one stays on, but it still notifies the toggle
    // that changed.
    EXPECT_FALSE(g->AnyTogglesOn());
    EXPECT_EQ(calls, (Calls{"A off"}));
}

TEST_F(ToggleScene, GroupWithSwitchOffLetsTheLastOneGo) {
    ToggleGroup* g = MakeGroup(true);
    Toggle* a = MakeToggle("A", 100, g, true);
    MakeToggle("B", 300, g);
    TestLoop::Frames(1);
    // The same tap as in the test above, but with switching off allowed the group ends up with
    // none on and B is not turned on in its place.
    UITestInput::Tap(*a->GetSceneObject());
    EXPECT_FALSE(g->AnyTogglesOn());
    EXPECT_EQ(calls, (Calls{"A off"}));
}

TEST_F(ToggleScene, GroupStartsWithExactlyOneOn) {
    struct Case {
        const char* what;
        bool aOn, bOn, cOn;
        const char* expectedOn;
    } cases[] = {
        {"none on: the first goes on", false, false, false, "A"},
        {"two on: the first stays", false, true, true, "B"},
        {"one on", false, false, true, "C"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToggleGroup* g = MakeGroup();
        // Joining before the group starts: the start puts the group right.
        g->SetEnabled(false);
        Toggle* a = MakeToggle("A", 100, g, c.aOn);
        Toggle* b = MakeToggle("B", 300, g, c.bOn);
        Toggle* t3 = MakeToggle("C", 500, g, c.cOn);
        g->SetEnabled(true);
        TestLoop::Frames(1);
        // The names of all toggles that are on are joined, so a second one left on would show up
        // as "BC" and fail the comparison.
        std::string on;
        for (Toggle* t : {a, b, t3})
            if (t->IsOn()) on += t->GetSceneObject()->name;
        EXPECT_EQ(on, c.expectedOn);
        // The next case uses the same names and places, so this one's objects have to be gone at
        // once and not at the end of a frame.
        for (Toggle* t : {a, b, t3})
            Object::DestroyImmediate(t->GetSceneObject());
        Object::DestroyImmediate(g->GetSceneObject());
    }
}

TEST_F(ToggleScene, CodeChangeWithoutNoticeStillKeepsTheGroupValid) {
    ToggleGroup* g = MakeGroup();
    Toggle* a = MakeToggle("A", 100, g, true);
    Toggle* b = MakeToggle("B", 300, g);
    TestLoop::Frames(1);
    // Silent applies to the whole change: A is switched off by the group, and its listener is not
    // called either.
    b->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ToggleScene, DisabledToggleLeavesItsGroup) {
    ToggleGroup* g = MakeGroup();
    Toggle* a = MakeToggle("A", 100, g, true);
    Toggle* b = MakeToggle("B", 300, g);
    TestLoop::Frames(1);
    // Deactivating the object takes the toggle out of the group's list while its own state stays
    // on. Turning B on therefore finds no other member to switch off, and both end up on.
    a->GetSceneObject()->SetActive(false);
    EXPECT_EQ(g->Toggles(), std::vector<Toggle*>{b});
    b->SetIsOn(true);
    EXPECT_TRUE(a->IsOn()) << "a hidden toggle is not switched by the group";
}

} // namespace
} // namespace UITest
