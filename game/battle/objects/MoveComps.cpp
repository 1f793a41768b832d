/*
 * Moves spawned battle objects frame by frame, with one component per flight pattern. InitData
 * reads the configured numbers and leaves the fields as they were when the list is too short;
 * OnInit then takes heading and start position from the owner, so the parameters must be in place
 * before it. OnUpdate advances the flight: straight steps add the velocity to a cached local
 * position, while the following patterns set the owner's position from their target. Homing and
 * following also hang a handler on a role's end event, which has to come off again before the
 * target changes or the object is recycled.
 */
#include "game/battle/objects/MoveComps.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/PhysicsHelper.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Battle {

namespace {

Engine::Vector3 LocalPos(const BattleGenerateObject& o) {
    return o.GetTransform()->LocalPosition();
}

void SetLocalPos(BattleGenerateObject& o, Engine::Vector3 p) {
    o.GetTransform()->SetLocalPosition(p);
}

float Dt() {
    return Engine::Time::DeltaTime();
}

// Rotates x and y counter-clockwise and keeps z: (1, 0, 0) turned by π/2 becomes (0, 1, 0).
Engine::Vector3 TurnAboutZ(Engine::Vector3 v, float radian) {
    float c = std::cos(radian), s = std::sin(radian);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

// ---- DirMoveComp ---------------------------------------------------------------------------------

void DirMoveComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) CurSpeed = static_cast<float>(arges[0]);
}

void DirMoveComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner) return;
    _owner->SetInitSpeed(CurSpeed, _owner->GetRotation());
    _localPos = LocalPos(*_owner);
    if (!_isStepChosen) {
        _isStepChosen = true;
        // With no step set, RunStep does nothing; a position step on top of the physics would move
        // a rigid body twice.
        _updateFunc = _owner->IsRigidbody() ? nullptr : &DirMoveComp::UpdatePos;
    }
}

void DirMoveComp::UpdatePos() {
    if (!_owner) return;
    Engine::Vector2 v = _owner->Speed();
    float dt = Dt();
    // The cached position is not read back from the transform, so the next step overwrites a move
    // made elsewhere during the flight.
    _localPos.x += v.x * dt;
    _localPos.y += v.y * dt;
    SetLocalPos(*_owner, _localPos);
}

void DirMoveComp::OnUpdate() {
    RunStep();
}

void DirMoveComp::OnDispose() {
    _updateFunc = nullptr;
    BattleComponent::OnDispose();
}

// ---- OrbitMoveComp -------------------------------------------------------------------------------

void OrbitMoveComp::InitData(const std::vector<int32_t>& arges) {
    // All or nothing: fewer than four values change no field.
    if (arges.size() < 4) return;
    CurSpeed = static_cast<float>(arges[0]);
    InitOrbitSpeed = static_cast<float>(arges[1]);
    MaxOrbitSpeed = static_cast<float>(arges[2]);
    AddOrbitSpeed = static_cast<float>(arges[3]);
}

void OrbitMoveComp::OnInit(BattleGenerateObject* owner) {
    DirMoveComp::OnInit(owner);
    if (!_owner) return;
    CurOrbitSpeed = InitOrbitSpeed;
    CurAngle = _owner->GetRotation();
    _owner->SetInitSpeed(CurSpeed, CurAngle);
}

void OrbitMoveComp::OnUpdate() {
    if (!_owner) return;
    // Growth stops once the limit is reached: from 2 with limit 5 and growth 1, that takes about 3
    // seconds. An initial turn at or above the limit stays constant.
    if (CurOrbitSpeed < MaxOrbitSpeed) CurOrbitSpeed += AddOrbitSpeed * Dt();
    // Added per frame without the frame time: a turn of 2 closes a circle in 180 frames. At
    // constant speed, a larger turn bends the path more tightly.
    CurAngle += CurOrbitSpeed;
    if (CurAngle > 360) CurAngle -= 360;
    _owner->SetRotation(CurAngle);
    // Set before RunStep, so this frame's step already follows the new heading.
    _owner->SetSpeed(PhysicsHelper::GetVelocityByAngle(CurSpeed, CurAngle));
    RunStep();
}

// ---- TrackMoveComp -------------------------------------------------------------------------------

void TrackMoveComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() < 2) return;
    CurSpeed = static_cast<float>(arges[0]);
    // A parameter of 15 becomes a share of 0.15.
    HomingSpend = static_cast<float>(arges[1]) / 100.0f;
    _excludeList.clear();
}

void TrackMoveComp::OnInit(BattleGenerateObject* owner) {
    DirMoveComp::OnInit(owner);
    if (!_owner) return;
    CurRadian = _owner->GetRotation() * PhysicsHelper::kDeg2Rad;
    _target = nullptr;
    // Has to come last: it needs the owner and CurRadian, and the reset of _target above would
    // otherwise drop the role it has just found.
    Search();
}

// Collects candidates afresh and homes on the first one accepted. A failed search draws a new wait
// of 0.5 to 1 second, so objects without a target do not query for enemies every frame.
void TrackMoveComp::Search() {
    _battleRoles.clear();
    _curNoTargetLastTime = 0;
    FindTarget();
    // The check also guards front(): an override must return false for an empty list.
    if (IsFitChangeCondition())
        HomeOn(_battleRoles.front());
    else
        _interval = Engine::Random::Range(0.5f, 1.0f);
}

void TrackMoveComp::FindTarget() {
    if (!_owner) return;
    SkillHelper::GetNearestEnemyExclude(_owner, &_battleRoles, &_excludeList);
}

bool TrackMoveComp::IsFitChangeCondition() {
    return !_battleRoles.empty();
}

void TrackMoveComp::HomeOn(BattleRole* role) {
    if (!role) return;
    _target = role;
    // Recorded when homing starts, so the nearest-enemy search passes over this role once it is
    // gone and moves on to another.
    _excludeList.push_back(role->Id);
    role->OverEvent().Register(Lumo::Action<>(this, &TrackMoveComp::OnTargetOver));
}

void TrackMoveComp::OnTargetOver() {
    ChangeTrackTarget();
}

void TrackMoveComp::ChangeTrackTarget() {
    UnregisterTargetEvent();
    // A disabled component lets go of its target but looks for no new one.
    if (IsEnable) Search();
}

// The given role skips IsFitChangeCondition but still joins the exclusion list. With null, the
// next search comes after the _interval drawn by the last failed one.
void TrackMoveComp::ChangeTrackTarget(BattleRole* newTarget) {
    UnregisterTargetEvent();
    _curNoTargetLastTime = 0;
    HomeOn(newTarget);
}

void TrackMoveComp::UnregisterTargetEvent() {
    if (!_target) return;
    // Has to name the same object and method as the registration in HomeOn, or the handler would
    // stay on the role.
    _target->OverEvent().Unregister(Lumo::Action<>(this, &TrackMoveComp::OnTargetOver));
    _target = nullptr;
}

void TrackMoveComp::Steer() {
    float a = PhysicsHelper::CalcRadiansByTwoPos(_owner->GetPos(), _target->GetPos());
    // Turns by a share of the remaining angle: at heading 0 with the target at π/2 and a share of
    // 0.1, the new heading is about 0.157, or 9 degrees.
    CurRadian = PhysicsHelper::MathfLerpRadian(CurRadian, a, HomingSpend);
    _owner->SetSpeed(PhysicsHelper::GetVelocityByRadian(CurSpeed, CurRadian));
    float deg = PhysicsHelper::RadianToAngle(CurRadian);
    // CurRadian is never wrapped and can drift past a full turn either way, so the degrees are
    // brought into one turn here: 370 becomes 10, and -40 becomes 320.
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360;
    _owner->SetRotation(deg);
}

void TrackMoveComp::OnUpdate() {
    if (!_owner) return;
    if (_target) {
        Steer();
    } else {
        _curNoTargetLastTime += Dt();
        if (_curNoTargetLastTime >= _interval) Search();
    }
    RunStep();
}

void TrackMoveComp::OnRecycle() {
    // The role can outlive this flight, and its end event would otherwise still call a recycled
    // component.
    UnregisterTargetEvent();
    _battleRoles.clear();
    _excludeList.clear();
    DirMoveComp::OnRecycle();
}

// ---- TrackRandomEnemyMoveComp --------------------------------------------------------------------

void TrackRandomEnemyMoveComp::OnInit(BattleGenerateObject* owner) {
    // Reset before the base call, which already searches and stores the first target's id;
    // resetting afterwards would erase it.
    _lastTrackEnemyId = 0;
    TrackMoveComp::OnInit(owner);
}

void TrackRandomEnemyMoveComp::FindTarget() {
    if (!_owner) return;
    // The exclusion list plays no part here, so an enemy can be picked again later in the flight.
    SkillHelper::GetRandomEnemy(&_battleRoles, _owner->GetEnemyRoleList());
}

bool TrackRandomEnemyMoveComp::IsFitChangeCondition() {
    // Not a pure test: accepting a role also records it. After tracking id 7, drawing 7 again
    // fails and starts a wait, while drawing 4 succeeds and stores 4.
    if (_battleRoles.empty() || _battleRoles.front()->Id == _lastTrackEnemyId) return false;
    _lastTrackEnemyId = _battleRoles.front()->Id;
    return true;
}

// ---- BezierMoveComp ------------------------------------------------------------------------------

void BezierMoveComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) CurSpeed = static_cast<float>(arges[0]);
}

void BezierMoveComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner) return;
    const SkillData* data = _owner->SkillData();
    if (!data || !data->Target) {
        StartStraight();
        return;
    }
    _startPos = _owner->GetPos();
    _endPos = data->Target->GetPos();
    _middlePos = Game::Runtime::StaticHelper::BezierGetMiddle(_startPos, _endPos, 2, 0.2f);
    _curPer = 0;
    // Progress runs from 0 to 1 and is scaled by the straight distance, not the curve's length:
    // speed 10 over a distance of 5 gives 2 per second, so the curve lasts half a second.
    float length = (_endPos - _startPos).Magnitude();
    // A target on the start point gives an infinite progress: straight flight at the first step.
    _perSpeed = length > 0 ? CurSpeed / length : INFINITY;
    _lastPos = _startPos;
    _updateFunc = &BezierMoveComp::CurveStep;
    // The first step runs at once, so position and rotation lie on the curve before the first
    // update.
    CurveStep();
}

void BezierMoveComp::CurveStep() {
    _curPer += _perSpeed * Dt();
    // Written as a negation so that NaN also ends the curve: infinite progress times a zero frame
    // time is NaN.
    if (!(_curPer <= 1)) {
        StartStraight();
        return;
    }
    Engine::Vector2 pos = Game::Runtime::StaticHelper::Bezier(_curPer, _startPos, _middlePos, _endPos);
    _owner->GetTransform()->SetLocalPosition(Engine::Vector3(pos.x, pos.y, 0));
    // Faces along the last stretch travelled; StartStraight later reads this rotation as its
    // flight direction.
    _owner->SetRotation(PhysicsHelper::GetAngleFromVector2Float(pos - _lastPos));
    _lastPos = pos;
}

void BezierMoveComp::StartStraight() {
    _owner->SetInitSpeed(CurSpeed, _owner->GetRotation());
    _localPos = LocalPos(*_owner);
    _updateFunc = &BezierMoveComp::StraightStep;
}

void BezierMoveComp::StraightStep() {
    Engine::Vector2 v = _owner->Speed();
    float dt = Dt();
    _localPos.x += v.x * dt;
    _localPos.y += v.y * dt;
    SetLocalPos(*_owner, _localPos);
}

void BezierMoveComp::OnUpdate() {
    if (_owner && _updateFunc) (this->*_updateFunc)();
}

void BezierMoveComp::OnDispose() {
    _updateFunc = nullptr;
    BattleComponent::OnDispose();
}

// ---- SinMoveComp ---------------------------------------------------------------------------------

void SinMoveComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) CurSpeed = static_cast<float>(arges[0]);
}

void SinMoveComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner) return;
    _owner->SetInitSpeed(CurSpeed, _owner->GetRotation());
    int a = Engine::Random::Range(0, 100);
    _offset = static_cast<float>(Engine::Random::Range(1, 3));
    // Picks the side of the flight line by chance, a quarter turn either way: flying along (1, 0),
    // the wave swings towards (0, 1) or (0, -1).
    float side = a <= 50 ? -PhysicsHelper::kPi / 2 : PhysicsHelper::kPi / 2;
    Engine::Vector2 v = _owner->Speed();
    Engine::Vector2 unit = v.Magnitude() > 0.00001f ? v.Normalized() : Engine::Vector2{};
    _dir = TurnAboutZ(Engine::Vector3(unit.x, unit.y, 0), side);
    _localPos = _lastPos = LocalPos(*_owner);
    UpdatePos();
}

// _localPos runs along the straight centre line and the sine offset is added only to the written
// position, so offsets do not pile up. At about π radians per second, a full wave takes two
// seconds.
void SinMoveComp::UpdatePos() {
    Engine::Vector2 v = _owner->Speed();
    float dt = Dt();
    _localPos.x += v.x * dt;
    _localPos.y += v.y * dt;
    float k = _offset * std::sin(_sinRadian);
    _offsetPos = Engine::Vector3(_dir.x * k, _dir.y * k, _dir.z * k);
    Engine::Vector3 p(_localPos.x + _offsetPos.x, _localPos.y + _offsetPos.y, _localPos.z + _offsetPos.z);
    SetLocalPos(*_owner, p);
    _owner->SetRotation(
        PhysicsHelper::GetAngleFromVector2Float(Engine::Vector2(p.x - _lastPos.x, p.y - _lastPos.y)));
    _lastPos = p;
    _sinRadian += _sinSpeed * dt;
}

void SinMoveComp::OnUpdate() {
    if (_owner) UpdatePos();
}

// ---- FollowParentMoveComp ------------------------------------------------------------------------

void FollowParentMoveComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    // Drops the handler of an earlier flight first, so the component never follows two roles.
    UnregisterFollow();
    if (!_owner) return;
    const SkillData* data = _owner->SkillData();
    if (!data || !data->Target) return;
    _followTarget = data->Target;
    _followTarget->RealOverEvent().Register(Lumo::Action<>(this, &FollowParentMoveComp::OnOverEvent));
}

void FollowParentMoveComp::UnregisterFollow() {
    if (!_followTarget) return;
    _followTarget->RealOverEvent().Unregister(Lumo::Action<>(this, &FollowParentMoveComp::OnOverEvent));
    _followTarget = nullptr;
}

void FollowParentMoveComp::OnUpdate() {
    if (_owner && _followTarget) _owner->SetPos(_followTarget->GetPos());
}

void FollowParentMoveComp::OnOverEvent() {
    // Unregistering first clears _followTarget, so a recycle that follows from Over finds nothing
    // left to undo.
    UnregisterFollow();
    if (_owner) _owner->Over();
}

void FollowParentMoveComp::OnRecycle() {
    UnregisterFollow();
    BattleComponent::OnRecycle();
}

// ---- FollowParentCircleMoveComp ------------------------------------------------------------------

void FollowParentCircleMoveComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() < 2) return;
    Radius = static_cast<float>(arges[0]);
    AngleSpeed = static_cast<float>(arges[1]);
}

void FollowParentCircleMoveComp::OnInit(BattleGenerateObject* owner) {
    FollowParentMoveComp::OnInit(owner);
    if (!_owner) return;
    CurRadian = _owner->GetRotation() * PhysicsHelper::kDeg2Rad;
    RoleData* data = _owner->RefRoleData;
    if (data && data->HeroGlobalAttrCtrl) AngleSpeed *= data->HeroGlobalAttrCtrl->MonkAddMoveSpeed;
    if (_followTarget) {
        // Jumps straight onto the circle before the trail is switched on; the other order could
        // draw a streak from the spawn point.
        Place(1);
        if (auto* trail = _owner->GetComponent<Engine::TrailRenderer>()) trail->SetEnabled(true);
    }
}

// Leaves out the base update, which would put the object on the target's centre.
void FollowParentCircleMoveComp::OnUpdate() {
    if (!_owner || !_followTarget) return;
    CurRadian += AngleSpeed * Dt();
    // Covers a fifth of the remaining gap per frame, so the object trails a moving target softly:
    // a gap of 1 shrinks to 0.8, then 0.64.
    Place(0.2f);
}

void FollowParentCircleMoveComp::Place(float t) {
    Engine::Vector2 goal =
        _followTarget->GetPos() + Engine::Vector2(std::cos(CurRadian), std::sin(CurRadian)) * Radius;
    Engine::Vector2 pos = _owner->GetPos();
    _owner->SetPos(pos + (goal - pos) * std::clamp(t, 0.0f, 1.0f));
}

void FollowParentCircleMoveComp::OnRecycle() {
    // Switched off here so that a reused object shows no trail until OnInit has placed it.
    if (_owner)
        if (auto* trail = _owner->GetComponent<Engine::TrailRenderer>()) trail->SetEnabled(false);
    FollowParentMoveComp::OnRecycle();
}

} // namespace Game::Battle
