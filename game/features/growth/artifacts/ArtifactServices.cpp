#include "game/features/growth/artifacts/ArtifactServices.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"

namespace Game::Runtime {
namespace {

struct State {
    std::shared_ptr<IArtifactScreens> screens;
    std::shared_ptr<IGiftTrigger> giftTrigger;
};

State& S() {
    static State s;
    return s;
}

} // namespace

void StandInArtifactScreens::OpenArtifactTipsView(ArtifactTipsViewParam param) {
    Engine::Log::Info("artifacts: ArtifactTipsView would show artifact " + std::to_string(param.Id) +
                      (param.ArtifactTipType == ArtifactTipType::ShowBottom ? " (from a slot)" : ""));
}

Engine::Task<>
StandInArtifactScreens::OpenArtifactStarRiseSuccessView(ArtifactStarRiseSuccessViewParam param) {
    Engine::Log::Info(std::string("artifacts: ArtifactStarRiseSuccessView would show the ") +
                      (param.Type == ArtifactUpType::StartUp ? "star rise" : "quench") + " of artifact " +
                      std::to_string(param.Id));
    auto shown = Engine::NextFrame();
    co_await shown;
}

IArtifactScreens& ArtifactServices::Screens() {
    if (!S().screens) S().screens = std::make_shared<StandInArtifactScreens>();
    return *S().screens;
}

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

void ArtifactServices::Reset() {
    S() = State{};
}

} // namespace Game::Runtime
