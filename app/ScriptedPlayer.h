#pragma once
// A player for headless runs of the game (make run): a new player's scripted first battles are
// played first (the stick steers them, the result popups are tapped on); once the home screen is
// back with nothing going on it enters chapter 1 as the home screen's start button does (or goes on
// with the resumed run), buys the first offer it can afford in each recruit phase, picks the first
// gen offered, challenges, steers the battles with the scripted stick, takes a free revive once,
// gives up a battle in which no enemy is hurt for a minute, and taps on through the result popups
// until the run ends. Back home it opens the challenge tab (a toast while it is locked). Started on
// the demo save (past chapter 7) it skips chapter 1 and plays the hub's modes instead: a boss
// dungeon (recruit, battle, result), back to the hub, then a sweep run. It prints each step.
// Its routes are the Player*.cpp files, one per screen or family of screens (PlayerRoutes.h).
#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"

namespace App {

namespace Play {
struct PlayerState;
}

class ScriptedPlayer {
public:
    // With `demoSave` the game start first moves the save past chapter 7 (ApplyDemoSave).
    explicit ScriptedPlayer(uint64_t seed, bool demoSave = false);
    ~ScriptedPlayer();
    // Runs until the run has ended and the home screen is back, or the game quits.
    Engine::Task<> Play();
    bool Finished() const;
    // Past chapter 7, the tutorial done and stamina for the hub's modes; a save further on keeps
    // its progress.
    static void ApplyDemoSave();

private:
    std::shared_ptr<Play::PlayerState> s_;
};

} // namespace App
