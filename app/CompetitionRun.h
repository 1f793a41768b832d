#pragma once
// `game --competition --seed N`: once the game has started on the demo save, enters the competition
// against the backend, sets a defence team, challenges the first challenger, plays the battle to
// its result, taps OK on the result view, prints the new rank and score and the battle's hash, and
// quits.
#include <cstdint>

#include "engine/tasks/Task.h"

namespace App {

// Runs the challenge; the game quits when it is over. True when the battle was played and counted.
Engine::Task<bool> PlayCompetition(uint64_t seed);
// Whether the last run's battle was played and counted (false before one ends).
bool CompetitionCounted();

} // namespace App
