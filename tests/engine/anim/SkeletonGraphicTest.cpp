// The UI skeleton: a graphic in a canvas that plays like the world skeleton, set up from its data
// at run time the way views do it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Register.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Loop.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"

namespace {

using namespace Engine;

// Builds two animations that the cases pick by index or name: intro is 0 and lasts 0.5 s, loop is
// 1 and lasts 1 s. The caller owns the data and must keep it while a graphic uses it.
std::unique_ptr<SkeletonDataAsset> ResultData() {
    return SkeletonDataAsset::FromJson(nlohmann::json::parse(R"({"name": "Win", "animations": [
        {"name": "intro", "duration": 0.5}, {"name": "loop", "duration": 1.0}]})"),
                                       "Win");
}

// Places a SkeletonGraphic under a canvas and leaves it without data. Each case then sets the data
// and calls Initialize itself, in that order, since setting the data alone builds no state.
class SkeletonGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = ResultData();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = SceneObject::Create("ResultSkeleton", canvas->GetTransform());
        o->EnsureRectTransform()->SetSizeDelta({300, 300});
        graphic = o->AddComponent<SkeletonGraphic>();
    }
    std::unique_ptr<SkeletonDataAsset> data;
    SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonGraphicTest, AnIntroOnceThenTheLoop) {
    EXPECT_FALSE(graphic->IsValid()) << "no data yet";
    EXPECT_TRUE(graphic->IsDrawn());

    // Put the data on, re-initialise, play index 0 once and follow it with index 1.
    graphic->SetSkeletonDataAsset(data.get());
    EXPECT_FALSE(graphic->IsValid()) << "setting the data does not rebuild";
    graphic->Initialize(true);
    AnimationState* state = graphic->GetAnimationState();
    ASSERT_NE(state, nullptr);
    std::vector<std::string> completed;
    TrackEntry* intro = state->SetAnimation(0, 0, false);
    // This listener belongs to the intro's entry alone, so it can't run again for the loop and
    // needn't remove itself.
    intro->Complete.Add([&](TrackEntry* e) {
        completed.push_back(e->AnimationName());
        state->SetAnimation(0, 1, true);
    });
    // The state's listener hears every entry, so it filters by name; otherwise the intro would be
    // listed twice.
    state->Complete.Add([&](TrackEntry* e) {
        if (e->AnimationName() == "loop") completed.push_back("loop");
    });
    TestLoop::Seconds(0.55);
    EXPECT_EQ(completed, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "loop");
    // The loop began at about 0.5 s and has now run about 2.05 s, which makes two full passes.
    TestLoop::Seconds(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"intro", "loop", "loop"}));
}

TEST_F(SkeletonGraphicTest, TintAndHiding) {
    graphic->SetSkeletonDataAsset(data.get());
    // Set before Initialize, which reads them to choose what plays first.
    graphic->startingAnimation = "loop";
    graphic->startingLoop = true;
    graphic->Initialize(true);
    graphic->SetColor(Color{0x71 / 255.0f, 0x71 / 255.0f, 0x71 / 255.0f, 1});
    // 0x71 is 113, and 113 / 255 is about 0.443.
    EXPECT_NEAR(graphic->GetColor().r, 0.443f, 1e-3f);

    TestLoop::Seconds(0.25);
    graphic->GetSceneObject()->SetActive(false);
    TestLoop::Seconds(1);
    // The second spent hidden isn't counted. Showing the object again carries on from 0.25 s
    // rather than from the start, so another 0.25 s gives 0.5.
    EXPECT_NEAR(graphic->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.25f, 0.02f)
        << "hidden, it stands still";
    graphic->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(graphic->IsDrawn());
    TestLoop::Seconds(0.25);
    EXPECT_NEAR(graphic->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 0.02f);
}

TEST_F(SkeletonGraphicTest, ATemplateSetsItsGraphicFields) {
    // Only this case builds components from their type names, so it registers the types itself.
    RegisterUI();
    RegisterAnim();
    auto tpl = ObjectTemplate::Parse("Title", R"({"rectTransform": {"sizeDelta": [200, 100]}, "components": [
        {"type": "SkeletonGraphic", "color": "#717171", "raycastTarget": false, "startingLoop": true}]})");
    // The graphic's parent is the canvas, so the new object becomes its sibling there.
    SceneObject* o = tpl->Instantiate(graphic->GetTransform()->Parent());
    ASSERT_NE(o, nullptr);
    auto* g = o->GetComponent<SkeletonGraphic>();
    EXPECT_FALSE(g->RaycastTarget());
    EXPECT_TRUE(g->startingLoop);
    EXPECT_NEAR(g->GetColor().g, 0x71 / 255.0f, 1e-6f);
    // The template names no skeleton data. That isn't an error: the object is built with its
    // fields set and stays invalid until it gets data.
    EXPECT_FALSE(g->IsValid());
}

} // namespace
