#include "app/ScriptedStick.h"

#include <cmath>
#include <numbers>

#include "game/battle/BattleRole.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyEvents.h"

namespace App {

using namespace Game::Battle;

Engine::Vector2 ScriptedStick(const IHeroSide& team, Engine::RandomGenerator& rng) {
    BattleRole* leader = team.GetLeader();
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    if (!leader) return {};
    Engine::Vector2 to;
    float best = 1e9f;
    if (reg)
        for (BattleEnemy* e : reg->EnemyList()) {
            float d = Engine::Vector2::Distance(e->GetPos(), leader->GetPos());
            if (d < best) {
                best = d;
                to = e->GetPos() - leader->GetPos();
            }
        }
    float a = rng.Range(0.0f, 2 * std::numbers::pi_v<float>);
    Engine::Vector2 wander(std::cos(a), std::sin(a));
    Engine::Vector2 dir = to.Magnitude() > 1e-3f ? to.Normalized() + wander * 0.6f : wander;
    return dir.Normalized();
}

} // namespace App
