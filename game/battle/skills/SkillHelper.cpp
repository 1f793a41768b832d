/*
 * Turns class names from configuration into skill objects and picks the roles a skill acts on. The
 * registry is built once on first use. FindSkillType looks names up in it, and the four Make
 * functions accept an entry only when its kind matches what they return. GetTarget sends a
 * configured target kind to one of the searches, which read the attacker's friend or enemy list
 * and write role pointers into the caller's vector without owning them. Several searches work
 * through shared static scratch data, so two of them must not run at the same time.
 */
#include "game/battle/skills/SkillHelper.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "config/tables/heros/HeroTables.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/RoleData.h"
#include "game/battle/skills/ImpactCtrl.h"
#include "game/battle/skills/SkillBuff.h"
#include "game/battle/skills/SkillCtrl.h"
#include "game/battle/skills/SkillDeploy.h"
#include "game/battle/skills/SkillGenerate.h"
#include "game/battle/skills/impacts/ImpactUtil.h"
#include "game/battle/team/HeroTeamCtrl.h"
#include "game/battle/team/HeroTeamSources.h"

namespace Game::Battle {

namespace {

// An empty view counts as blank too, because all_of holds for an empty range. The lambda takes an
// unsigned char since isspace is undefined for negative char values, which bytes above 127 can be.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The cast to Base happens before the pointer becomes void*, and Make later casts the void* back
// to that same Base. Storing the T pointer directly would give a wrong address for a class whose
// Base part does not sit at its start.
template <class T, class Base> SkillTypeEntry Entry(std::string_view name, SkillClassKind kind) {
    return SkillTypeEntry{name, kind, []() -> void* { return static_cast<Base*>(new T()); }};
}

// The registry, in registration order: 9 deploys, 11 generates, 1 effect, 54 impacts.
const std::vector<SkillTypeEntry>& Registry() {
    // Built on the first call and never changed afterwards. FindSkillType keeps pointers to these
    // elements and SkillTypes hands out a span over them, so adding entries later could leave both
    // dangling.
    static const std::vector<SkillTypeEntry> entries = [] {
        using K = SkillClassKind;
        std::vector<SkillTypeEntry> e;
        // The second template argument has to be the base that belongs to the kind, because Make
        // picks its cast by kind alone. A new class needs its line here before configuration can
        // name it.
        e.push_back(Entry<SkillDeploy, SkillDeploy>("SkillDeploy", K::Deploy));
        e.push_back(Entry<SkillDeployAD, SkillDeploy>("SkillDeployAD", K::Deploy));
        e.push_back(Entry<SkillDeployPA, SkillDeploy>("SkillDeployPA", K::Deploy));
        e.push_back(Entry<SkillDeployPAEach, SkillDeploy>("SkillDeployPAEach", K::Deploy));
        e.push_back(Entry<SkillDeployRole, SkillDeploy>("SkillDeployRole", K::Deploy));
        e.push_back(Entry<SkillDeployRoleHPReq, SkillDeploy>("SkillDeployRoleHPReq", K::Deploy));
        e.push_back(
            Entry<SkillDeployRoleAttackTimeReq, SkillDeploy>("SkillDeployRoleAttackTimeReq", K::Deploy));
        e.push_back(
            Entry<SkillDeployRoleAddTargetNum, SkillDeploy>("SkillDeployRoleAddTargetNum", K::Deploy));
        e.push_back(
            Entry<SkillDeployRoleHeroDistanceReq, SkillDeploy>("SkillDeployRoleHeroDistanceReq", K::Deploy));

        e.push_back(Entry<SkillGenerateNormal, SkillGenerateBase>("SkillGenerateNormal", K::Generate));
        e.push_back(Entry<SkillGenerateNearest, SkillGenerateBase>("SkillGenerateNearest", K::Generate));
        e.push_back(Entry<SkillGenerateBullet, SkillGenerateBase>("SkillGenerateBullet", K::Generate));
        e.push_back(Entry<SkillGenerateBulletTwo, SkillGenerateBase>("SkillGenerateBulletTwo", K::Generate));
        e.push_back(
            Entry<SkillGenerateRandomRange, SkillGenerateBase>("SkillGenerateRandomRange", K::Generate));
        e.push_back(Entry<SkillGenerateDirect, SkillGenerateBase>("SkillGenerateDirect", K::Generate));
        e.push_back(Entry<SkillGenerateBeads, SkillGenerateBase>("SkillGenerateBeads", K::Generate));
        e.push_back(
            Entry<SkillGenerateEnemyBeads, SkillGenerateBase>("SkillGenerateEnemyBeads", K::Generate));
        e.push_back(Entry<SkillGenerateRepeatSameTarget, SkillGenerateBase>("SkillGenerateRepeatSameTarget",
                                                                            K::Generate));
        e.push_back(Entry<SkillGenerateRepeatNewTarget, SkillGenerateBase>("SkillGenerateRepeatNewTarget",
                                                                           K::Generate));
        e.push_back(Entry<SkillGenerateBulletPos, SkillGenerateBase>("SkillGenerateBulletPos", K::Generate));

        e.push_back(Entry<SkillEffectNameCtrl, SkillEffectBaseCtrl>("SkillEffectNameCtrl", K::Effect));

        // The entries keep views of these literals, which live as long as the process, so no
        // string is copied. The array size is written out: a 55th name does not compile until the
        // number is raised too.
        static constexpr std::array<std::string_view, 54> kImpacts{
            "ImpactAddPro",
            "ImpactAllEnemyAddPro",
            "ImpactAllHeroAddPro",
            "ImpactMaxHPPerAddPro",
            "ImpactActivedCareerAddPro",
            "ImpactActivedCareerDeploySkill",
            "ImpactHeroOrderAddPro",
            "ImpactCareerCountAddPro",
            "ImpactCopperCountAddPro",
            "ImpactRandomTargetAddPro",
            "ImpactSubHPConditionAddPro",
            "ImpactCareerCountReqRandomAddPro",
            "ImpactCareerFitReqNumAddPro",
            "ImpactCareerFitAddPro",
            "ImpactAddCoppersDroppedPer",
            "ImpactAddMonkBallCount",
            "ImpactAddMonkHurtPer",
            "ImpactAddMonkMoveSpeed",
            "ImpactAddMissileAddHurtPer",
            "ImpactAddFlyinSwordExtraTimes",
            "ImpactAddHPPer",
            "ImpactAddHPPerLowestHero",
            "ImpactDamage",
            "ImpactJustDamage",
            "ImpactEliteKillLowerHPPer",
            "ImpactExtraCritAction",
            "ImpactCoppersDamage",
            "ImpactAddBuff",
            "ImpactAddState",
            "ImpactAddStateDieSkill",
            "ImpactAddStateDizziness",
            "ImpactPhysPush",
            "ImpactCollisonWallPhysPush",
            "ImpactCollisonWallDamage",
            "ImpactHeadButting",
            "ImpactAddItem",
            "ImpactAbsorbItem",
            "ImpactAddCoppers",
            "ImpactCareerCountCoppersAddOne",
            "ImpactAddAttackAgain",
            "ImpactAttackChanceDeploySkill",
            "ImpactDeploySkill",
            "ImpactCallEnemy",
            "ImpactCurseAddExtraImpactID",
            "ImpactRoleRegisterHitEvent",
            "ImpactRoleRegisterKillEvent",
            "ImpactRoleRegisterOverEvent",
            "ImpactRoleRegisterSkillEvent",
            "ImpactGhostRegisterDisappearEvent",
            "ImpactRoleRegisterBeHitEvent",
            "ImpactRoleRegisterBeHitEventRebound",
            "ImpactRegisterPickupPelletEvent",
            "ImpactRoleDieEvent",
            "ImpactRoleRegisterHitDeploySkillEvent",
        };
        for (std::string_view name : kImpacts) {
            // ImpactAddBuff is built from its class directly, while the other names get their
            // maker from Impacts::FindImpactClass. A name that lookup does not know adds no entry
            // and raises no error here; MakeImpact then returns null for it.
            if (name == "ImpactAddBuff")
                e.push_back(Entry<ImpactAddBuff, ImpactBase>(name, K::Impact));
            else if (auto make = Impacts::FindImpactClass(name))
                e.push_back(SkillTypeEntry{name, K::Impact, [make]() -> void* { return make(); }});
        }
        return e;
    }();
    return entries;
}

// A void* carries no type, so the kind must be checked before the cast.
// MakeDeploy("SkillGenerateBullet") finds an entry, sees the kind Generate instead of Deploy, and
// returns null without creating anything.
template <class T> std::unique_ptr<T> Make(std::string_view name, SkillClassKind kind) {
    const SkillTypeEntry* e = SkillHelper::FindSkillType(name);
    if (!e || e->kind != kind) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(e->make()));
}

// Finds the class name by comparing the row's type id with the known kinds of its base. A null row
// or an unlisted id gives an empty name, which FindSkillType turns into "no such class", so
// callers can pass the result on unchecked.
template <class Base> std::string_view KindName(const Base* bean) {
    if (!bean) return {};
    const int32_t id = bean->GetTypeId();
    for (const auto& k : cfg::KindsOf<Base>())
        if (k.typeId == id) return k.typeName;
    return {};
}

// Scratch list of the random draw, kept between calls to reuse its memory. It is empty whenever no
// draw is running.
std::vector<BattleRole*> g_picked;

// Gives a reference in every case, with one shared empty list standing in for a missing one, so
// searches can loop without a null check. The attacker itself must not be null; the searches test
// that first.
const std::vector<BattleRole*>& Friends(const BattleSceneObject* attacker) {
    static const std::vector<BattleRole*> none;
    const auto* list = attacker->GetFriendRoleList();
    return list ? *list : none;
}
const std::vector<BattleRole*>& Enemies(const BattleSceneObject* attacker) {
    static const std::vector<BattleRole*> none;
    const auto* list = attacker->GetEnemyRoleList();
    return list ? *list : none;
}

// Doubles as the test for "is a hero": a null role, or one whose data is not HeroData, gives null.
// The searches by career, fetter and sex rely on this to pass over other roles.
const cfg::Heros::HeroCfg* HeroCfgOf(const BattleRole* role) {
    if (!role) return nullptr;
    const auto* data = dynamic_cast<const HeroData*>(role->GetRoleData());
    return data ? data->HeroCfg() : nullptr;
}

bool Listed(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// The span points into the static registry, so it stays valid for the rest of the process.
std::span<const SkillTypeEntry> SkillHelper::SkillTypes() {
    return Registry();
}

// Matches the exact spelling, including case. Null means a blank or unknown name.
const SkillTypeEntry* SkillHelper::FindSkillType(std::string_view name) {
    if (name.empty() || IsBlank(name)) return nullptr;
    // The index is made once and points into the registry instead of copying entries. If two
    // entries shared a name, emplace would keep the one registered first.
    static const std::map<std::string_view, const SkillTypeEntry*> byName = [] {
        std::map<std::string_view, const SkillTypeEntry*> m;
        for (const auto& e : Registry())
            m.emplace(e.name, &e);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

std::unique_ptr<SkillDeploy> SkillHelper::MakeDeploy(std::string_view name) {
    return Make<SkillDeploy>(name, SkillClassKind::Deploy);
}
std::unique_ptr<SkillGenerateBase> SkillHelper::MakeGenerate(std::string_view name) {
    return Make<SkillGenerateBase>(name, SkillClassKind::Generate);
}
std::unique_ptr<SkillEffectBaseCtrl> SkillHelper::MakeEffect(std::string_view name) {
    return Make<SkillEffectBaseCtrl>(name, SkillClassKind::Effect);
}
std::unique_ptr<ImpactBase> SkillHelper::MakeImpact(std::string_view name) {
    return Make<ImpactBase>(name, SkillClassKind::Impact);
}

std::string_view SkillHelper::BeanName(const cfg::Skill::CompBase* bean) {
    return KindName(bean);
}
std::string_view SkillHelper::BeanName(const cfg::SkillGenerate* bean) {
    return KindName(bean);
}

void SkillHelper::DebugLog(std::string_view message) {
    // Calling an empty std::function throws, so the hook is tested before each message.
    if (DebugLogHook) DebugLogHook(message);
}

// ---- target selection --------------------------------------------------------------------------

void SkillHelper::GetTarget(cfg::SkillTarget targetType, BattleSceneObject* attacker,
                            std::vector<BattleRole*>* beHiters, int32_t count) {
    using T = cfg::SkillTarget;
    // The meaning of count depends on the kind. It is a 1-based position for HeroByOrder, a number
    // of targets for NearestEnemys and RandomCountFriends, an id or sex value for the three HeroBy
    // searches on the hero row, and a radius for FriendsByRadius. The remaining searches ignore
    // it.
    switch (targetType) {
    case T::Self:
        return GetSelf(attacker, beHiters, count);
    case T::Friends:
        return GetAllFriends(attacker, beHiters, count);
    case T::FriendsExceptSelf:
        return GetAllFriendsExceptSelf(attacker, beHiters, count);
    case T::HeroByOrder:
        return GetHeroByOrder(attacker, beHiters, count);
    case T::LowestHPFriend:
        return GetLowestHPFriend(attacker, beHiters, count);
    case T::NearestEnemys:
        return GetNearestEnemys(attacker, beHiters, count);
    case T::AllEnemy:
        return GetAllEnemy(attacker, beHiters, count);
    case T::RandomCountFriends:
        return GetRandomCountFriends(attacker, beHiters, count);
    case T::HeroByFetter:
        return GetHeroByFetterID(attacker, beHiters, count);
    case T::HeroByCareerIDAndRandomOne:
        return GetHeroByCareerIDAndRandomOne(attacker, beHiters, count);
    case T::HeroBySex:
        return GetHeroBySex(attacker, beHiters, count);
    case T::FriendsByRadius:
        return GetFriendsByRadiusInner(attacker, beHiters, count);
    default:
        return;
    }
}

void SkillHelper::GetSelf(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t) {
    // With a null attacker the caller's list is left as it was; with a valid one it is emptied
    // first, so finding nobody gives an empty list. Most searches below begin with the same two
    // steps.
    if (!beHiters || !attacker) return;
    beHiters->clear();
    // A spawned object is no role: it selects nobody.
    if (auto* role = dynamic_cast<BattleRole*>(attacker)) beHiters->push_back(role);
}

void SkillHelper::GetAllFriends(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    const auto& friends = Friends(attacker);
    // The pointers are copied as they stand, in list order and including null entries, so a caller
    // that shortens its result does not touch the attacker's own list.
    beHiters->insert(beHiters->end(), friends.begin(), friends.end());
}

void SkillHelper::GetAllFriendsExceptSelf(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                          int32_t) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    // Compares addresses. When the attacker is a spawned object and not a role, no friend equals
    // it and the whole list is taken.
    for (BattleRole* r : Friends(attacker))
        if (r != attacker) beHiters->push_back(r);
}

void SkillHelper::GetHeroByOrder(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                 int32_t count) {
    if (!beHiters || !attacker) return;
    // Emptied even when the position is out of range: a deploy keeps its list between casts, and the
    // previous cast's targets (maybe a hero who has died since) must not be hit again.
    beHiters->clear();
    const auto& friends = Friends(attacker);
    // Positions start at 1, so count 2 picks friends[1]. The sign is tested before the cast to
    // size_t, as a negative number would otherwise turn into a huge one. With three friends, 0 and
    // 4 both select nobody.
    if (count <= 0 || static_cast<size_t>(count) > friends.size()) return;
    beHiters->push_back(friends[static_cast<size_t>(count) - 1]);
}

void SkillHelper::GetLowestHPFriend(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                    int32_t) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    const auto& friends = Friends(attacker);
    // Starts at a full-health ratio, and only a strictly lower one replaces it. Friends at 50/100
    // and 30/40 have ratios 0.5 and 0.75, so the first is chosen although its health points are
    // higher. Equal ratios keep the earlier friend.
    float best = 1.0f;
    size_t chosen = 0;
    for (size_t i = 0; i < friends.size(); ++i) {
        const RoleData* data = friends[i] ? friends[i]->GetRoleData() : nullptr;
        if (!data || data->MaxHP <= 0) continue; // a ratio without a maximum is undefined: never lowest
        float ratio = static_cast<float>(data->CurHP) / static_cast<float>(data->MaxHP);
        if (ratio < best) {
            best = ratio;
            chosen = i;
        }
    }
    // When nobody is below full health, chosen is still 0 and the first friend is taken. A list
    // with friends in it therefore gives exactly one entry.
    if (!friends.empty()) beHiters->push_back(friends[chosen]);
}

// Works on squared distances, so no square root is needed and the limit is squared as well. A role
// 300 units away scores 90000 and can be chosen, while one at 320 scores 102400 and is ignored.
// Equal distances keep the earlier role, and null means no role was close enough.
BattleRole* SkillHelper::NearestOf(Engine::Vector2 origin, const std::vector<BattleRole*>& roles,
                                   const std::vector<int32_t>* excludeIds) {
    float best = kNearestLimitSq;
    BattleRole* chosen = nullptr;
    for (BattleRole* r : roles) {
        if (!r) continue;
        if (excludeIds && Listed(*excludeIds, r->Id)) continue;
        float d = GetDistance(origin, r->GetPos());
        if (d < best) {
            best = d;
            chosen = r;
        }
    }
    return chosen;
}

void SkillHelper::GetNearestEnemys(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                   int32_t count) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    const auto& enemies = Enemies(attacker);
    const Engine::Vector2 origin = attacker->GetPos();
    // A count of 1, 0 or below asks for the single nearest enemy, and only this path applies the
    // distance limit. An enemy 400 units away is not found with count 1 but can be with count 2.
    if (count < 2) {
        if (BattleRole* r = NearestOf(origin, enemies, nullptr)) beHiters->push_back(r);
        return;
    }
    // The buffer is static and still holds the previous search, so it is emptied before use.
    s_tempDistanceInfos.clear();
    for (size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i]) AddDistanceInfos(GetDistance(origin, enemies[i]->GetPos()), static_cast<int32_t>(i));
    // With fewer enemies than requested, all of them are returned. The list is sorted by distance,
    // so the first n entries are the n nearest, nearest first.
    const size_t n = std::min(s_tempDistanceInfos.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < n; ++i)
        beHiters->push_back(enemies[static_cast<size_t>(s_tempDistanceInfos[i].Index)]);
}

// Keeps s_tempDistanceInfos in ascending order by inserting each entry at its place. Equal
// distances go after those already present: adding 100 to {100, 400} puts it second, so ties keep
// the order of the searched list.
void SkillHelper::AddDistanceInfos(float newDistance, int32_t newIndex) {
    auto it = std::upper_bound(s_tempDistanceInfos.begin(), s_tempDistanceInfos.end(), newDistance,
                               [](float d, const DistanceInfo& e) { return d < e.Distance; });
    s_tempDistanceInfos.insert(it, DistanceInfo{newDistance, newIndex});
}

// Takes the enemy list whole, with no distance limit and with any null entries it holds.
void SkillHelper::GetAllEnemy(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    const auto& enemies = Enemies(attacker);
    beHiters->insert(beHiters->end(), enemies.begin(), enemies.end());
}

void SkillHelper::GetRandomCountFriends(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                        int32_t count) {
    if (!beHiters || !attacker) return;
    // Fills the caller's list with a copy of the friends first. The draw below erases from the
    // list it is given, so it must never work on the attacker's own list.
    GetAllFriends(attacker, beHiters, 0);
    GetRandomCountFriends(beHiters, count);
}

void SkillHelper::GetRandomCountFriends(std::vector<BattleRole*>* beHiters, int32_t count) {
    if (!beHiters || beHiters->empty()) return;
    // Draws without putting back, so one position is picked at most once. Count 2 on {A, B, C} may
    // draw index 1 and then index 1 again, giving {B, C}. Count 5 gives all three in random order,
    // and a count of 0 or below leaves the list empty.
    g_picked.clear();
    while (count > 0 && !beHiters->empty()) {
        // The result is used directly as an index, which relies on the upper end of the range
        // being excluded.
        int pick = Engine::Random::Range(0, static_cast<int>(beHiters->size()));
        g_picked.push_back((*beHiters)[static_cast<size_t>(pick)]);
        beHiters->erase(beHiters->begin() + pick);
        --count;
    }
    // The swap hands the drawn roles to the caller and takes over the ones not drawn. Those are
    // then cleared so that no role pointers remain in the static buffer.
    beHiters->swap(g_picked);
    g_picked.clear();
}

bool SkillHelper::s_GetHeroBySexFunc(int32_t sex, const cfg::Heros::HeroCfg& cfg) {
    return static_cast<int32_t>(cfg.Sex) == sex;
}
// Id 0 accepts every hero. Any other id may appear in either the careers or the fetters of the
// row, so this is wider than the career test below.
bool SkillHelper::s_GetHeroByFetterIDFunc(int32_t id, const cfg::Heros::HeroCfg& cfg) {
    return id == 0 || Listed(cfg.Careers, id) || Listed(cfg.HeroFetter, id);
}
// Id 0 also accepts every hero here, but only the careers are searched.
bool SkillHelper::s_GetHeroByCareerIDFunc(int32_t id, const cfg::Heros::HeroCfg& cfg) {
    return id == 0 || Listed(cfg.Careers, id);
}

// Shared loop of the searches by fetter, career and sex. The predicate gets param and the hero's
// row and decides alone who is taken; friends without a hero row are dropped before it is asked.
void SkillHelper::GetHeroByCondition(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                     int32_t param, bool (*predicate)(int32_t, const cfg::Heros::HeroCfg&)) {
    if (!beHiters || !attacker) return;
    // Only a hero searches its team: the chain is its own side, in chain order.
    auto* self = dynamic_cast<BattleRole*>(attacker);
    if (!HeroCfgOf(self)) return;
    beHiters->clear();
    for (BattleRole* r : Friends(attacker))
        if (const auto* cfg = HeroCfgOf(r); cfg && predicate(param, *cfg)) beHiters->push_back(r);
}

void SkillHelper::GetHeroByFetterID(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                    int32_t count) {
    // Here count carries the id to look for and does not limit how many heroes are returned. The
    // career and sex searches below pass it in the same way.
    GetHeroByCondition(attacker, beHiters, count, &s_GetHeroByFetterIDFunc);
}
void SkillHelper::GetHeroByCareerID(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                    int32_t count) {
    GetHeroByCondition(attacker, beHiters, count, &s_GetHeroByCareerIDFunc);
}
void SkillHelper::GetHeroBySex(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                               int32_t count) {
    GetHeroByCondition(attacker, beHiters, count, &s_GetHeroBySexFunc);
}
void SkillHelper::GetHeroByCareerIDAndRandomOne(BattleSceneObject* attacker,
                                                std::vector<BattleRole*>* beHiters, int32_t count) {
    // Repeats the hero test of GetHeroByCondition because that search returns early for other
    // attackers without filling the list. The draw below would then run on whatever the caller's
    // list held before.
    if (!beHiters || !attacker || !HeroCfgOf(dynamic_cast<BattleRole*>(attacker))) return;
    GetHeroByCareerID(attacker, beHiters, count);
    // Cuts the matches to one. With no match the list is empty and the draw leaves it so.
    GetRandomCountFriends(beHiters, 1);
}

void SkillHelper::GetFriendsByRadiusInner(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                          int32_t count) {
    if (!beHiters || !attacker) return;
    beHiters->clear();
    const Engine::Vector2 origin = attacker->GetPos();
    // The radius is squared to match GetDistance. Count 5 gives a limit of 25: a friend offset by
    // (3, 3) scores 18 and is taken, one at (3, 4) scores exactly 25 and is not. A count of 0
    // takes nobody.
    const float limit = static_cast<float>(count) * static_cast<float>(count);
    for (BattleRole* r : Friends(attacker))
        if (r && r != attacker && GetDistance(origin, r->GetPos()) < limit) beHiters->push_back(r);
}

// Exclusion goes by role Id and not by pointer. The single-nearest distance limit applies, so the
// result has one role or none.
void SkillHelper::GetNearestEnemyExclude(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                         const std::vector<int32_t>* excludeIdList) {
    if (!beHiters || !attacker || !excludeIdList) return;
    beHiters->clear();
    if (BattleRole* r = NearestOf(attacker->GetPos(), Enemies(attacker), excludeIdList))
        beHiters->push_back(r);
}

void SkillHelper::GetNearestEnemy(Engine::Vector2 pos, std::vector<BattleRole*>* beHiters,
                                  const std::vector<BattleRole*>* roleList) {
    if (!beHiters || !roleList) return;
    // The list is not emptied first, so results of several calls can be collected in one vector. A
    // role that is already in it can be added a second time.
    if (BattleRole* r = NearestOf(pos, *roleList, nullptr)) beHiters->push_back(r);
}

void SkillHelper::GetRandomEnemy(std::vector<BattleRole*>* beHiters,
                                 const std::vector<BattleRole*>* enemyList) {
    if (!beHiters || !enemyList) return;
    beHiters->clear();
    // An empty list must stop here, since there would be no valid index to draw.
    if (enemyList->empty()) return;
    beHiters->push_back(
        (*enemyList)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(enemyList->size())))]);
}

// Returns the square of the distance: (0, 0) to (3, 4) gives 25, not 5. Limits compared with it
// have to be squared too. The difference also stays behind in s_tempVec2 until the next call.
float SkillHelper::GetDistance(Engine::Vector2 pos1, Engine::Vector2 pos2) {
    s_tempVec2 = Engine::Vector2(pos1.x - pos2.x, pos1.y - pos2.y);
    return s_tempVec2.x * s_tempVec2.x + s_tempVec2.y * s_tempVec2.y;
}

// The result is shared, so a caller that keeps it can go on using the fan after the cache has been
// cleared.
std::shared_ptr<const FireInfoList> SkillHelper::GetFireInfos(int32_t id) {
    return s_SkillFireCtrl.GetFireInfos(id);
}

namespace {
// The kept fans outlive every battle: a test program drops them between cases, as the tables go.
const Engine::ProcessReset kReset([] { SkillHelper::s_SkillFireCtrl.Clear(); });
} // namespace

// Counts over the team list of the sources and not over the roles in the battle scene. Each list
// entry counts at most once however its row lists the career, and an entry without a hero row is
// skipped.
int32_t SkillHelper::GetCareerHeroCount(int32_t careerID) {
    const HeroTeamCtrl* team = BattleHelper::s_HeroTeamCtrl;
    if (!team) return 0;
    const IHeroTeamSources& sources = team->Sources();
    int32_t count = 0;
    for (const CombatPrepareHero& hero : sources.GetTeamListNow())
        if (const cfg::Heros::HeroCfg* row = sources.GetHeroCfg(hero.ID);
            row && Listed(row->Careers, careerID))
            ++count;
    return count;
}

// Looks at the first role only and answers for the whole list with it. An empty list, a null first
// role or missing role data all give null, so callers have to check.
HeroGlobalAttrCtrl* SkillHelper::GetHeroGlobalAttrCtrl(const std::vector<BattleRole*>* battleRoleList) {
    if (!battleRoleList || battleRoleList->empty() || !battleRoleList->front()) return nullptr;
    const RoleData* data = battleRoleList->front()->GetRoleData();
    return data ? data->HeroGlobalAttrCtrl : nullptr;
}

// Reads the controller through the object's RefRoleData, which lets spawned objects that carry
// role data be asked as well as roles.
HeroGlobalAttrCtrl* SkillHelper::GetHeroGlobalAttrCtrl(const BattleSceneObject* sceneObject) {
    if (!sceneObject || !sceneObject->RefRoleData) return nullptr;
    return sceneObject->RefRoleData->HeroGlobalAttrCtrl;
}

void RegisterSkillComponents() {
    // Known to the engine too, so pooled copies of roles carrying them can be made.
    Engine::ComponentRegistry::Register<SkillBOSSBuffCtrl>("SkillBOSSBuffCtrl");
    Engine::ComponentRegistry::Register<SkillHeroBuffCtrl>("SkillHeroBuffCtrl");
    Engine::ComponentRegistry::Register<SkillCtrl>("SkillCtrl");
    Engine::ComponentRegistry::Register<SkillBuffCtrl>("SkillBuffCtrl");
    Engine::ComponentRegistry::Register<BossSkillCtrl>("BossSkillCtrl");
    // The same five classes go into the battle's own registry under the same names. A new
    // component has to be added to both groups, or only one of the two lookups will know it.
    BattleHelper::RegisterComponentClass<SkillBOSSBuffCtrl>("SkillBOSSBuffCtrl");
    BattleHelper::RegisterComponentClass<SkillHeroBuffCtrl>("SkillHeroBuffCtrl");
    BattleHelper::RegisterComponentClass<SkillCtrl>("SkillCtrl");
    BattleHelper::RegisterComponentClass<SkillBuffCtrl>("SkillBuffCtrl");
    BattleHelper::RegisterComponentClass<BossSkillCtrl>("BossSkillCtrl");
}

} // namespace Game::Battle
