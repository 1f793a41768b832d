/*
 * Moves an enemy's rigid body through a small state machine and settles what its collisions do.
 * BattleEnemyPhyX owns one controller each for normal movement, push and headbutt charge, and
 * OnUpdate runs the current one. Push leads from Normal into a slide that ends when the body is
 * slow; a headbutt goes from Normal through charging to HeadButting, which has no controller and
 * lasts until a hero or wall is hit. Init has to run first, since it builds the controllers and
 * rebinds them for each life.
 */
#include "game/battle/enemies/BattleEnemyPhyX.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/tables/Rules.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"

namespace Game::Battle {

namespace {

// Arrive divides the distance by this to get a speed. At radius 0.5 it acts only beyond 0.5, where
// the quotient exceeds 6.25, so a slower enemy simply runs at its MoveSpeed.
constexpr float kArriveDeceleration = 0.08f;
constexpr float kPushEndSpeed = 0.2f;

// Code 1 is asked for by the push controller and code 2 by SetApplyForce's steering side; without
// a config row nothing is resisted.
bool Resists(const BattleEnemy* enemy, int32_t code) {
    const cfg::EnemyCfg* cfg = enemy ? enemy->Cfg() : nullptr;
    return cfg && std::find(cfg->ResistPhyX.begin(), cfg->ResistPhyX.end(), code) != cfg->ResistPhyX.end();
}

// The unit vector from a to b; zero when the two (nearly) coincide.
Engine::Vector2 UnitTowards(Engine::Vector2 from, Engine::Vector2 to) {
    Engine::Vector2 d = to - from;
    float m = d.Magnitude();
    return m > 1e-5f ? d / m : Engine::Vector2();
}

BattleRole* Leader() {
    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    return reg && reg->HeroSide() ? reg->HeroSide()->GetLeader() : nullptr;
}

float MoveSpeedOf(const BattleEnemy* enemy) {
    const RoleData* data = enemy ? enemy->GetRoleData() : nullptr;
    return data ? data->MoveSpeed : 0.0f;
}

// v scaled down to the speed s when it is faster.
void CapSpeed(Engine::Rigidbody2D* body, float s, float minSpeed) {
    Engine::Vector2 v = body->Velocity();
    float m = v.Magnitude();
    // Leaves slow bodies alone and keeps s / m defined. With s 2.5, speed 4 is scaled by 0.625;
    // speed 2 would give 1.25, which the clamp turns into 1, so nothing is sped up.
    if (m <= minSpeed || m <= 0) return;
    body->SetVelocity(v * std::min(s / m, 1.0f));
}

// An enemy's id and position as the grid saw them, from the enemy or from its grid entry.
int32_t IdOf(const BattleEnemy* e) {
    return e->Id;
}
// A grid entry carries its own id and position, so CalcSeparate can run over a cell without
// touching the enemy objects.
int32_t IdOf(const AllEnemyCtrl::BoardEntry& e) {
    return e.Id;
}
Engine::Vector2 PosOf(const BattleEnemy* e) {
    return e->CachedPos;
}
Engine::Vector2 PosOf(const AllEnemyCtrl::BoardEntry& e) {
    return e.Pos;
}

float SafeMass(const Engine::Rigidbody2D* body) {
    float m = body->Mass();
    return m > 0 ? m : 1.0f;
}

} // namespace

// ---- base ----------------------------------------------------------------------------------------

void EnemyPhyXStateCtrl::Init(BattleEnemy* enemy, Engine::Rigidbody2D* body, BattleEnemyPhyX* owner) {
    _battleEnemy = enemy;
    _rigidbody2D = body;
    _battleEnemyPhyX = owner;
    // Comes last because the InitData overrides read the three pointers.
    InitData();
}

void EnemyPhyXStateCtrl::Clear() {
    _battleEnemy = nullptr;
    _rigidbody2D = nullptr;
    _battleEnemyPhyX = nullptr;
}

void NormalStateCtrl::Enter() {
    if (_rigidbody2D) _rigidbody2D->SetLinearDrag(0);
}

// ---- ground steering -----------------------------------------------------------------------------

void SteeringStateCtrl::InitData() {
    _state = EnemyPhyXState::Normal;
    _cachedId = _battleEnemy ? _battleEnemy->Id : 0;
    _radius = _battleEnemyPhyX ? _battleEnemyPhyX->Radius() : 0.5f;
    _diameter = 2 * _radius;
    _isResistApplyForce = Resists(_battleEnemy, 2);
    const BattleSystem* system = BattleHelper::s_BattleSystem;
    if (AllEnemyCtrl* reg = AllEnemyCtrl::Current(); reg && reg->System()) system = reg->System();
    const cfg::EnemyLevelCfg* level = system ? system->EnemyLevelCfg() : nullptr;
    // A TrackFactor of 0.5 gives a weight of 1.5; without a level row the weight is 1.
    _arriveWeight = (level ? level->TrackFactor : 0.0f) + 1;
    _applyForce = _separationForce = _arriveForce = _steeringForce = Engine::Vector2();
    _curSeparate = 0;
    _isSeparate = false;
    _arriveMode = ArriveMode::FollowLeader;
}

// Adds up the pull towards the leader, the separation from neighbours and any outside force, then
// caps the speed. MarkPosition or a missing leader returns before anything is applied, and a
// pending outside force then stays stored.
void SteeringStateCtrl::Update() {
    if (_arriveMode == ArriveMode::MarkPosition || !_rigidbody2D || !_battleEnemy) return;
    BattleRole* leader = Leader();
    if (!leader) return;
    Arrive(leader->GetPos(), kArriveDeceleration);

    AllEnemyCtrl* reg = AllEnemyCtrl::Current();
    if (reg) {
        // A boss checks the whole enemy list on each update. Others do so only on every
        // s_SeparateInterval-th update: with an interval of 3 the counter reaches it on the third
        // call and restarts at 0.
        if (_battleEnemy->IsBoss()) {
            _isSeparate = true;
            _separationForce = CalcSeparate(reg->EnemyList()) * 5.0f;
        } else if (++_curSeparate >= s_SeparateInterval) {
            _curSeparate = 0;
            _isSeparate = true;
            // BoardIndex starts at -1, so it is checked against the cell count before it indexes
            // the neighbour table.
            int32_t index = _battleEnemy->BoardIndex;
            if (s_AllPairsSeparation) {
                _separationForce = CalcSeparate(reg->EnemyList()) * 6.0f;
            } else if (index >= 0 && index < reg->CellCount()) {
                Engine::Vector2 sum;
                for (int32_t cell : reg->BoardNearby()[index])
                    sum += CalcSeparate(reg->EnemyBoard()[cell]);
                _separationForce = sum * 6.0f;
            }
        }
    }
    _steeringForce = _arriveForce;
    // Separation counts only in the update that set the flag; in between, the arrive force works
    // alone.
    if (_isSeparate) {
        _steeringForce += _separationForce;
        _isSeparate = false;
    }
    _rigidbody2D->AddForce((_steeringForce + _applyForce) / SafeMass(_rigidbody2D));
    _applyForce = Engine::Vector2();
    CapSpeed(_rigidbody2D, MoveSpeedOf(_battleEnemy), 0);
}

// The force is the wanted velocity minus the current one, times the weight. For an offset of (3,
// 4) and MoveSpeed 2, the wanted velocity is (1.2, 1.6); at velocity (1, 1) that leaves (0.2, 0.6)
// before weighting. Within one radius the pull stops, without braking.
void SteeringStateCtrl::Arrive(Engine::Vector2 target, float deceleration) {
    Engine::Vector2 to = target - _battleEnemy->CachedPos;
    float d = to.Magnitude();
    if (d > _radius) {
        float speed = std::min(d / deceleration, MoveSpeedOf(_battleEnemy));
        _arriveForce = (to * (speed / d) - _rigidbody2D->Velocity()) * _arriveWeight;
    } else {
        _arriveForce = Engine::Vector2();
    }
}

// Each neighbour closer than this enemy's own diameter adds a push of length _radius, however deep
// the overlap. At radius 0.5, one 0.8 away adds 0.5 straight away from it. Closer than 0.1 the
// direction is unreliable, so a random one of the same length is used.
template <class List> Engine::Vector2 SteeringStateCtrl::CalcSeparate(const List& list) const {
    Engine::Vector2 sum;
    Engine::Vector2 own = _battleEnemy->CachedPos;
    const float diameter2 = _diameter * _diameter;
    for (const auto& e : list) {
        // Without this the enemy would meet itself at distance 0 and get a random push each time.
        if (IdOf(e) == _cachedId) continue;
        Engine::Vector2 d = own - PosOf(e);
        float m2 = d.SqrMagnitude();
        if (m2 > diameter2) continue;
        if (m2 < 0.01f) {
            float a = Engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
            sum += Engine::Vector2(std::cos(a), std::sin(a)) * _radius;
            continue;
        }
        sum += d * (_radius / std::sqrt(m2));
    }
    return sum;
}

// Replaces a force still waiting instead of adding to it. A force of 3 at pi/2 becomes (0, 3),
// used up by the next Update that gets as far as applying forces.
void SteeringStateCtrl::SetApplyForce(float force, float radian) {
    if (_isResistApplyForce) return;
    _applyForce = Engine::Vector2(std::cos(radian), std::sin(radian)) * force;
}

// ---- flying --------------------------------------------------------------------------------------

void FlyMoveStateCtrl::SetRect(Engine::Rect battleRect, Engine::Rect outRect) {
    BattleRect = battleRect;
    OutRect = outRect;
}

void FlyMoveStateCtrl::InitData() {
    _state = EnemyPhyXState::Normal;
    _battleFlyEnemy = dynamic_cast<BattleFlyEnemy*>(_battleEnemy);
}

void FlyMoveStateCtrl::Init(BattleEnemy* enemy, Engine::Rigidbody2D* body, BattleEnemyPhyX* owner) {
    EnemyPhyXStateCtrl::Init(enemy, body, owner);
    _curLastTime = 0;
    _isInBattle = false;
    _applyForce = Engine::Vector2();
    // Direction and strength are fixed here for the whole flight, so TempFlyDir has to be set
    // before Init; a later MoveSpeed change only moves the cap.
    _steeringForce = TempFlyDir * MoveSpeedOf(enemy);
}

void FlyMoveStateCtrl::Update() {
    if (!_rigidbody2D || !_battleEnemy) return;
    _rigidbody2D->AddForce((_steeringForce + _applyForce) / SafeMass(_rigidbody2D));
    _applyForce = Engine::Vector2();
    CapSpeed(_rigidbody2D, MoveSpeedOf(_battleEnemy), 0.01f);
    Engine::Vector2 p = _battleEnemy->GetPos();
    // Until it first enters BattleRect the enemy is not tested against OutRect, so spawning
    // outside does not end it. The flag makes the hand-over to the registry happen once per life.
    if (!_isInBattle) {
        if (BattleRect.Contains(p)) {
            if (AllEnemyCtrl* reg = AllEnemyCtrl::Current()) reg->TempSpawnEnemyToBattle(_battleEnemy);
            _isInBattle = true;
        }
        return;
    }
    _curLastTime += static_cast<float>(Engine::Time::DeltaTime());
    if (_curLastTime > s_Interval) {
        _curLastTime = 0;
        // Kept as the last step, because the call can recycle this enemy through its OnRoleDie.
        if (!OutRect.Contains(p) && _battleFlyEnemy) _battleFlyEnemy->OutWindowAndRecycle();
    }
}

void FlyMoveStateCtrl::SetApplyForce(float force, float radian) {
    _applyForce = Engine::Vector2(std::cos(radian), std::sin(radian)) * force;
}

void FlyMoveStateCtrl::Clear() {
    _isInBattle = false;
    _battleFlyEnemy = nullptr;
    NormalStateCtrl::Clear();
}

// ---- push ----------------------------------------------------------------------------------------

void PushStateCtrl::InitData() {
    _state = EnemyPhyXState::Push;
    const cfg::EnemyCfg* cfg = _battleEnemy ? _battleEnemy->Cfg() : nullptr;
    _pushDrag = cfg ? cfg->PushDrag : 1.0f;
    _isResistPush = Resists(_battleEnemy, 1);
    _collisionWallAction.clear();
    _pushAttacker = nullptr;
}

void PushStateCtrl::Push(BattleRole* pusher, Engine::Vector2 force, WallAction action) {
    // A resisted push drops its wall action too. Otherwise repeated pushes collect their actions,
    // while only the latest pusher is remembered.
    if (_isResistPush || !_rigidbody2D) return;
    if (action) _collisionWallAction.push_back(std::move(action));
    _rigidbody2D->AddForce(force, Engine::ForceMode2D::Impulse);
    _pushAttacker = pusher;
    // The enemy slides under its push drag until the knock-back is spent; then the pusher and its
    // wall actions are forgotten, so a later wall contact runs nothing stale. A charging or
    // charged enemy keeps its headbutt.
    if (_battleEnemyPhyX && _battleEnemyPhyX->State() == EnemyPhyXState::Normal)
        _battleEnemyPhyX->SetState(EnemyPhyXState::Push);
}

void PushStateCtrl::DealCollisionWall() {
    if (!_pushAttacker) return;
    BattleRole* pusher = _pushAttacker;
    // The list is swapped out before it runs, so an action that pushes again appends to the member
    // and not to the vector being looped over. Clearing the pusher afterwards makes one push count
    // for one wall contact.
    std::vector<WallAction> actions;
    actions.swap(_collisionWallAction);
    for (WallAction& a : actions)
        a(_battleEnemy, pusher);
    if (AllEnemyCtrl* reg = AllEnemyCtrl::Current(); reg && reg->CollisionWallAction)
        reg->CollisionWallAction(_battleEnemy, pusher);
    _pushAttacker = nullptr;
}

void PushStateCtrl::Enter() {
    if (_rigidbody2D) _rigidbody2D->SetLinearDrag(_pushDrag);
}

void PushStateCtrl::Update() {
    if (!_rigidbody2D || _rigidbody2D->Velocity().Magnitude() >= kPushEndSpeed) return;
    _collisionWallAction.clear();
    _pushAttacker = nullptr;
    if (_battleEnemyPhyX) _battleEnemyPhyX->SetState(EnemyPhyXState::Normal);
}

void PushStateCtrl::Clear() {
    _collisionWallAction.clear();
    _pushAttacker = nullptr;
    EnemyPhyXStateCtrl::Clear();
}

// ---- headbutt ------------------------------------------------------------------------------------

void PrepareHeadbuttCtrl::BeginHeadButting(float chargingTime, float impulse) {
    // Only a normally moving enemy can start charging; a pushed or already charging one ignores
    // the request.
    if (!_battleEnemyPhyX || _battleEnemyPhyX->State() != EnemyPhyXState::Normal) return;
    _battleEnemyPhyX->SetState(EnemyPhyXState::PrepareHeadButting);
    _headbuttChargingTime = chargingTime;
    _headImpluseForce = impulse;
    _curHeadbuttChargingTime = 0;
    if (_rigidbody2D) _rigidbody2D->SetVelocity(Engine::Vector2());
}

// HeadButting has no controller to set a drag, so the 0 set here also holds for the dash.
void PrepareHeadbuttCtrl::Enter() {
    if (_rigidbody2D) _rigidbody2D->SetLinearDrag(0);
}

void PrepareHeadbuttCtrl::Update() {
    _curHeadbuttChargingTime += static_cast<float>(Engine::Time::DeltaTime());
    // With a charging time of 0.5 and frames of 0.2, the dash starts on the third frame. The
    // direction is taken only now, so it follows where the leader moved during the charge.
    if (_curHeadbuttChargingTime < _headbuttChargingTime) return;
    BattleRole* leader = Leader();
    if (leader && _rigidbody2D && _battleEnemy) {
        Engine::Vector2 dir = UnitTowards(_battleEnemy->GetPos(), leader->GetPos());
        _rigidbody2D->AddForce(dir * _headImpluseForce, Engine::ForceMode2D::Impulse);
    }
    if (_battleEnemyPhyX) _battleEnemyPhyX->SetState(EnemyPhyXState::HeadButting);
}

// ---- the component -------------------------------------------------------------------------------

void BattleEnemyPhyX::Init(BattleRole* owner, const std::vector<int32_t>*) {
    _battleEnemy = dynamic_cast<BattleEnemy*>(owner);
    // A missing body marks the first Init; a pooled enemy skips this block and keeps its
    // controllers. OnDispose clears the pointer, so a later Init builds them again.
    if (!_rigidbody2D) {
        _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
        // Half the longer side plus a fifth: a 1 by 1.5 box gives 0.9. SteeringStateCtrl reads it
        // in its Init, so it has to be known before that.
        if (auto* box = GetComponent<Engine::BoxCollider2D>())
            _radius = std::max(box->Size().x, box->Size().y) * 0.5f * 1.2f;
        if (_battleEnemy && typeid(*_battleEnemy) == typeid(BattleFlyEnemy))
            _normalStateCtrl = std::make_unique<FlyMoveStateCtrl>();
        else
            _normalStateCtrl = std::make_unique<SteeringStateCtrl>();
        _pushStateCtrl = std::make_unique<PushStateCtrl>();
        _prepareHeadbuttCtrl = std::make_unique<PrepareHeadbuttCtrl>();
    }
    // A pooled body keeps the velocity of its last life.
    if (_rigidbody2D) _rigidbody2D->SetVelocity(Engine::Vector2());
    _normalStateCtrl->Init(_battleEnemy, _rigidbody2D, this);
    _pushStateCtrl->Init(_battleEnemy, _rigidbody2D, this);
    _prepareHeadbuttCtrl->Init(_battleEnemy, _rigidbody2D, this);
    // SetState ignores the state it is already in, so without this reset a respawn in Normal would
    // skip Enter and keep the old drag.
    _state = EnemyPhyXState::Invalid;
    _curStateCtrl = nullptr;
    SetState(EnemyPhyXState::Normal);
    _normalStateCtrl->SetArriveData(ArriveMode::FollowLeader);
}

EnemyPhyXStateCtrl* BattleEnemyPhyX::CtrlFor(EnemyPhyXState state) const {
    switch (state) {
    case EnemyPhyXState::Normal:
        return _normalStateCtrl.get();
    case EnemyPhyXState::Push:
        return _pushStateCtrl.get();
    case EnemyPhyXState::PrepareHeadButting:
        return _prepareHeadbuttCtrl.get();
    default:
        return nullptr;
    }
}

// Controllers call this from their own Update, so the new one first runs on the next OnUpdate.
// Leave still sees the old state, Enter the new one.
void BattleEnemyPhyX::SetState(EnemyPhyXState state) {
    if (state == _state) return;
    if (_curStateCtrl) _curStateCtrl->Leave();
    _state = state;
    _curStateCtrl = CtrlFor(state);
    if (_curStateCtrl) _curStateCtrl->Enter();
}

void BattleEnemyPhyX::OnUpdate() {
    // While dizzy no controller runs, so steering stops, a headbutt charge stands still and a push
    // does not end.
    if (!_battleEnemy || _battleEnemy->IsState(RoleState::Dizziness)) return;
    if (_curStateCtrl) _curStateCtrl->Update();
}

void BattleEnemyPhyX::OnEnd() {
    if (!_rigidbody2D) return;
    _rigidbody2D->SetVelocity(Engine::Vector2());
    _rigidbody2D->SetSimulated(false);
}

// _curStateCtrl points into one of the owned controllers, so it is cleared along with them.
void BattleEnemyPhyX::OnDispose() {
    for (EnemyPhyXStateCtrl* c : {static_cast<EnemyPhyXStateCtrl*>(_normalStateCtrl.get()),
                                  static_cast<EnemyPhyXStateCtrl*>(_pushStateCtrl.get()),
                                  static_cast<EnemyPhyXStateCtrl*>(_prepareHeadbuttCtrl.get())})
        if (c) c->Clear();
    _normalStateCtrl.reset();
    _pushStateCtrl.reset();
    _prepareHeadbuttCtrl.reset();
    _curStateCtrl = nullptr;
    _battleEnemy = nullptr;
    _rigidbody2D = nullptr;
}

void BattleEnemyPhyX::Push(BattleRole* pusher, Engine::Vector2 force, WallAction action) {
    if (_pushStateCtrl) _pushStateCtrl->Push(pusher, force, std::move(action));
}

void BattleEnemyPhyX::BeginHeadButting(float chargingTime, float impulse) {
    if (_prepareHeadbuttCtrl) _prepareHeadbuttCtrl->BeginHeadButting(chargingTime, impulse);
}

void BattleEnemyPhyX::SetApplyForce(float force, float radian) {
    // Goes to the normal controller in any state; a force given during a push waits until normal
    // movement resumes.
    if (_normalStateCtrl) _normalStateCtrl->SetApplyForce(force, radian);
}

void BattleEnemyPhyX::SetArriveData(ArriveMode mode) {
    if (_normalStateCtrl) _normalStateCtrl->SetArriveData(mode);
}

ArriveMode BattleEnemyPhyX::GetArriveMode() const {
    auto* steering = dynamic_cast<SteeringStateCtrl*>(_normalStateCtrl.get());
    return steering ? steering->GetArriveMode() : ArriveMode::FollowLeader;
}

void BattleEnemyPhyX::SetSpeed(Engine::Vector2 v) {
    if (_rigidbody2D) _rigidbody2D->SetVelocity(v);
}

void BattleEnemyPhyX::CollisionUpdateState() {
    // A push is not cut short here, as it ends by its own speed test.
    if (_state == EnemyPhyXState::PrepareHeadButting || _state == EnemyPhyXState::HeadButting)
        SetState(EnemyPhyXState::Normal);
}

// The result says whether the collider carried the hero tag, not whether damage was dealt;
// DealCollision uses it to skip the wall test.
bool BattleEnemyPhyX::DealCollisionWithHero(Engine::Collider2D* other, bool withPush) {
    if (!other || other->GetSceneObject()->tag != BattleHelper::s_HeroTag) return false;
    // Has to precede the push below, because Push enters its state only from Normal and would
    // otherwise leave a headbutting enemy out.
    CollisionUpdateState();
    BattleRole* hero = BattleHelper::Collider2DGetRole(other);
    if (!hero || hero->IsEnemy || !_battleEnemy) return true;
    RoleData* enemyData = _battleEnemy->GetRoleData();
    RoleData* heroData = hero->GetRoleData();
    if (!hero->IsState(RoleState::AvoidColHurt) && enemyData && hero->IsAlive)
        BattleHelper::DealDamage(hero, _battleEnemy, enemyData->CurAttack,
                                 BattleHelper::GetHitEffName(_battleEnemy), BattleHelper::s_NoHitSharkCfg,
                                 nullptr, nullptr, true);
    // IsAlive is read after the hero was hit, since that hit may have set off the enemy's end.
    // Bosses are never pushed by contact.
    if (withPush && _battleEnemy->IsAlive && !_battleEnemy->IsBoss()) {
        Engine::Vector2 dir = UnitTowards(hero->GetPos(), _battleEnemy->GetPos());
        float strength = Engine::Random::Range(BattleHelper::s_HitPowerMin, BattleHelper::s_HitPowerMax);
        Push(hero, dir * strength, nullptr);
    }
    if (heroData && _battleEnemy->IsAlive) {
        // The hero's attack strikes back; against a boss it is scaled and cut to a whole number,
        // so 101 at a factor of 0.5 gives 50.
        int64_t damage = heroData->CurAttack;
        if (_battleEnemy->IsBoss())
            damage = cfg::TruncateToInt64(static_cast<float>(damage) * BattleHelper::s_CollisionBossHurtPer);
        BattleHelper::DealDamage(_battleEnemy, hero, damage, BattleHelper::GetHitEffName(hero),
                                 BattleHelper::s_HeroHitSharkCfg, nullptr, nullptr, true);
    }
    return true;
}

void BattleEnemyPhyX::DealCollision(const Engine::Collision2D& collision) {
    if (DealCollisionWithHero(collision.collider, true)) return;
    if (collision.collider && collision.collider->GetSceneObject()->tag == BattleHelper::s_WallTag) {
        // Does something only after a push whose pusher is still remembered; a plain wall contact
        // merely ends a headbutt.
        if (_pushStateCtrl) _pushStateCtrl->DealCollisionWall();
        CollisionUpdateState();
    }
}

} // namespace Game::Battle
