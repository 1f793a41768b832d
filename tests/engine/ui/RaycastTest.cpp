// Which object a tap reaches: the top-most raycast target, with canvas sorting, canvas groups and
// raycast filters taken into account.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/Loop.h"
#include "engine/core/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// Refuses every point, so an object carrying it should never be hit, whatever its Image says.
class Veto : public Behaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
};

// The scene of every case: a button under the tap point and a cover over it, which the case
// sets up; the tap lands on one of them.
struct CoverCase {
    const char* name;
    // Runs after both images exist and are recorded, and changes only what the case is about.
    std::function<void(Transform* root, SceneObject* button, SceneObject* cover)> arrange;
    bool coverWins;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class CoverTest : public CanvasScene, public ::testing::WithParamInterface<CoverCase> {};

// Builds the same two images for each case, lets the case rearrange them, taps one point and
// compares both the returned object and the full event log.
TEST_P(CoverTest, TapReachesTheTopMostTarget) {
    const CoverCase& c = GetParam();
    // Registered for every case, though only HigherSortingLayerBeatsOrder refers to these ids; the
    // other sorted canvases use layer 0.
    SortingLayer::Add(100, "UIBottom");
    SortingLayer::Add(103, "UIFloating");
    Image* button = ui.Image("Button", {100, 100, 200, 100});
    Image* cover = ui.Image("Cover", {0, 0, 1080, 2160});
    Record(button->GetSceneObject());
    Record(cover->GetSceneObject());
    c.arrange(RootTransform(), button->GetSceneObject(), cover->GetSceneObject());

    // The button spans x 100 to 300 and y 100 to 200, so this is its centre, and the full-size
    // cover contains it too.
    SceneObject* hit = UITestInput::TapAt({200, 150});

    const char* expected = c.coverWins ? "Cover" : "Button";
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, expected);
    std::vector<std::string> want;
    // The whole log is compared, so the order of the events matters, and an event sent to the
    // losing object or sent twice fails the case.
    for (const char* e : {"enter ", "down ", "init ", "up ", "click ", "exit "})
        want.push_back(e + std::string(expected));
    EXPECT_EQ(log, want);
}

// Moves `o` under a new child canvas of `root` with its own sorting.
SceneObject* InSortedCanvas(Transform* root, SceneObject* o, int layerId, int order, const char* name) {
    // The canvas is stretched over the root, so the moved object still lies under the tap point
    // and only the sorting changes. Returns the canvas object, for cases that go on to alter it.
    SceneObject* canvas = SceneObject::Create(name, root);
    Stretch(canvas);
    Canvas* c = canvas->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingLayerID(layerId);
    c->SetSortingOrder(order);
    o->GetTransform()->SetParent(c->GetTransform(), false);
    return c->GetSceneObject();
}

// Puts `o` under a new stretched object that carries the group. The group is returned with its
// default settings, for the case to change the one it tests.
CanvasGroup* InGroup(Transform* root, SceneObject* o, const char* name) {
    SceneObject* g = SceneObject::Create(name, root);
    Stretch(g);
    o->GetTransform()->SetParent(g->GetTransform(), false);
    return g->AddComponent<CanvasGroup>();
}

// Each row gives a name, the arrangement and whether the cover should win. The names become test
// names, so they must be unique and made of letters and digits.
const CoverCase kCoverCases[] = {
    {"LaterSiblingIsOnTop", [](Transform*, SceneObject*, SceneObject*) {}, true},
    {"EarlierSiblingIsUnder",
     [](Transform*, SceneObject*, SceneObject* cover) { cover->GetTransform()->SetAsFirstSibling(); }, false},
    {"NotARaycastTarget",
     [](Transform*, SceneObject*, SceneObject* cover) {
         cover->GetComponent<Image>()->SetRaycastTarget(false);
     },
     false},
    {"TransparentImageStillBlocks",
     [](Transform*, SceneObject*, SceneObject* cover) {
         cover->GetComponent<Image>()->SetColor(Color::Clear());
     },
     true},
    {"DisabledImage",
     [](Transform*, SceneObject*, SceneObject* cover) { cover->GetComponent<Image>()->SetEnabled(false); },
     false},
    {"InactiveObject", [](Transform*, SceneObject*, SceneObject* cover) { cover->SetActive(false); }, false},
    {"GroupNotBlocking",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         InGroup(root, cover, "Toast")->SetBlocksRaycasts(false);
     },
     false},
    {"GroupNotBlockingTwoLevelsUp",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         // The cover's direct parent has no group, so the setting has to be found further up the
         // chain: Cover, Mid, Toast.
         SceneObject* mid = SceneObject::Create("Mid", root);
         Place(mid, {0, 0, 1080, 2160});
         cover->GetTransform()->SetParent(mid->GetTransform(), false);
         InGroup(root, mid, "Toast")->SetBlocksRaycasts(false);
     },
     false},
    {"GroupNotInteractableStillBlocks",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         // Losing interactability does not let the tap through: the cover still takes it, and the
         // log still expects its click.
         InGroup(root, cover, "Dialog")->SetInteractable(false);
     },
     true},
    {"DisabledGroupDoesNotCount",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         CanvasGroup* g = InGroup(root, cover, "Toast");
         g->SetBlocksRaycasts(false);
         // The group would let taps through, as in GroupNotBlocking, so a win for the cover shows
         // that the disabled group was skipped.
         g->SetEnabled(false);
     },
     true},
    {"InnerGroupIgnoringParentsBlocksAgain",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         InGroup(root, cover, "Outer")->SetBlocksRaycasts(false);
         // The cover's own group cuts it off from Outer and still blocks by default, so the outer
         // setting no longer reaches it.
         cover->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
     },
     true},
    {"RaycastFilterVetoes", [](Transform*, SceneObject*, SceneObject* cover) { cover->AddComponent<Veto>(); },
     false},
    {"HigherOrderCanvasOverLaterSibling",
     [](Transform* root, SceneObject* button, SceneObject*) { InSortedCanvas(root, button, 0, 5, "Popup"); },
     false},
    {"HigherOrderCanvasWins",
     [](Transform* root, SceneObject* button, SceneObject* cover) {
         InSortedCanvas(root, button, 0, 10, "Top");
         InSortedCanvas(root, cover, 0, 5, "Below");
         // Parent() is the canvas "Below" that now holds the cover. Making it the last sibling
         // favours the cover, so the button can win only by order 10 against 5.
         cover->GetTransform()->Parent()->SetAsLastSibling();
     },
     false},
    {"HigherSortingLayerBeatsOrder",
     [](Transform* root, SceneObject* button, SceneObject* cover) {
         InSortedCanvas(root, button, 100, 50, "Bottom");
         InSortedCanvas(root, cover, 103, 1, "Floating");
         // Order (50 against 1) and sibling position both favour the button, which leaves the
         // layer as the only reason for the cover to win.
         cover->GetTransform()->Parent()->SetAsFirstSibling();
     },
     true},
    {"NestedCanvasWithoutOverrideDrawsInParentOrder",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         Canvas* c = InSortedCanvas(root, cover, 0, 99, "Inner")->GetComponent<Canvas>();
         // With the override off, the order of 99 must stop counting; the canvas then draws as the
         // first sibling, below the button.
         c->SetOverrideSorting(false);
         c->GetTransform()->SetAsFirstSibling();
     },
     false},
    {"DisabledCanvasHidesItsGraphics",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         // Order 5 would put the cover on top, as CanvasWithItsOwnRaycasterCountsOnce shows, so
         // the button wins only because the canvas is disabled.
         InSortedCanvas(root, cover, 0, 5, "Closed")->GetComponent<Canvas>()->SetEnabled(false);
     },
     false},
    {"CanvasWithItsOwnRaycasterCountsOnce",
     [](Transform* root, SceneObject*, SceneObject* cover) {
         // The nested canvas has a raycaster besides the root's, and the exact log comparison
         // would show a second set of events.
         InSortedCanvas(root, cover, 0, 5, "View")->AddComponent<GraphicRaycaster>();
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CoverTest, ::testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasScene, TapOnCoveredObjectFailsAndNamesTheCover) {
    Image* button = ui.Image("Button", {100, 100, 200, 100});
    SceneObject* panel = ui.Box("Panel", {0, 0, 1080, 1080});
    // The mask is a child of the panel, so the error has to give its full path. It covers the
    // button's centre at (200, 150).
    ui.Image("Mask", {0, 0, 1080, 1080}, panel->GetTransform());
    Record(button->GetSceneObject());

    UITestInput::Result r = UITestInput::Tap(*button->GetSceneObject());

    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("'Canvas/Button' is covered at its centre by 'Canvas/Panel/Mask'"),
              std::string::npos)
        << r.error;
    // Only the button is recorded: a tap that fails must not have sent it any event.
    EXPECT_TRUE(log.empty());
}

TEST_F(CanvasScene, TapOnObjectReachesItThroughAChildLabel) {
    Image* button = ui.Image("Button", {100, 100, 200, 100});
    // The label fills the button and lies over its centre, so the tap hits the label first and the
    // events must travel up to the parent.
    Text* label = ui.Box("Label", {0, 0, 200, 100}, button->GetTransform())->AddComponent<Text>();
    label->SetText("OK");
    Record(button->GetSceneObject());

    EXPECT_TRUE(UITestInput::Tap(*button->GetSceneObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "down Button", "init Button", "up Button",
                                             "click Button", "exit Button"}));
}

TEST_F(CanvasScene, TapFailsWhenNothingCanBeTapped) {
    Image* button = ui.Image("Button", {100, 100, 200, 100});
    button->SetRaycastTarget(false);
    EXPECT_FALSE(UITestInput::Tap(*button->GetSceneObject()));

    // Starts at x = 5000 on a screen 1080 wide, so the failure comes from its position and not
    // from a missing target.
    SceneObject* offScreen = ui.Box("Far", {5000, 100, 10, 10});
    offScreen->AddComponent<Image>();
    UITestInput::Result r = UITestInput::Tap(*offScreen);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("off the screen"), std::string::npos);

    // Kept for last, because `eventSystem` must not be used after this.
    Object::DestroyImmediate(eventSystem->GetSceneObject());
    EXPECT_EQ(UITestInput::Tap(*ui.Image("Other", {0, 0, 10, 10})->GetSceneObject()).error,
              "there is no enabled event system");
}

TEST_F(CanvasScene, HitsFollowTheScaledRootCanvas) {
    root->SetScaleFactor(0.5f); // the canvas is 2160 x 4320 units on a 1080 x 2160 screen
    Image* far = ui.Image("Far", {2000, 4000, 100, 100});
    TestLoop::Frames(1);
    // Screen points are doubled into canvas units: 1025 and 2025 become 2050 and 4050, the middle
    // of the image. Below, 995 and 1995 become 1990 and 3990, ten units short of its corner.
    EXPECT_EQ(eventSystem->TopObjectAt({1025, 2025}), far->GetSceneObject());
    EXPECT_EQ(eventSystem->TopObjectAt({995, 1995}), nullptr);
}

TEST_F(CanvasScene, CameraCanvasHitsAndConvertsThroughItsCamera) {
    SceneObject* camObj = SceneObject::Create("UICamera");
    // Off the origin on each axis, so a conversion that forgets the camera's position gives wrong
    // numbers below.
    camObj->GetTransform()->SetPosition({50, -20, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the view's height in world units: the full 21.6 over 2160 canvas units gives the scale
    // of 0.01 checked below.
    cam->orthographicSize = 10.8f;
    cam->depth = 100;
    TestSupport::UIScene views(false);
    Canvas* view = views.canvas;
    view->SetRenderMode(RenderMode::ScreenSpaceCamera);
    view->SetWorldCamera(cam);
    Image* target = views.Image("Target", {500, 1000, 80, 160});
    TestLoop::Frames(1);

    // The canvas fills the view: 2160 canvas units are 21.6 world units.
    auto* rt = view->GetSceneObject()->GetRectTransform();
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 0.01f);
    // The target runs from 500 to 580 and from 1000 to 1160, so its centre is the middle of the
    // screen.
    Vector2 centre = UITestInput::ScreenCenterOf(*target->GetSceneObject()->GetRectTransform());
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 1080, 1e-3);
    EXPECT_EQ(eventSystem->TopObjectAt({541, 1081}), target->GetSceneObject());
    auto hits = eventSystem->RaycastAll({541, 1081});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].EventCamera(), cam);
    EXPECT_NEAR(hits[0].distance, 100, 1e-3);

    Vector2 local;
    // The point less the target's corner: 560 - 500 = 60 and 1100 - 1000 = 100. The canvas scale
    // of 0.01 must not show in the result.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *target->GetSceneObject()->GetRectTransform(), {560, 1100}, cam, local));
    // Local points are from the pivot, the target's lower-left corner.
    EXPECT_NEAR(local.x, 60, 1e-3);
    EXPECT_NEAR(local.y, 100, 1e-3);
    Vector3 world;
    // The middle of the screen lies on the camera's axis, so x and y are the camera's own; z is
    // its -10 plus the 100 units to the canvas.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, {540, 1080}, cam, world));
    EXPECT_NEAR(world.x, 50, 1e-4);
    EXPECT_NEAR(world.y, -20, 1e-4);
    EXPECT_NEAR(world.z, 90, 1e-4);
    // The two points lie one pixel to either side of the target's left edge at x = 500.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
        *target->GetSceneObject()->GetRectTransform(), {501, 1001}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
        *target->GetSceneObject()->GetRectTransform(), {499, 1001}, cam));

    // An overlay canvas draws over every camera canvas.
    Image* overlay = ui.Image("Overlay", {0, 0, 1080, 2160});
    EXPECT_EQ(eventSystem->TopObjectAt({541, 1081}), overlay->GetSceneObject());
}

TEST_F(CanvasScene, ScreenPointMissingARotatedPlaneFails) {
    Image* edgeOn = ui.Image("EdgeOn", {0, 0, 100, 100});
    // A quarter turn about the vertical axis leaves the plane parallel to the line of sight, so
    // there is no intersection to return and the raycast must skip the image.
    edgeOn->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *edgeOn->GetSceneObject()->GetRectTransform(), {10, 10}, nullptr, local));
    EXPECT_EQ(eventSystem->TopObjectAt({10, 10}), nullptr);
}

} // namespace
} // namespace UITest
