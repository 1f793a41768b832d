/*
 * Moves the heroes of a chain in fixed steps. The leader turns by its angle speed, drives its body
 * along the heading and records its position on the team's trail; the others are placed on that
 * trail at a distance set by their index. OnStart and OnEnd switch the movement on and off. Wall
 * contacts turn only the leader, and the followers take the bounce over from the trail.
 */
#include "game/battle/team/BattleHeroPhyX.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/RoleData.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"

namespace Game::Battle {

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;
} // namespace

void BattleHeroPhyX::Init(BattleRole* role, const std::vector<int32_t>* /*params*/) {
    _battleHero = dynamic_cast<BattleHero*>(role);
    if (!_rigidbody2D) _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    _curAngleSpeed = 0;
    HasFollowInfo = false;
    // Without a hero or team the heading falls back to pi, which points along negative x.
    CurAngle = (_battleHero && _battleHero->HeroTeamCtrl) ? _battleHero->HeroTeamCtrl->GetInitMoveDir() : kPi;
    SetTargetDistance();
}

void BattleHeroPhyX::OnStart() {
    // Starts the distance measurement at the present place, so the first trail entry does not
    // include a jump from an old position.
    if (_rigidbody2D) _lastPos = _rigidbody2D->Position();
    _isDoUpdate = true;
}

void BattleHeroPhyX::OnEnd() {
    // Without this the body would keep its last velocity once the updates stop.
    if (_rigidbody2D) _rigidbody2D->SetVelocity(Engine::Vector2(0, 0));
    _isDoUpdate = false;
}

void BattleHeroPhyX::OnDispose() {
    _battleHero = nullptr;
    _rigidbody2D = nullptr;
    _isDoUpdate = false;
}

// Index 0 gives distance 0 and index 3 gives three cells. It must run again whenever the index
// changes, as the result is stored.
void BattleHeroPhyX::SetTargetDistance() {
    _targetDistance =
        _battleHero ? BattleHelper::s_HeroPhysCell * static_cast<float>(_battleHero->HeroIndex()) : 0.0f;
}

void BattleHeroPhyX::FixedUpdate() {
    if (_isDoUpdate) DoUpdate();
}

void BattleHeroPhyX::DoUpdate() {
    if (!_battleHero || !_rigidbody2D || !_battleHero->HeroTeamCtrl) return;
    if (_battleHero->IsLeader) {
        // Radians: an angle speed of 2 with a step of 0.02 turns the heading by 0.04.
        CurAngle += _curAngleSpeed * Engine::Time::FixedDeltaTime();
        const RoleData* sheet = _battleHero->GetRoleData();
        float speed = sheet ? sheet->MoveSpeed : 0.0f;
        _curVelocity = Engine::Vector2(std::cos(CurAngle), std::sin(CurAngle)) * speed;
        _rigidbody2D->SetVelocity(_curVelocity);
        Engine::Vector2 pos = _rigidbody2D->Position();
        _battleHero->HeroTeamCtrl->FollowCtrl().AddFollowInfo(pos, Engine::Vector2::Distance(_lastPos, pos),
                                                              CurAngle);
    } else {
        Follow();
    }
    // Followers keep this up to date too, so one that becomes leader measures its first stretch
    // from its own last place.
    _lastPos = _rigidbody2D->Position();
}

void BattleHeroPhyX::Follow() {
    if (!_battleHero || !_battleHero->HeroTeamCtrl || !_rigidbody2D) return;
    const Game::Battle::FollowInfo* info =
        _battleHero->HeroTeamCtrl->FollowCtrl().GetNearFollowInfo(_targetDistance);
    // With no trail entry to take, the hero keeps its place and heading.
    if (!info) return;
    FollowInfo = *info;
    HasFollowInfo = true;
    _rigidbody2D->SetPosition(info->Pos);
    // The heading is taken over as well, so a follower made leader drives on in the direction of
    // the trail.
    CurAngle = info->Angle;
}

void BattleHeroPhyX::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!_battleHero || !_battleHero->IsLeader || !_rigidbody2D) return;
    if (!collision.collider || !collision.collider->GetSceneObject()->CompareTag(BattleHelper::s_WallTag))
        return;
    if (collision.contacts.empty()) return;
    Rebound(collision.contacts.front().normal);
}

void BattleHeroPhyX::OnCollisionStay2D(const Engine::Collision2D& collision) {
    // Heroes are kinematic: nothing but the bounce keeps the leader inside. Steered back into a
    // wall it still touches, it would get no new contact and drive on through it.
    if (!_battleHero || !_battleHero->IsLeader || !_rigidbody2D) return;
    if (!collision.collider || !collision.collider->GetSceneObject()->CompareTag(BattleHelper::s_WallTag))
        return;
    if (collision.contacts.empty()) return;
    Engine::Vector2 n = collision.contacts.front().normal;
    // A negative dot product means the heading still points into the wall. Heading 0 against
    // normal (-1, 0) gives -1 and bounces; the new heading pi gives 1, so the next stay contact
    // leaves it alone.
    if (std::cos(CurAngle) * n.x + std::sin(CurAngle) * n.y < 0) Rebound(n);
}

// Changes heading and velocity together, since DoUpdate derives the next velocity from CurAngle.
void BattleHeroPhyX::Rebound(Engine::Vector2 n) {
    Engine::Vector2 v = _rigidbody2D ? _rigidbody2D->Velocity() : _curVelocity;
    if (n.x == 0 || n.y == 0) {
        if (n.x == 0) {
            v.y = -v.y;
            // Mirrors the vertical part: the cosine stays and the sine changes sign, so 0.5
            // becomes about 5.78.
            CurAngle = kTwoPi - CurAngle;
        }
        if (n.y == 0) {
            v.x = -v.x;
            // Mirrors the horizontal part: 0.5 becomes about 2.64. A normal of (0, 0) passes
            // through both branches and reverses the leader.
            CurAngle = kPi - CurAngle;
        }
    } else {
        // A corner or a slanted contact: reflect the heading about the normal, once, while the
        // leader still heads into the wall (an axis-only rule would let it drive on into it).
        Engine::Vector2 dir(std::cos(CurAngle), std::sin(CurAngle));
        float into = dir.x * n.x + dir.y * n.y;
        if (!(into < 0)) return;
        // Heading (1, 0) against normal (-0.8, 0.6) gives into = -0.8 and a new heading of (-0.28,
        // 0.96), still of length 1.
        dir = Engine::Vector2(dir.x - 2 * into * n.x, dir.y - 2 * into * n.y);
        CurAngle = std::atan2(dir.y, dir.x);
        float speed = v.Magnitude();
        v = dir * speed;
    }
    _curVelocity = v;
    if (_rigidbody2D) _rigidbody2D->SetVelocity(v);
}

} // namespace Game::Battle
