/*
 * Checks three helpers on their own: a tween sampled at chosen times, a map from names to
 * factories that builds objects behind a base class, and a name search through a transform tree.
 * Each test makes its own data.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/common/Widgets.h"

namespace CommonTest {
namespace {

using namespace Game::Runtime;

TEST(WidgetsTest, TweenEffectWaitsRunsAndHolds) {
    TweenEffect<float> tween;
    tween.Delay = 0.5f;
    tween.Duration = 1;
    tween.Target = 10;
    tween.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // GetValue takes time since the start, delay included: at 1.0 the delay of 0.5 leaves half the
    // duration, so the result is 2 + 8 * 0.5 = 6.
    tween.Init(2, [](const float& a, const float& b, float t) { return a + (b - a) * t; });
    EXPECT_FLOAT_EQ(tween.GetValue(0.2f), 2);
    EXPECT_FLOAT_EQ(tween.GetValue(1.0f), 6);
    EXPECT_FLOAT_EQ(tween.GetValue(1.5f), 10);
    EXPECT_FLOAT_EQ(tween.GetValue(9), 10);
    EXPECT_FLOAT_EQ(tween.TotalTime(), 1.5f);
}

struct Brain {
    virtual ~Brain() = default;
    virtual int Kind() const { return 0; }
};
struct Aggressive : Brain {
    int Kind() const override { return 1; }
};

TEST(WidgetsTest, TypesByName) {
    TypeHelper::TypeMap<Brain> map{{"Aggressive", [] { return std::make_unique<Aggressive>(); }}};
    EXPECT_EQ(TypeHelper::MakeType(&map, "Aggressive")->Kind(), 1);
    EXPECT_EQ(TypeHelper::MakeType(&map, "Passive"), nullptr);
    EXPECT_EQ(TypeHelper::GetTypeByName(&map, "  "), nullptr);
    // The base type is spelled out because a bare nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ(TypeHelper::GetTypeByName<Brain>(nullptr, "Aggressive"), nullptr);
}

TEST(WidgetsTest, SearchFindsInactiveDescendantsByName) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    Engine::SceneObject* hidden = Engine::SceneObject::Create("Target", root->GetTransform());
    // Switched off so that a search which skips inactive objects would fail the first check.
    hidden->SetActive(false);
    Engine::SceneObject::Create("Other", hidden->GetTransform());
    EXPECT_EQ(ComponentEx::SeachTrs<Engine::Transform>(*root->GetTransform(), "Target"),
              hidden->GetTransform());
    EXPECT_EQ(ComponentEx::SeachTrs<Engine::Transform>(*root->GetTransform(), "Missing"), nullptr);
}

} // namespace
} // namespace CommonTest
