#include "game/features/home/HomeGuideTerms.h"

#include "game/features/home/guide/GuideSystem.h"

namespace Game::Runtime {

Lumo::Game::UI::GuideSystem* HomeGuideInstance() {
    return Lumo::Game::UI::GuideSystem::Instance();
}

// The engine removes itself once the tutorial is complete, so the instance a screen took may be
// gone: ask the live one.
bool IsHomeGuideShowing(const Lumo::Game::UI::GuideSystem*) {
    using Lumo::Game::UI::GuideSystem;
    return GuideSystem::HasInstance() && GuideSystem::Instance()->IsGuideShowing();
}

} // namespace Game::Runtime
