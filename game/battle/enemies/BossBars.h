#pragma once
// The boss's world-space bars (HP or shield, and the power of its next skill) and the component of
// the shield object its defence skill spawns: while the shield stands, the bar shows the shield;
// when the shield breaks or the boss casts again, the bar goes back to HP and the object ends.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/objects/BattleComponent.h"

namespace Engine {
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
class Transform;
} // namespace Engine

namespace Game::Battle {

class BOSSData;
class BattleRole;
class SkillCtrl;

class BattleBOSSHP : public Engine::Component, public IBattleComponent {
public:
    enum class ShowMode { Invalid = 0, HP = 1, Defense = 2 };

    template <class V> void Fields(V&) {}
    ~BattleBOSSHP() override;

    void Init(BattleRole* owner, const std::vector<int32_t>* params) override;
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override {}
    void OnRecycle() override;
    void OnDispose() override;

    void ChangeShowMode(ShowMode mode);
    virtual void SetHPBarSize(int64_t change);
    virtual void SetDefenseBarSize(float share);
    virtual void SetPowerBarSize(float share);

    ShowMode CurShowMode() const { return _curShowMode; }
    // The bars' renderers; null when the object has no "BOSS_Info" or the bar is missing.
    Engine::SpriteRenderer* HPSprite() const { return _hPSprite.Get(); }
    Engine::SpriteRenderer* DefenseSprite() const { return _defenseSprite.Get(); }
    Engine::SpriteRenderer* PowerSprite() const { return _powerSprite.Get(); }

private:
    void EnterMode(ShowMode mode);
    void LeaveMode(ShowMode mode);
    void ReleaseSkillCtrl();
    static void SetWidth(Engine::SpriteRenderer* bar, Engine::Vector2 size, float width);

    // Handles, not pointers: the bars, the boss and its skills may go before this component does
    // (a world torn down mid-battle destroys children and neighbours first).
    Engine::Ref<BattleRole> _battleRole;
    Engine::Ref<Game::Battle::SkillCtrl> _skillCtrl;
    BOSSData* _roleData = nullptr; // the boss's own, alive while _battleRole is
    Engine::Transform* _bossInfoTrans = nullptr;
    Engine::Ref<Engine::SpriteRenderer> _hPSprite;
    Engine::Ref<Engine::SpriteRenderer> _defenseSprite;
    Engine::Ref<Engine::SpriteRenderer> _powerSprite;
    Engine::Vector2 _hpSize, _defenseSize, _powerSize;
    float _initHPWidth = 0, _initDefenseWidth = 0, _initPowerWidth = 0;
    bool _barsFound = false;
    ShowMode _curShowMode = ShowMode::Invalid;
};

class DefenseComp : public BattleComponent {
public:
    static constexpr const char* s_BreakAnimName = "BattleFX_BOSSpodun";

    ~DefenseComp() override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void OnDispose() override;

    // The boss the shield belongs to; null once the shield is gone.
    BattleRole* Role() const;

private:
    void OnDefensePerChange(float share);
    void OnDeploySkill(BattleRole* role);
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void Release();
    BattleBOSSHP* BossBar() const;

    BOSSData* _bossData = nullptr;
    BattleRole* _boss = nullptr;
    Engine::SkeletonAnimation* _skeletonAnimation = nullptr;
    Engine::TrackEntry* _breakEntry = nullptr;
};

} // namespace Game::Battle
