// The dimming overlay with a hole: taps inside the hole reach what is under it, taps elsewhere
// are taken by the overlay, and the hole follows its target.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/UITestInput.h"
#include "tests/engine/ui/CanvasFixture.h"

namespace UITest {
namespace {

class MaskHoleScene : public CanvasScene {
protected:
    void SetUp() override {
        CanvasScene::SetUp();
        target = MakeButton("Target", {100, 100, 200, 80}, &targetClicks);
        other = MakeButton("Other", {600, 600, 200, 80}, &otherClicks);
        SceneObject* overlay = SceneObject::Create("Guide", RootTransform());
        Stretch(overlay);
        hole = overlay->AddComponent<MaskHole>();
        hole->SetColor({0, 0, 0, 0.7f});
        Record(overlay);
    }
    Button* MakeButton(const std::string& name, Rect r, int* clicks) {
        auto* b = ui.Image(name, r)->GetSceneObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    Button *target = nullptr, *other = nullptr;
    int targetClicks = 0, otherClicks = 0;
    MaskHole* hole = nullptr;
};

TEST_F(MaskHoleScene, TapsPassOnlyThroughTheHole) {
    EXPECT_FALSE(UITestInput::Tap(*target->GetSceneObject())) << "no hole yet: the overlay takes everything";
    hole->Fit(target->GetRectTransform());

    struct Case {
        Vector2 point;
        const char* top;
    } cases[] = {
        {{200, 140}, "Target"}, // the hole's centre
        {{101, 101}, "Target"}, // just inside its lower-left corner
        {{299, 179}, "Target"}, // just inside its upper-right corner
        {{99, 140}, "Guide"},   // just left of it
        {{200, 181}, "Guide"},  // just above it
        {{700, 640}, "Guide"},  // over the other button
        {{50, 2000}, "Guide"},  // over nothing
    };
    for (auto& c : cases) {
        SceneObject* hit = eventSystem->TopObjectAt(c.point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.top) << c.point.x << ", " << c.point.y;
    }
    EXPECT_TRUE(UITestInput::Tap(*target->GetSceneObject()));
    EXPECT_FALSE(UITestInput::Tap(*other->GetSceneObject()));
    UITestInput::TapAt({700, 640});
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // The overlay sees the taps it takes (a guide closes on a press outside the hole).
    EXPECT_NE(std::find(log.begin(), log.end(), "click Guide"), log.end());
}

TEST_F(MaskHoleScene, HoleFollowsItsTargetAndCanClose) {
    hole->Fit(target->GetRectTransform());
    // In the overlay's own space, whose origin is the screen's centre (540, 1080).
    EXPECT_EQ(hole->HoleRect(), (Rect{-440, -980, 200, 80}));
    EXPECT_EQ(hole->HoleWorldPosition(), (Vector3{200, 140, 0}));

    target->GetRectTransform()->SetAnchoredPosition({400, 900});
    EXPECT_TRUE(UITestInput::Tap(*target->GetSceneObject())) << "fitted to where the target is now";
    EXPECT_EQ(targetClicks, 1);

    hole->Fit(other->GetRectTransform());
    EXPECT_FALSE(UITestInput::Tap(*target->GetSceneObject()));
    EXPECT_TRUE(UITestInput::Tap(*other->GetSceneObject()));

    hole->Fit(nullptr);
    EXPECT_FALSE(hole->HasHole());
    EXPECT_FALSE(UITestInput::Tap(*other->GetSceneObject()));
}

TEST_F(MaskHoleScene, MeshDimsAroundTheHole) {
    hole->Fit(target->GetRectTransform());
    hole->UpdateGeometryIfDirty();
    const UIMesh& mesh = hole->Mesh();
    ASSERT_EQ(mesh.vertices.size(), 16u) << "below, above, left and right of the hole";
    float area = 0;
    for (size_t q = 0; q < 4; ++q) {
        Vector3 a = mesh.vertices[q * 4].position, c = mesh.vertices[q * 4 + 2].position;
        area += (c.x - a.x) * (c.y - a.y);
        EXPECT_EQ(mesh.vertices[q * 4].color, (Color32{0, 0, 0, 178}));
    }
    EXPECT_FLOAT_EQ(area, 1080.0f * 2160 - 200 * 80) << "everything but the hole is dimmed";

    // Moving the target rebuilds the mesh by the next draw.
    target->GetRectTransform()->SetAnchoredPosition({0, 0});
    TestLoop::Frames(1);
    EXPECT_FALSE(hole->VerticesDirty());
    EXPECT_EQ(hole->Mesh().vertices.size(), 8u) << "a hole in the corner leaves two strips";
}

} // namespace
} // namespace UITest
