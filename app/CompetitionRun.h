#pragma once
// `game --competition --seed N`: once the game has started on the demo save, enters the competition
// against the backend, sets a defence team, challenges the first player among the challengers (else
// the first robot) from its button, plays the battle to its result, taps OK on the result view,
// prints the new rank and score and the battle's hash; then challenges another opponent from the
// list that result left, opens the battle records and takes revenge on the first record that offers
// it, and quits.
#include <cstdint>
#include <optional>

#include <string>

#include "engine/tasks/Task.h"

namespace Game::Battle {
class BattleSystem;
}

namespace App {

// Runs the challenges; the game quits when they are over. True when each battle was played and
// counted. Without a saved defence team the run saves the first `teamSize` owned heroes (all the
// places it has when none).
Engine::Task<bool> PlayCompetition(uint64_t seed, std::optional<int> teamSize);
// Whether the last run's battles were played and counted (false before they end).
bool CompetitionCounted();
// Both teams of the competition battle at its result: "n of m heroes standing, HP h against ...".
std::string CompetitionStanding(Game::Battle::BattleSystem* battle);

} // namespace App
