#pragma once
// What the home screen and the task hints read of the tutorial guide: its instance, taken once
// when they are created, and whether it is showing. Both hold back their own prompts meanwhile.
namespace Lumo::Game::UI {
class GuideSystem;
}

namespace Game::Runtime {

// The guide singleton, created when there is none (it removes itself once the tutorial is done).
Lumo::Game::UI::GuideSystem* HomeGuideInstance();
// Whether the guide overlay is showing a group; false without a guide.
bool IsHomeGuideShowing(const Lumo::Game::UI::GuideSystem* guide);

} // namespace Game::Runtime
