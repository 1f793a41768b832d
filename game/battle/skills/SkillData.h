#pragma once
// The cast context that travels with every cast: who casts, at whom, for which side, from where and
// at which heading. A value: each cast request makes its own, and the deploy that receives it keeps
// its copy; spawned objects and follow-up skills get clones.
#include "engine/core/Math.h"

namespace Game::Battle {

class BattleSceneObject;
class BattleRole;

class SkillData {
public:
    BattleSceneObject* Caster = nullptr;
    BattleRole* Target = nullptr;
    bool IsEnemy = false;
    Engine::Vector2 Pos; // battle-field units
    float Angle = 0;     // degrees

    static SkillData Create() { return {}; }
    static SkillData Spawn(BattleSceneObject* caster, BattleRole* target, bool isEnemy, Engine::Vector2 pos,
                           float angle) {
        SkillData d;
        d.Caster = caster;
        d.Target = target;
        d.IsEnemy = isEnemy;
        d.Pos = pos;
        d.Angle = angle;
        return d;
    }
    SkillData Clone() const { return *this; }
    void Dispose() {
        Caster = nullptr;
        Target = nullptr;
    }
};

} // namespace Game::Battle
