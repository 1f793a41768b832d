#pragma once
// Movement components: each battle frame they move their spawned object straight on, in a widening
// spiral, homing on an enemy, along a curve to the cast's target, in a sine wave, glued to a role or
// circling it. Speeds are world units per second, angles degrees unless said otherwise. Orbit and
// homing turn once per frame, not per second, so their curves depend on the frame rate.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/objects/BattleComponent.h"

namespace Game::Battle {

class BattleRole;

// Straight flight. Param 0: speed.
class DirMoveComp : public BattleComponent {
public:
    float CurSpeed = 10;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnDispose() override;

protected:
    using UpdateFunc = void (DirMoveComp::*)();
    // Local position += velocity × frame time.
    void UpdatePos();
    void RunStep() {
        if (_updateFunc) (this->*_updateFunc)();
    }

    Engine::Vector3 _localPos;
    UpdateFunc _updateFunc = nullptr;
    bool _isStepChosen = false; // fixed at the first flight: a rigid body moves by itself
};

// Spiral. Params: 0 speed, 1 initial turn per frame, 2 turn at which growth stops, 3 growth per
// second (all four needed).
class OrbitMoveComp : public DirMoveComp {
public:
    float CurAngle = 0;
    float InitOrbitSpeed = 0.1f, MaxOrbitSpeed = 0.1f, AddOrbitSpeed = 0.1f;
    float CurOrbitSpeed = 0.1f;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
};

// Homing on the nearest enemy not tracked before in this flight. Params: 0 speed, 1 homing share in
// percent (both needed; reading them also empties the exclusion list).
class TrackMoveComp : public DirMoveComp {
public:
    float CurRadian = 3.1415927f;
    float HomingSpend = 0.1f;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnRecycle() override;

    // Drops the target and searches again at once.
    void ChangeTrackTarget();
    // Drops the target, resets the wait and homes on `newTarget` (none: searches after the wait).
    void ChangeTrackTarget(BattleRole* newTarget);
    BattleRole* Target() const { return _target; }
    const std::vector<int32_t>& ExcludeList() const { return _excludeList; }

    virtual bool IsFitChangeCondition();
    virtual void FindTarget();
    virtual void UnregisterTargetEvent();

protected:
    void Search();
    void HomeOn(BattleRole* role);
    void OnTargetOver();
    void Steer();

    std::vector<BattleRole*> _battleRoles;
    BattleRole* _target = nullptr;
    float _interval = 0;
    float _curNoTargetLastTime = 0;
    std::vector<int32_t> _excludeList;
};

// Homing on random enemies, never the same one twice in a row.
class TrackRandomEnemyMoveComp : public TrackMoveComp {
public:
    void OnInit(BattleGenerateObject* owner) override;
    bool IsFitChangeCondition() override;
    void FindTarget() override;

private:
    int32_t _lastTrackEnemyId = 0;
};

// A curve to where the cast's target stood, then straight on. Param 0: speed.
class BezierMoveComp : public BattleComponent {
public:
    float CurSpeed = 10;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnDispose() override;

private:
    using UpdateFunc = void (BezierMoveComp::*)();
    void CurveStep();
    void StartStraight();
    void StraightStep();

    float _perSpeed = 1;
    float _curPer = 0;
    Engine::Vector3 _localPos;
    Engine::Vector2 _lastPos, _startPos, _middlePos, _endPos;
    UpdateFunc _updateFunc = nullptr;
};

// A sine wave to one side of the flight line. Param 0: speed. The phase carries over from one
// flight to the next.
class SinMoveComp : public BattleComponent {
public:
    float CurSpeed = 10;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    float Offset() const { return _offset; }
    Engine::Vector3 Dir() const { return _dir; }

private:
    void UpdatePos();

    float _offset = 1;
    float _sinRadian = 0;
    float _sinSpeed = 3.1415f;
    Engine::Vector3 _lastPos, _localPos, _dir, _offsetPos;
};

// Stays on the cast's target until that role really ends, then ends the object.
class FollowParentMoveComp : public BattleComponent {
public:
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnRecycle() override;
    BattleRole* FollowTarget() const { return _followTarget; }

protected:
    void OnOverEvent();
    void UnregisterFollow();

    BattleRole* _followTarget = nullptr;
};

// Circles the cast's target. Params: 0 radius, 1 angular speed in radians per second (both needed).
class FollowParentCircleMoveComp : public FollowParentMoveComp {
public:
    float CurRadian = 3.1415927f;
    float Radius = 2;
    float AngleSpeed = 5;

    void InitData(const std::vector<int32_t>& arges) override;
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnRecycle() override;

private:
    void Place(float t);
};

} // namespace Game::Battle
