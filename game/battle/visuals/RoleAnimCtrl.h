#pragma once
// The role component that drives a role's skeleton: idle, move and attack by animation state, the
// attack animation on each cast and back to moving when it completes, the move animation's speed
// scaled with the role's move speed, and the skeleton flipped to face the way the role moves. The
// four kinds of role choose their skeleton, names, reference speeds and facing rule.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/IBattleComponent.h"

namespace Engine {
class MeshRenderer;
class Rigidbody2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace Engine

namespace Game::Battle {

class BattleHeroPhyX;

enum class AnimState : int32_t { Invalid = 0, Idle = 1, Move = 2, Attack = 3, Dead = 4 };

class RoleAnimCtrl : public Engine::Behaviour, public IBattleComponent {
public:
    template <class V> void Fields(V& /*v*/) {}

    void Init(BattleRole* battleRole, const std::vector<int32_t>* paramList) override;
    virtual void OnAfterInit() {}
    virtual Engine::SkeletonAnimation* GetSkeletonAnimation();
    virtual void PlayAttackAnim(BattleRole* battleRole);
    virtual void PlayAnimation(AnimState newAnimState, bool isLoop, int trackIndex);
    void OnStart() override { PlayAnimation(AnimState::Move, true, 0); }
    void OnUpdate() override {}
    void OnEnd() override;
    void OnRecycle() override {}
    void OnDispose() override;

    void SetAnimNames(std::span<const char* const> animNames) { _animNames = animNames; }
    float CalculateMoveScale() const;
    void OnMoveSpeedChange();
    bool IsLeft() const { return _isLeft; }
    void SetIsLeft(bool value);
    AnimState CurAnim() const { return _curAnim; }

protected:
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void SetSortingOrder(int32_t order);
    void HookComplete(bool on);

    Engine::SkeletonAnimation* _skeletonAnim = nullptr;
    BattleRole* _battleRole = nullptr;
    AnimState _curAnim = AnimState::Invalid;
    std::span<const char* const> _animNames;
    float _initMoveAnimTimeScale = 1;
    float _initMoveSpeed = 3;
    std::string _sAttackName;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    bool _rendererLooked = false;
    bool _isLeft = true;
    bool _completeHooked = false;
};

class HeroAnimCtrl final : public RoleAnimCtrl {
public:
    template <class V> void Fields(V& v) { RoleAnimCtrl::Fields(v); }
    void OnAfterInit() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDispose() override;

private:
    float _aminThreshold = 0.1f;
    BattleHeroPhyX* _battleHeroPhyX = nullptr;
};

class EnemyAnimCtrl : public RoleAnimCtrl {
public:
    template <class V> void Fields(V& v) { RoleAnimCtrl::Fields(v); }
    Engine::SkeletonAnimation* GetSkeletonAnimation() override;
    void OnAfterInit() override;
    void OnUpdate() override;
    void OnDispose() override;

protected:
    Engine::SkeletonAnimation* ChildSkeleton() const;
    float _aminThreshold = 0.1f;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
};

class BossAnimCtrl final : public EnemyAnimCtrl {
public:
    template <class V> void Fields(V& v) { EnemyAnimCtrl::Fields(v); }
    Engine::SkeletonAnimation* GetSkeletonAnimation() override;
    void OnAfterInit() override;
};

class HeroBossAnimCtrl final : public EnemyAnimCtrl {
public:
    template <class V> void Fields(V& v) { EnemyAnimCtrl::Fields(v); }
    Engine::SkeletonAnimation* GetSkeletonAnimation() override;
    void OnAfterInit() override;
};

} // namespace Game::Battle
