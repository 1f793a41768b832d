#pragma once

namespace Game::Runtime {

// The boss dungeons' views and the widgets of their templates.
void RegisterDungeonViews();

} // namespace Game::Runtime
