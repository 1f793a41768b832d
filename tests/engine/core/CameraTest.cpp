#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SortingLayer.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(Camera, OrthographicRoundTripAndEdges) {
    Screen::SetResolution(1000, 2000); // aspect 0.5
    auto* o = SceneObject::Create("cam");
    o->GetTransform()->SetPosition({10, 20, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 8;
    // The centre of the screen is the camera's position; the top edge is 8 units up.
    ExpectNear(cam->ScreenToWorldPoint({500, 1000, 10}), {10, 20, 0});
    ExpectNear(cam->ScreenToWorldPoint({500, 2000, 10}), {10, 28, 0});
    ExpectNear(cam->ScreenToWorldPoint({1000, 1000, 10}), {14, 20, 0});
    ExpectNear(cam->WorldToScreenPoint({6, 12, 0}), {0, 0, 10});
    Vector3 p{11.5f, 17.25f, 0};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
    auto* a = SceneObject::Create("ui");
    a->AddComponent<Camera>()->depth = 100;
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
    EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
    EXPECT_LT(SortingLayer::GetLayerValueFromID(100), SortingLayer::GetLayerValueFromID(101));
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(0), 0);
}

} // namespace
