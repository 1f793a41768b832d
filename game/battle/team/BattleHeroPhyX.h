#pragma once
// The physics component of a hero of a chain. In every physics step the leader turns at its
// turning speed, moves forward at its move speed and stamps its place on the team's trail; every
// follower stands on the trail point its place in the chain x 0.6666 of path behind the leader.
// A leader that meets a field wall bounces off it like a ball.
//
// It moves in the engine's fixed step, before the physics solve; wall contacts are handled from
// the collision report the engine delivers after the solve.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/IBattleComponent.h"
#include "game/battle/team/FollowCtrl.h"

namespace Engine {
class Rigidbody2D;
struct Collision2D;
} // namespace Engine

namespace Game::Battle {

class BattleHero;

class BattleHeroPhyX : public Engine::Behaviour, public IBattleComponent {
public:
    const char* TypeName() const override { return "BattleHeroPhyX"; }

    void Init(BattleRole* role, const std::vector<int32_t>* params) override;
    void OnStart() override;
    void OnEnd() override;
    void OnUpdate() override {}
    void OnRecycle() override {}
    void OnDispose() override;

    // Path distance behind the leader's newest point: 0.6666 x the hero's place in the chain.
    void SetTargetDistance();
    void SetAngleSpeed(float speed) { _curAngleSpeed = speed; }
    float AngleSpeed() const { return _curAngleSpeed; }
    float TargetDistance() const { return _targetDistance; }
    // A follower takes its trail point; it stays where it is while the trail is too short.
    void Follow();
    // One physics step of the hero (FixedUpdate calls it while moving is on).
    void DoUpdate();
    // Reflects the leader's heading off a wall contact with this normal (from the wall toward the
    // hero). A normal along an axis mirrors one component of the heading exactly; any other
    // normal reflects the heading about it when the leader is moving into the wall.
    void Rebound(Engine::Vector2 normal);

    bool IsDoUpdate() const { return _isDoUpdate; }
    // Heading in radians.
    float CurAngle = 3.14159265f;
    // The trail point a follower last stood on (a copy; HasFollowInfo false while it has none).
    Game::Battle::FollowInfo FollowInfo;
    bool HasFollowInfo = false;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;

private:
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
    BattleHero* _battleHero = nullptr;
    Engine::Vector2 _curVelocity;
    float _curAngleSpeed = 0;
    Engine::Vector2 _lastPos;
    float _targetDistance = 0;
    bool _isDoUpdate = false;
};

} // namespace Game::Battle
