// Every declared field of the UI components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/ui/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(UIFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterUI();
    // A slider's value is rounded and limited by its range, a dropdown's by its options.
    TestSupport::CheckEveryDeclaredField({"Slider.value", "Dropdown.value"});
}

} // namespace
