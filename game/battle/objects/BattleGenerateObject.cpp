/*
 * Runs one flight of a pooled object. Init stores the cast context and subscribes the frame step,
 * InitComps starts the components, UpdateSelf then counts the lifetime and steps them, and Over or
 * Recycle ends the flight. The `_inUse` flag ties these together: it is set by Init, cleared first
 * in Recycle, and makes late or repeated calls do nothing. SetLiveTime and SetInitSpeed scale
 * values by the caster's sheet, so they belong after Init, which resets both.
 */
#include "game/battle/objects/BattleGenerateObject.h"

#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleUpdateManager.h"
#include "game/battle/RoleData.h"
#include "game/battle/objects/AllBattleGenObjCtrl.h"
#include "game/battle/objects/BattleComponent.h"
#include "game/battle/objects/PhysicsHelper.h"

namespace Game::Battle {

namespace {

void SetLayerRecursively(Engine::Transform* t, int layer) {
    t->GetSceneObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerRecursively(t->GetChild(i), layer);
}

} // namespace

BattleGenerateObject::BattleGenerateObject()
    : _deploySkillEvent(std::make_unique<Lumo::Event::EasyEvent<>>()) {}

// Covers an object destroyed in mid-flight, without a Recycle. The listener holds a raw pointer to
// this object and would be called on freed memory if it stayed subscribed.
BattleGenerateObject::~BattleGenerateObject() {
    if (_inUse)
        if (auto* pump = BattleUpdateManager::Existing())
            pump->RemoveUpdateListener(Lumo::Action<>(this, &BattleGenerateObject::UpdateSelf));
    // Only a tracked object still has a live controller (the controller forgets its objects when
    // it goes first).
    if (_ctrl && (_inLiveList || _inAbsorbableList)) _ctrl->RemoveList(this);
}

// List order is call order for OnInit, OnUpdate and OnRecycle. The pointers are not owned: the old
// ones are dropped, not deleted.
void BattleGenerateObject::SetComponents(std::vector<BattleComponent*> list) {
    _components = std::move(list);
}

void BattleGenerateObject::SetSpeed(Engine::Vector2 speed) {
    _speed = speed;
    if (_rigidbody2D) _rigidbody2D->SetVelocity(speed);
}

void BattleGenerateObject::Init(const Game::Battle::SkillData& skillData, RoleData* roleData, float hurtPer) {
    _skillData = skillData;
    IsEnemy = skillData.IsEnemy;
    RefRoleData = roleData;
    HurtPer = hurtPer;
    if (_cfg && _cfg->Type == cfg::SceneObjectType::Missile && roleData && roleData->HeroGlobalAttrCtrl)
        HurtPer *= roleData->HeroGlobalAttrCtrl->MissileAddHurtPer;

    if (_cfg) {
        // The opposing team of a hero-team battle casts with hero sheets: its cast layers swap.
        bool enemySideHero = IsEnemy && dynamic_cast<HeroData*>(roleData) != nullptr;
        std::string_view layerName = _cfg->LayerName(enemySideHero);
        int layer = Engine::LayerMask::NameToLayer(layerName);
        if (layer >= 0)
            SetLayerRecursively(GetTransform(), layer);
        else
            BattleHelper::DebugLog("BattleGenerateObject: the project has no layer " +
                                   std::string(layerName));
    }

    _curLiveTime = 0;
    BattleSceneObject::Init();
    _liveTime = _cfg ? _cfg->LiveTime : 0;
    SetSpeed({}); // a pooled body keeps its last velocity otherwise
    // An Init on an object still in flight keeps the existing subscription, so the frame step is
    // not added a second time.
    if (!_inUse) {
        _inUse = true;
        AddBattleUpdateListener(Lumo::Action<>(this, &BattleGenerateObject::UpdateSelf));
    }
}

// A component's OnInit may already end the object, and the remaining ones are then skipped.
// Recycle still calls OnRecycle on the whole list, so OnRecycle must cope with an OnInit that
// never ran.
void BattleGenerateObject::InitComps() {
    for (BattleComponent* c : _components)
        if (_inUse) c->OnInit(this);
}

void BattleGenerateObject::SetInitSpeed(float speedValue, float angle) {
    if (_cfg && _cfg->Type == cfg::SceneObjectType::Missile && RefRoleData)
        speedValue *= RefRoleData->AddMissileSpeedP;
    SetSpeed(PhysicsHelper::GetVelocityByAngle(speedValue, angle));
}

int64_t BattleGenerateObject::CalculateDamage() const {
    if (!RefRoleData) return 0;
    return cfg::TruncateToInt64(HurtPer * static_cast<float>(RefRoleData->CurAttack));
}

// Scales in place, so call it once per Init: 4 s at 1.5 becomes 6 s, and a second call would make
// it 9 s. Zero means no time limit and stays zero.
void BattleGenerateObject::SetLiveTime() {
    if (_liveTime > 0 && RefRoleData) _liveTime *= RefRoleData->DurationP;
}

const std::vector<BattleRole*>* BattleGenerateObject::GetFriendRoleList() const {
    if (!RefRoleData || !RefRoleData->BattleRole) return nullptr;
    return RefRoleData->BattleRole->GetFriendRoleList();
}

const std::vector<BattleRole*>* BattleGenerateObject::GetEnemyRoleList() const {
    if (!RefRoleData || !RefRoleData->BattleRole) return nullptr;
    return RefRoleData->BattleRole->GetEnemyRoleList();
}

// The new cast gets its own clone, taken before the event, so a listener that recycles this object
// cannot pull the context away from it. Id 0 is passed on as it is; only negative ids fall back to
// the row.
void BattleGenerateObject::DeploySkill(int32_t skillId) {
    if (!_skillData) return;
    Game::Battle::SkillData clone = _skillData->Clone();
    clone.Caster = this;
    clone.Pos = GetPos();
    clone.IsEnemy = IsEnemy;
    _deploySkillEvent->Trigger();
    if (skillId < 0) skillId = _cfg ? _cfg->SkillID : 0;
    if (BattleSystem* system = BattleHelper::s_BattleSystem)
        system->SkillSystem().DeploySkill(skillId, clone);
}

void BattleGenerateObject::UpdateSelf() {
    if (!_inUse) return;
    if (_liveTime > 0) {
        _curLiveTime += Engine::Time::DeltaTime();
        // The comparison is strict: with 1 s of life and 0.25 s frames the total is exactly 1
        // after four frames, and the object ends on the fifth.
        if (_liveTime < _curLiveTime) {
            Over();
            return;
        }
    }
    // A component may end the object: the rest of the list then waits for the next flight.
    for (size_t i = 0; i < _components.size() && _inUse; ++i)
        _components[i]->OnUpdate();
}

void BattleGenerateObject::Over() {
    if (!_inUse) return;
    // Raised before recycling, so listeners can still read the cast context.
    OverEvent().Trigger();
    IsAlive = false;
    Recycle(true);
}

void BattleGenerateObject::Recycle(bool isRemoveList) {
    if (!_inUse) return;
    // Cleared before anything else, so a component or listener that calls Over or Recycle again
    // from here returns at once. The context is already gone when OnRecycle runs.
    _inUse = false;
    DeactivePhys();
    if (_skillData) _skillData->Dispose();
    _skillData.reset();
    RemoveBattleUpdateListener(Lumo::Action<>(this, &BattleGenerateObject::UpdateSelf));
    for (BattleComponent* c : _components)
        c->OnRecycle();
    // When the lists are left alone the object is still in the live list, so it keeps its
    // controller pointer and the destructor can still unlink it.
    if (_ctrl) {
        _ctrl->RecycleGenerateObject(GetSceneObject());
        if (isRemoveList) _ctrl->RemoveList(this);
        // Pooled, the object may outlive its controller.
        if (!_inLiveList) _ctrl = nullptr;
    }
}

} // namespace Game::Battle
