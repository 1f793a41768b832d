#pragma once
// FIXME: stand-in for the role's buff component until the skills side lands: the battle core only
// removes buffs by category (the life-saving and shield states end that way).
#include <cstdint>

#include "engine/core/Component.h"
#include "game/battle/IBattleComponent.h"

namespace Game::Battle {

class SkillBuffCtrl : public Engine::Component, public IBattleComponent {
public:
    // Removes every buff of the role whose category equals the value.
    virtual void RemoveBuffByCategory(int32_t /*category*/) {}

    void Init(BattleRole* /*owner*/, const std::vector<int32_t>* /*params*/) override {}
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}
    void OnRecycle() override {}
    void OnDispose() override {}
};

// Heroes' buff component.
class SkillHeroBuffCtrl : public SkillBuffCtrl {};

} // namespace Game::Battle
