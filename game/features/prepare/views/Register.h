#pragma once

namespace Game::Runtime {

// The run's screens: their widgets, views and the screens the run opens.
void RegisterPrepareViews();

} // namespace Game::Runtime
