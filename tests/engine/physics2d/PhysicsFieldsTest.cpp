// Every declared field of the physics components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/physics2d/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(PhysicsFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterPhysics2D();
    TestSupport::CheckEveryDeclaredField();
}

} // namespace
