#pragma once

namespace Game::Runtime {

// The competition's storage record.
void RegisterCompetition();

} // namespace Game::Runtime
