#pragma once
// The battle's pooled hit effects (the spark on a hit role, an enemy's death effect, the heal
// effect that follows a hero): frame sequences spawned from the object pool under the battle's
// high scene parent, pre-created when a battle is entered so that no hit instantiates a template.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/IBattleCtrl.h"

namespace Engine {
class Transform;
}

namespace Game::Battle {

class HitEffectComp;

class HitEffectCtrl : public IBattleCtrl {
public:
    std::string_view CtrlName() const override { return "HitEffectCtrl"; }
    void Init(BattleSystem& bindSystem) override { _bindSystem = &bindSystem; }
    void AddLoadRes() override;
    void OnStart() override {}
    void OnEnd() override {}
    void OnEnter() override;
    void OnLeave() override;

    // Plays the named effect at a world position; nothing when it cannot be made.
    virtual void PlayHitEff(const std::string& name, float x, float y, float z);
    // Plays the named effect as a child of `parent`, so that it moves with it.
    void PlayFollowHitEff(const std::string& name, Engine::Transform* parent);
    // Pools `count` idle instances of each named template.
    void PreCreate(const std::map<std::string, int32_t>& counts);
    // The next OnEnter pre-creates the common effects again.
    virtual void Clear() { _isHasPreCreate = false; }
    void RecycleHitEff(HitEffectComp* effect, bool isListRemove);

    void SetOpen(bool isOpen) { _isOpen = isOpen; }
    size_t PlayingCount() const { return _hitEffectCompMap.size(); }

private:
    HitEffectComp* CreateEffect(const std::string& name);
    void PreCreate(const std::string& name, int32_t count);

    BattleSystem* _bindSystem = nullptr;
    bool _isOpen = true;
    int32_t _basePreCreateCount = 100;
    bool _isHasPreCreate = false;
    std::vector<Engine::Ref<HitEffectComp>> _hitEffectCompMap; // playing now, in start order
};

} // namespace Game::Battle
