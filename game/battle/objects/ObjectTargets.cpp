#include "game/battle/objects/ObjectTargets.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"

namespace Game::Battle {

bool ObjectTargets::IsLive(const BattleRole* role) {
    if (!role || !role->IsAlive) return false;
    const RoleData* data = role->GetRoleData();
    return !data || data->CurHP > 0;
}

BattleRole* ObjectTargets::NearestEnemyExclude(const BattleSceneObject& from,
                                               const std::vector<int32_t>& exclude) {
    const std::vector<BattleRole*>* enemies = from.GetEnemyRoleList();
    if (!enemies) return nullptr;
    Engine::Vector2 pos = from.GetPos();
    BattleRole* best = nullptr;
    float bestSq = 0;
    for (BattleRole* r : *enemies) {
        if (!IsLive(r)) continue;
        if (std::find(exclude.begin(), exclude.end(), r->Id) != exclude.end()) continue;
        float sq = (r->GetPos() - pos).SqrMagnitude();
        if (!best || sq < bestSq) {
            best = r;
            bestSq = sq;
        }
    }
    return best;
}

BattleRole* ObjectTargets::RandomEnemy(const BattleSceneObject& from) {
    const std::vector<BattleRole*>* enemies = from.GetEnemyRoleList();
    if (!enemies || enemies->empty()) return nullptr;
    int n = static_cast<int>(enemies->size());
    BattleRole* r = (*enemies)[static_cast<size_t>(Engine::Random::Range(0, n))];
    return IsLive(r) ? r : nullptr;
}

} // namespace Game::Battle
