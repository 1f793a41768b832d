/*
 * Checks how an orthographic camera maps pixels to world units, which camera counts as the main
 * one, and how sorting layers are looked up. The screen resolution is global state that the
 * conversions depend on, so it is set before any point is converted. Sorting layers are reached by
 * static calls alone and need no scene object.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SortingLayer.h"
#include "tests/support/Matchers.h"

using namespace Engine;

namespace {

TEST(Camera, OrthographicRoundTripAndEdges) {
    Screen::SetResolution(1000, 2000); // aspect 0.5
    auto* o = SceneObject::Create("cam");
    o->GetTransform()->SetPosition({10, 20, -10});
    auto* cam = o->AddComponent<Camera>();
    // Half the view height: 16 units span 2000 pixels, and aspect 0.5 makes the half width 4. So
    // the right edge is 10 + 4 = 14 and the lower left corner is (6, 12). The screen z is the
    // distance from the camera: -10 + 10 = 0.
    cam->orthographicSize = 8;
    // The centre of the screen is the camera's position; the top edge is 8 units up.
    EXPECT_THAT(cam->ScreenToWorldPoint({500, 1000, 10}), TestSupport::VecNear({10, 20, 0}, 1e-3f));
    EXPECT_THAT(cam->ScreenToWorldPoint({500, 2000, 10}), TestSupport::VecNear({10, 28, 0}, 1e-3f));
    EXPECT_THAT(cam->ScreenToWorldPoint({1000, 1000, 10}), TestSupport::VecNear({14, 20, 0}, 1e-3f));
    EXPECT_THAT(cam->WorldToScreenPoint({6, 12, 0}), TestSupport::VecNear({0, 0, 10}, 1e-3f));
    Vector3 p{11.5f, 17.25f, 0};
    EXPECT_THAT(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), TestSupport::VecNear(p, 1e-3f));
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
    auto* a = SceneObject::Create("ui");
    a->AddComponent<Camera>()->depth = 100;
    // An enabled camera without the tag does not count, whatever its depth.
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* b = SceneObject::Create("main");
    b->tag = "MainCamera";
    auto* main = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras().front(), main) << "lower depth first";
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(SortingLayer, NamesIdsAndOrder) {
    SortingLayer::Add(100, "UIBackground");
    SortingLayer::Add(101, "UIBottom");
    EXPECT_EQ(SortingLayer::NameToID("UIBottom"), 101);
    EXPECT_EQ(SortingLayer::IDToName(100), "UIBackground");
    // An unknown name gives 0 rather than an error.
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_LT(SortingLayer::GetLayerValueFromID(100), SortingLayer::GetLayerValueFromID(101));
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(0), 0);
}

} // namespace
