/*
 * Holds what the whole battle shares: a registry from configuration names to component classes,
 * cached pointers and settings of the running battle, the damage calculation, and the builders of
 * team records. BindSystem fills the cached state and UnbindSystem drops its pointers, so hits
 * count only between the two. A hit enters through DealDamage, which rolls the dodge, has
 * CalcateHurt work out the loss and send the floating number, then changes HP and raises the kill
 * or hit event. The details of the latest hit sit in static records that the next hit overwrites.
 */
#include "game/battle/BattleHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/pool/ObjectPoolManager.h"
#include "game/battle/ArenaCtrl.h"
#include "game/battle/BattleRole.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RoleData.h"
#include "game/battle/enemies/BattleEnemy.h"
#include "game/battle/enemies/BossBars.h"
#include "game/common/AttrCtrl.h"

namespace Game::Battle {

namespace {

// The first 18 entries of kCompNames are the role components. Registry sets the flag by position
// alone, so a role component added to the list must go into that block and raise this count.
constexpr size_t kRoleComponentCount = 18;

// Configuration rows name components by these strings: they are part of the data contract.
constexpr std::array<std::string_view, 55> kCompNames{
    // Role components.
    "BattleHeroPhyX", "HeroAnimCtrl", "BattleHeroChangeColor", "EnemyAnimCtrl", "BossAnimCtrl",
    "HeroBossAnimCtrl", "BattleEnemyPhyX", "BattleChangeColor", "EnemyBattleChangeColor", "BattleBOSSHP",
    "EnemyDieDeploySkillCtrl", "SkillBOSSBuffCtrl", "SkillHeroBuffCtrl", "SkillCtrl", "SkillBuffCtrl",
    "BattleHP", "AICtrl", "BossSkillCtrl",
    // Spawned-object components: movement.
    "DirMoveComp", "SinMoveComp", "BezierMoveComp", "TrackMoveComp", "TrackRandomEnemyMoveComp",
    "OrbitMoveComp", "FollowParentMoveComp", "FollowParentCircleMoveComp",
    // Collision.
    "NormalCollisionComp", "NoRecycleCollisionComp", "DeploySkillCollisionComp", "ChangeTargetCollisionComp",
    "ChangeTargetDeploySkillCollisionComp", "AttackTimesCollisionComp", "DieHitSkillCollisionComp",
    "CritSkillCollisionComp", "OnlyImpactCollisionComp", "SpeCollisionComp", "NoEffectSpeCollisionComp",
    "NoRecycleBeadsCollisionComp", "PelletCollisionComp",
    // Area.
    "BoxRangeAttackComp", "CircleRangeAttackComp", "DieSkillCircleRangeAttackComp",
    "CircleRangeAttackPhysComp", "RangeAttEffComp",
    // Looks.
    "GenerateObjectAnimComp", "GenerateObjectFrameAnimComp", "GhostAnimComp", "ChainLightningComp",
    "GenerateSpriteComp", "GenerateParticleComp",
    // Behaviour.
    "DeploySkillComp", "OverDealCollisionComp", "OverDeploySkillComp", "HasTargetImpactComp", "DefenseComp"};

// Built on first use, so a registration that runs during static initialisation finds the table
// ready. The names and role flags are fixed here; the class and its two functions stay empty until
// Register fills them.
std::array<BattleCompType, 55>& Registry() {
    static std::array<BattleCompType, 55> registry = [] {
        std::array<BattleCompType, 55> r{};
        for (size_t i = 0; i < kCompNames.size(); ++i) {
            r[i].Name = kCompNames[i];
            r[i].IsRoleComponent = i < kRoleComponentCount;
        }
        return r;
    }();
    return registry;
}

// The pointer stays valid for the whole run, since the table never grows or moves.
BattleCompType* FindEntry(std::string_view name) {
    for (BattleCompType& e : Registry())
        if (e.Name == name) return &e;
    return nullptr;
}

// Negating the smallest int64_t overflows, so that one value becomes the largest instead.
int64_t SaturatingNegate(int64_t v) {
    return v == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -v;
}

// A whole number drawn uniformly from 1 to 100 from the battle's one random source.
int32_t Roll100() {
    return Engine::Random::Range(1, 101);
}

// The role that owns a hit: the attacker itself, or the role behind a spawned object's sheet.
BattleRole* AttackerRole(BattleSceneObject* attacker) {
    // A null attacker is allowed: dynamic_cast gives null for it, and the next line tests the
    // pointer before it reads the sheet.
    if (auto* role = dynamic_cast<BattleRole*>(attacker)) return role;
    return attacker && attacker->RefRoleData ? attacker->RefRoleData->BattleRole : nullptr;
}

} // namespace

std::span<const std::string_view> BattleHelper::ComponentNames() {
    return kCompNames;
}

// A listed name whose class has not been registered gives null, just as an unknown name does.
const BattleCompType* BattleHelper::GetTypeByName(std::string_view name) {
    if (name.empty()) return nullptr;
    const BattleCompType* e = FindEntry(name);
    return e && e->Type ? e : nullptr;
}

// Fills the entry that the name already has in the table; a name outside the list is logged and
// refused. Registering the same name again replaces the earlier class and functions.
bool BattleHelper::Register(std::string_view name, std::type_index type,
                            std::function<Engine::Component*(Engine::SceneObject&)> getOrAdd,
                            std::function<Engine::Component*(const Engine::SceneObject&)> get) {
    BattleCompType* e = FindEntry(name);
    if (!e) {
        DebugLog("BattleHelper: '" + std::string(name) + "' is not a battle component name");
        return false;
    }
    e->Type = type;
    e->getOrAdd = std::move(getOrAdd);
    e->get = std::move(get);
    return true;
}

// Takes the classes out but leaves the names and role flags, so Register can fill the same entries
// again.
void BattleHelper::ResetComponentClasses() {
    for (BattleCompType& e : Registry()) {
        e.Type.reset();
        e.getOrAdd = nullptr;
        e.get = nullptr;
    }
}

void BattleHelper::DebugLog(std::string_view message) {
    if (DebugLogHook) DebugLogHook(message);
}

// Must run before hits are dealt. The controllers are cached as plain pointers that the battle
// system hands out at this moment, so a controller replaced later is not seen until the next bind.
// UnbindSystem has to run before the system goes away.
void BattleHelper::BindSystem(BattleSystem& battleSystem) {
    s_BattleSystem = &battleSystem;
    s_HitEffectCtrl = battleSystem.HitEffectCtrl();
    s_HeroTeamCtrl = battleSystem.HeroTeamCtrl();
    s_ArenaCtrl = battleSystem.ArenaCtrl();
    s_AllBattleGenObjCtrl = battleSystem.AllBattleGenObjCtrl();

    // The property blocks are static and outlive a battle, so each is emptied before its colour is
    // set.
    s_mpbWhiteColor.Clear();
    s_mpbWhiteColor.SetColor("_Black", {160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f});
    s_mpbRedColor.Clear();
    s_mpbRedColor.SetColor("_Black", {180.0f / 255.0f, 0.0f, 0.0f, 1.0f});
    s_mpbBlackColor.Clear();
    s_mpbBlackColor.SetColor("_Black", {0.0f, 0.0f, 0.0f, 1.0f});

    s_DefaultLayer = std::max(0, Engine::LayerMask::NameToLayer("Default"));
    auto layer = [](const char* name) { return Engine::LayerMask::NameToLayer(name); };
    // Turns a layer number into its mask bit: layer 8 gives 256. A negative number cannot be
    // shifted by, and bit 31 would be the sign bit, so numbers outside 0 to 30 give an empty mask
    // that matches nothing.
    auto bit = [](int32_t l) { return l >= 0 && l < 31 ? (1 << l) : 0; };
    s_EnemyLayer = layer("Enemy");
    s_EnemyLayerMask = bit(s_EnemyLayer);
    s_FlyEnemyLayer = layer("FlyEnemy");
    s_FlyEnemyLayerMask = bit(s_FlyEnemyLayer);
    s_EnemyCastLayer = layer("EnemyCast");
    s_HeroLayer = layer("Player");
    s_HeroLayerMask = bit(s_HeroLayer);
    s_EnemyHeroLayer = layer("EnemyPlayer");
    s_EnemyHeroLayerMask = bit(s_EnemyHeroLayer);
    s_HeroCastLayer = layer("PlayerCast");
    s_IgnorePhysColLayer = layer("IgnorePhysCol");
    // Each bind starts again with the plain enemy layer as the current target mask, whatever the
    // last battle left there.
    s_CurEnemyLayerMask = s_EnemyLayerMask;

    // Without loaded tables the speeds, push range and resist list keep their present values, and
    // the camera rows stay as they were. Enemy hits and hero hits share one camera row.
    const cfg::Tables* tables = Game::Runtime::ConfigManager::Tables();
    if (tables && tables->CameraShark) {
        s_NoHitSharkCfg = tables->CameraShark->GetOrDefault(0);
        s_EnemyHitSharkCfg = tables->CameraShark->GetOrDefault(1);
        s_HeroHitSharkCfg = tables->CameraShark->GetOrDefault(1);
    }
    if (tables && tables->Vertical) {
        const cfg::VerticalDefine& v = tables->Vertical->Data();
        s_NormalHeroMoveSpeed = v.HeroMoveSpeed;
        s_KungFuHeroMoveSpeed = v.KungFuHeroMoveSpeed;
        s_CollisionBossHurtPer = v.CollisionBossHurtPer;
        // Both ends of the range are needed; a shorter list leaves the earlier minimum and maximum
        // in place.
        if (v.HitPushPowerRange.size() >= 2) {
            s_HitPowerMin = v.HitPushPowerRange[0];
            s_HitPowerMax = v.HitPushPowerRange[1];
        }
        s_HeroResistBuffCategoryList = v.HeroResistBuffCategoryList;
    }
}

// Drops the pointers into the battle and into the configuration tables. Layers, colours and speeds
// remain until the next bind overwrites them.
void BattleHelper::UnbindSystem() {
    s_BattleSystem = nullptr;
    s_HitEffectCtrl = nullptr;
    s_HeroTeamCtrl = nullptr;
    s_ArenaCtrl = nullptr;
    s_AllBattleGenObjCtrl = nullptr;
    s_NoHitSharkCfg = s_EnemyHitSharkCfg = s_HeroHitSharkCfg = nullptr;
    Clear();
}

// Forgets the attacker and target of the last hit, whose objects may not outlive the battle.
void BattleHelper::Clear() {
    s_dealDamageData = DealDamageData{};
}

// The tag decides where the role is found: heroes and enemies carry it on the collider's own
// object, while a shield names it through its DefenseComp. A null collider or any other tag gives
// null, which DealDamage accepts as no target.
BattleRole* BattleHelper::Collider2DGetRole(const Engine::Collider2D* collider) {
    if (!collider) return nullptr;
    const Engine::SceneObject* o = collider->GetSceneObject();
    if (o->CompareTag(s_EnemyTag) || o->CompareTag(s_HeroTag)) return o->GetComponent<BattleRole>();
    // A boss's shield stands for the boss.
    if (o->CompareTag(s_DefenseTag)) {
        const DefenseComp* shield = o->GetComponent<DefenseComp>();
        return shield ? shield->Role() : nullptr;
    }
    return nullptr;
}

// A name given by the caller wins; only an empty one falls back to the choice by star.
std::string BattleHelper::GetHitEffName(const BattleSceneObject* object, const std::string& name) {
    return name.empty() ? GetHitEffName(object) : name;
}

// Objects of the hero side take the effect of their star: star 1 gives index 0, and star 0 gives
// -1, which is clamped to 0. Enemies, a null object and an object without a sheet take the first
// name.
std::string BattleHelper::GetHitEffName(const BattleSceneObject* object) {
    if (object && !object->IsEnemy && object->RefRoleData) {
        // Only stars 1 to 3 have an effect: the others take the nearest.
        int64_t index = std::clamp<int64_t>(static_cast<int64_t>(object->RefRoleData->Star) - 1, 0,
                                            static_cast<int64_t>(s_CommonHitEffNames.size()) - 1);
        return s_CommonHitEffNames[static_cast<size_t>(index)];
    }
    return s_CommonHitEffNames[0];
}

// Shows a floating number at the target's position raised by its radius. Without the pools nothing
// is shown, and the damage itself is unaffected. The event is not given back here, because that is
// its listener's task.
void BattleHelper::SendScore(PopupTextType type, const BattleRole& target, int64_t damage) {
    auto* pools = Lumo::Pool::ObjectPoolManager::Instance();
    if (!pools) return;
    std::shared_ptr<ScoreEffectEvent> e = pools->Spawn<ScoreEffectEvent>();
    Engine::Vector2 pos = target.GetPos();
    e->Set(type, Engine::Vector2(pos.x, pos.y + target.Radius), damage);
    Lumo::Event::TypeEventSystem::Global().Send(*e);
}

// Applies one hit in a fixed order: impacts, dodge roll, hurt calculation, HP change, then events
// and effects. Nothing happens unless the target is alive and the battle is running. A zero damage
// or an invincible target skips the formula but still gets the impacts and the special callback.
void BattleHelper::DealDamage(BattleRole* behiter, BattleSceneObject* attacker, int64_t damage,
                              const std::string& hitEffectName, const cfg::CameraSharkCfg* sharkCfg,
                              const std::vector<int32_t>* attImpacts, const SpecialAction& specialAction,
                              bool isTriHitEvent) {
    if (!behiter || !behiter->IsAlive || !s_BattleSystem || !s_BattleSystem->IsBattle()) return;
    // Impacts run before the dodge roll, so a dodged hit has already applied them.
    if (attImpacts && !attImpacts->empty())
        s_BattleSystem->SkillSystem().ExeOnceImpacts(*attImpacts, attacker, behiter);
    // A hit that skips the formula must not hand the special callback the previous hit's values.
    s_CalcateHurtInfo = CalcateHurtInfo{};

    RoleData* target = behiter->GetRoleData();
    if (damage != 0 && !behiter->IsState(RoleState::Invinci)) {
        int64_t d = target ? target->Dodge : 0;
        // A dodge of 25 avoids the hit on rolls 1 to 25. Above 99 it succeeds without a roll, and
        // below 1 no number is drawn.
        if (d >= 1 && (d > 99 || d >= Roll100())) {
            SendScore(PopupTextType::Dodge, *behiter, 0);
            // A dodge leaves at once: no HP change, no events and no special callback.
            return;
        }
        RoleData* attack = attacker ? attacker->RefRoleData : nullptr;
        if (!attack || !target) {
            DebugLog("BattleHelper: a hit without the attacker's or the target's sheet changes no HP");
        } else {
            // The kill and hit events below pass the address of this shared record. Handlers must
            // read it during the call, since another hit, even one they cause themselves,
            // overwrites it.
            s_dealDamageData.Attacker = attacker;
            s_dealDamageData.Behiter = behiter;
            int64_t hurt = CalcateHurt(behiter, *target, *attack, damage);
            // AddHP takes a signed change, so the loss goes in negated. CalcateHurt has already
            // sent the floating number by now.
            target->AddHP(SaturatingNegate(hurt));
            if (sharkCfg && sharkCfg->ID >= 1) s_BattleSystem->OnSharkCamera(sharkCfg);
            BattleRole* owner = AttackerRole(attacker);
            // Read after the change above: a hit that leaves less than 1 HP raises the kill event
            // and plays no hit effect. isTriHitEvent holds back the hit event only, never the kill
            // event.
            if (target->CurHP < 1) {
                if (owner) owner->KillRoleEvent().Trigger(&s_dealDamageData);
            } else {
                Engine::Vector2 pos = behiter->GetPos();
                if (auto* effects = s_BattleSystem->HitEffectCtrl())
                    effects->PlayHitEff(hitEffectName, pos.x, pos.y, 0);
                if (isTriHitEvent && owner) owner->HitRoleEvent().Trigger(&s_dealDamageData);
            }
        }
    }
    // Also reached when the formula was skipped; the callback then sees the cleared record.
    if (specialAction) specialAction(behiter, s_CalcateHurtInfo);
}

// For callers that hold only a collider. One that stands for no role gives a null target, and the
// hit is dropped. This form always raises the hit event.
void BattleHelper::DealDamage(const Engine::Collider2D* collider2D, BattleSceneObject* attacker,
                              int64_t damage, const std::string& hitEffectName,
                              const cfg::CameraSharkCfg* sharkCfg, const std::vector<int32_t>* attImpacts,
                              const SpecialAction& specialAction) {
    DealDamage(Collider2DGetRole(collider2D), attacker, damage, hitEffectName, sharkCfg, attImpacts,
               specialAction, true);
}

// Works out the HP to remove, records the steps in s_CalcateHurtInfo, credits the hero and sends
// the floating number, but leaves the target's HP alone. With damage 200, both multipliers 1,
// defence 50, attack 100 and a critical factor of 2, the reduction is 0.25 and the result 2 * 200
// * 0.75 = 300.
int64_t BattleHelper::CalcateHurt(BattleRole* battleRole, RoleData& roleData, RoleData& attackRoleData,
                                  int64_t damage) {
    CalcateHurtInfo& info = s_CalcateHurtInfo;
    RoleData& a = attackRoleData;
    float s = battleRole && battleRole->IsState(RoleState::Dizziness) ? a.DizzinessInjuryP : 1.0f;
    bool armourHit = false;
    // The extra factor counts only against a boss sheet that still has at least 1 Defense. It
    // multiplies with the dizziness factor rather than replacing it.
    if (a.DefenseInjuryP > 1) {
        const auto* boss = dynamic_cast<const BOSSData*>(&roleData);
        if (boss && boss->Defense() >= 1) {
            s *= a.DefenseInjuryP;
            armourHit = true;
        }
    }
    // Attack 0 against any defence takes the cap; attack and defence both 0 remove nothing (0/0).
    float reduction = 0;
    // Defence 50 against attack 100 gives 50 / 200 = 0.25.
    if (a.CurAttack > 0)
        reduction = static_cast<float>(roleData.CurDef) / (2.0f * static_cast<float>(a.CurAttack));
    else if (roleData.CurDef > 0)
        reduction = 0.9f;
    // Only a factor above 1 strengthens the reduction: 0.25 with 1.5 becomes 0.375. The cap comes
    // afterwards, so at least a tenth of the damage passes at this step.
    if (roleData.AddHurtReductionP > 1) reduction *= roleData.AddHurtReductionP;
    if (reduction > 0.9f) reduction = 0.9f;
    // A NaN is not greater than 0.9, so the cap above lets it through and it needs its own test.
    if (std::isnan(reduction)) reduction = 0;
    info.Reduction = reduction;

    info.IsCrit = false;
    if (a.CritRate >= 1) info.IsCrit = Roll100() < a.CritRate;
    info.CritAdd = info.IsCrit ? a.CritHurtP : 1.0f;
    // The hook runs before the product below reads CritAdd and Reduction, and after both have been
    // set.
    if (s_BattleSystem && s_BattleSystem->CalcateHurtSpeAction) s_BattleSystem->CalcateHurtSpeAction(info, a);

    float e = info.CritAdd * (((s * static_cast<float>(damage)) * a.AddSkillHurtP) * (1.0f - info.Reduction));
    info.RealDamage = cfg::TruncateToInt64(e);

    // Only hits on enemies that remove at least 1 count towards a hero's total, and only when the
    // attacking sheet is a hero's.
    if (battleRole && battleRole->IsEnemy && info.RealDamage >= 1)
        if (auto* hero = dynamic_cast<HeroData*>(&a)) hero->AddHurtValue(info.RealDamage);

    // The first match wins: a hit on a boss's armour shows the defence style even when it is
    // critical, and a critical hit on a hero shows the critical style.
    PopupTextType style = armourHit                            ? PopupTextType::Defense
                          : info.IsCrit                        ? PopupTextType::Critic
                          : battleRole && !battleRole->IsEnemy ? PopupTextType::HeroHit
                                                               : PopupTextType::Common;
    if (battleRole) SendScore(style, *battleRole, info.RealDamage);
    return info.RealDamage;
}

// A chance of 30 succeeds on rolls 1 to 30, and 100 or more succeeds without drawing a number.
// Zero or less still draws one but cannot succeed.
bool BattleHelper::GetRandomResult(int64_t chance) {
    if (chance > 99) return true;
    return chance >= Roll100();
}

// ---- team records --------------------------------------------------------------------------------

namespace {
// An empty team gives nothing, while a team whose places all have negative IDs gives an empty
// list: callers can tell the two apart. The order of the remaining heroes is kept.
template <class R>
std::optional<std::vector<R>> BuildTeam(const std::vector<CombatPrepareHero>& heroes,
                                        const std::function<R(const CombatPrepareHero&)>& make) {
    if (heroes.empty()) return std::nullopt;
    std::vector<R> out;
    for (const CombatPrepareHero& h : heroes) {
        if (h.ID < 0) continue;
        out.push_back(make(h));
    }
    return out;
}
} // namespace

// Turns a fraction into whole percent, cutting off the rest: 0.255 gives 25. A missing map or a
// hero without an entry gives 0.
int64_t BattleHelper::GetAddSkillHurtP(int32_t heroId, const std::map<int32_t, float>* map) {
    if (!map) return 0;
    auto it = map->find(heroId);
    if (it == map->end()) return 0;
    return cfg::TruncateToInt64(it->second * 100.0f);
}

namespace {
// The fields both team records share: the place's hero at its star, before upgrades.
template <class Record>
Record PreUpgradeRecord(const CombatPrepareHero& h, const IHeroSystem& heroSystem,
                        const std::map<int32_t, float>& bonus) {
    Record r;
    r.ID = h.ID;
    r.Star = h.Star;
    r.HP = heroSystem.GetPreUpgradeAttrValue(h.ID, cfg::Role::AttrType::HP, h.Star);
    r.Attack = heroSystem.GetPreUpgradeAttrValue(h.ID, cfg::Role::AttrType::Attack, h.Star);
    r.Def = heroSystem.GetPreUpgradeAttrValue(h.ID, cfg::Role::AttrType::Def, h.Star);
    r.AddSkillHurtP = BattleHelper::GetAddSkillHurtP(h.ID, &bonus);
    return r;
}
} // namespace

// Both systems are required, or the result is nothing. The bonuses are fetched once for the whole
// team; the lambda may hold them by reference because BuildTeam calls it before returning.
std::optional<std::vector<MakeHeroData>>
BattleHelper::MakeTeamData(const std::vector<CombatPrepareHero>& heroes, const IHeroSystem* heroSystem,
                           const ICheatsSystem* cheatsSystem) {
    if (!heroSystem || !cheatsSystem) return std::nullopt;
    std::map<int32_t, float> bonus = cheatsSystem->GetHeroDamageAttr();
    return BuildTeam<MakeHeroData>(heroes, [&](const CombatPrepareHero& h) {
        return PreUpgradeRecord<MakeHeroData>(h, *heroSystem, bonus);
    });
}

// As MakeTeamData, with each hero's attribute set added in its text form.
std::optional<std::vector<MakeHeroDataV2>>
BattleHelper::MakeTeamDataV2(const std::vector<CombatPrepareHero>& heroes, const IHeroSystem* heroSystem,
                             const ICheatsSystem* cheatsSystem) {
    if (!heroSystem || !cheatsSystem) return std::nullopt;
    std::map<int32_t, float> bonus = cheatsSystem->GetHeroDamageAttr();
    return BuildTeam<MakeHeroDataV2>(heroes, [&](const CombatPrepareHero& h) {
        auto r = PreUpgradeRecord<MakeHeroDataV2>(h, *heroSystem, bonus);
        r.AttrStr = Game::Runtime::UsefulAttrsUtil::StrTo(heroSystem->GetHeroAttrsCtrl(h.ID));
        return r;
    });
}

// Takes the initial attribute values and needs no bonus source, so the bonus and the attribute
// text keep their default values.
std::optional<std::vector<MakeHeroDataV2>>
BattleHelper::MakeInitialTeamDataV2(const std::vector<CombatPrepareHero>& heroes,
                                    const IHeroSystem* heroSystem) {
    if (!heroSystem) return std::nullopt;
    return BuildTeam<MakeHeroDataV2>(heroes, [&](const CombatPrepareHero& h) {
        MakeHeroDataV2 r;
        r.ID = h.ID;
        r.Star = h.Star;
        r.HP = heroSystem->GetInitialAttrValue(h.ID, cfg::Role::AttrType::HP, 1, h.Star);
        r.Attack = heroSystem->GetInitialAttrValue(h.ID, cfg::Role::AttrType::Attack, 1, h.Star);
        r.Def = heroSystem->GetInitialAttrValue(h.ID, cfg::Role::AttrType::Def, 1, h.Star);
        return r;
    });
}

// Artifact skills come first, then those the hero list earns. A null source or one without an
// answer adds nothing, and a skill given by both appears twice.
std::vector<int32_t> BattleHelper::GetKungFuBattleSkillList(const IArtifactModel* artifactModel,
                                                            const ICombatPrepareSystem* combatPrepareSystem,
                                                            const std::vector<MakeHeroDataV2>& heroes) {
    std::vector<int32_t> out;
    if (artifactModel)
        if (auto skills = artifactModel->GetDressedArtifactSkills())
            out.insert(out.end(), skills->begin(), skills->end());
    if (combatPrepareSystem) {
        // The system takes the older record, so each hero is copied without its attribute text.
        std::vector<MakeHeroData> list;
        for (const MakeHeroDataV2& h : heroes)
            list.push_back(MakeHeroData{h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP});
        if (auto fetters = combatPrepareSystem->GetFetterSkillIdListByHeroList(list))
            out.insert(out.end(), fetters->begin(), fetters->end());
    }
    return out;
}

// Carries the skills and heroes over unchanged. The older record has no attribute text, so it is
// left empty; null data gives nothing.
std::optional<PlayerBattleDataV2>
BattleHelper::PlayerBattleDataToPlayerBattleDataV2(const PlayerBattleData* data) {
    if (!data) return std::nullopt;
    PlayerBattleDataV2 v2;
    v2.CarrySkillDataList = data->CarrySkillDataList;
    for (const MakeHeroData& h : data->MakeHeroDataList)
        v2.MakeHeroDataList.push_back(
            MakeHeroDataV2{h.ID, h.Star, h.HP, h.Attack, h.Def, h.AddSkillHurtP, ""});
    return v2;
}

namespace {
// Hands UnbindSystem to the process reset during static initialisation; nothing else refers to
// this object.
const Engine::ProcessReset kReset(&BattleHelper::UnbindSystem);
} // namespace

} // namespace Game::Battle
