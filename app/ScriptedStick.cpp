/*
 * Picks a steering direction from the positions of the leader and the enemies, and turns such a
 * direction into pointer events on the on-screen stick. The direction is worked out afresh on each
 * call, with the random generator as its only lasting state. The finger remembers between calls
 * whether it is down, where it pressed and where it last moved, so one press becomes a continuous
 * drag until it is lifted.
 */
#include "app/ScriptedStick.h"

#include <cmath>
#include <numbers>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITestInput.h"
#include "game/battle/BattleRole.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/EnemyEvents.h"
#include "game/battle/hud/RockerController.h"

namespace App {

using namespace Game::Battle;

// With a leader, one random number is drawn per call whether or not there are enemies; without
// one, the generator is left untouched.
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
    // The 0.6 wander bends the unit pull by at most about 37 degrees, and the sum is never shorter
    // than 0.4. An enemy on top of the leader gives no usable direction, so the wander stands
    // alone.
    Engine::Vector2 dir = to.Magnitude() > 1e-3f ? to.Normalized() + wander * 0.6f : wander;
    return dir.Normalized();
}

namespace {

bool IsUnder(const Engine::SceneObject* o, const Engine::SceneObject* root) {
    for (; o; o = o->GetTransform()->Parent() ? o->GetTransform()->Parent()->GetSceneObject() : nullptr)
        if (o == root) return true;
    return false;
}

} // namespace

bool ScriptedStickFinger::Steer(const RockerController& rocker, Engine::Vector2 dir) {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events) return false;
    if (dir.SqrMagnitude() < 1e-8f) {
        Lift();
        return true;
    }
    if (!down_) {
        const Engine::RectTransform* ring = rocker.joyConBG.Get();
        if (!ring) return false;
        const Engine::Vector2 at = Engine::UITestInput::ScreenCenterOf(*ring);
        // Tested only for a new press: a popup covering the ring makes this fail, and the next
        // call tries again.
        if (!IsUnder(events->TopObjectAt(at), rocker.GetSceneObject())) return false;
        events->InjectPointerDown(pointerId_, at);
        down_ = true;
        press_ = last_ = at;
    }
    // Well inside the ring, far beyond the drag threshold: only the direction counts.
    const float reach = rocker.Radian() > 0 ? rocker.Radian() * 0.75f : 60.0f;
    // Measured from the press point, so repeated calls don't drift: a Radian of 80 puts the target
    // 60 away.
    const Engine::Vector2 to = press_ + dir.Normalized() * reach;
    if (to.x != last_.x || to.y != last_.y) {
        events->InjectPointerMove(pointerId_, to);
        last_ = to;
    }
    return true;
}

void ScriptedStickFinger::Lift() {
    if (!down_) return;
    // Cleared before the event system is looked up, so the finger counts as lifted even when there
    // is none.
    down_ = false;
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
        events->InjectPointerUp(pointerId_, last_);
}

} // namespace App
