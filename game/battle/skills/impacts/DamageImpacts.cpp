/*
 * Changes HP, pushes enemies and installs battle hooks, with strengths that Init reads from the
 * row's integer parameters. Where a required parameter is missing, _hasParams stays false and the
 * effect is skipped. Damage goes out through BattleHelper::DealDamage, while heals change RoleData
 * directly and show their own effect and number. Wall hits, extra crits and elite kills happen
 * later, in callbacks that capture plain numbers and do not refer back to the impact.
 */
#include "game/battle/skills/impacts/DamageImpacts.h"

#include <cmath>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Random.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/AllEnemyCtrl.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BattleEnemyPhyX.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/team/BattleHero.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/visuals/HitEffectCtrl.h"

namespace Game::Battle {

using Impacts::ToInt64;

namespace {
// Loops run over a copy because a hit or heal may end a role and change the shared list meanwhile.
std::vector<BattleRole*> Copy(const std::vector<BattleRole*>* targets) {
    return targets ? *targets : std::vector<BattleRole*>{};
}
// Rows hold whole percentages: 150 becomes 1.5.
float Percent(int32_t v) {
    return static_cast<float>(v) / 100.0f;
}
// An attacker without role data counts as having 0 attack, so the damage base becomes 0 instead of
// failing.
float AttackOf(const BattleSceneObject* attacker) {
    return attacker && attacker->RefRoleData ? static_cast<float>(attacker->RefRoleData->CurAttack) : 0.0f;
}
// Null for roles without the enemy physics component; the pushes skip those.
BattleEnemyPhyX* PhysOf(BattleRole* role) {
    return role ? role->GetSceneObject()->GetComponent<BattleEnemyPhyX>() : nullptr;
}
} // namespace

// ---- damage ------------------------------------------------------------------------------------

void ImpactDamage::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _damagePer = 0;
    _isTriHitEvent = true;
    _hasParams = HasParams(1, "ImpactDamage");
    if (_hasParams) _damagePer = Percent(cfg->Params[0]);
}

void ImpactDamage::DoEffect() {
    if (!_hasParams || !_attacker || !_beHiters) return;
    // Worked out once, so all targets start from the same base even if the attacker's attack
    // changes during the loop: 200 attack at 150 percent gives 300.
    const int64_t base = ToInt64(_damagePer * AttackOf(_attacker));
    const std::string effect = BattleHelper::GetHitEffName(_attacker);
    for (BattleRole* target : Copy(_beHiters))
        BattleHelper::DealDamage(target, _attacker, base, effect, BattleHelper::s_NoHitSharkCfg, nullptr,
                                 nullptr, _isTriHitEvent);
}

void ImpactJustDamage::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactDamage::Init(cfg, owner);
    // Has to follow the base Init, which sets the flag to true.
    _isTriHitEvent = false;
}

void ImpactCoppersDamage::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _attackPer = 0;
    _hasParams = HasParams(1, "ImpactCoppersDamage");
    if (_hasParams) _attackPer = Percent(cfg->Params[0]);
}

void ImpactCoppersDamage::DoEffect() {
    if (!_hasParams || !_beHiters || !_attacker) return;
    // At least 1, so an empty purse still deals the plain share: 100 attack at 50 percent deals 50
    // with 0 coppers and 200 with 4.
    const int64_t coppers = std::max<int64_t>(1, Impacts::CoppersCount());
    const int64_t base = ToInt64(_attackPer * AttackOf(_attacker) * static_cast<float>(coppers));
    const std::string effect = BattleHelper::GetHitEffName(_attacker);
    for (BattleRole* target : Copy(_beHiters))
        BattleHelper::DealDamage(target, _attacker, base, effect, BattleHelper::s_NoHitSharkCfg, nullptr,
                                 nullptr, true);
}

// ---- healing -----------------------------------------------------------------------------------

void ImpactAddHPPer::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _recoverHPPer = 0;
    _hasParams = HasParams(1, "ImpactAddHPPer");
    if (_hasParams) _recoverHPPer = Percent(cfg->Params[0]);
}

void ImpactAddHPPer::DoEffect() {
    if (!_hasParams || !_beHiters) return;
    BattleSystem* system = BattleHelper::s_BattleSystem;
    float m = 1;
    // AddRecoverP is a full factor, not an addition to 1, and applies only to real heals. With
    // 1000 max HP, 25 percent and a factor of 1.5 the target gains 375; at -25 percent it loses
    // 250 whatever the factor.
    if (_recoverHPPer > 0 && _attacker && _attacker->RefRoleData) m = _attacker->RefRoleData->AddRecoverP;
    for (BattleRole* target : Copy(_beHiters)) {
        RoleData* data = target ? target->GetRoleData() : nullptr;
        if (!data) continue;
        const int64_t h = ToInt64(m * _recoverHPPer * static_cast<float>(data->MaxHP));
        data->AddHP(h);
        if (h >= 0)
            if (HitEffectCtrl* effects = system ? system->HitEffectCtrl() : nullptr)
                effects->PlayFollowHitEff(BattleHelper::s_CommonRecoverEffName, target->GetTransform());
        // The popup gets the size without its sign, and its type tells a heal from a loss. The
        // smallest int64 has no positive counterpart, so it is replaced before abs could overflow.
        Impacts::SendScore(static_cast<int32_t>(h > 0 ? PopupTextType::Recover : PopupTextType::Common),
                           *target, h == INT64_MIN ? INT64_MAX : std::abs(h));
    }
}

// The search starts from the leader of the first target's team, and its single pick lands in the
// shared list, so later impacts aim at that hero too. If the first target is no hero or has no
// team or leader, the list stays as it was and all of it is healed.
void ImpactAddHPPerLowestHero::PickLowest() {
    if (!_beHiters || _beHiters->empty()) return;
    BattleHero* hero = Impacts::AsHero(_beHiters->front());
    if (!hero || !hero->HeroTeamCtrl) return;
    BattleHero* leader = hero->HeroTeamCtrl->GetLeaderHero();
    if (leader) SkillHelper::GetLowestHPFriend(leader, _beHiters, 1);
}

void ImpactAddHPPerLowestHero::DoAdd() {
    PickLowest();
    DoEffect();
}

void ImpactAddHPPerLowestHero::DoUpdate() {
    // Picked again on each update, since another hero may be the lowest by then.
    PickLowest();
    DoEffect();
}

// ---- pushes ------------------------------------------------------------------------------------

void ImpactPhysPush::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _force = 0;
    _hasParams = HasParams(1, "ImpactPhysPush");
    if (_hasParams) _force = cfg->Params[0];
}

void ImpactPhysPush::DoAdd() {
    if (!_hasParams || !_attacker || !_beHiters) return;
    // KnockBackP adds to a base of 1, so 0.5 pushes half as hard again.
    const float k = 1 + (_attacker->RefRoleData ? _attacker->RefRoleData->KnockBackP : 0.0f);
    // The role behind the attacker, which may itself be a spawned object; null when it has no role
    // data.
    BattleRole* pusher = _attacker->RefRoleData ? _attacker->RefRoleData->BattleRole : nullptr;
    const Engine::Vector2 from = _attacker->GetPos();
    for (BattleRole* target : Copy(_beHiters)) {
        BattleEnemyPhyX* phys = PhysOf(target);
        if (!phys) continue;
        const Engine::Vector2 to = target->GetPos();
        float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Dividing by a length near 0 would give huge or invalid forces. The push below is still
        // made, with zero force.
        if (length < 1e-5f) {
            dx = dy = 0; // on top of the attacker: no direction to push in
        } else {
            dx /= length;
            dy /= length;
        }
        const auto force = static_cast<float>(_force);
        // With the attacker at (0, 0), the target at (3, 4), force 10 and KnockBackP 0.5, the
        // direction is (0.6, 0.8) and the push (9, 12). Distance does not weaken it.
        DoPush(pusher, phys, k * dx * force, k * dy * force);
    }
}

void ImpactPhysPush::DoPush(BattleRole* pushAttacker, BattleEnemyPhyX* target, float forceX, float forceY) {
    target->Push(pushAttacker, Engine::Vector2(forceX, forceY));
}

// Common end of both wall impacts. It runs when the collision happens, so it uses the pusher's
// attack at that moment, not at the time of the push; without a pusher no damage is dealt.
void DealWallDamage(BattleRole* pushed, BattleRole* pusher, float damagePer) {
    if (!pushed || !pusher) return;
    RoleData* data = pusher->GetRoleData();
    if (!data) return;
    const int64_t damage = ToInt64(damagePer * static_cast<float>(data->CurAttack));
    BattleHelper::DealDamage(pushed, pusher, damage, BattleHelper::GetHitEffName(pusher),
                             BattleHelper::s_EnemyHitSharkCfg, nullptr, nullptr, true);
}

void ImpactCollisonWallPhysPush::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactPhysPush::Init(cfg, owner);
    _damagePer = 0;
    // The second parameter is optional for the push itself: without it enemies are still pushed,
    // with a wall damage factor of 0.
    if (cfg && cfg->Params.size() > 1) _damagePer = Percent(cfg->Params[1]);
}

void ImpactCollisonWallPhysPush::DoPush(BattleRole* pushAttacker, BattleEnemyPhyX* target, float forceX,
                                        float forceY) {
    if (!_attacker) return;
    // Captured by value: the wall may be hit long after this call, when the impact could already
    // be reused or gone.
    const float per = _damagePer;
    target->Push(pushAttacker, Engine::Vector2(forceX, forceY),
                 [per](BattleEnemy* pushed, BattleRole* pusher) { DealWallDamage(pushed, pusher, per); });
}

void ImpactCollisonWallDamage::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _damagePer = 0;
    _hasParams = HasParams(1, "ImpactCollisonWallDamage");
    if (_hasParams) _damagePer = Percent(cfg->Params[0]);
}

void ImpactCollisonWallDamage::DoAdd() {
    if (!_hasParams) return;
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    if (!enemies) return;
    const float per = _damagePer;
    // Set on the enemy controller instead of on one push. It is a single slot, so the latest
    // impact of this kind replaces the action of an earlier one.
    enemies->CollisionWallAction = [per](BattleEnemy* pushed, BattleRole* pusher) {
        DealWallDamage(pushed, pusher, per);
    };
}

void ImpactHeadButting::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _headbuttChargingTime = 1;
    _headImpluse = 20;
    // Both parameters or neither: a row with just one keeps both defaults. The first is in
    // thousandths, so 1500 charges for 1.5.
    if (!cfg || cfg->Params.size() < 2) return;
    _headbuttChargingTime = static_cast<float>(cfg->Params[0]) / 1000.0f;
    _headImpluse = static_cast<float>(cfg->Params[1]);
}

void ImpactHeadButting::DoAdd() {
    if (!_beHiters || _beHiters->empty()) return;
    // Only the first target charges; the rest of the list is not used.
    if (BattleEnemyPhyX* phys = PhysOf(_beHiters->front()))
        phys->BeginHeadButting(_headbuttChargingTime, _headImpluse);
}

// ---- hooks -------------------------------------------------------------------------------------

void ImpactExtraCritAction::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _chance = 0;
    _critAdd = 0;
    _hasParams = HasParams(2, "ImpactExtraCritAction");
    if (!_hasParams) return;
    _chance = cfg->Params[0];
    _critAdd = static_cast<float>(cfg->Params[1]);
}

void ImpactExtraCritAction::DoAdd() {
    BattleSystem* system = BattleHelper::s_BattleSystem;
    if (!_hasParams || !system) return;
    const int64_t chance = _chance;
    const float critAdd = _critAdd;
    // Also a single slot: a second impact replaces the chance and bonus of the first, they do not
    // add up.
    system->CalcateHurtSpeAction = [chance, critAdd](CalcateHurtInfo& info, const RoleData& attacker) {
        const BattleRole* role = attacker.BattleRole;
        // Only attacks of the heroes' side are rolled, and a hit that is already critical keeps
        // its own bonus.
        if (!role || role->IsEnemy || info.IsCrit) return;
        // A roll equal to the sum still succeeds: CritRate2 of 5 and a chance of 20 turn rolls up
        // to 25 into critical hits.
        if (attacker.CritRate2 + chance < Engine::Random::Range(1, 101)) return;
        info.IsCrit = true;
        info.CritAdd = critAdd + attacker.CritHurtP2;
    };
}

void ImpactEliteKillLowerHPPer::Init(const cfg::ImpactCfg* cfg, ImpactCtrl* owner) {
    ImpactBase::Init(cfg, owner);
    _killLowerHPPer = 0;
    _hasParams = HasParams(1, "ImpactEliteKillLowerHPPer");
    if (_hasParams) _killLowerHPPer = Percent(cfg->Params[0]);
}

void ImpactEliteKillLowerHPPer::DoEffect() {
    AllEnemyCtrl* enemies = AllEnemyCtrl::Current();
    if (!_hasParams || !enemies) return;
    const float below = _killLowerHPPer;
    enemies->EliteHPChangeAction = [below](BattleRole* enemy) {
        const RoleData* data = enemy ? enemy->GetRoleData() : nullptr;
        // The alive check keeps a dead enemy from being ended again, and the max HP check guards
        // the division below.
        if (!data || !enemy->IsAlive || data->MaxHP <= 0) return;
        // Strictly below: at 20 percent, an enemy with 1000 max HP is ended at 199 HP but not at
        // 200.
        if (static_cast<float>(data->CurHP) / static_cast<float>(data->MaxHP) < below)
            enemy->OverEvent().Trigger();
    };
}

} // namespace Game::Battle
