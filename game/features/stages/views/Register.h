#pragma once

namespace Game::Runtime {

// The stage screens: their widgets, views, and the screens the stage flows open.
void RegisterStageViews();

} // namespace Game::Runtime
