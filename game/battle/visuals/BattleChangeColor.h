/*
 * Declares two independent listeners to a role's HP changes, each with its own countdown. The tint
 * class keeps subscription and timing in the base and leaves finding the renderer and picking the
 * hit colour to virtual hooks, which the hero and enemy variants replace. Init must run before
 * either reacts to anything, and OnRecycle ends the subscription.
 */
#pragma once
// Role components that make damage visible on the role: a tint of the role's skeleton for 0.3 s
// after each hit (grey-white, red for heroes), and a small HP bar over the role shown on every HP
// change and hidden 1.5 s after the last one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/IBattleComponent.h"

namespace Engine {
class MaterialPropertyBlock;
class MeshRenderer;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Game::Battle {

class RoleData;

// Finds its renderer through FindMeshRenderer on the first Init and keeps it across recycling
// until OnDispose.
class BattleChangeColor : public Engine::Behaviour, public IBattleComponent {
public:
    template <class V> void Fields(V& /*v*/) {}

    void Init(BattleRole* battleRole, const std::vector<int32_t>* paramList) override;
    void OnStart() override {}
    void OnEnd() override;
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;

    float CurLastTime() const { return _curLastTime; }
    Engine::MeshRenderer* Renderer() const { return _meshRenderer; }

protected:
    virtual Engine::MeshRenderer* FindMeshRenderer();
    virtual void SetHitColor();
    void Apply(const Engine::MaterialPropertyBlock& block);
    void OnHPChange(int64_t addHP);

    BattleRole* _role = nullptr;
    RoleData* _roleData = nullptr;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    // Set even when the search found nothing.
    bool _rendererLooked = false;
    float _colorLastTime = 0.3f;
    // Seconds of tint left; 0 or less means the normal look.
    float _curLastTime = 0;
};

class BattleHeroChangeColor final : public BattleChangeColor {
public:
    template <class V> void Fields(V& v) { BattleChangeColor::Fields(v); }
    void OnRecycle() override;

protected:
    void SetHitColor() override;
};

// Differs from the base only in where the renderer is found; colour and timing are inherited.
class EnemyBattleChangeColor final : public BattleChangeColor {
public:
    template <class V> void Fields(V& v) { BattleChangeColor::Fields(v); }

protected:
    Engine::MeshRenderer* FindMeshRenderer() override;
};

// Visibility is switched by moving the bar between layers, so its object is never deactivated
// here.
class BattleHP final : public Engine::Behaviour, public IBattleComponent {
public:
    template <class V> void Fields(V& /*v*/) {}
    static constexpr float s_hpLastTime = 1.5f;

    void Init(BattleRole* battleRole, const std::vector<int32_t>* paramList) override;
    void OnStart() override {}
    void OnEnd() override {}
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;
    void SetHPBarSize(int64_t addHP);

    bool IsShown() const { return !_isNotShowHP; }
    float InitWidth() const { return _initWidth; }
    Engine::Vector2 Size() const { return _hpSize; }

private:
    void Show();
    void Hide();

    RoleData* _roleData = nullptr;
    Engine::Transform* _hPBarTrans = nullptr;
    Engine::SpriteRenderer* _hPSprite = nullptr;
    bool _barLooked = false;
    // Only the width follows the HP share; the height keeps the value read from the sprite.
    Engine::Vector2 _hpSize;
    float _initWidth = 0;
    float _hpHasShowTime = 0;
    // True means hidden. Starting as true, it keeps OnUpdate idle before Init.
    bool _isNotShowHP = true;
};

} // namespace Game::Battle
