#pragma once
// A player for headless runs of the game (make run): a new player's scripted first battles are
// played first (the stick steers them, the result popups are tapped on); once the home screen is
// back with nothing going on it enters chapter 1 as the home screen's start button does (or goes on
// with the resumed run), buys the first offer it can afford in each recruit phase, picks the first
// gen offered, challenges, steers the battles with the scripted stick, takes a free revive once,
// gives up a battle in which no enemy is hurt for a minute, and taps on through the result popups
// until the run ends. It prints each battle, each purchase and the run's result.
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"

namespace App {

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(uint64_t seed);
    ~ScriptedPlayer();
    // Runs until the run has ended and the home screen is back, or the game quits.
    Engine::Task<> Play();
    bool Finished() const;

private:
    struct State;
    std::shared_ptr<State> s_;
};

} // namespace App
