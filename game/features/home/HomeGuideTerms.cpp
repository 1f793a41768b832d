#include "game/features/home/HomeGuideTerms.h"

namespace Game::Runtime {

// FIXME: the tutorial guide is built beside the home screen; until the two join, there is no
// guide instance.
Lumo::Game::UI::GuideSystem* HomeGuideInstance() {
    return nullptr;
}

// FIXME: the tutorial guide's IsGuideShowing once it joins; until then no guide ever shows.
bool IsHomeGuideShowing(const Lumo::Game::UI::GuideSystem*) {
    return false;
}

} // namespace Game::Runtime
