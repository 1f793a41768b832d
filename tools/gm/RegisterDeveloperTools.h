#pragma once
// The developer tools of a developer build: the GM panel's view, the in-game product grant and the
// tester's entry. App registration passes Tools::kDeveloperBuild; with false nothing is registered.
#include "engine/tasks/Task.h"

namespace Tools {

void RegisterDeveloperTools(bool developerBuild);

// Opens the GM panel's view once the home screen is shown (game --gm). Ends at once, with a
// warning, where the panel is not registered.
Engine::Task<> OpenPanelAfterHome();

} // namespace Tools
