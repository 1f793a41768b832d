// Tweens set on a template: played at start, restarted from their start values, killed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/TweenAnimation.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

class TweenAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterUI();
        TestLoop::SetFrameTime(0.1);
    }
    void TearDown() override { TestLoop::SetFrameTime(0); }
};

// A skill flash: the panel moves up while its icon fades in, both set on the template.
constexpr const char* kFlash = R"({
    "name": "SkillFlash",
    "components": [{"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 100, 0],
                    "duration": 1, "ease": "Linear", "autoPlay": false, "autoKill": false}],
    "children": [{"name": "Icon", "rectTransform": {"sizeDelta": [64, 64]},
                  "components": [{"type": "Image", "color": [1, 1, 1, 0]},
                                 {"type": "TweenAnimation", "animationType": "Fade", "target": "Icon",
                                  "endValue": 1, "duration": 0.5, "delay": 0.5,
                                  "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                                                     {"time": 1, "value": 1, "inTangent": 1}]}}]}]
})";

TEST_F(TweenAnimationTest, ATemplateAuthoredTweenIsRestartedAndKilled) {
    auto tpl = ObjectTemplate::Parse("SkillFlash", kFlash);
    SceneObject* flash = tpl->Instantiate();
    ASSERT_NE(flash, nullptr);
    auto* move = flash->GetComponent<TweenAnimation>();
    auto* fade = flash->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<TweenAnimation>();
    auto* icon = flash->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<Image>();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(move->endValueV3, (Vector3{0, 100, 0}));
    // The curve and the two components are asserted and not just expected, because the steps below
    // dereference them.
    ASSERT_TRUE(fade->curve.has_value());
    {
        // A copy keeps the values read in their type's own form.
        SceneObject* copy = SceneObject::Instantiate(flash);
        // The icon is looked up again inside the copy; the pointers taken above belong to the
        // first object.
        auto* copiedFade =
            copy->GetTransform()->Find("Icon")->GetSceneObject()->GetComponent<TweenAnimation>();
        EXPECT_EQ(copy->GetComponent<TweenAnimation>()->endValueV3, (Vector3{0, 100, 0}));
        ASSERT_TRUE(copiedFade->curve.has_value());
        EXPECT_EQ(copiedFade->curve->Keys().size(), 2u);
        EXPECT_EQ(copiedFade->endValueFloat, 1.0f);
        // The template names its target "Icon". After copying, the reference has to lead to the
        // copy's own icon, or the copy would fade the original.
        EXPECT_EQ(copiedFade->target.Get(), copiedFade->GetSceneObject()) << "the target follows to the copy";
        // The copy goes before the first frame runs, so it takes no part in the timing checks
        // below.
        Object::DestroyImmediate(copy);
    }

    TestLoop::Frames(5);
    EXPECT_EQ(flash->GetTransform()->LocalPosition().y, 0.0f) << "no autoPlay: it waits";
    EXPECT_GT(icon->GetColor().a, 0.0f) << "the fade plays by itself after its delay";

    // From here each frame moves the panel by 10: five frames of 0.1 seconds are half of the
    // one-second move to 100.
    move->Restart();
    TestLoop::Frames(5);
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 50.0f, 1e-3);
    // The panel stands at 50 now. Two frames later it is at 20, which shows that the tween went
    // back to its start at 0; going on from 50 would have given 60.
    move->Restart(); // from the start values again
    TestLoop::Frames(2);
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 20.0f, 1e-3);
    // With the two frames before, this makes ten, the full second.
    TestLoop::Frames(8);
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 100.0f, 1e-3);
    EXPECT_TRUE(move->GetTween().IsComplete()) << "kept for the next restart (autoKill off)";
    // The finished tween was kept, so it can be played again from 0: three frames bring it to 30.
    move->Restart();
    TestLoop::Frames(3);
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 30.0f, 1e-3);

    // Killing neither completes the move nor takes it back; the panel keeps the position it had
    // reached.
    move->Kill();
    EXPECT_FALSE(move->GetTween().IsActive());
    TestLoop::Frames(3);
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 30.0f, 1e-3) << "a killed tween stands still";

    // Destroying the object kills what it still plays.
    move->Restart();
    // The handle is copied out because the component is destroyed together with its object; the
    // copy can still be asked afterwards whether the tween is active.
    Tween running = move->GetTween();
    ASSERT_TRUE(running.IsActive());
    Object::DestroyImmediate(flash);
    EXPECT_FALSE(running.IsActive());
}

TEST_F(TweenAnimationTest, AnAutoKilledTweenIsMadeAgainByRestart) {
    SceneObject* o = SceneObject::Create("Mover");
    auto* a = o->AddComponent<TweenAnimation>();
    // The settings are filled in after the component is added but before the first frame runs, and
    // the tween made at start uses them. It plays without a call because autoPlay is left at its
    // default.
    a->animationType = TweenAnimationType::LocalScale;
    a->endValueV3 = {2, 2, 2};
    a->duration = 0.2f;
    a->ease = Ease::Linear;
    // The duration of 0.2 seconds is two frames; the third leaves room for the tween to complete
    // and be removed.
    TestLoop::Frames(3);
    EXPECT_EQ(o->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(a->GetTween().IsActive()) << "autoKill: gone once complete";
    // Putting the scale back lets the next check tell a new movement from the old result: one
    // frame is half the duration, so the scale goes from 1 to 1.5.
    o->GetTransform()->SetLocalScale({1, 1, 1});
    a->Restart();
    TestLoop::Frames(1);
    EXPECT_NEAR(o->GetTransform()->LocalScale().x, 1.5f, 1e-3);
}

TEST_F(TweenAnimationTest, BadSettingsFailTheTemplateNamingTheMember) {
    struct Case {
        const char* component;
        const char* error;
    };
    // Each case has one bad setting and a piece of the message that has to name it. Ease and curve
    // exclude each other, and the form of endValue depends on the animation type: Color refuses a
    // single number, Fade refuses an array.
    const Case cases[] = {
        {R"({"type": "TweenAnimation", "animationType": "Wobble"})", "animationType"},
        {R"({"type": "TweenAnimation", "ease": "InOutWobble"})", "ease"},
        {R"({"type": "TweenAnimation", "duration": -1})", "\"duration\""},
        {R"({"type": "TweenAnimation", "ease": "Linear", "curve": {"keys": []}})", "not both"},
        {R"({"type": "TweenAnimation", "curve": {"keys": 1}})", "\"curve\""},
        {R"({"type": "TweenAnimation", "target": "Nowhere"})", "Nowhere"},
        {R"({"type": "TweenAnimation", "animationType": "Color", "endValue": 3})", "\"endValue\""},
        {R"({"type": "TweenAnimation", "animationType": "Fade", "endValue": [1]})",
         "\"endValue\" must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The message is announced before the template is parsed, so that it is already expected
        // whichever step logs it.
        TestSupport::ExpectLog(c.error);
        auto tpl = ObjectTemplate::Parse("Bad", std::string(R"({"components": [)") + c.component + "]}");
        // Parsing still hands back a template; the bad setting shows as a null object here,
        // together with the logged error.
        EXPECT_EQ(tpl->Instantiate(), nullptr);
        EXPECT_TRUE(TestSupport::LogCapture::Contains(LogLevel::Error, c.error));
    }
}

} // namespace
