// Every declared field of the audio components reads from a template and survives a copy.
#include <gtest/gtest.h>

#include "engine/audio/Register.h"
#include "tests/engine/core/ComponentFieldsCheck.h"

namespace {

TEST(AudioFields, EveryDeclaredFieldReadsAndSurvivesACopy) {
    Engine::RegisterAudio();
    TestSupport::CheckEveryDeclaredField();
}

} // namespace
