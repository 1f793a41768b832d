/*
 * Judges roles by flag and HP: null is dead, and without role data the flag alone decides.
 */
#include "game/battle/objects/ObjectTargets.h"

#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"

namespace Game::Battle {

bool ObjectTargets::IsLive(const BattleRole* role) {
    if (!role || !role->IsAlive) return false;
    const RoleData* data = role->GetRoleData();
    return !data || data->CurHP > 0;
}

} // namespace Game::Battle
