#pragma once
// Whether a spawned object's component still treats a role as alive.
namespace Game::Battle {

class BattleRole;

struct ObjectTargets {
    // Alive and above 0 HP: a role that the last hit killed reads as dead at once.
    static bool IsLive(const BattleRole* role);
};

} // namespace Game::Battle
