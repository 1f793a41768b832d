/*
 * Holds the process-wide artifact screens and gift trigger, each created with its default on first
 * use unless one has been set before.
 */
#include "game/features/growth/artifacts/ArtifactServices.h"

#include "engine/core/ProcessReset.h"
#include "game/features/growth/artifacts/views/ArtifactScreens.h"

namespace Game::Runtime {
namespace {

struct State {
    std::shared_ptr<IArtifactScreens> screens;
    std::shared_ptr<IGiftTrigger> giftTrigger;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

} // namespace

IArtifactScreens& ArtifactServices::Screens() {
    if (!S().screens) S().screens = std::make_shared<ArtifactScreens>();
    return *S().screens;
}

// Setting null brings the default back at the next Screens call.
void ArtifactServices::SetScreens(std::shared_ptr<IArtifactScreens> screens) {
    S().screens = std::move(screens);
}

IGiftTrigger& ArtifactServices::GiftTrigger() {
    if (!S().giftTrigger) S().giftTrigger = std::make_shared<StandInGiftTrigger>();
    return *S().giftTrigger;
}

void ArtifactServices::SetGiftTrigger(std::shared_ptr<IGiftTrigger> trigger) {
    S().giftTrigger = std::move(trigger);
}

// Drops both services; the next getter call creates a default again.
void ArtifactServices::Reset() {
    S() = State{};
}

namespace {
const Engine::ProcessReset kReset(&ArtifactServices::Reset);
} // namespace

} // namespace Game::Runtime
