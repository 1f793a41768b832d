// Every declared field of the renderer components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/render/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(RenderFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterRender();
    TestSupport::CheckEveryDeclaredField();
}

} // namespace
