// Layer names, sorting layers and the collision matrix come from the project settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayer.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

// Each test works on a content folder of its own. The content path belongs to the whole process,
// so SetUp keeps the former value and TearDown puts it back; otherwise later tests would look into
// a temporary folder.
class ProjectSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        saved = Application::ContentPath();
        // An ofstream does not create missing folders, so without this step Write would silently
        // produce no file.
        std::filesystem::create_directories(dir.Path() / "settings");
        Application::SetContentPath(dir.Path());
    }
    void TearDown() override { Application::SetContentPath(saved); }
    void Write(const std::string& text) {
        std::ofstream(dir.Path() / "settings" / "ProjectSettings.json", std::ios::binary) << text;
    }
    TestSupport::TempDir dir;
    std::filesystem::path saved;
};

// The position in sortingLayers matters, not the id: Back stands before Default and UIBottom after
// it. A collision pair may name its layers or number them.
constexpr const char* kSettings = R"({
    "layers": {"Player": 8, "Enemy": 10, "PlayerCast": 13},
    "sortingLayers": [{"name": "Back", "id": 3}, {"name": "Default", "id": 0}, {"name": "UIBottom", "id": 100}],
    "ignoredLayerCollisions": [["PlayerCast", "Player"], [10, 10]]
})";

TEST_F(ProjectSettingsTest, LayersSortingLayersAndTheCollisionMatrixComeFromTheFile) {
    Write(kSettings);
    ProjectSettings::Load();
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("PlayerCast"), 13);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "the engine's own layers stay";
    // Each layer sets the bit of its number, so the mask is 256 + 1024 = 1280.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy"}), (1 << 8) | (1 << 10));
    // Values count from Default's place in the list: Back is at 0 and Default at 1, which gives
    // -1, although Back has the id 3.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Back")), -1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("UIBottom")), 1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(13, 8));
    // The file lists the pair once, as PlayerCast and Player; the matrix must answer alike in both
    // orders.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 13));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 10));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));

    // A new world starts from the engine's defaults until it reads the file again.
    World::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(13, 8));
}

TEST_F(ProjectSettingsTest, WithoutAFileTheDefaultsStay) {
    ProjectSettings::Load();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(SortingLayer::Layers().size(), 1u);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
}

TEST_F(ProjectSettingsTest, AMalformedFileIsRefusedNamingWhatIsWrongAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule. In the second and the sixth, "Player": 8 is valid by itself and
    // the error comes later, so they show that nothing is applied before the whole file has
    // passed.
    const Case cases[] = {
        {R"({"layers": {"Player": 3}})", "must be a number from 8 to 31"},
        {R"({"layers": {"Player": 8, "Enemy": "8"}})", "\"Enemy\" must be a number"},
        {R"({"layers": {"UI": 9}})", "the layer name \"UI\" is taken"},
        {R"({"sortingLayers": [{"name": "Back", "id": 3}]})", "must keep \"Default\""},
        {R"({"sortingLayers": [{"name": "Default", "id": 0}, {"name": "A", "id": 0}]})", "used twice"},
        {R"({"layers": {"Player": 8}, "ignoredLayerCollisions": [["Player", "Ghost"]]})",
         "unknown layer \"Ghost\""},
        {R"({"ignoredLayerCollisions": [[8]]})", "a pair of layers"},
        {R"({"layer": {}})", "unknown member \"layer\""},
        {R"({"layers": )", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        try {
            ProjectSettings::Load();
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ProjectSettingsError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("ProjectSettings.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
        // Checked after each refusal, because a layer left behind by one case would falsify the
        // next.
        EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
        EXPECT_EQ(SortingLayer::Layers().size(), 1u);
    }
}

} // namespace
