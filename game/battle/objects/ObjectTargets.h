#pragma once
// The two enemy searches the spawned-object components make from an object's own side.
#include <cstdint>
#include <vector>

namespace Game::Battle {

class BattleSceneObject;
class BattleRole;

struct ObjectTargets {
    // Alive and above 0 HP: a role that the last hit killed reads as dead at once.
    static bool IsLive(const BattleRole* role);
    // The nearest living enemy (squared distance, the first of equally near ones) whose id is not
    // excluded; null when there is none.
    static BattleRole* NearestEnemyExclude(const BattleSceneObject& from,
                                           const std::vector<int32_t>& exclude);
    // A living enemy drawn uniformly from the object's enemy list; null when it is empty.
    static BattleRole* RandomEnemy(const BattleSceneObject& from);
};

} // namespace Game::Battle
