#pragma once
// The skill side's static toolbox: the class-name registry through which every deploy, generate,
// effect and impact class is chosen from configuration (75 fixed names, misspellings included: they
// are the data contract), the skill log hook, and the target searches of skills, impacts and
// spawned-object components.
//
// The registry is one explicit list; an unknown or blank name makes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Math.h"
#include "game/battle/skills/SkillFireCtrl.h"
#include "game/common/ContentIds.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Battle {

class BattleSceneObject;
class BattleRole;
class HeroGlobalAttrCtrl;
class SkillDeploy;
class SkillGenerateBase;
class SkillEffectBaseCtrl;
class ImpactBase;

enum class SkillClassKind { Deploy, Generate, Effect, Impact };

// One registry entry: the class's own short name and how to make one.
struct SkillTypeEntry {
    std::string_view name;
    SkillClassKind kind;
    std::function<void*()> make; // a new instance of the base of `kind`, owned by the caller
};

// A squared distance and a position in the searched list.
struct DistanceInfo {
    float Distance = 0;
    int32_t Index = 0;
};

class SkillHelper {
public:
    // Written by the developer panel; nothing in the battle reads them.
    static inline int32_t s_TestSkillId = Game::Runtime::ContentIds::kPanelTestSkill;
    static inline int64_t s_TestSkillDamage = 1000;

    // ---- class registry ------------------------------------------------------------------------
    // Every entry, in registration order.
    static std::span<const SkillTypeEntry> SkillTypes();
    static const SkillTypeEntry* FindSkillType(std::string_view name);
    static std::unique_ptr<SkillDeploy> MakeDeploy(std::string_view name);
    static std::unique_ptr<SkillGenerateBase> MakeGenerate(std::string_view name);
    static std::unique_ptr<SkillEffectBaseCtrl> MakeEffect(std::string_view name);
    static std::unique_ptr<ImpactBase> MakeImpact(std::string_view name);
    // The class name of a polymorphic row ("SkillDeployRole", "SkillGenerateBullet"); empty for none.
    static std::string_view BeanName(const cfg::Skill::CompBase* bean);
    static std::string_view BeanName(const cfg::SkillGenerate* bean);

    // ---- log hook ------------------------------------------------------------------------------
    // The skill system's messages; nothing is written unless a hook is set.
    static void DebugLog(std::string_view message);
    static inline std::function<void(std::string_view)> DebugLogHook;

    // ---- target selection ----------------------------------------------------------------------
    // Runs the search of the kind; a kind without a search (Invalid) leaves the list as it was.
    static void GetTarget(cfg::SkillTarget targetType, BattleSceneObject* attacker,
                          std::vector<BattleRole*>* beHiters, int32_t count);
    static void GetSelf(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t count);
    static void GetAllFriends(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t count);
    static void GetAllFriendsExceptSelf(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                        int32_t count);
    static void GetHeroByOrder(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                               int32_t count);
    static void GetLowestHPFriend(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                  int32_t count);
    static void GetNearestEnemys(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                 int32_t count);
    static void GetAllEnemy(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t count);
    static void GetRandomCountFriends(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                      int32_t count);
    static void GetHeroByFetterID(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                  int32_t count);
    static void GetHeroByCareerIDAndRandomOne(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                              int32_t count);
    static void GetHeroByCareerID(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                  int32_t count);
    static void GetHeroBySex(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters, int32_t count);
    static void GetFriendsByRadiusInner(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                        int32_t count);

    static void GetNearestEnemyExclude(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                       const std::vector<int32_t>* excludeIdList);
    // Appends the nearest role of `roleList` to `pos` (within the single-nearest limit).
    static void GetNearestEnemy(Engine::Vector2 pos, std::vector<BattleRole*>* beHiters,
                                const std::vector<BattleRole*>* roleList);
    static void GetRandomEnemy(std::vector<BattleRole*>* beHiters, const std::vector<BattleRole*>* enemyList);
    // Reduces a filled list to `count` members in random order.
    static void GetRandomCountFriends(std::vector<BattleRole*>* beHiters, int32_t count);
    // Squared distance.
    static float GetDistance(Engine::Vector2 pos1, Engine::Vector2 pos2);
    static void AddDistanceInfos(float newDistance, int32_t newIndex);

    static bool s_GetHeroBySexFunc(int32_t sex, const cfg::Heros::HeroCfg& cfg);
    static bool s_GetHeroByFetterIDFunc(int32_t id, const cfg::Heros::HeroCfg& cfg);
    static bool s_GetHeroByCareerIDFunc(int32_t id, const cfg::Heros::HeroCfg& cfg);

    // The heroes of the run's current team whose row lists the career; 0 without a hero team.
    static int32_t GetCareerHeroCount(int32_t careerID);

    // ---- fire patterns -------------------------------------------------------------------------
    // The one fan cache of the process.
    static inline SkillFireCtrl s_SkillFireCtrl;
    // The kept aim-free fan of a fire-pattern row; null for a missing row.
    static std::shared_ptr<const FireInfoList> GetFireInfos(int32_t id);

    static HeroGlobalAttrCtrl* GetHeroGlobalAttrCtrl(const std::vector<BattleRole*>* battleRoleList);
    static HeroGlobalAttrCtrl* GetHeroGlobalAttrCtrl(const BattleSceneObject* sceneObject);

    // The single-nearest search ignores anything at this squared distance or farther.
    static constexpr float kNearestLimitSq = 100000.0f;

    static inline std::vector<DistanceInfo> s_tempDistanceInfos;
    static inline Engine::Vector2 s_tempVec2;

private:
    static void GetHeroByCondition(BattleSceneObject* attacker, std::vector<BattleRole*>* beHiters,
                                   int32_t param, bool (*predicate)(int32_t, const cfg::Heros::HeroCfg&));
    static BattleRole* NearestOf(Engine::Vector2 origin, const std::vector<BattleRole*>& roles,
                                 const std::vector<int32_t>* excludeIds);
};

// The role components of the skill side (skill controllers, buff components) under their registry
// names.
void RegisterSkillComponents();

} // namespace Game::Battle
