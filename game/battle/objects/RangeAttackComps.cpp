/*
 * Runs area hits for a spawned battle object and animates the sprite that shows an area. OnInit
 * fixes the area from BattleSize and the range multiplier; each ExeRun then queries colliders
 * around the object's current position, settles one damage value for the run and hands the
 * colliders one by one to DealCollision. Subclasses replace the query (box or circle) or what a
 * hit does (a push, or a follow-up cast on a kill). A later change of the multiplier reaches the
 * area at the next OnInit, while damage is worked out from the role data at each run.
 * RangeAttEffComp deals no hits.
 */
#include "game/battle/objects/RangeAttackComps.h"

#include "config/tables/Rules.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/BattleGenerateObject.h"
#include "game/battle/objects/ObjectTargets.h"
#include "game/battle/objects/PhysicsHelper.h"

namespace Game::Battle {

// ---- RangeAttackComp -----------------------------------------------------------------------------

void RangeAttackComp::InitData(const std::vector<int32_t>& arges) {
    CycleRunComp::InitData(arges);
    // Cleared first, so a parameter list without entry 3 gives no extra share instead of the one
    // from an earlier setup. A value of 25 becomes 0.25 per collider hit.
    _addDamage = 0;
    if (arges.size() > 3) _addDamage = static_cast<float>(arges[3]) / 100.0f;
}

// Falls back to 1 without role data, which leaves the configured size as it is.
float RangeAttackComp::RangeScale() const {
    return _owner && _owner->RefRoleData ? _owner->RefRoleData->AddAttackRangeP : 1.0f;
}

void RangeAttackComp::OnInit(BattleGenerateObject* owner) {
    CycleRunComp::OnInit(owner);
    if (!_owner) return;
    float m = RangeScale();
    // This scales the object's transform, not the query: the overlap calls take plain numbers, so
    // the box and circle classes multiply their own sizes by RangeScale again.
    _owner->GetTransform()->SetLocalScale(Engine::Vector3(m, m, m));
}

// The side is taken from the owner at each query, so an enemy's object looks for heroes and any
// other looks for the current enemy layers.
int RangeAttackComp::TargetMask() const {
    return _owner && _owner->IsEnemy ? BattleHelper::s_HeroLayerMask : BattleHelper::s_CurEnemyLayerMask;
}

int64_t RangeAttackComp::BaseDamage() const {
    if (!_owner || !_owner->RefRoleData) return 0;
    // The fraction is dropped: HurtPer 1.5 with an attack of 75 gives 112.5, so 112.
    return cfg::TruncateToInt64(_owner->HurtPer * static_cast<float>(_owner->RefRoleData->CurAttack));
}

// The factor is a flat part plus a share for each collider hit, and it can raise the damage but
// not lower it. With a base of 100, a flat part of 1, a share of 0.25 and n = 2 it is 1.5, so each
// collider takes 150; with a flat part of 0.3 it is 0.8 and each takes the plain 100.
int64_t RangeAttackComp::CalculateDamage(int64_t n) const {
    int64_t base = BaseDamage();
    if (n < 1 || !_owner || !_owner->RefRoleData) return base;
    const RoleData& d = *_owner->RefRoleData;
    float f = d.AddRangeAttackHurtP + (_addDamage + d.AddRangeEachAttHurtP) * static_cast<float>(n);
    if (f > 1) return cfg::TruncateToInt64(f * static_cast<float>(base));
    return base;
}

void RangeAttackComp::ExeRun() {
    // PhysicsOverlapAll and DealCollision use _owner without a check of their own, so they rely on
    // this one.
    if (!_owner || !_owner->SkillData()) return;
    std::vector<Engine::Collider2D*> colliders = PhysicsOverlapAll();
    if (colliders.empty()) return;
    // Settled once before the first hit, so each collider of the run takes the same amount even if
    // a hit changes the role data. The count is of colliders, not of roles.
    _damage = CalculateDamage(static_cast<int64_t>(colliders.size()));
    for (Engine::Collider2D* c : colliders) {
        // A hit may end the object (its impacts or a kill): the rest of the run is dropped.
        if (!_owner || !_owner->InUse()) return;
        DealCollision(c);
    }
}

void RangeAttackComp::DealCollision(Engine::Collider2D* collider) {
    const cfg::SkillGenerateObjectCfg* row = _owner->Cfg();
    static const std::string kNoEffect;
    // Everything read from the row has a fallback, so an object without a row still deals _damage,
    // just with no impacts and no hit event.
    BattleHelper::DealDamage(BattleHelper::Collider2DGetRole(collider), _owner, _damage,
                             BattleHelper::GetHitEffName(_owner, row ? row->HitEffect : kNoEffect),
                             row ? row->SharkLvl_Ref.Get() : nullptr, row ? &row->AttImpacts : nullptr,
                             nullptr, row && row->IsTriHitEvent);
}

// ---- Box and circle ------------------------------------------------------------------------------

void BoxRangeAttackComp::OnInit(BattleGenerateObject* owner) {
    RangeAttackComp::OnInit(owner);
    if (!_owner) return;
    if (auto* size = _owner->GetComponent<BattleSize>()) {
        // Only the size grows with the range multiplier; the offset is used as configured.
        _size = size->Size * RangeScale();
        _posOffset = size->Offset;
    }
}

std::vector<Engine::Collider2D*> BoxRangeAttackComp::PhysicsOverlapAll() {
    return PhysicsHelper::OverlapBoxAll(_owner->GetPos() + _posOffset, _size, 0, TargetMask());
}

void CircleRangeAttackComp::OnInit(BattleGenerateObject* owner) {
    RangeAttackComp::OnInit(owner);
    if (!_owner) return;
    if (auto* size = _owner->GetComponent<BattleSize>()) {
        // Size.x is the diameter and Size.y is ignored: a width of 3 with a multiplier of 1.5
        // gives a radius of 2.25.
        _radius = size->Size.x * 0.5f * RangeScale();
        _posOffset = size->Offset;
    }
}

std::vector<Engine::Collider2D*> CircleRangeAttackComp::PhysicsOverlapAll() {
    return PhysicsHelper::OverlapCircleAll(_owner->GetPos() + _posOffset, _radius, TargetMask());
}

// ---- CircleRangeAttackPhysComp -------------------------------------------------------------------

void CircleRangeAttackPhysComp::InitData(const std::vector<int32_t>& arges) {
    // The base call also reads entry 3 as an extra damage share. That does no harm here, because
    // this class's DealCollision never uses the damage; for this class the entry is the force.
    CircleRangeAttackComp::InitData(arges);
    // With fewer than five entries both force and type keep the values they had.
    if (arges.size() < 5) return;
    _force = static_cast<float>(arges[3]);
    _type = arges[4];
}

void CircleRangeAttackPhysComp::DealCollision(Engine::Collider2D* collider) {
    BattleRole* role = BattleHelper::Collider2DGetRole(collider);
    // The query follows the owner's side and may return heroes; this check lets through only
    // enemies that carry the enemy tag, so heroes are never moved.
    if (!role || !role->IsEnemy || !role->GetSceneObject()->CompareTag(BattleHelper::s_EnemyTag)) return;
    const BattleCompType* type = BattleHelper::GetTypeByName("BattleEnemyPhyX");
    // The component is looked up by its registered name and reached through IApplyForce; the cast
    // gives null when it is absent or does not take forces, and the enemy is then left alone.
    auto* phys = type ? dynamic_cast<IApplyForce*>(type->Get(*role->GetSceneObject())) : nullptr;
    if (!phys) return;
    Engine::Vector2 self = _owner->GetPos(), other = role->GetPos();
    // The force points from the first position to the second. With the object at (0, 0) and the
    // enemy at (3, 0), type 1 points along +x, away from the object; any other type swaps the two
    // and points along -x, back to it.
    Engine::Vector2 from = _type == 1 ? self : other, to = _type == 1 ? other : self;
    // Two positions that practically coincide have no direction between them, so the angle is set
    // to 0 instead of being computed.
    float angle = (to - from).Magnitude() <= 0.00001f ? 0 : PhysicsHelper::CalcRadiansByTwoPos(from, to);
    phys->SetApplyForce(_force, angle);
}

// ---- DieSkillCircleRangeAttackComp ---------------------------------------------------------------

void DieSkillCircleRangeAttackComp::InitData(const std::vector<int32_t>& arges) {
    CircleRangeAttackComp::InitData(arges);
    if (arges.size() > 4) SkillId = arges[4];
}

void DieSkillCircleRangeAttackComp::PreLoadRes(const std::vector<int32_t>& arges) {
    // Reads the id from the list and not from SkillId, so preloading does not depend on InitData
    // having run.
    if (arges.size() > 4)
        if (BattleSystem* system = BattleHelper::s_BattleSystem)
            system->SkillSystem().AddPreLoadRes(arges[4]);
}

void DieSkillCircleRangeAttackComp::DealCollision(Engine::Collider2D* collider) {
    const cfg::SkillGenerateObjectCfg* row = _owner->Cfg();
    static const std::string kNoEffect;
    // Handed to DealDamage to be called with the role that was hit. It captures this and reads
    // _owner afresh, so the component must still exist when the call comes.
    auto callback = [this](BattleRole* role, CalcateHurtInfo&) {
        const SkillData* data = _owner ? _owner->SkillData() : nullptr;
        // A role that survived the hit ends here; only a kill goes on to the cast.
        if (!data || !data->Caster || !role || ObjectTargets::IsLive(role)) return;
        BattleSystem* system = BattleHelper::s_BattleSystem;
        if (!system) return;
        Engine::Vector2 at = role->GetPos();
        system->SkillSystem().DeploySkill(dynamic_cast<BattleRole*>(data->Caster), SkillId, data->IsEnemy,
                                          at.x, at.y);
    };
    // Passes BaseDamage instead of _damage, so the number of colliders hit does not change the
    // damage of this class.
    BattleHelper::DealDamage(BattleHelper::Collider2DGetRole(collider), _owner, BaseDamage(),
                             BattleHelper::GetHitEffName(_owner, row ? row->HitEffect : kNoEffect),
                             row ? row->SharkLvl_Ref.Get() : nullptr, row ? &row->AttImpacts : nullptr,
                             callback, row && row->IsTriHitEvent);
}

// ---- RangeAttEffComp -----------------------------------------------------------------------------

void RangeAttEffComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner) return;
    if (!_isFound) {
        // Set before the search, so an object without a "Square" child is searched once and not
        // again on each reuse.
        _isFound = true;
        Engine::Transform* square = _owner->GetTransform()->Find("Square");
        if (!square) return;
        _spriteRenderer = square->GetComponent<Engine::SpriteRenderer>();
        if (_spriteRenderer) {
            _spriteRenderer->sortingOrder = SpriteSortOrder::LowEffectBG;
            _spriteRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        }
        if (auto* size = _owner->GetComponent<BattleSize>()) _initSize = size->Size;
    }
    if (!_spriteRenderer) return;
    float m = _owner->RefRoleData ? _owner->RefRoleData->AddAttackRangeP : 1.0f;
    // Redone on each start from the unscaled size, so multipliers do not pile up over reuses: (4,
    // 2) with 1.5 gives (6, 3) every time.
    _spriteRenderer->SetSize(_initSize * m);
    Engine::Transform* t = _spriteRenderer->GetTransform();
    // The earlier sequence drives the same transform, so it has to stop before the scale is reset
    // or the two would both write to it.
    _sequence.Kill();
    t->SetLocalScale(Engine::Vector3(0, 0, 0));
    // From zero the square reaches full size in 0.05 s, shrinks to three quarters in 0.1 s and
    // returns to full size in 0.1 s.
    _sequence = Engine::Tweens::NewSequence()
                    .Append(Engine::Tweens::LocalScale(t, Engine::Vector3(1, 1, 1), 0.05f))
                    .Append(Engine::Tweens::LocalScale(t, s_MiddleScale, 0.1f))
                    .Append(Engine::Tweens::LocalScale(t, Engine::Vector3(1, 1, 1), 0.1f));
    _sequence.SetLoops(1);
    _sequence.Play();
}

void RangeAttEffComp::Stop() {
    _sequence.Kill();
}

void RangeAttEffComp::OnRecycle() {
    _sequence.Kill();
    BattleComponent::OnRecycle();
}

void RangeAttEffComp::OnDispose() {
    // The sequence works on the sprite's transform, so it is stopped before the sprite is let go.
    _sequence.Kill();
    _spriteRenderer = nullptr;
    BattleComponent::OnDispose();
}

} // namespace Game::Battle
