// Graphics rebuild their mesh once per frame after being dirtied; images, effects and the draw
// order they report.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

// A graphic that builds its own mesh: one triangle, and a count of the builds.
class Triangle : public MaskableGraphic {
public:
    int builds = 0;
    // A plain field: changing it does not mark the mesh dirty, so the tests call SetVerticesDirty
    // themselves.
    float height = 10;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        ++builds;
        // Cleared first, so the mesh holds just this triangle: 3 vertices and 3 indices, with
        // vertex 1 as the tip at the given height.
        vh.Clear();
        Color32 c = Color32::FromColor(color_);
        vh.AddUIVertexStream({{{0, 0, 0}, c, {}}, {{5, height, 0}, c, {}}, {{10, 0, 0}, c, {}}}, {0, 1, 2});
    }
};

TEST_F(CanvasScene, CustomMeshIsRebuiltOnceBeforeTheNextDraw) {
    auto* t = ui.Box("Chart", {0, 0, 100, 100})->AddComponent<Triangle>();
    TestLoop::Frames(1);
    // The first build needs no explicit request, since a new graphic starts out dirty.
    EXPECT_EQ(t->builds, 1);
    EXPECT_EQ(t->Mesh().vertices.size(), 3u);

    t->height = 20;
    t->SetVerticesDirty();
    t->SetVerticesDirty();
    t->SetVerticesDirty();
    EXPECT_EQ(t->builds, 1) << "nothing is built until the canvas update";
    TestLoop::Frames(1);
    EXPECT_EQ(t->builds, 2);
    EXPECT_EQ(t->Mesh().vertices[1].position, (Vector3{5, 20, 0}));
    TestLoop::Frames(2);
    EXPECT_EQ(t->builds, 2) << "clean graphics are not rebuilt";

    t->SetColor(t->GetColor());
    TestLoop::Frames(1);
    EXPECT_EQ(t->builds, 2) << "setting the same colour changes nothing";
    t->SetColor({1, 0, 0, 1});
    // Colour and size change within the same frame, and together they cost a single build: the
    // count goes from 2 to 3.
    t->GetSceneObject()->GetRectTransform()->SetSizeDelta({50, 50});
    TestLoop::Frames(1);
    EXPECT_EQ(t->builds, 3);
    EXPECT_EQ(t->Mesh().vertices[0].color, (Color32{255, 0, 0, 255}));
}

TEST_F(CanvasScene, InactiveGraphicBuildsWhenItComesBack) {
    auto* t = ui.Box("Chart", {0, 0, 100, 100})->AddComponent<Triangle>();
    TestLoop::Frames(1);
    t->GetSceneObject()->SetActive(false);
    // Both changes come while the object is inactive. They must not build anything now, nor be
    // lost: the count stays 1 here and becomes 2 once the object is active again.
    t->SetVerticesDirty();
    t->GetSceneObject()->GetRectTransform()->SetSizeDelta({20, 20});
    TestLoop::Frames(1);
    EXPECT_EQ(t->builds, 1);
    t->GetSceneObject()->SetActive(true);
    TestLoop::Frames(1);
    EXPECT_EQ(t->builds, 2);
}

TEST_F(CanvasScene, GraphicDestroyedWhileQueuedIsDropped) {
    auto* t = ui.Box("Chart", {0, 0, 100, 100})->AddComponent<Triangle>();
    t->SetVerticesDirty();
    // The graphic is destroyed while it waits for its rebuild, so the queue must let go of it
    // before the next frame walks through.
    Object::DestroyImmediate(t->GetSceneObject());
    TestLoop::Frames(1); // no use of the freed graphic
}

TEST_F(CanvasScene, FilledImageCutsTheDrawnArea) {
    Image* img = ui.Image("Bar", {0, 0, 200, 20});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillAmount(0.25f);
    // Builds the mesh straight away, so the test can look at it without running a frame.
    img->UpdateGeometryIfDirty();
    const auto& v = img->Mesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    // A quarter of 200 is 50, and vertex 2 is the upper right corner of what is drawn. The texture
    // coordinate on the next line stops at 0.25 too: the picture is cut off, not squeezed.
    EXPECT_EQ(v[2].position, (Vector3{50, 20, 0}));
    EXPECT_FLOAT_EQ(v[2].uv0.x, 0.25f);

    // Origin 1 fills from the right, so the drawn part starts at 200 - 50 = 150.
    img->SetFillOrigin(1);
    img->UpdateGeometryIfDirty();
    EXPECT_EQ(img->Mesh().vertices[0].position, (Vector3{150, 0, 0}));

    img->SetFillAmount(7); // limited to 1
    EXPECT_FLOAT_EQ(img->FillAmount(), 1);
    img->SetFillAmount(0);
    img->UpdateGeometryIfDirty();
    EXPECT_TRUE(img->Mesh().vertices.empty());
    // Hits are tested against the rect and not the mesh, so a bar at zero still blocks what lies
    // behind it.
    EXPECT_EQ(eventSystem->TopObjectAt({10, 10}), img->GetSceneObject()) << "an empty fill still takes hits";
}

TEST_F(CanvasScene, RadialFillSweepsFromItsOrigin) {
    Image* img = ui.Image("Clock", {0, 0, 100, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(2); // top
    img->SetFillAmount(0.25f);
    img->UpdateGeometryIfDirty();
    // A quarter clockwise from the top: centre, top middle, top-right corner, right middle.
    const auto& v = img->Mesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    // Allows a distance of 0.001, so rounding in the sweep does not matter.
    auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-3f; };
    EXPECT_TRUE(near(v[0].position, {50, 50, 0}));
    EXPECT_TRUE(near(v[1].position, {50, 100, 0}));
    EXPECT_TRUE(near(v[2].position, {100, 100, 0}));
    EXPECT_TRUE(near(v[3].position, {100, 50, 0}));
    // The centre and three outline points make a fan of two triangles, which is 6 indices.
    EXPECT_EQ(img->Mesh().indices.size(), 6u);

    img->SetFillAmount(1);
    img->UpdateGeometryIfDirty();
    // A full turn ends where it began, at the top middle, yet start and end are separate vertices:
    // 1 + 1 + 4 + 1 = 7.
    EXPECT_EQ(img->Mesh().vertices.size(), 7u) << "centre, start, four corners, end";
}

TEST_F(CanvasScene, NativeSizeFromTheSprite) {
    Sprite sprite;
    sprite.rect = {0, 0, 64, 32};
    sprite.pixelsPerUnit = 200; // twice the canvas's reference: half the size
    Image* img = ui.Image("Icon", {0, 0, 10, 10});
    img->SetSprite(&sprite);
    img->SetNativeSize();
    // 64 x 32 pixels at half size gives 32 x 16 units.
    EXPECT_EQ(img->GetSceneObject()->GetRectTransform()->SizeDelta(), (Vector2{32, 16}));
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 32);

    img->SetPreserveAspect(true);
    // The sprite is twice as wide as it is high, so in a square of 100 the width is the limit and
    // the height comes to 50.
    img->GetSceneObject()->GetRectTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(img->GetDrawingRect(), (Rect{0, 0, 100, 50})) << "kept at the pivot, the lower-left";
    img->SetSprite(nullptr);
    img->SetNativeSize(); // nothing to size from
    EXPECT_EQ(img->GetSceneObject()->GetRectTransform()->SizeDelta(), (Vector2{100, 100}));

    Texture tex("qr", 300, 200);
    RawImage* raw = ui.Box("QR", {0, 0, 1, 1})->AddComponent<RawImage>();
    raw->SetTexture(&tex);
    // The native size counts just the part of the texture that is shown: 300 x 0.5 = 150 wide and
    // 200 x 1 = 200 high.
    raw->SetUvRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetSceneObject()->GetRectTransform()->SizeDelta(), (Vector2{150, 200}));
}

TEST_F(CanvasScene, ShadowAndOutlineDrawCopiesUnderTheOriginal) {
    Image* img = ui.Image("Label", {0, 0, 10, 10});
    img->SetColor({1, 1, 1, 0.5f});
    auto* shadow = img->GetSceneObject()->AddComponent<Shadow>();
    img->UpdateGeometryIfDirty();
    const auto& v = img->Mesh().vertices;
    // Four vertices for the shadow, then four for the image. Being first, the shadow is drawn
    // below.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].position, (Vector3{1, -1, 0}));
    // Half of a half is a quarter: 0.25 x 255 = 63.75, rounded to 64.
    EXPECT_EQ(v[0].color, (Color32{0, 0, 0, 64}))
        << "half the shadow's alpha, as the graphic is half transparent";
    EXPECT_EQ(v[4].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(img->Mesh().indices.size(), 12u);
    // Indices 0 to 5 belong to the shadow's quad; the image's own start at 6 and refer to vertices
    // from 4 on.
    EXPECT_EQ(img->Mesh().indices[6], 4) << "the original's triangles come last";

    // Switched off so the outline is measured alone. An effect that is disabled must not add
    // copies.
    shadow->SetEnabled(false);
    img->GetSceneObject()->AddComponent<Outline>();
    img->UpdateGeometryIfDirty();
    // Four copies and the original make 5 quads, so 20 vertices and 30 indices. The original is
    // the last quad and starts at vertex 16.
    EXPECT_EQ(img->Mesh().vertices.size(), 20u);
    EXPECT_EQ(img->Mesh().indices.size(), 30u);
    EXPECT_EQ(img->Mesh().vertices[16].color, Color32::FromColor({1, 1, 1, 0.5f}));
}

TEST_F(CanvasScene, DepthIsHierarchyOrderWithinTheSortingCanvas) {
    Image* a = ui.Image("A", {0, 0, 10, 10});
    SceneObject* group = ui.Box("Group", {0, 0, 10, 10});
    Image* b = ui.Image("B", {0, 0, 10, 10}, group->GetTransform());
    Image* c = ui.Image("C", {0, 0, 10, 10});
    EXPECT_EQ(a->Depth(), 0);
    // Group has no graphic and so takes up no number: B follows A directly.
    EXPECT_EQ(b->Depth(), 1);
    EXPECT_EQ(c->Depth(), 2);
    Canvas* popup = ui.SubCanvas("Popup", nullptr, std::nullopt, false);
    popup->SetOverrideSorting(true);
    Image* d = ui.Image("D", {0, 0, 10, 10}, popup->GetTransform());
    EXPECT_EQ(d->Depth(), 0) << "a canvas with its own sorting counts from zero";
    EXPECT_EQ(d->GetCanvas(), popup);
    // With its canvas disabled the image does not fall back to the parent canvas. It gets -1, the
    // depth of something not drawn.
    popup->SetEnabled(false);
    EXPECT_EQ(d->Depth(), -1);
    EXPECT_FALSE(d->IsDrawn());
}

// A canvas element that is no component: it writes down each phase it is called for. The registry
// is handed its plain address, so the queue has to be run before the object goes out of scope.
class LayoutCounter : public ICanvasElement {
public:
    explicit LayoutCounter(Transform* t) : t_(t) {}
    void Rebuild(CanvasUpdate u) override { phases.push_back(u); }
    // The object lives on the test's stack and is alive for as long as it is queued.
    bool IsDestroyed() const override { return false; }
    Transform* GetElementTransform() const override { return t_; }
    std::vector<CanvasUpdate> phases;

private:
    Transform* t_;
};

TEST_F(CanvasScene, LayoutPassRunsBeforeGraphicsAndReportsDirtyRects) {
    std::vector<RectTransform*> dirty;
    CanvasUpdateRegistry::SetLayoutDirtyHandler([&](RectTransform& r) { dirty.push_back(&r); });
    Image* img = ui.Image("Icon", {0, 0, 10, 10});
    Sprite sprite;
    sprite.rect = {0, 0, 4, 4};
    // Drops whatever creating the image reported, so that what follows comes from the sprite
    // alone.
    dirty.clear();
    img->SetSprite(&sprite);
    // A new sprite changes the preferred size, so the rect is reported, and exactly once.
    EXPECT_EQ(dirty, (std::vector<RectTransform*>{img->GetSceneObject()->GetRectTransform()}));

    LayoutCounter layout(RootTransform());
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&layout));
    EXPECT_FALSE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&layout)) << "queued once";
    // Runs the queued work now. An element queued for layout sees the three layout phases in order
    // and none of the graphic ones.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(layout.phases, (std::vector<CanvasUpdate>{CanvasUpdate::Prelayout, CanvasUpdate::Layout,
                                                        CanvasUpdate::PostLayout}));
    // The image outlives this function body while the sprite does not, so the pointer is cleared
    // first.
    img->SetSprite(nullptr);
}

} // namespace
} // namespace UITest
