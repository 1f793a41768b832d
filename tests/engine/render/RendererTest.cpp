// Renderers keep what a window would draw: sorting, property blocks, sprites with their sizes,
// lines, trails and world texts; templates set them up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Register.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Matchers.h"

namespace {

using namespace Engine;
using TestSupport::ExpectLog;

// The caller owns the sprite, while a renderer is handed only the plain pointer, so the result
// must be kept for as long as the sprite is to be drawn. Sizes are in pixels, 100 to a world unit.
std::unique_ptr<Sprite> MakeSprite(float w, float h, Vector2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_unique<Sprite>();
    s->name = "bar";
    s->rect = {0, 0, w, h};
    s->pivot = pivot;
    return s;
}

// Sorting compares the layer first and the order only within one layer. Both renderers start in
// Default, where 66 draws after 65; once the shadow moves to a layer added later, its lower order
// no longer matters.
TEST(RendererTest, RenderersKeepTheirSortingAndDrawByLayerThenOrder) {
    SortingLayer::Add(100, "UIBottom");
    SortingLayer::Add(101, "UIMiddle");
    auto* o = SceneObject::Create("Role");
    auto* body = o->AddComponent<MeshRenderer>();
    auto* shadow = o->AddComponent<SpriteRenderer>();
    body->sortingOrder = 66;
    shadow->sortingOrder = 65;
    EXPECT_TRUE(body->DrawsAfter(*shadow));
    EXPECT_EQ(body->SortingLayerName(), "Default");

    shadow->SetSortingLayerName("UIMiddle");
    EXPECT_EQ(shadow->sortingLayerID, 101);
    EXPECT_EQ(shadow->SortingLayerName(), "UIMiddle");
    EXPECT_TRUE(shadow->DrawsAfter(*body)) << "a higher layer wins over the order";
    shadow->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(shadow->sortingLayerID, 0) << "an unknown layer is Default";

    // The battle sorts every renderer of an effect, inactive ones too.
    auto* child = SceneObject::Create("Trail", o->GetTransform());
    child->AddComponent<TrailRenderer>();
    child->SetActive(false);
    // The argument true includes inactive objects. Asking for the base type finds the mesh, the
    // sprite and the trail renderer together, hence three.
    auto all = o->GetComponentsInChildren<Renderer>(true);
    ASSERT_EQ(all.size(), 3u);
    for (Renderer* r : all)
        r->sortingOrder = 70;
    EXPECT_EQ(child->GetComponent<TrailRenderer>()->sortingOrder, 70);
}

TEST(RendererTest, PropertyBlocksAreCopiedInAndOut) {
    auto* r = SceneObject::Create("Role")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock black;
    black.SetColor("_Black", {0.627451f, 0.627451f, 0.627451f, 1});
    r->SetPropertyBlock(black);
    // The block is changed after it was handed over; a renderer that kept a reference would now
    // report black.
    black.SetColor("_Black", Color::Black());
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_TRUE(r->HasPropertyBlock());
    EXPECT_EQ(read.GetColor("_Black"), (Color{0.627451f, 0.627451f, 0.627451f, 1}))
        << "the renderer has its own copy";
    // A missing color reads as Clear and a missing float as 0, so only HasColor can tell a missing
    // color from one set to Clear.
    EXPECT_FALSE(read.HasColor("_Color"));
    EXPECT_EQ(read.GetColor("_Color"), Color::Clear());
    EXPECT_EQ(read.GetFloat("_Blend"), 0.0f);

    // Setting an empty block is the way to remove one, and HasPropertyBlock must then answer as it
    // did before the first was set.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock()) << "an empty block clears";
}

TEST(RendererTest, ASpriteKeepsItsSlicedSizeAndBounds) {
    auto sprite = MakeSprite(200, 20, {0, 0.5f}); // 2 x 0.2 world units, pivot at the left
    auto* o = SceneObject::Create("HPBar");
    o->GetTransform()->SetPosition({1, 2, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite.get());
    EXPECT_EQ(r->Size(), (Vector2{2, 0.2f})) << "simple mode follows the sprite";
    Bounds b = r->GetBounds();
    // The pivot lies at the left edge and at half the height, so from position (1, 2) the sprite
    // spans x from 1 to 1 + 2 = 3 and y from 2 - 0.1 to 2 + 0.1.
    EXPECT_THAT(b.Min(), TestSupport::VecNear({1, 1.9f, 0}));
    EXPECT_THAT(b.Max(), TestSupport::VecNear({3, 2.1f, 0}));

    r->SetDrawMode(SpriteDrawMode::Sliced);
    // In sliced mode the renderer's own width counts: the right edge moves to 1 + 0.5 = 1.5. The
    // sprite is then set again, because that must not bring back its natural size.
    r->SetSize({0.5f, 0.2f});
    b = r->GetBounds();
    EXPECT_THAT(b.Max(), TestSupport::VecNear({1.5f, 2.1f, 0}));
    r->SetSprite(sprite.get());
    EXPECT_EQ(r->Size(), (Vector2{0.5f, 0.2f})) << "sliced keeps its size";

    // Flipping mirrors around the pivot, not around the middle: the local span from 0 to 0.5
    // becomes -0.5 to 0. The scale doubles it to -1 to 0, and the position 1 shifts it to 0 to 1.
    r->flipX = true;
    o->GetTransform()->SetLocalScale({2, 1, 1});
    b = r->GetBounds();
    EXPECT_THAT(b.Min(), TestSupport::VecNear({0, 1.9f, 0}));
    EXPECT_THAT(b.Max(), TestSupport::VecNear({1, 2.1f, 0}));

    // The renderer does not own the sprite, but it must notice that the sprite is gone and return
    // null instead of a dangling pointer.
    sprite.reset();
    EXPECT_EQ(r->GetSprite(), nullptr);
}

TEST(RendererTest, ALineKeepsItsPoints) {
    auto* o = SceneObject::Create("Chain");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(0);
    std::vector<Vector3> points{{0, 0}, {1, 2}, {3, -1}};
    line->SetPositions(points);
    EXPECT_EQ(line->PositionCount(), 3);
    line->SetPosition(1, {1, 3});
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 3}));
    // The bounds follow the replaced point: the highest y is now 3 from the second point, and the
    // lowest is -1 from the third.
    Bounds b = line->GetBounds();
    EXPECT_THAT(b.Min(), TestSupport::VecNear({0, -1, 0}));
    EXPECT_THAT(b.Max(), TestSupport::VecNear({3, 3, 0}));

    // Points in local space move with the object, so the lowest x goes from 0 to 10 without any
    // point being changed.
    line->useWorldSpace = false;
    o->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_THAT(line->GetBounds().Min(), TestSupport::VecNear({10, -1, 0}));

    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions().size(), 1u);
    // An index out of range is logged and otherwise ignored; reading one returns the zero vector.
    // The expectation is set before the call that logs.
    ExpectLog("LineRenderer.SetPosition: index 4 is out of bounds");
    line->SetPosition(4, {});
    ExpectLog("LineRenderer.GetPosition: index -1");
    EXPECT_EQ(line->GetPosition(-1), Vector3{});
}

TEST(RendererTest, ATrailFollowsItsObjectAndFades) {
    auto* o = SceneObject::Create("Blade");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // The object has a new place in each of the ten frames and the trail lays one point per frame,
    // the last at 9 * 0.5 = 4.5.
    for (int i = 0; i < 10; ++i) {
        o->GetTransform()->SetPosition({i * 0.5f, 0, 0});
        TestLoop::Frames(1);
    }
    EXPECT_EQ(trail->PositionCount(), 10);
    EXPECT_EQ(trail->GetPosition(9), (Vector3{4.5f, 0}));
    TestLoop::Frames(5);
    EXPECT_EQ(trail->PositionCount(), 10) << "standing still lays no point";
    // The wait equals the trail's time, so all ten points laid before it have expired. The one
    // that remains was laid during the wait, though the object stood still.
    TestLoop::Seconds(0.5);
    EXPECT_EQ(trail->PositionCount(), 1) << "old points fade; a fresh one marks where it stands";

    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = false;
    // The object moves while emission is off, so the empty trail is not merely the result of
    // standing still.
    o->GetTransform()->SetPosition({9, 0, 0});
    TestLoop::Frames(2);
    EXPECT_EQ(trail->PositionCount(), 0);
    // Emission is switched on again so that only the disabled component can explain the empty
    // trail.
    trail->emitting = true;
    trail->SetEnabled(false);
    TestLoop::Frames(2);
    EXPECT_EQ(trail->PositionCount(), 0) << "a disabled trail lays nothing";
}

TEST(RendererTest, AWorldTextBringsItsMeshRenderer) {
    auto* o = SceneObject::Create("Damage");
    auto* text = o->AddComponent<TextMesh>();
    text->text = "闪避";
    text->color = {1, 0, 0, 1};
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
    // Adding the text also adds the mesh renderer that it draws with, and exactly one of them.
    EXPECT_EQ(o->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(text->anchor, TextAnchor::UpperLeft);
}

// Both tests build objects from templates, which find component types by name, so the types are
// registered before each test.
class RenderTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRender(); }
};

TEST_F(RenderTemplateTest, TemplatesSetUpRenderers) {
    // Layer and atlas must exist before the template is instantiated, since it refers to both by
    // name only.
    SortingLayer::Add(7, "Effects");
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name = "Battle";
    Sprite def;
    def.name = "square";
    def.rect = {0, 0, 100, 100};
    atlas->AddSprite(def);
    // The manager gets a plain pointer and the test keeps the ownership, so the atlas has to
    // outlive the objects' use of it.
    SpriteAtlasManager::Register(atlas.get());

    auto tpl = ObjectTemplate::Parse("Effect", R"({
        "components": [
            {"type": "SpriteRenderer", "sprite": {"atlas": "Battle", "name": "square"}, "drawMode": "Sliced",
             "size": [3, 0.5], "color": "#FF000080", "flipX": true, "sortingLayerName": "Effects", "sortingOrder": 52,
             "material": "Additive"},
            {"type": "LineRenderer", "positions": [[0, 0], [1, 1, 1]], "startWidth": 0.2, "useWorldSpace": false},
            {"type": "TrailRenderer", "time": 0.3, "emitting": false, "sortingOrder": 51},
            {"type": "TextMesh", "text": "+10", "fontSize": 32, "anchor": "MiddleCenter", "alignment": "Center"},
            {"type": "MeshRenderer", "sortingOrder": 76}
        ]})");
    SceneObject* o = tpl->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* s = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(s->GetSprite(), nullptr);
    EXPECT_EQ(s->GetSprite()->name, "square");
    EXPECT_EQ(s->DrawMode(), SpriteDrawMode::Sliced);
    // The sprite of 100 by 100 pixels would be 1 by 1 unit; in sliced mode the size from the
    // template wins.
    EXPECT_EQ(s->Size(), (Vector2{3, 0.5f}));
    // The last two digits of the color are its alpha: hexadecimal 80 is 128, which gives 128 /
    // 255, about 0.5.
    EXPECT_EQ(s->color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->sortingLayerID, 7);
    EXPECT_EQ(s->sortingOrder, 52);
    EXPECT_EQ(s->materialName, "Additive");
    auto* line = o->GetComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 1, 1}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FALSE(o->GetComponent<TrailRenderer>()->emitting);
    auto* text = o->GetComponent<TextMesh>();
    EXPECT_EQ(text->text, "+10");
    EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
    // The text stands before the mesh renderer in the list and needs one itself. The later entry
    // must configure that same renderer and not add a second.
    EXPECT_EQ(o->GetComponents<MeshRenderer>().size(), 1u) << "the template's own renderer serves the text";
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->sortingOrder, 76);
}

// Each component has one bad field: an unknown enum name, a value of the wrong JSON type, or a
// point with a single number. The text still parses as a template; the failure comes from
// Instantiate, which logs it and returns null, not an object with the field left out.
TEST_F(RenderTemplateTest, BadRendererFieldsFailTheTemplate) {
    for (const char* component :
         {R"({"type": "SpriteRenderer", "drawMode": "Filled"})", R"({"type": "SpriteRenderer", "sprite": 3})",
          R"({"type": "LineRenderer", "positions": [[0]]})", R"({"type": "TextMesh", "anchor": "Middle"})",
          R"({"type": "ParticleSystem", "main": {"loop": 1}})",
          R"({"type": "MeshRenderer", "sortingOrder": "high"})"}) {
        SCOPED_TRACE(component);
        ExpectLog("Cannot instantiate template 'Bad'");
        auto tpl = ObjectTemplate::Parse("Bad", std::string(R"({"components": [)") + component + "]}");
        EXPECT_EQ(tpl->Instantiate(), nullptr);
    }
}

} // namespace
