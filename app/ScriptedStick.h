#pragma once
// The stick of a headless battle nobody plays: a seeded wander that leans toward the nearest enemy,
// and a finger that puts that direction on the HUD's joystick the way a player's thumb would.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Game::Battle {
class IHeroSide;
class RockerController;
} // namespace Game::Battle

namespace App {

// The direction to steer the team's leader this frame; zero when the team has no leader.
Engine::Vector2 ScriptedStick(const Game::Battle::IHeroSide& team, Engine::RandomGenerator& rng);

// A finger on the joystick, through the engine's pointer events: down on the stick's ring, a drag
// toward the wanted direction, up when there is none. The joystick turns the drag into the leader's
// direction, so the battle sees what it would see of a player. Input queued in a frame is handled in
// that frame's update.
class ScriptedStickFinger {
public:
    explicit ScriptedStickFinger(int pointerId = 1) : pointerId_(pointerId) {}

    // Queues this frame's input for `dir` (a zero vector lifts the finger). False, with nothing
    // queued, when there is no event system or the ring's centre is not on the joystick.
    bool Steer(const Game::Battle::RockerController& rocker, Engine::Vector2 dir);
    // Lifts the finger if it is down.
    void Lift();
    bool IsDown() const { return down_; }

private:
    int pointerId_;
    bool down_ = false;
    Engine::Vector2 press_;
    Engine::Vector2 last_;
};

} // namespace App
