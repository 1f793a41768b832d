/*
 * Builds a boss's list of behaviours from its config row and drives them in a loop. AICtrl owns
 * the behaviours and keeps a plain pointer to the current one, so that pointer is cleared wherever
 * the list is. A behaviour hands its skills to the boss's IBossSkillCaster and reads IsDeploying
 * to tell when its turn is over. The defence behaviour also changes the role's body and move speed
 * and listens to two events; its Leave gives all of this back.
 */
#include "game/battle/enemies/AICtrl.h"

#include "config/ConfigManager.h"
#include "config/tables/Rules.h"
#include "config/tables/enemies/EnemyTables.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/battle/visuals/RoleAnimCtrl.h"

namespace Game::Battle {

namespace {

// The boss's skill component: its "BossSkillCtrl", else its ordinary skill component.
IBossSkillCaster* SkillCasterOf(BattleRole* role) {
    if (!role) return nullptr;
    if (const BattleCompType* type = BattleHelper::GetTypeByName("BossSkillCtrl"))
        if (auto* c = dynamic_cast<IBossSkillCaster*>(type->Get(*role->GetSceneObject()))) return c;
    // A role with neither kind of caster yields null, and both behaviours then count as finished
    // at once instead of holding up the cycle.
    return dynamic_cast<IBossSkillCaster*>(role->SkillCtrl);
}

const char* ClassNameOf(const cfg::AIBehaviorData* data) {
    if (!data) return "";
    if (data->GetTypeId() == cfg::BossNormalAIBehavior::TypeId) return "BossNormalAIBehavior";
    if (data->GetTypeId() == cfg::BossDefenseAIBehavior::TypeId) return "BossDefenseAIBehavior";
    return "";
}

} // namespace

std::unique_ptr<IAIBehavior> AIHelper::CreateAILogic(std::string_view name) {
    if (name == "BossNormalAIBehavior") return std::make_unique<BossNormalAIBehavior>();
    if (name == "BossDefenseAIBehavior") return std::make_unique<BossDefenseAIBehavior>();
    return nullptr;
}

// ---- the cycle -----------------------------------------------------------------------------------

void AICtrl::PreLoadRes(const std::vector<int32_t>* params) {
    // Also runs on a shared prototype that was never given an owner, so it works from params, the
    // tables and the battle alone and touches no member.
    if (!params || params->empty()) return;
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    const cfg::AICfg* row = tables && tables->AIData ? tables->AIData->GetOrDefault((*params)[0]) : nullptr;
    BattleSystem* battle = BattleHelper::s_BattleSystem;
    if (!row || !battle) return;
    SkillSystem& skills = battle->SkillSystem();
    for (const auto& entry : row->AIBehaviorDatas) {
        if (!entry) continue;
        if (entry->GetTypeId() == cfg::BossDefenseAIBehavior::TypeId) {
            const auto& defence = static_cast<const cfg::BossDefenseAIBehavior&>(*entry);
            skills.AddPreLoadRes(defence.DefSkillId);
            skills.AddPreLoadRes(defence.SkillId);
        } else if (entry->GetTypeId() == cfg::BossNormalAIBehavior::TypeId) {
            skills.AddPreLoadRes(static_cast<const cfg::BossNormalAIBehavior&>(*entry).SkillId);
        }
    }
}

// Rebuilds the list for an owner. Without params it returns before touching the old list; with a
// row id that is not found it ends with no behaviours, and OnUpdate then does nothing.
void AICtrl::Init(BattleRole* owner, const std::vector<int32_t>* params) {
    _battleRole = owner;
    if (!params || params->empty()) return;
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    _aICfg = tables && tables->AIData ? tables->AIData->GetOrDefault((*params)[0]) : nullptr;
    for (auto& b : _aIBehaviors)
        b->Dispose();
    _aIBehaviors.clear();
    _curAIBehavior = nullptr;
    if (!_aICfg) return;
    for (const auto& entry : _aICfg->AIBehaviorDatas) {
        std::unique_ptr<IAIBehavior> b = AIHelper::CreateAILogic(ClassNameOf(entry.get()));
        // Entries of an unknown type are left out, so indexes count the behaviours made, not the
        // row's entries: of three entries with the second unknown, the third gets index 1.
        if (!b) continue;
        b->Init(this, entry.get());
        _aIBehaviors.push_back(std::move(b));
    }
}

void AICtrl::OnStart() {
    aiIndex = 0;
    ChangeAI();
}

void AICtrl::ChangeAI() {
    if (_aIBehaviors.empty()) return;
    // Wraps after the last: with two behaviours, OnUpdate raises index 1 to 2 and it becomes 0
    // here. A single behaviour is simply entered again.
    if (aiIndex >= static_cast<int32_t>(_aIBehaviors.size())) aiIndex = 0;
    _curAIBehavior = _aIBehaviors[static_cast<size_t>(aiIndex)].get();
    _curAIBehavior->Enter();
}

void AICtrl::OnUpdate() {
    if (!_curAIBehavior) return;
    // Leave comes before the next Enter, since both may work on the same body and speed. The next
    // behaviour gets its first Update in this same frame. A current behaviour means the list is
    // not empty, so ChangeAI leaves a valid pointer.
    if (_curAIBehavior->IsFinish()) {
        _curAIBehavior->Leave();
        ++aiIndex;
        ChangeAI();
    }
    _curAIBehavior->Update();
}

void AICtrl::OnRecycle() {
    if (_curAIBehavior) _curAIBehavior->Leave();
    _curAIBehavior = nullptr;
    aiIndex = 0;
}

void AICtrl::OnDispose() {
    for (auto& b : _aIBehaviors)
        b->Dispose();
    _aIBehaviors.clear();
    _curAIBehavior = nullptr;
}

// ---- wait and cast -------------------------------------------------------------------------------

void BossNormalAIBehavior::Init(AICtrl* ctrl, const cfg::AIBehaviorData* data) {
    _aICtrl = ctrl;
    _data = data && data->GetTypeId() == cfg::BossNormalAIBehavior::TypeId
                ? static_cast<const cfg::BossNormalAIBehavior*>(data)
                : nullptr;
}

void BossNormalAIBehavior::Enter() {
    _bossSkillCtrl = SkillCasterOf(_aICtrl ? _aICtrl->GetBattleRole() : nullptr);
    if (_bossSkillCtrl && _data) _bossSkillCtrl->DeploySkill(_data->SkillId_Ref.Get(), _data->Interval);
}

bool BossNormalAIBehavior::IsFinish() const {
    return !_bossSkillCtrl || !_bossSkillCtrl->IsDeploying();
}

void BossNormalAIBehavior::Dispose() {
    // Leave is virtual: for the defence behaviour its own version runs here, and it reaches the
    // role through _aICtrl, so that pointer is cleared last.
    Leave();
    _aICtrl = nullptr;
}

// ---- defence -------------------------------------------------------------------------------------

void BossDefenseAIBehavior::Init(AICtrl* ctrl, const cfg::AIBehaviorData* data) {
    _aICtrl = ctrl;
    _data = data && data->GetTypeId() == cfg::BossDefenseAIBehavior::TypeId
                ? static_cast<const cfg::BossDefenseAIBehavior*>(data)
                : nullptr;
    // The mark is the origin and no other line writes it. The enemy grid lays the field around the
    // origin, from -w/2 to w/2, so this is its centre.
    _pos = Engine::Vector2();
}

void BossDefenseAIBehavior::Enter() {
    BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
    _battleEnemyPhyX = role ? role->GetComponent<BattleEnemyPhyX>() : nullptr;
    _bOSSData = role ? dynamic_cast<BOSSData*>(role->GetRoleData()) : nullptr;
    _bossSkillCtrl = SkillCasterOf(role);
    _roleAnimCtrl = role ? role->GetAnimCtrl() : nullptr;
    _isDefensing = false;
    if (_battleEnemyPhyX && _battleEnemyPhyX->Rigidbody2D() && role) {
        Engine::Rigidbody2D* body = _battleEnemyPhyX->Rigidbody2D();
        // A kinematic body keeps the velocity it is given and is not pushed aside by collisions.
        // Full contacts let it still report touching static and other kinematic bodies.
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetUseFullKinematicContacts(true);
        _battleEnemyPhyX->SetArriveData(ArriveMode::MarkPosition);
        if (RoleData* data = role->GetRoleData()) {
            // The speed bonus goes in before AimAtMark, which turns MoveSpeed into a velocity only
            // once; set later, it would not reach this walk.
            data->AllAttrsCtrl.SetValue(cfg::Role::AttrType::MoveSpeedP, _data ? _data->DefAddMoveSpeed : 0,
                                        "defense", true);
            AimAtMark();
        }
    }
}

void BossDefenseAIBehavior::AimAtMark() {
    BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
    RoleData* data = role ? role->GetRoleData() : nullptr;
    if (!data || !_battleEnemyPhyX || !_battleEnemyPhyX->Rigidbody2D()) return;
    Engine::Rigidbody2D* body = _battleEnemyPhyX->Rigidbody2D();
    Engine::Vector2 to = _pos - body->Position();
    float m = to.Magnitude();
    // Unit direction times speed: from (3, 4) to (0, 0) the offset is (-3, -4) with length 5, so a
    // MoveSpeed of 2 gives (-1.2, -1.6). On the mark itself the length is near 0 and the division
    // is skipped.
    body->SetVelocity(m > 1e-5f ? to / m * data->MoveSpeed : Engine::Vector2());
}

void BossDefenseAIBehavior::Update() {
    if (!_battleEnemyPhyX || !_battleEnemyPhyX->Rigidbody2D() || _isDefensing) return;
    Engine::Rigidbody2D* body = _battleEnemyPhyX->Rigidbody2D();
    if (Engine::Vector2::Distance(body->Position(), _pos) < _battleEnemyPhyX->Radius()) {
        ChangeToDefense();
        return;
    }
    // A stun on the way stops the glide; nothing else would start it again, and the boss would
    // stand short of its mark, its behaviours stalled, for the rest of its life.
    BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
    if (role && !role->IsState(RoleState::Dizziness) && body->Velocity().SqrMagnitude() < 1e-10f) AimAtMark();
}

void BossDefenseAIBehavior::ChangeToDefense() {
    BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
    if (_battleEnemyPhyX && _battleEnemyPhyX->Rigidbody2D()) {
        if (role && role->GetRoleData())
            role->GetRoleData()->AllAttrsCtrl.SetValue(cfg::Role::AttrType::MoveSpeedP, 0, "defense", true);
        _battleEnemyPhyX->Rigidbody2D()->SetVelocity(Engine::Vector2());
        _battleEnemyPhyX->Rigidbody2D()->SetSimulated(false);
    }
    if (_roleAnimCtrl) _roleAnimCtrl->PlayAnimation(AnimState::Idle, true, 0);
    if (_bossSkillCtrl && _data) {
        // The defence skill is cast without the role's event. That event brings the body back
        // through OnDeploySkill, so it is left to a later cast.
        _bossSkillCtrl->DeploySkillRightNow(_data->DefSkillId_Ref.Get(), false);
        _bossSkillCtrl->DeploySkill(_data->SkillId_Ref.Get(), _data->Interval);
    }
    if (_bOSSData && role) {
        int64_t maxHP = _bOSSData->MaxHP;
        _bOSSData->InitDefense(_data ? _data->Shield(maxHP) : 0);
        _bOSSData->DefensePerChange.Unregister(
            Lumo::Action<float>(this, &BossDefenseAIBehavior::OnDefensePerChange));
        _bOSSData->DefensePerChange.Register(
            Lumo::Action<float>(this, &BossDefenseAIBehavior::OnDefensePerChange));
        role->DeploySkillEvent().Unregister(
            Lumo::Action<BattleRole*>(this, &BossDefenseAIBehavior::OnDeploySkill));
        role->DeploySkillEvent().Register(
            Lumo::Action<BattleRole*>(this, &BossDefenseAIBehavior::OnDeploySkill));
        _handlersOn = true;
    }
    _isDefensing = true;
}

// Gives the body back to normal movement. It runs both when a skill is cast and on leaving, so it
// must bear being called twice.
void BossDefenseAIBehavior::RecoverEnemyPhyX() {
    if (!_battleEnemyPhyX || !_battleEnemyPhyX->Rigidbody2D()) return;
    Engine::Rigidbody2D* body = _battleEnemyPhyX->Rigidbody2D();
    if (body->BodyType() != Engine::RigidbodyType2D::Dynamic)
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    body->SetSimulated(true);
    _battleEnemyPhyX->SetArriveData(ArriveMode::FollowLeader);
}

void BossDefenseAIBehavior::OnDeploySkill(BattleRole*) {
    RecoverEnemyPhyX();
}

// Both the share and the amount must be spent. Leave then drops the caster, which makes IsFinish
// true, and the next OnUpdate moves on to the following behaviour.
void BossDefenseAIBehavior::OnDefensePerChange(float share) {
    if (share < 0.0001f && _bOSSData && _bOSSData->Defense() < 1) Leave();
}

void BossDefenseAIBehavior::ChangeToNormal() {
    if (!_isDefensing) return;
    BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
    // The handlers come off before ResetDefense, so a change it reports cannot call back into
    // Leave while this runs.
    if (_handlersOn) {
        if (_bOSSData)
            _bOSSData->DefensePerChange.Unregister(
                Lumo::Action<float>(this, &BossDefenseAIBehavior::OnDefensePerChange));
        if (role)
            role->DeploySkillEvent().Unregister(
                Lumo::Action<BattleRole*>(this, &BossDefenseAIBehavior::OnDeploySkill));
        _handlersOn = false;
    }
    if (_bOSSData) _bOSSData->ResetDefense();
    RecoverEnemyPhyX();
    if (_roleAnimCtrl) _roleAnimCtrl->PlayAnimation(AnimState::Move, true, 0);
    _isDefensing = false;
}

void BossDefenseAIBehavior::Leave() {
    // A boss left before it reached the mark still gets its body and speed back.
    if (!_isDefensing) {
        BattleRole* role = _aICtrl ? _aICtrl->GetBattleRole() : nullptr;
        if (role && role->GetRoleData())
            role->GetRoleData()->AllAttrsCtrl.SetValue(cfg::Role::AttrType::MoveSpeedP, 0, "defense", true);
        RecoverEnemyPhyX();
    }
    ChangeToNormal();
    // Cleared last, because the steps above still use them. A second Leave, as after a broken
    // shield, finds null and skips the body.
    _bOSSData = nullptr;
    _battleEnemyPhyX = nullptr;
    _roleAnimCtrl = nullptr;
    _bossSkillCtrl = nullptr;
}

// Not yet defending means still walking, when the caster may hold no skill; without the
// _isDefensing test the behaviour could end before the boss arrives.
bool BossDefenseAIBehavior::IsFinish() const {
    return !_bossSkillCtrl || (_isDefensing && !_bossSkillCtrl->IsDeploying());
}

} // namespace Game::Battle
