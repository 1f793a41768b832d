#pragma once
// Moves an enemy's body and handles its contacts: a small state machine with one controller per
// state. Ground enemies home in on the chain's leader with arrive and separation steering, flying
// enemies cross the field in a straight line, a headbutt stands the enemy still and then throws it
// at the leader, and pushes add impulses. A contact with a hero hurts both sides and knocks the
// enemy back.
//
// A pooled enemy object keeps its controllers, but every spawn refreshes what they take from the
// enemy (its id, immunities, push drag and the level's track factor): several enemy kinds share a
// template, and ids restart with each level.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/objects/IApplyForce.h"

namespace Engine {
class Rigidbody2D;
class Collider2D;
struct Collision2D;
} // namespace Engine

namespace Game::Battle {

class BattleEnemy;
class BattleFlyEnemy;
class BattleRole;
class BattleEnemyPhyX;

enum class EnemyPhyXState : int32_t {
    Invalid = 0,
    Normal = 1,
    Push = 2,
    PrepareHeadButting = 3,
    HeadButting = 4
};
enum class ArriveMode : int32_t { FollowLeader = 0, MarkPosition = 1 };

using WallAction = std::function<void(BattleEnemy*, BattleRole*)>;

class EnemyPhyXStateCtrl {
public:
    virtual ~EnemyPhyXStateCtrl() = default;
    virtual void Init(BattleEnemy* enemy, Engine::Rigidbody2D* body, BattleEnemyPhyX* owner);
    // What is taken from the enemy, on every spawn.
    virtual void InitData() = 0;
    virtual void Clear();
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Update() = 0;
    EnemyPhyXState State() const { return _state; }

protected:
    EnemyPhyXState _state = EnemyPhyXState::Invalid;
    BattleEnemy* _battleEnemy = nullptr;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
    BattleEnemyPhyX* _battleEnemyPhyX = nullptr;
};

class NormalStateCtrl : public EnemyPhyXStateCtrl {
public:
    void Enter() override;
    void Leave() override {}
    virtual void SetApplyForce(float force, float radian) = 0;
    virtual void SetArriveData(ArriveMode mode) = 0;
};

class SteeringStateCtrl final : public NormalStateCtrl {
public:
    static constexpr int32_t s_SeparateInterval = 3;
    void InitData() override;
    void Update() override;
    void SetApplyForce(float force, float radian) override;
    void SetArriveData(ArriveMode mode) override { _arriveMode = mode; }
    ArriveMode GetArriveMode() const { return _arriveMode; }
    // The same steering with the neighbours searched over every enemy instead of the nine cells:
    // the comparison the grid is measured against.
    static inline bool s_AllPairsSeparation = false;

private:
    void Arrive(Engine::Vector2 target, float deceleration);
    // Over the enemies of a list or the entries of a grid cell.
    template <class List> Engine::Vector2 CalcSeparate(const List& list) const;

    ArriveMode _arriveMode = ArriveMode::FollowLeader;
    Engine::Vector2 _steeringForce, _applyForce, _separationForce, _arriveForce;
    float _radius = 0.5f, _diameter = 1;
    bool _isResistApplyForce = false;
    int32_t _cachedId = 0;
    bool _isSeparate = false;
    int32_t _curSeparate = 0;
    float _arriveWeight = 1;
};

class FlyMoveStateCtrl final : public NormalStateCtrl {
public:
    static constexpr float s_Interval = 0.1f;
    void InitData() override;
    void Init(BattleEnemy* enemy, Engine::Rigidbody2D* body, BattleEnemyPhyX* owner) override;
    void Update() override;
    void SetApplyForce(float force, float radian) override;
    void SetArriveData(ArriveMode) override {}
    void Clear() override;
    // The join and leave rectangles, shared by every flying enemy (set per level by the spawner).
    static void SetRect(Engine::Rect battleRect, Engine::Rect outRect);
    static inline Engine::Rect BattleRect, OutRect;
    // The formation's direction, set by the spawner before it creates the formation.
    static inline Engine::Vector2 TempFlyDir;

private:
    Engine::Vector2 _steeringForce, _applyForce;
    float _curLastTime = 0;
    bool _isInBattle = false;
    BattleFlyEnemy* _battleFlyEnemy = nullptr;
};

class PushStateCtrl final : public EnemyPhyXStateCtrl {
public:
    void InitData() override;
    void Enter() override;
    void Leave() override {}
    void Update() override;
    void Clear() override;
    void Push(BattleRole* pusher, Engine::Vector2 force, WallAction action);
    void DealCollisionWall();
    BattleRole* PushAttacker() const { return _pushAttacker; }

private:
    std::vector<WallAction> _collisionWallAction;
    float _pushDrag = 1;
    bool _isResistPush = false;
    BattleRole* _pushAttacker = nullptr;
};

class PrepareHeadbuttCtrl final : public EnemyPhyXStateCtrl {
public:
    void InitData() override { _state = EnemyPhyXState::PrepareHeadButting; }
    void Enter() override;
    void Leave() override {}
    void Update() override;
    void BeginHeadButting(float chargingTime, float impulse);

private:
    float _headbuttChargingTime = 2, _headImpluseForce = 2, _curHeadbuttChargingTime = 0;
};

class BattleEnemyPhyX : public Engine::Behaviour, public IBattleComponent, public IApplyForce {
public:
    template <class V> void Fields(V&) {}

    void Init(BattleRole* owner, const std::vector<int32_t>* params) override;
    void OnStart() override {}
    void OnUpdate() override;
    void OnEnd() override;
    void OnRecycle() override { SetState(EnemyPhyXState::Invalid); }
    void OnDispose() override;

    EnemyPhyXState State() const { return _state; }
    void SetState(EnemyPhyXState state);
    float Radius() const { return _radius; }
    Engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D; }
    BattleEnemy* Enemy() const { return _battleEnemy; }

    void Push(BattleRole* pusher, Engine::Vector2 force, WallAction action = nullptr);
    void BeginHeadButting(float chargingTime, float impulse);
    void SetApplyForce(float force, float radian) override;
    void SetArriveData(ArriveMode mode);
    void SetSpeed(Engine::Vector2 v);
    void CollisionUpdateState();
    ArriveMode GetArriveMode() const;
    PushStateCtrl* PushCtrl() const { return _pushStateCtrl.get(); }

    // A contact with the other collider; with push the enemy is knocked back. False when the other
    // is not a hero.
    bool DealCollisionWithHero(Engine::Collider2D* other, bool withPush);
    virtual void DealCollision(const Engine::Collision2D& collision);

protected:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { DealCollision(collision); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override { DealCollisionWithHero(other, false); }

private:
    EnemyPhyXStateCtrl* CtrlFor(EnemyPhyXState state) const;

    EnemyPhyXState _state = EnemyPhyXState::Invalid;
    float _radius = 0.5f;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
    BattleEnemy* _battleEnemy = nullptr;
    EnemyPhyXStateCtrl* _curStateCtrl = nullptr;
    std::unique_ptr<NormalStateCtrl> _normalStateCtrl;
    std::unique_ptr<PushStateCtrl> _pushStateCtrl;
    std::unique_ptr<PrepareHeadbuttCtrl> _prepareHeadbuttCtrl;
};

} // namespace Game::Battle
