#pragma once
// The stick of a headless battle nobody plays: a seeded wander that leans toward the nearest enemy.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Game::Battle {
class IHeroSide;
}

namespace App {

// The direction to steer the team's leader this frame; zero when the team has no leader.
Engine::Vector2 ScriptedStick(const Game::Battle::IHeroSide& team, Engine::RandomGenerator& rng);

} // namespace App
