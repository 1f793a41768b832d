#pragma once
// The looks of skill-spawned objects: components that sort the object's renderers into the low or
// high effect band of its row, start its skeletal or frame animation and end the object when a
// non-looping one finishes, and the ghost double of a hero that mirrors the casts of the object.
#include <cstdint>
#include <string>

#include "game/battle/objects/BattleComponent.h"
#include "game/battle/visuals/RoleAnimCtrl.h"

namespace Engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace Engine

namespace Game::Battle {

class FrameAnimationCtrl;

class GenerateObjectAnimComp final : public BattleComponent {
public:
    template <class V> void Fields(V& v) { BattleComponent::Fields(v); }
    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void OnDispose() override;

private:
    void OnComplete(Engine::TrackEntry* entry);
    void Hook(bool on);
    Engine::SkeletonAnimation* _skeletonAnim = nullptr;
    bool _hooked = false;
};

class GenerateObjectFrameAnimComp final : public BattleComponent {
public:
    template <class V> void Fields(V& v) { BattleComponent::Fields(v); }
    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void OnDispose() override;

private:
    FrameAnimationCtrl* _frameAnimationCtrl = nullptr;
};

class GenerateParticleComp final : public BattleComponent {
public:
    template <class V> void Fields(V& v) { BattleComponent::Fields(v); }
    void OnInit(BattleGenerateObject* owner) override;

private:
    bool _isSetLayer = false;
};

class GenerateSpriteComp final : public BattleComponent {
public:
    template <class V> void Fields(V& v) { BattleComponent::Fields(v); }
    void OnInit(BattleGenerateObject* owner) override;
};

class GhostAnimComp final : public BattleComponent {
public:
    template <class V> void Fields(V& v) { BattleComponent::Fields(v); }
    static constexpr const char* s_animNames[] = {"", "Fight_idle2", "Fight_move2", "Fight_attack2"};

    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void OnDispose() override;
    void PlayAnimation(AnimState newAnimState, bool isLoop, int trackIndex);
    bool IsLeft() const { return _isLeft; }
    void SetIsLeft(bool value);
    AnimState CurAnim() const { return _curAnim; }

private:
    void ShowRest();
    void OnDeploySkill();
    void OnAnimationComplete(Engine::TrackEntry* entry);
    void OnOverEvent();
    void HookComplete(bool on);

    Engine::SkeletonAnimation* _skeletonAnim = nullptr;
    bool _looked = false;
    bool _completeHooked = false;
    bool _overHooked = false;
    AnimState _curAnim = AnimState::Invalid;
    std::string _attackAnimName = "Fight_attack2";
    bool _isLeft = true;
};

} // namespace Game::Battle
