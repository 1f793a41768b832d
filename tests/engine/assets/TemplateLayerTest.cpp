// Templates name their layers by the names the project settings give.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/ProjectSettings.h"
#include "tests/support/TempDir.h"

using namespace Engine;

namespace {

// Loads a settings file written to a temporary directory, then parses templates whose layers are
// given by name. The misspelt name sits on a child, so the error has to carry both the template's
// name and the path down to that child.
TEST(TemplateLayers, ALayerNameFromTheSettingsIsReadAndAnUnknownOneFailsNamingTheTemplate) {
    TestSupport::TempDir dir;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(dir.Path() / "ProjectSettings.json") << R"({"layers": {"Player": 8, "PlayerCast": 13}})";
    ProjectSettings::Load(dir.Path() / "ProjectSettings.json");
    EXPECT_NO_THROW(ObjectTemplate::Parse("Hero", R"({"name": "Hero", "layer": "Player"})"));
    try {
        ObjectTemplate::Parse("Bullet",
                              R"({"name": "Bullet", "children": [{"name": "Shot", "layer": "PlayrCast"}]})");
        ADD_FAILURE() << "an unknown layer name was accepted";
    } catch (const AssetLoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Template 'Bullet'"), std::string::npos) << what;
        EXPECT_NE(what.find("Bullet/Shot"), std::string::npos) << what;
        EXPECT_NE(what.find("unknown layer name \"PlayrCast\""), std::string::npos) << what;
    }
}

} // namespace
