/*
 * Turns a trigger contact into damage, casts, chaining or rebounds. OnTriggerEnter2D filters the
 * contact and passes it to DealCollision, which usually calls DealDamage; the damage routine may
 * call back into DealDamageCallBack, and AfterDealCollision then decides whether the object ends.
 * Subclasses change one of these steps and keep the rest. Many of these steps can end the object,
 * so later ones check the owner or InUse again. InitData has to run before OnInit, because some
 * classes add team bonuses to the parameters there.
 */
#include "game/battle/objects/CollisionComps.h"

#include <algorithm>
#include <vector>

#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/MoveComps.h"
#include "game/battle/objects/ObjectTargets.h"
#include "game/battle/objects/PhysicsHelper.h"
#include "game/battle/skills/SkillHelper.h"

namespace Game::Battle {

namespace {

// Works from the arguments alone, as the preload prototype has no owner. A list too short to hold
// `index` registers nothing.
void PreloadSkillParam(const std::vector<int32_t>& arges, size_t index) {
    if (arges.size() <= index) return;
    if (BattleSystem* system = BattleHelper::s_BattleSystem)
        system->SkillSystem().AddPreLoadRes(arges[index]);
}

// Null without an owner, a sheet or team values; callers then apply no bonus.
HeroGlobalAttrCtrl* TeamValues(const BattleGenerateObject* o) {
    return o && o->RefRoleData ? o->RefRoleData->HeroGlobalAttrCtrl : nullptr;
}

} // namespace

// ---- NormalCollisionComp -------------------------------------------------------------------------

void NormalCollisionComp::OnInit(BattleGenerateObject* owner) {
    // The base call comes first because the radius below, and the bonuses in subclasses, are read
    // through `_owner`.
    BattleComponent::OnInit(owner);
    _curLastTime = 0;
    // Grown by the radius on every side and taken again each flight, so a later battle's field
    // size holds.
    float w = 0, h = 0;
    if (BattleSystem* system = BattleHelper::s_BattleSystem) {
        w = system->SceneRealWidth();
        h = system->SceneRealHeight();
    }
    float r = _owner ? _owner->Radius : 0;
    // The field is centred on the origin. A 10 × 20 field and radius 1 give x from -6 to 6 and y
    // from -11 to 11, so an object ends only once it is wholly outside.
    _rect = Engine::Rect{-w / 2 - r, -h / 2 - r, w + 2 * r, h + 2 * r};
}

void NormalCollisionComp::OnUpdate() {
    if (!ChecksField() || !_owner) return;
    _curLastTime += Engine::Time::DeltaTime();
    // Checks at intervals rather than every frame. With 0.04 s frames the sum passes 0.1 on the
    // third, and the surplus is dropped by the reset.
    if (!(_interval < _curLastTime)) return;
    _curLastTime = 0;
    Engine::Vector2 p = _owner->GetPos();
    bool inside = p.x >= _rect.xMin() && p.x < _rect.xMax() && p.y >= _rect.yMin() && p.y < _rect.yMax();
    if (!inside) _owner->Over();
}

bool NormalCollisionComp::IsWall(const Engine::Collider2D* collider) {
    return collider && collider->GetSceneObject() &&
           collider->GetSceneObject()->CompareTag(BattleHelper::s_WallTag);
}

void NormalCollisionComp::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Contacts come from the physics step, not from the object's own frame step, so several may
    // arrive together. Once the first has ended the object, the InUse test drops the others.
    if (!IsEnable || !_owner || !_owner->InUse()) return;
    if (IgnoresWalls() && IsWall(other)) return;
    DealCollision(other);
}

// The same formula as BattleGenerateObject::CalculateDamage; keep the two in step.
int64_t NormalCollisionComp::HitDamage() const {
    if (!_owner || !_owner->RefRoleData) return 0;
    return cfg::TruncateToInt64(_owner->HurtPer * static_cast<float>(_owner->RefRoleData->CurAttack));
}

// The owner must be set; callers check it. Without a row the hit has no shake, no impacts and no
// hit event.
void NormalCollisionComp::DealDamage(Engine::Collider2D* collider, int64_t damage, bool withCallback) {
    const cfg::SkillGenerateObjectCfg* row = _owner->Cfg();
    BattleHelper::SpecialAction callback;
    if (withCallback)
        callback = [this](BattleRole* role, CalcateHurtInfo& info) {
            // Tested when the callback runs, not when it is made, because the component may have
            // stopped being live in between.
            if (IsEnable) DealDamageCallBack(role, info);
        };
    static const std::string kNoEffect;
    BattleHelper::DealDamage(BattleHelper::Collider2DGetRole(collider), _owner, damage,
                             BattleHelper::GetHitEffName(_owner, row ? row->HitEffect : kNoEffect),
                             row ? row->SharkLvl_Ref.Get() : nullptr, row ? &row->AttImpacts : nullptr,
                             callback, row && row->IsTriHitEvent);
}

void NormalCollisionComp::DealCollision(Engine::Collider2D* collider) {
    if (!_owner) return;
    // The callback runs inside this call and may already have ended the object. AfterDealCollision
    // therefore tests the owner again, and a second Over does nothing.
    DealDamage(collider, HitDamage(), true);
    AfterDealCollision();
}

void NormalCollisionComp::AfterDealCollision() {
    if (_owner) _owner->Over();
}

// ---- DeploySkillCollisionComp --------------------------------------------------------------------

void DeploySkillCollisionComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) SkillId = arges[0];
}

void DeploySkillCollisionComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkillParam(arges, 0);
}

void DeploySkillCollisionComp::DealCollision(Engine::Collider2D*) {
    if (!_owner) return;
    // The cast comes first because Over drops the context that DeploySkill clones.
    _owner->DeploySkill(SkillId);
    _owner->Over();
}

// ---- ChangeTargetCollisionComp -------------------------------------------------------------------

void ChangeTargetCollisionComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() < 1) return;
    TotalCount = arges[0];
    _excludeList.clear();
}

void ChangeTargetCollisionComp::OnInit(BattleGenerateObject* owner) {
    NormalCollisionComp::OnInit(owner);
    // Adds to the count InitData has just set: parameter 3 and a bonus of 2 allow 5 hits. Without
    // a fresh InitData the bonus would pile up from flight to flight.
    if (_owner && _owner->RefRoleData) TotalCount += _owner->RefRoleData->AddChainAttackTimes;
}

bool ChangeTargetCollisionComp::IsExcluded(const Engine::Collider2D* collider) const {
    BattleRole* role = BattleHelper::Collider2DGetRole(collider);
    // A contact with no role behind it, such as a wall, is not excluded and goes on to the normal
    // handling.
    return role && std::find(_excludeList.begin(), _excludeList.end(), role->Id) != _excludeList.end();
}

void ChangeTargetCollisionComp::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (IsExcluded(other)) return;
    NormalCollisionComp::OnTriggerEnter2D(other);
}

void ChangeTargetCollisionComp::DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo&) {
    if (!_owner || !battleRole) return;
    // Recorded before the search, so the role just hit cannot be chosen as the next target.
    _excludeList.push_back(battleRole->Id);
    // Counts the current hit: with 3 left, two hits look for a new target and the third ends the
    // object.
    if (--TotalCount <= 0) {
        _owner->Over();
        return;
    }
    // One search list for every chain: searches run one at a time on the main thread.
    static std::vector<BattleRole*> s_found;
    SkillHelper::GetNearestEnemyExclude(_owner, &s_found, &_excludeList);
    BattleRole* next = s_found.empty() ? nullptr : s_found.front();
    for (BattleComponent* c : _owner->Components()) {
        auto* track = dynamic_cast<TrackMoveComp*>(c);
        if (track && track->IsEnable) {
            // The first live tracker takes over the steering, and is told even when no enemy was
            // found, with null.
            track->ChangeTrackTarget(next);
            return;
        }
    }
    // Without a tracker the object is turned by hand towards the next enemy at its present speed.
    // With no enemy left it flies straight on.
    if (!next) return;
    float angle = PhysicsHelper::CalcAngleByTwoPos(_owner->GetPos(), next->GetPos());
    _owner->SetRotation(angle);
    _owner->SetSpeed(PhysicsHelper::GetVelocityByAngle(_owner->Speed().Magnitude(), angle));
}

void ChangeTargetCollisionComp::OnRecycle() {
    _excludeList.clear();
    NormalCollisionComp::OnRecycle();
}

// ---- ChangeTargetDeploySkillCollisionComp --------------------------------------------------------

void ChangeTargetDeploySkillCollisionComp::InitData(const std::vector<int32_t>& arges) {
    ChangeTargetCollisionComp::InitData(arges);
    if (arges.size() >= 2) SkillId = arges[1];
}

void ChangeTargetDeploySkillCollisionComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkillParam(arges, 1);
}

// Damage 0 still goes through the damage routine, because its callback is what counts the hit and
// picks the next target. The cast raises an event whose listeners may end the object, hence the
// test between the two.
void ChangeTargetDeploySkillCollisionComp::DealCollision(Engine::Collider2D* collider) {
    if (!_owner) return;
    _owner->DeploySkill(SkillId);
    if (!_owner->InUse()) return;
    DealDamage(collider, 0, true);
}

// ---- AttackTimesCollisionComp --------------------------------------------------------------------

void AttackTimesCollisionComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) _attackTimes = arges[0];
    _curAttackTimes = 0;
}

void AttackTimesCollisionComp::OnInit(BattleGenerateObject* owner) {
    NormalCollisionComp::OnInit(owner);
    // Added on top of the value from InitData, so InitData has to set it anew for each flight.
    if (HeroGlobalAttrCtrl* team = TeamValues(_owner)) _attackTimes += team->FlyinSwordExtraTimes;
}

void AttackTimesCollisionComp::DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo&) {
    if (!_owner) return;
    // With 3 allowed, the third counted hit ends the object; with 0 or less, the first one does.
    if (++_curAttackTimes >= _attackTimes) {
        _owner->Over();
        return;
    }
    RoleData* data = battleRole ? battleRole->GetRoleData() : nullptr;
    // A new target is requested only when the struck role still has HP; the first random homer in
    // the list gets the request.
    if (!data || data->CurHP <= 0) return;
    for (BattleComponent* c : _owner->Components())
        if (auto* track = dynamic_cast<TrackRandomEnemyMoveComp*>(c)) {
            track->ChangeTrackTarget();
            return;
        }
}

// ---- DieHitSkillCollisionComp --------------------------------------------------------------------

void DieHitSkillCollisionComp::InitData(const std::vector<int32_t>& arges) {
    // All three parameters or none are read, and a flag counts only when it is exactly 1.
    if (arges.size() < 3) return;
    SkillId = arges[0];
    IsHitTargetDeploySkill = arges[1] == 1;
    IsHitTargetDieDeploySkill = arges[2] == 1;
}

void DieHitSkillCollisionComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkillParam(arges, 0);
}

// Runs inside DealDamage, so the kill cast comes before the hit cast in AfterDealCollision. With
// both flags set, a killing hit can cast the skill twice.
void DieHitSkillCollisionComp::DealDamageCallBack(BattleRole* battleRole, CalcateHurtInfo&) {
    if (_owner && IsHitTargetDieDeploySkill && battleRole && !ObjectTargets::IsLive(battleRole))
        _owner->DeploySkill(SkillId);
}

void DieHitSkillCollisionComp::AfterDealCollision() {
    if (!_owner) return;
    if (IsHitTargetDeploySkill) _owner->DeploySkill(SkillId);
    _owner->Over();
}

// ---- CritSkillCollisionComp ----------------------------------------------------------------------

void CritSkillCollisionComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() >= 1) SklillId = arges[0];
}

void CritSkillCollisionComp::PreLoadRes(const std::vector<int32_t>& arges) {
    PreloadSkillParam(arges, 0);
}

void CritSkillCollisionComp::DealDamageCallBack(BattleRole*, CalcateHurtInfo& info) {
    // The object is normally still in flight here, as it ends only in AfterDealCollision, so the
    // context for the cast is available.
    if (_owner && info.IsCrit) _owner->DeploySkill(SklillId);
}

// ---- OnlyImpactCollisionComp, PelletCollisionComp ------------------------------------------------

void OnlyImpactCollisionComp::DealCollision(Engine::Collider2D* collider) {
    // The impacts come from the row, so without one the contact is ignored and the object flies
    // on.
    if (!_owner || !_owner->Cfg()) return;
    DealDamage(collider, 0, false);
    AfterDealCollision();
}

void PelletCollisionComp::DealCollision(Engine::Collider2D* collider) {
    if (!_owner || !_owner->Cfg()) return;
    // The event goes out while the pellet is still whole. A listener may recycle it, and the
    // impacts are then skipped.
    if (HeroGlobalAttrCtrl* team = TeamValues(_owner)) team->PickupPelletEvent.Trigger(_owner);
    if (!_owner->InUse()) return;
    DealDamage(collider, 0, false);
    _owner->Over();
}

// ---- SpeCollisionComp ----------------------------------------------------------------------------

void SpeCollisionComp::InitData(const std::vector<int32_t>& arges) {
    if (arges.size() < 2) return;
    IsThrough = arges[0] == 1;
    ReboundCount = arges[1];
    // The body is added only for objects that may rebound, and only once, since a pooled object
    // keeps it for later flights.
    if (ReboundCount >= 1 && !GetComponent<Engine::Rigidbody2D>()) {
        // Kinematic with full contacts, so the static walls report their contacts.
        auto* body = GetSceneObject()->AddComponent<Engine::Rigidbody2D>();
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetUseFullKinematicContacts(true);
    }
}

// Replaces the base filter, so it repeats the live checks. A wall contact that fails the direction
// check is treated like any other contact.
void SpeCollisionComp::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!IsEnable || !_owner || !_owner->InUse()) return;
    if (IsWall(other) &&
        PhysicsHelper::CheckIsEndCollisonWithWall(other->GetSceneObject()->name, _owner->Speed())) {
        // Counts down before the bounce: with 2 rebounds the first two walls turn the object and
        // the third ends it; with 0 the first wall does.
        if (--ReboundCount < 0) {
            _owner->Over();
            return;
        }
        // Rebound works in radians while the object's rotation is in degrees, so the angle is
        // converted on the way in and again on the way out.
        auto [radian, speed] =
            PhysicsHelper::Rebound(other, _owner->Speed(), _owner->GetRotation() * PhysicsHelper::kDeg2Rad);
        _owner->SetSpeed(speed);
        _owner->SetRotation(radian * PhysicsHelper::kRad2Deg);
        return;
    }
    DealCollision(other);
}

void SpeCollisionComp::AfterDealCollision() {
    if (_owner && !IsThrough) _owner->Over();
}

// ---- NoRecycleBeadsCollisionComp -----------------------------------------------------------------

void NoRecycleBeadsCollisionComp::OnInit(BattleGenerateObject* owner) {
    NormalCollisionComp::OnInit(owner);
    HeroGlobalAttrCtrl* team = TeamValues(_owner);
    // Read again each flight, so a reused bead does not keep an earlier multiplier; 1 leaves the
    // damage unchanged.
    _damageAddPer = team ? team->MonkAddHurtPer : 1.0f;
}

void NoRecycleBeadsCollisionComp::DealCollision(Engine::Collider2D* collider) {
    if (!_owner) return;
    // Truncated twice: a share of 0.5 and attack 23 give 11.5, cut to 11, and a multiplier of 2
    // makes 22, not 23.
    DealDamage(collider, cfg::TruncateToInt64(_damageAddPer * static_cast<float>(HitDamage())), true);
    AfterDealCollision();
}

} // namespace Game::Battle
