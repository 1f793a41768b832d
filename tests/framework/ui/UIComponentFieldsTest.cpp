// Every declared field of the view framework's components (view controllers included) reads from
// a template and survives a copy.
#include <gtest/gtest.h>

#include "tests/engine/core/ComponentFieldsCheck.h"
#include "tests/fixtures/ui/UIFixture.h"

namespace {

class UIComponentFields : public TestSupport::UITest {};

TEST_F(UIComponentFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    for (const char* name : {"UIController", "SafeAreaAdapter", "RectTransformSizeFitter", "UIOrder",
                             "Typewriter", "RadarChart", "Projectile", "ProjectileArcRenderer",
                             "CameraAdjustment", "UIAlertViewController", "TestViewController"}) {
        const auto* e = Engine::ComponentRegistry::Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_NE(e->describeFields, nullptr) << name << " is read from its Fields list";
    }
    // A slider's value is rounded and limited by its range, a dropdown's by its options.
    TestSupport::CheckEveryDeclaredField({"Slider.value", "Dropdown.value"});
}

} // namespace
