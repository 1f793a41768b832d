// Every declared field of the skeleton components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/anim/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(AnimFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterAnim();
    TestSupport::CheckEveryDeclaredField();
}

} // namespace
