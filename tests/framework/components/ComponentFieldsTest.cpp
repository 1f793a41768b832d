// Every declared field of the scene utility components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/ui/Register.h"
#include "framework/components/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(SceneComponentFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterUI();
    Lumo::Components::RegisterComponents();
    // A slider's value is rounded and limited by its range, a dropdown's by its options.
    TestSupport::CheckEveryDeclaredField({"Slider.value", "Dropdown.value"});
}

} // namespace
