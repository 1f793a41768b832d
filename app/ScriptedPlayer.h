#pragma once
// A player for headless runs of the game (make run): a new player's scripted first battles are
// played first (the stick steers them, the result popups are tapped on); once the home screen is
// back with nothing going on it enters the chapter the home screen offers through its start button
// (or goes on with the resumed run), buys the offers it can afford in each recruit phase (a hero
// with out-of-battle skills first), picks the first gen offered, challenges, steers the battles
// with the scripted stick, takes a free revive once, gives up a battle in which no enemy is hurt
// for a minute, and taps on through the result popups until the run ends. Back home it plays the
// equipment's refining paths as the chapters open them, then the challenge tab's open modes: a
// boss dungeon with its store, the competition and a sweep run (a toast for the first one still
// locked). Started on the demo save (past chapter 7) it skips the chapter run. It prints each step.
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
