#pragma once
// A player for headless runs of the game (make run): once the start-up reaches the home screen it
// enters chapter 1 (or goes on with the resumed run), buys the first offer it can afford in each
// recruit phase, picks the first gen offered, challenges, steers the battles with the scripted
// stick, takes a free revive once, and taps on through the result popups until the run ends.
// It prints each level, each purchase and the run's result.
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
