#pragma once
// Area-attack components: on a timer (CycleRunComp's interval, count and delay) a spawned object
// hits every collider of the other side inside a box or circle around it, the area taken from its
// BattleSize and grown by the caster's range multiplier. Params: 0 interval ms, 1 runs, 2 delay ms
// (read when at least 3), 3 extra damage share per target in percent (read when more than 3).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/battle/objects/BattleComponent.h"
#include "game/battle/objects/IApplyForce.h"

namespace Engine {
class Collider2D;
class SpriteRenderer;
} // namespace Engine

namespace Game::Battle {

class RangeAttackComp : public CycleRunComp {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void ExeRun() override;
    // The damage each collider of a run takes when `n` colliders are hit.
    int64_t CalculateDamage(int64_t n) const;

    virtual std::vector<Engine::Collider2D*> PhysicsOverlapAll() = 0;
    virtual void DealCollision(Engine::Collider2D* collider);

protected:
    // The layers of the other side.
    int TargetMask() const;
    int64_t BaseDamage() const;
    float RangeScale() const;

    float _addDamage = 0;
    int64_t _damage = 0;
};

// An axis-aligned box, whatever the object's rotation.
class BoxRangeAttackComp : public RangeAttackComp {
public:
    void OnInit(BattleGenerateObject* owner) override;
    std::vector<Engine::Collider2D*> PhysicsOverlapAll() override;

private:
    Engine::Vector2 _size;
    Engine::Vector2 _posOffset;
};

class CircleRangeAttackComp : public RangeAttackComp {
public:
    void OnInit(BattleGenerateObject* owner) override;
    std::vector<Engine::Collider2D*> PhysicsOverlapAll() override;
    float Radius() const { return _radius; }

protected:
    float _radius = 0;
    Engine::Vector2 _posOffset;
};

// Pushes enemies away (param 4 = 1) or pulls them in with force param 3; no damage.
class CircleRangeAttackPhysComp : public CircleRangeAttackComp {
public:
    void InitData(const std::vector<int32_t>& arges) override;
    void DealCollision(Engine::Collider2D* collider) override;

private:
    float _force = 0;
    int32_t _type = 0;
};

// Casts param 4 where each enemy the run kills falls.
class DieSkillCircleRangeAttackComp : public CircleRangeAttackComp {
public:
    int32_t SkillId = 0;
    void InitData(const std::vector<int32_t>& arges) override;
    void PreLoadRes(const std::vector<int32_t>& arges) override;
    void DealCollision(Engine::Collider2D* collider) override;
};

// The visual pulse of an area: the child "Square" pops to the area's size in 0.25 s.
class RangeAttEffComp : public BattleComponent {
public:
    static inline const Engine::Vector3 s_MiddleScale{0.75f, 0.75f, 1};

    void OnInit(BattleGenerateObject* owner) override;
    void OnRecycle() override;
    void OnDispose() override;
    void Stop();

private:
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    bool _isFound = false;
    Engine::Vector2 _initSize;
    Engine::Sequence _sequence;
};

} // namespace Game::Battle
