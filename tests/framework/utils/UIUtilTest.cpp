/*
 * Checks the UIUtil geometry helpers against numbers worked out by hand. CanvasUtil builds two
 * canvases on one screen, so that the same screen point gives different local points depending on
 * scale factor and camera, and CharQuads reuses that scene to place text labels on the overlay
 * canvas. RectEditing needs no canvas and works on children of one plain parent rectangle.
 * Conversion helpers are judged by the value they return, including an empty one where no answer
 * exists; editing helpers change a rectangle in place and are judged by its anchors, offsets and
 * edges afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "framework/base/Exceptions.h"
#include "framework/utils/UIUtil.h"
#include "tests/fixtures/ui/UIScene.h"
#include "tests/support/Matchers.h"

using namespace Engine;
using Lumo::Utils::UIUtil;
using TestSupport::VecNear;
using Quad = std::array<Vector3, 4>;

namespace {

// With equal anchors the size is the rectangle's real size. With anchors apart it is added to the
// span between them, so {0, 0} fills the span and negative values shrink it.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
    return TestSupport::Layout(SceneObject::Create(name, parent), anchorMin, anchorMax, pivot, position,
                               size);
}

// Placed by its lower-left corner from the parent's lower-left corner.
RectTransform* PlaceRect(const char* name, Transform* parent, Rect r) {
    // Rects are in the parent's units, so under the overlay canvas they are doubled to reach
    // screen pixels.
    return TestSupport::Place(SceneObject::Create(name, parent), r);
}

// On the default 1080x2160 screen: an overlay canvas at scale factor 2 (540x1080 units, centred
// on screen (540, 1080)), and a camera canvas 100 units in front of an orthographic camera at
// (50, -20, -10) with 100 pixels a world unit (canvas units are pixels; one is 0.01 world units).
class CanvasUtil : public testing::Test {
protected:
    void SetUp() override {
        overlay = SceneObject::Create("Overlay")->AddComponent<Canvas>();
        // Makes one canvas unit two pixels, so a result that forgets the scale factor is off by
        // two.
        overlay->SetScaleFactor(2);
        overlayRect = overlay->GetSceneObject()->GetRectTransform();

        SceneObject* camObj = SceneObject::Create("UICamera");
        // Placed off the origin so that a conversion which ignores the camera's position gives a
        // wrong result.
        camObj->GetTransform()->SetPosition({50, -20, -10});
        camera = camObj->AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the visible height: 21.6 world units over 2160 pixels make 100 pixels a
        // unit.
        camera->orthographicSize = 10.8f;
        cameraCanvas = SceneObject::Create("Views")->AddComponent<Canvas>();
        cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        cameraCanvas->SetWorldCamera(camera);
        // Taken after render mode and camera are set, as the rectangle that the expected points of
        // this canvas are measured in.
        cameraRect = cameraCanvas->GetSceneObject()->GetRectTransform();
    }

    Canvas* overlay = nullptr;
    RectTransform* overlayRect = nullptr;
    Camera* camera = nullptr;
    Canvas* cameraCanvas = nullptr;
    RectTransform* cameraRect = nullptr;
};

TEST_F(CanvasUtil, WorldPositionsToScreenAndCanvasPoints) {
    // The overlay canvas ignores the camera: its world units are pixels.
    EXPECT_THAT(UIUtil::WorldToScreenPointForCanvas(overlay, camera, {120, 240, 0}),
                VecNear(Vector2{120, 240}, 1e-3f));
    // From the screen centre (540, 1080) the point is (100, 200) pixels away, and scale factor 2
    // makes that (50, 100) canvas units.
    auto overlayLocal = UIUtil::WorldToCanvasLocalPosition(overlay, overlayRect, camera, {640, 1280, 0});
    ASSERT_TRUE(overlayLocal);
    EXPECT_THAT(*overlayLocal, VecNear(Vector2{50, 100}, 1e-3f));

    // The point is (1, 2) world units from the camera's axis, which is (100, 200) pixels from the
    // screen centre.
    EXPECT_THAT(UIUtil::WorldToScreenPointForCanvas(cameraCanvas, camera, {51, -18, 90}),
                VecNear(Vector2{640, 1280}, 1e-3f));
    // The z of 0 is not on the canvas plane at 90. The point goes through the screen first, and an
    // orthographic camera puts it at the same pixel whatever its depth.
    auto cameraLocal = UIUtil::WorldToCanvasLocalPosition(cameraCanvas, cameraRect, camera, {51, -18, 0});
    ASSERT_TRUE(cameraLocal);
    EXPECT_THAT(*cameraLocal, VecNear(Vector2{100, 200}, 1e-3f));
}

TEST_F(CanvasUtil, ScreenPointsToCanvasPoints) {
    // A canvas nested in the camera canvas draws through its root's camera.
    SceneObject* nestedObj = SceneObject::Create("Nested", cameraRect);
    // Stretched over its whole parent with no size added, so it covers the same area as the root
    // canvas and the expected points are the same for both.
    RectTransform* nestedRect = nestedObj->EnsureRectTransform();
    nestedRect->SetAnchorMin({0, 0});
    nestedRect->SetAnchorMax({1, 1});
    nestedRect->SetSizeDelta({0, 0});
    Canvas* nested = nestedObj->AddComponent<Canvas>();
    // Turned a quarter about the vertical axis, its plane contains the viewing direction. The ray
    // through a screen point runs parallel to the plane and never gives a single hit.
    RectTransform* edgeOn = SceneObject::Create("EdgeOn", cameraRect)->EnsureRectTransform();
    edgeOn->SetLocalEulerAngles({0, 90, 0});

    struct Case {
        const char* name;
        Canvas* canvas;
        RectTransform* rect;
        Vector2 screen;
        // Empty means that no point is expected, which also tells the loop to skip the comparison
        // of values.
        std::optional<Vector2> local;
        std::optional<Vector3> world;
    } cases[] = {
        {"overlay", overlay, overlayRect, {640, 1280}, Vector2{50, 100}, Vector3{640, 1280, 0}},
        {"camera", cameraCanvas, cameraRect, {640, 1280}, Vector2{100, 200}, Vector3{51, -18, 90}},
        {"camera, lower left",
         cameraCanvas,
         cameraRect,
         {0, 0},
         Vector2{-540, -1080},
         Vector3{44.6f, -30.8f, 90}},
        {"nested in camera", nested, nestedRect, {640, 1280}, Vector2{100, 200}, Vector3{51, -18, 90}},
        {"plane seen edge-on", cameraCanvas, edgeOn, {640, 1280}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto local = UIUtil::ScreenPointToLocalPointInCanvas(c.canvas, c.rect, camera, c.screen);
        auto world = UIUtil::ScreenPointToWorldPointInCanvas(c.canvas, c.rect, camera, c.screen);
        // Stops the test when one side is empty and the other is not, so the expected value can be
        // dereferenced below whenever a result exists.
        ASSERT_EQ(local.has_value(), c.local.has_value());
        ASSERT_EQ(world.has_value(), c.world.has_value());
        if (local) {
            EXPECT_THAT(*local, VecNear(*c.local, 1e-3f));
        }
        if (world) {
            EXPECT_THAT(*world, VecNear(*c.world, 1e-3f));
        }
    }
    // The world position lies on the canvas plane here, yet there is still no answer, because the
    // route through the screen meets the edge-on plane.
    EXPECT_FALSE(UIUtil::WorldToCanvasLocalPosition(cameraCanvas, edgeOn, camera, {51, -18, 90}));
}

TEST_F(CanvasUtil, PointerEventsUseTheCameraOfThePress) {
    PointerEventData pressOnCamera;
    pressOnCamera.position = {640, 1280};
    // The raycaster that took the press leads to its canvas and so to the camera. Without it the
    // same position would be read as an overlay press.
    pressOnCamera.pointerPressRaycast.module =
        cameraCanvas->GetSceneObject()->AddComponent<GraphicRaycaster>();
    EXPECT_THAT(UIUtil::ScreenPointToLocalPointInRectangle(cameraRect, pressOnCamera),
                VecNear(Vector2{100, 200}, 1e-3f));

    PointerEventData pressOnOverlay; // no press raycaster: an overlay press
    pressOnOverlay.position = {640, 1280};
    // The same pixel as above gives half the numbers here, because this canvas has two pixels to a
    // unit.
    EXPECT_THAT(UIUtil::ScreenPointToLocalPointInRectangle(overlayRect, pressOnOverlay),
                VecNear(Vector2{50, 100}, 1e-3f));

    RectTransform* edgeOn = SceneObject::Create("EdgeOn", cameraRect)->EnsureRectTransform();
    edgeOn->SetLocalEulerAngles({0, 90, 0});
    // This overload returns a plain vector, so a miss comes back as zero and cannot be told apart
    // from a hit on the pivot.
    EXPECT_EQ(UIUtil::ScreenPointToLocalPointInRectangle(edgeOn, pressOnCamera), Vector2{});
}

TEST_F(CanvasUtil, WorldVectorBetweenNormalisedPointsOfTwoRectangles) {
    // First: its pivot (0.25, 0.75) on the canvas centre, so it spans world (440, 930) to (840, 1130).
    RectTransform* first =
        MakeRect("First", overlayRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {200, 100});
    // Second: world (600, 800) to (800, 900).
    RectTransform* second = PlaceRect("Second", overlayRect, {300, 400, 100, 50});
    // The vector runs from the first rectangle to the second: the centre (700, 850) minus the top
    // right corner (840, 1130).
    EXPECT_THAT(
        UIUtil::GetWorldVectorBetweenCustomLocalPivots(first, {1, 1}, second, {0.5f, 0.5f}, nullptr, nullptr),
        VecNear(Vector2{-140, -280}, 1e-3f));
    // Lower-left corners this time: (600, 800) minus (440, 930). Passing the canvas and its
    // rectangle still gives a result in world units, not halved to canvas units.
    EXPECT_THAT(
        UIUtil::GetWorldVectorBetweenCustomLocalPivots(first, {0, 0}, second, {0, 0}, overlay, overlayRect),
        VecNear(Vector2{160, -130}, 1e-3f));
}

TEST(UIUtil, IsInScreenRange) {
    // The offset is the shift that would bring the rectangle back on screen. Centred at x = 1040
    // with width 100 it ends at 1090 on a screen of 1080, so the shift is -10. Touching an edge
    // still counts as inside.
    struct Case {
        const char* name;
        Vector2 screen, size, pivot, point;
        bool inside;
        Vector2 offset;
    } cases[] = {
        {"fills the screen", {1080, 2160}, {1080, 2160}, {0.5f, 0.5f}, {540, 1080}, true, {0, 0}},
        {"touches bottom left", {1080, 2160}, {100, 50}, {0, 0}, {0, 0}, true, {0, 0}},
        {"touches top right", {1080, 2160}, {100, 50}, {1, 1}, {1080, 2160}, true, {0, 0}},
        {"10 over the right", {1080, 2160}, {100, 50}, {0.5f, 0.5f}, {1040, 500}, false, {-10, 0}},
        {"10 over the left", {1080, 2160}, {100, 50}, {0.5f, 0.5f}, {40, 500}, false, {10, 0}},
        {"5 under the bottom", {1080, 2160}, {100, 50}, {0.5f, 0.5f}, {500, 20}, false, {0, 5}},
        {"15 over the top", {1080, 2160}, {100, 50}, {0.5f, 0.5f}, {500, 2150}, false, {0, -15}},
        {"over the top right corner", {1080, 2160}, {100, 50}, {0.5f, 0.5f}, {1040, 2150}, false, {-10, -15}},
        {"wider than the screen: right wins",
         {1080, 2160},
         {1200, 50},
         {0.5f, 0.5f},
         {540, 500},
         false,
         {-60, 0}},
        {"taller than the screen: bottom wins",
         {1080, 2160},
         {100, 2200},
         {0.5f, 0.5f},
         {500, 1080},
         false,
         {0, 20}},
        {"touches a small screen's corner", {800, 600}, {100, 50}, {0, 0}, {700, 550}, true, {0, 0}},
        {"1 over a small screen's corner", {800, 600}, {100, 50}, {0, 0}, {701, 551}, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen size differs between cases and must be set before the check reads it.
        Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        // The rectangle itself sits at the origin; the point passed to IsInScreenRange says where
        // its pivot is taken to be.
        RectTransform* rt = MakeRect("Tip", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, c.size);
        // Starts with values that no case expects, so a rectangle that is inside must have its
        // offset written as zero, not merely left alone.
        Vector2 offset{99, 99};
        EXPECT_EQ(UIUtil::IsInScreenRange(rt, c.point, offset), c.inside);
        EXPECT_EQ(offset, c.offset);
    }
}

// A 400x200 parent with a centred pivot: its rectangle runs from (-200, -100) to (200, 100).
class RectEditing : public testing::Test {
protected:
    // The parent has no parent of its own, so its size delta is its size.
    void SetUp() override {
        parent = SceneObject::Create("Parent")->EnsureRectTransform();
        parent->SetSizeDelta({400, 200});
    }
    RectTransform* Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                         Vector2 size) {
        return MakeRect("Child", parent, anchorMin, anchorMax, pivot, position, size);
    }
    // Zero offsets on both corners mean that the rectangle's edges lie exactly on its anchors, the
    // state both editing helpers should leave behind.
    static void ExpectZeroOffsets(const RectTransform* rt) {
        EXPECT_EQ(rt->OffsetMin(), Vector2{});
        EXPECT_EQ(rt->OffsetMax(), Vector2{});
    }
    RectTransform* parent = nullptr;
};

TEST_F(RectEditing, AnchorsMoveOntoTheRectangle) {
    // New anchors are the edges as fractions of the parent. The centred case runs from -100 to 0
    // across a parent from -200 to 200, which gives 0.25 and 0.5.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 newMin, newMax;
        // The last case runs from -250 to -150. Its left edge would need an anchor of -0.125,
        // which is clamped to 0, so the rectangle loses the part outside the parent.
        bool keepsPlace; // false where clamping to the parent moved an edge
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-50, 25},
         {100, 50},
         {0.25f, 0.5f},
         {0.5f, 0.75f},
         true},
        {"from the lower left", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {80, 60}, {0.1f, 0.1f}, {0.3f, 0.4f}, true},
        {"stretched with offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-200, -100},
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         true},
        {"sticking out on the left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-200, 0},
         {100, 50},
         {0, 0.375f},
         {0.125f, 0.625f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Child(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        // Read before the edit, since the helper changes the rectangle in place and there is
        // nothing left to compare with afterwards.
        auto before = rt->GetWorldCorners();
        UIUtil::BringAnchorsToRectFor(rt);
        EXPECT_THAT(rt->AnchorMin(), VecNear(c.newMin, 1e-3f));
        EXPECT_THAT(rt->AnchorMax(), VecNear(c.newMax, 1e-3f));
        ExpectZeroOffsets(rt);
        if (c.keepsPlace) {
            auto after = rt->GetWorldCorners();
            for (int i = 0; i < 4; ++i)
                EXPECT_THAT(after[i], VecNear(before[i], 1e-3f));
        }
    }
}

TEST_F(RectEditing, AnchorsUnderAnEmptyOrPlainParent) {
    // A parent without width: the anchors stay, the offsets still go.
    parent->SetSizeDelta({0, 200});
    RectTransform* rt = Child({0.3f, 0.3f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {5, 5}, {10, 20});
    UIUtil::BringAnchorsToRectFor(rt);
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0.3f, 0.3f}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{0.6f, 0.6f}));
    ExpectZeroOffsets(rt);

    // A parent that is no UI rectangle: the anchors span it whole.
    SceneObject* plain = SceneObject::Create("Plain");
    // With no parent rectangle there is nothing to measure fractions against, so the result does
    // not depend on the old anchors or position.
    RectTransform* underPlain =
        MakeRect("Child", plain->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 5}, {10, 20});
    UIUtil::BringAnchorsToRectFor(underPlain);
    EXPECT_EQ(underPlain->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(underPlain->AnchorMax(), (Vector2{1, 1}));
    ExpectZeroOffsets(underPlain);
}

TEST_F(RectEditing, RectangleFillsItsAnchors) {
    RectTransform* rt = Child({0.25f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Insets of 5 on each side make the rectangle 90x40 inside anchors that span 100x50. The
    // helper must remove the insets and leave the anchors alone.
    rt->SetOffsetMin({5, 5});
    rt->SetOffsetMax({-5, -5});
    UIUtil::BringRectToAnchorsFor(rt);
    ExpectZeroOffsets(rt);
    // A quarter of the parent's 400 by 200 is 100 by 50.
    EXPECT_EQ(rt->GetRect().size(), (Vector2{100, 50}));
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0.25f, 0.5f}));
}

TEST_F(RectEditing, OnlyUIRectanglesAreEdited) {
    RectTransform* a = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 25}, {100, 50});
    RectTransform* b = Child({0.25f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {3, 4}, {-10, -10});
    Transform* plain = SceneObject::Create("Plain")->GetTransform();
    plain->SetLocalPosition({1, 2, 3});

    // Null entries and plain transforms in the list are skipped, and the rectangle in front of
    // them is still edited.
    UIUtil::BringAnchorsToRectFor(std::vector<Transform*>{a, nullptr, plain});
    EXPECT_THAT(a->AnchorMin(), VecNear(Vector2{0.25f, 0.5f}, 1e-3f));
    ExpectZeroOffsets(a);
    UIUtil::BringRectToAnchorsFor(std::vector<Transform*>{b, nullptr, plain});
    ExpectZeroOffsets(b);
    // A plain transform passes through both lists without being moved.
    EXPECT_EQ(plain->LocalPosition(), (Vector3{1, 2, 3}));

    // The cast gives null a pointer type, which selects the single-transform form over the one
    // taking a list. A null is ignored there too.
    UIUtil::BringRectToAnchorsFor(static_cast<Transform*>(nullptr));
    UIUtil::BringAnchorsToRectFor(static_cast<Transform*>(nullptr));
    UIUtil::BringAnchorsToRectFor(plain);
    UIUtil::BringRectToAnchorsFor(plain);
    EXPECT_EQ(plain->LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(RectEditing, GrowSizeDirectionally) {
    using Edge = RectTransform::Edge;
    struct Case {
        const char* name;
        Edge edge;
        float amount;
        // The size grows by the full amount but the position moves by half of it, because the
        // pivot is in the middle: growing left by 20 gives width 120 and x = -10, which keeps the
        // right edge at 50.
        Vector2 size;
        Vector2 position;
        Rect edges; // left, bottom, right, top in the parent
    } cases[] = {
        {"left", Edge::Left, 20, {120, 50}, {-10, 0}, Rect::MinMax(-70, -25, 50, 25)},
        {"right", Edge::Right, 20, {120, 50}, {10, 0}, Rect::MinMax(-50, -25, 70, 25)},
        {"top", Edge::Top, 20, {100, 70}, {0, 10}, Rect::MinMax(-50, -25, 50, 45)},
        {"bottom", Edge::Bottom, 20, {100, 70}, {0, -10}, Rect::MinMax(-50, -45, 50, 25)},
        {"shrink from the right", Edge::Right, -20, {80, 50}, {-10, 0}, Rect::MinMax(-50, -25, 30, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh child that runs from -50 to 50 and from -25 to 25, so changes do
        // not add up.
        RectTransform* rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
        UIUtil::GrowSizeDirectionally(rt, c.edge, c.amount);
        EXPECT_EQ(rt->GetRect().size(), c.size);
        EXPECT_THAT(rt->LocalPosition(), VecNear(c.position, 1e-3f));
        Vector3 p = rt->LocalPosition();
        Rect r = rt->GetRect();
        // The rectangle is measured from its own pivot, so adding the pivot's position gives the
        // edges in the parent. This proves that the opposite edge stayed where it was.
        EXPECT_EQ(Rect::MinMax(p.x + r.xMin(), p.y + r.yMin(), p.x + r.xMax(), p.y + r.yMax()), c.edges);
    }

    // A stretched rectangle keeps its anchors and grows beyond them.
    RectTransform* stretched = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UIUtil::GrowSizeDirectionally(stretched, Edge::Right, 20);
    EXPECT_EQ(stretched->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(stretched->AnchorMax(), (Vector2{1, 1}));
    // The anchors still span 400, so the extra 20 is kept as size beyond them, and the centre
    // moves right by 10.
    EXPECT_EQ(stretched->GetRect().size(), (Vector2{420, 200}));
    EXPECT_THAT(stretched->LocalPosition(), VecNear(Vector2{10, 0}, 1e-3f));

    // Unlike the anchor helpers, which ignore null, this one throws.
    EXPECT_THROW(UIUtil::GrowSizeDirectionally(nullptr, Edge::Left, 1), Lumo::NullReferenceError);
}

// A label of font size 20 whose lower-left corner is 10 and 20 canvas units from the lower-left of
// the overlay canvas at scale factor 2: label point p is at world (20 + 2 p.x, 40 + 2 p.y). Narrow
// characters are 10 units wide and 20 high; the first line's bottom is at y = 20.
class CharQuads : public CanvasUtil {
protected:
    // The default size has room for two lines of 20 units. Tests that need text to be cut off pass
    // a smaller height.
    Text* Label(const std::string& text, Vector2 size = {200, 40}) {
        RectTransform* rt = PlaceRect("Label", overlayRect, {10, 20, size.x, size.y});
        Text* label = rt->GetSceneObject()->AddComponent<Text>();
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }
};

TEST_F(CharQuads, QuadOfACharacter) {
    Text* label = Label("ab");
    // Top-left, top-right, bottom-right, bottom-left.
    const Quad local{Vector3{10, 40, 0}, Vector3{20, 40, 0}, Vector3{20, 20, 0}, Vector3{10, 20, 0}};
    // The same corners in world units: the top left (10, 40) becomes 20 + 2 * 10 = 40 and 40 + 2 *
    // 40 = 120.
    const Quad world{Vector3{40, 120, 0}, Vector3{60, 120, 0}, Vector3{60, 80, 0}, Vector3{40, 80, 0}};

    // These are the raw vertices, still multiplied by the canvas scale factor. The functions
    // called ScaledByCanvas give the values with that factor divided out.
    auto verts = UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(label, 1);
    ASSERT_TRUE(verts);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT((*verts)[i].position, VecNear(local[i] * 2, 1e-3f)); // in screen pixels

    auto scaled = UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(label, 1);
    ASSERT_TRUE(scaled);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT((*scaled)[i], VecNear(local[i], 1e-3f));
    std::optional<Quad> out;
    // The variant with an output parameter has to agree exactly with the one that returns its
    // result.
    UIUtil::GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(label, 1, out);
    EXPECT_EQ(out, scaled);

    // World positions go through the label's transform, which brings in both its place on the
    // canvas and the scale factor.
    auto inWorld = UIUtil::GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(label, 1);
    ASSERT_TRUE(inWorld);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT((*inWorld)[i], VecNear(world[i], 1e-3f));

    EXPECT_THAT(UIUtil::GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(label, 1).value(),
                VecNear({15, 30, 0}, 1e-3f));
    EXPECT_THAT(UIUtil::GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(label, 1).value(),
                VecNear({50, 100, 0}, 1e-3f));
    // The middle of the left edge is (10, 30) in the label, which is (40, 100) in the world. For
    // character 0 below, x is 0 and the world x is 20.
    EXPECT_THAT(UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(label, 1).value(),
                VecNear({40, 100, 0}, 1e-3f));
    EXPECT_THAT(UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(label, 0).value(),
                VecNear({20, 100, 0}, 1e-3f));
}

TEST_F(CharQuads, CharactersWithoutAQuadGiveNone) {
    // Indices count characters and not bytes: the two wide characters take several bytes each, yet
    // index 2 is already past the end. At height 20 only the first line fits, so index 1 is the
    // last one with a quad.
    struct Case {
        const char* name;
        std::string text;
        Vector2 size;
        int32_t charIndex;
        bool found;
    } cases[] = {
        {"last character", "ab", {200, 40}, 1, true},
        {"the text's length", "ab", {200, 40}, 2, false},
        {"negative", "ab", {200, 40}, -1, false},
        {"on a line cut off", "ab\ncd", {200, 20}, 2, false},
        {"before the cut", "ab\ncd", {200, 20}, 1, true},
        {"second of two wide characters", "你好", {200, 40}, 1, true},
        {"past two wide characters", "你好", {200, 40}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = Label(c.text, c.size);
        // Every variant is asked for the same index, because all of them must agree on whether the
        // character has a quad.
        EXPECT_EQ(UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(label, c.charIndex).has_value(),
                  c.found);
        EXPECT_EQ(UIUtil::GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(label, c.charIndex).has_value(),
                  c.found);
        EXPECT_EQ(
            UIUtil::GetCharQuadCenterPositionInObjectSpaceScaledByCanvas(label, c.charIndex).has_value(),
            c.found);
        EXPECT_EQ(
            UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(label, c.charIndex).has_value(),
            c.found);
        // Filled beforehand, so a character without a quad must clear the output and not just
        // leave it untouched.
        std::optional<Quad> out = Quad{};
        UIUtil::GetUITextCharQuadVertsPositionsInObjectSpaceScaledByCanvas(label, c.charIndex, out);
        EXPECT_EQ(out.has_value(), c.found);
    }
    // The second wide character starts one font size in.
    auto wide = UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(Label("你好"), 1);
    ASSERT_TRUE(wide);
    // A wide character is as wide as the font size of 20, twice a narrow one, so the second runs
    // from x = 20 to x = 40.
    EXPECT_THAT((*wide)[0], VecNear({20, 40, 0}, 1e-3f));
    EXPECT_THAT((*wide)[2], VecNear({40, 20, 0}, 1e-3f));
}

TEST_F(CharQuads, ALabelOutsideACanvasIsAtScaleOne) {
    // No parent means no canvas above the label and so no scale factor to divide out. Raw and
    // scaled positions must then be equal, without a tolerance.
    RectTransform* rt = PlaceRect("Loose", nullptr, {0, 0, 200, 40});
    Text* label = rt->GetSceneObject()->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("ab");
    auto verts = UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(label, 0);
    auto scaled = UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(label, 0);
    ASSERT_TRUE(verts && scaled);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*verts)[i].position, (*scaled)[i]);
    EXPECT_THAT((*scaled)[0], VecNear({0, 40, 0}, 1e-3f));

    // A missing label throws, whereas a missing character only gives an empty result.
    EXPECT_THROW(UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(nullptr, 0), Lumo::NullReferenceError);
    EXPECT_THROW(UIUtil::GetCharQuadCenterPositionInWorldSpaceScaledByCanvas(nullptr, 0),
                 Lumo::NullReferenceError);
}

} // namespace
