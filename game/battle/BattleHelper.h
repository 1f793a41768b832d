#pragma once
// The battle's static toolbox: the registry that turns component names from the configuration into
// component classes, the fixed names templates are built with, the cached system and controllers,
// the team records, and the hit resolution every hit of the game passes through.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/standin/TeamSources.h"
#include "game/common/ContentIds.h"

namespace cfg {
struct CameraSharkCfg;
}
namespace Engine {
class Collider2D;
class Component;
} // namespace Engine

namespace Game::Battle {

class BattleSystem;
class BattleSceneObject;
class BattleRole;
class RoleData;
class ArenaCtrl;
class HitEffectCtrl;
class HeroTeamCtrl;
class AllBattleGenObjCtrl;
class SkillSystem;

// The result of the damage formula for one hit; one shared instance, valid during that hit only.
struct CalcateHurtInfo {
    float Reduction = 0; // share removed by the target's defence, 0 to 0.9
    bool IsCrit = false;
    float CritAdd = 1; // the attacker's CritHurtP on a crit, else 1
    int64_t RealDamage = 0;
};

// The payload of the hit and kill events; one shared instance.
struct DealDamageData {
    BattleSceneObject* Attacker = nullptr;
    BattleRole* Behiter = nullptr;
};

// One entry of the component registry: the name configuration rows use, whether it is a role
// component, and, once its owner has registered the class, how to find or add it on an object.
struct BattleCompType {
    std::string_view Name;
    bool IsRoleComponent = false;
    std::optional<std::type_index> Type;
    std::function<Engine::Component*(Engine::SceneObject&)> getOrAdd;
    std::function<Engine::Component*(const Engine::SceneObject&)> get;

    Engine::Component* GetOrAdd(Engine::SceneObject& o) const { return getOrAdd ? getOrAdd(o) : nullptr; }
    Engine::Component* Get(const Engine::SceneObject& o) const { return get ? get(o) : nullptr; }
};

class BattleHelper {
public:
    using SpecialAction = std::function<void(BattleRole*, CalcateHurtInfo&)>;

    // ---- component registry ----------------------------------------------------------------
    // The 55 names, in registration order (role components first). Case-sensitive.
    static std::span<const std::string_view> ComponentNames();
    // The registered class of the name; none for a blank name, a name outside the registry, or a
    // name whose class has not been registered by its owner yet.
    static const BattleCompType* GetTypeByName(std::string_view name);
    // The owner of a component class registers it under its fixed name; a name outside the
    // registry is refused (false): data never creates an arbitrary class.
    template <class T> static bool RegisterComponentClass(std::string_view name) {
        return Register(
            name, typeid(T),
            [](Engine::SceneObject& o) -> Engine::Component* { return o.GetOrAddComponent<T>(); },
            [](const Engine::SceneObject& o) -> Engine::Component* { return o.GetComponent<T>(); });
    }
    // Forgets every registered class (tests).
    static void ResetComponentClasses();

    // ---- fixed names -----------------------------------------------------------------------
    static constexpr int32_t s_DefaultSkinID = Game::Runtime::ContentIds::kDefaultTeamSkin;
    static constexpr std::array<const char*, 5> s_HeroAnimNames{"Invalid", "Fight_idle2", "Fight_move2",
                                                                "Fight_attack2", "dead"};
    static constexpr std::array<const char*, 6> s_HeroComps{
        "SkillCtrl",      "HeroAnimCtrl",          "SkillHeroBuffCtrl",
        "BattleHeroPhyX", "BattleHeroChangeColor", "BattleHP"};
    static constexpr std::array<const char*, 3> s_EnemyAnimNames{"Invalid", "idle", "move"};
    static constexpr std::array<const char*, 4> s_BossAnimNames{"Invalid", "idle", "move", "attack"};
    static constexpr const char* s_WallTag = "Wall";
    static constexpr const char* s_HeroTag = "Player";
    static constexpr const char* s_DefenseTag = "Defense";
    static constexpr const char* s_EnemyTag = "Enemy";
    static constexpr const char* s_topWallName = "Top";
    static constexpr const char* s_bottomWallName = "Bottom";
    static constexpr const char* s_LeftWallName = "Left";
    static constexpr const char* s_RightWallName = "Right";
    static constexpr std::array<const char*, 3> s_CommonHitEffNames{
        "BattleFX_frameshouji", "BattleFX_frameshouji2", "BattleFX_frameshouji3"};
    static constexpr const char* s_CommonRecoverEffName = "BattleFX_frameziliao";
    static constexpr float s_HeroPhysCell = 0.6666f;
    static constexpr int32_t s_MaxSpawnEnemyCount = 6;

    // Layer numbers looked up by name at bind time (-1 when the project has no such layer).
    static inline int32_t s_DefaultLayer = 0, s_EnemyLayer = -1, s_EnemyLayerMask = 0, s_FlyEnemyLayer = -1,
                          s_FlyEnemyLayerMask = 0, s_EnemyCastLayer = -1, s_HeroLayer = -1,
                          s_EnemyHeroLayer = -1, s_EnemyHeroLayerMask = 0, s_HeroLayerMask = 0,
                          s_HeroCastLayer = -1, s_IgnorePhysColLayer = -1, s_CurEnemyLayerMask = 0;

    // Values replaced at bind time by the global constants.
    static inline int64_t s_HeroMoveSpeed = 300; // hundredths of a world unit per second
    static inline int64_t s_NormalHeroMoveSpeed = 300;
    static inline int64_t s_KungFuHeroMoveSpeed = 300;
    static inline float s_HitPowerMin = 1.5f, s_HitPowerMax = 1.5f;
    static inline float s_CollisionBossHurtPer = 0.5f;
    static inline std::vector<int32_t> s_HeroResistBuffCategoryList;

    // Camera-shake rows 0 (never shakes), 1 and 1; null without configuration.
    static inline const cfg::CameraSharkCfg* s_NoHitSharkCfg = nullptr;
    static inline const cfg::CameraSharkCfg* s_EnemyHitSharkCfg = nullptr;
    static inline const cfg::CameraSharkCfg* s_HeroHitSharkCfg = nullptr;

    // Cached by BindSystem.
    static inline BattleSystem* s_BattleSystem = nullptr;
    static inline ArenaCtrl* s_ArenaCtrl = nullptr;
    static inline HitEffectCtrl* s_HitEffectCtrl = nullptr;
    static inline HeroTeamCtrl* s_HeroTeamCtrl = nullptr;
    static inline AllBattleGenObjCtrl* s_AllBattleGenObjCtrl = nullptr;

    // The hit-colour components share these three "_Black" settings.
    static inline Engine::MaterialPropertyBlock s_mpbWhiteColor;
    static inline Engine::MaterialPropertyBlock s_mpbRedColor;
    static inline Engine::MaterialPropertyBlock s_mpbBlackColor;

    static inline DealDamageData s_dealDamageData;
    static inline CalcateHurtInfo s_CalcateHurtInfo;

    static void BindSystem(BattleSystem& battleSystem);
    static void UnbindSystem();
    // Empties the shared hit record (the battle is left).
    static void Clear();

    // ---- debug hook ------------------------------------------------------------------------
    // Every battle log goes here; it writes nothing unless a hook is set.
    static void DebugLog(std::string_view message);
    static inline std::function<void(std::string_view)> DebugLogHook;

    // ---- hits ------------------------------------------------------------------------------
    // Tag "Enemy" or "Player": the object's role; any other tag: none.
    static BattleRole* Collider2DGetRole(const Engine::Collider2D* collider);
    static std::string GetHitEffName(const BattleSceneObject* object, const std::string& name);
    // A non-enemy object with role data: by its star (clamped to the three effects); else the first.
    static std::string GetHitEffName(const BattleSceneObject* object);
    static void DealDamage(BattleRole* behiter, BattleSceneObject* attacker, int64_t damage,
                           const std::string& hitEffectName, const cfg::CameraSharkCfg* sharkCfg,
                           const std::vector<int32_t>* attImpacts, const SpecialAction& specialAction,
                           bool isTriHitEvent);
    static void DealDamage(const Engine::Collider2D* collider2D, BattleSceneObject* attacker, int64_t damage,
                           const std::string& hitEffectName, const cfg::CameraSharkCfg* sharkCfg,
                           const std::vector<int32_t>* attImpacts, const SpecialAction& specialAction);
    // The damage formula; returns RealDamage.
    static int64_t CalcateHurt(BattleRole* battleRole, RoleData& roleData, RoleData& attackRoleData,
                               int64_t damage);
    // Above 99: true; else true when chance >= a whole number drawn from 1 to 100.
    static bool GetRandomResult(int64_t chance);

    // ---- team records ----------------------------------------------------------------------
    // Empty places (ID below 0) are skipped; none for an empty array or a missing system.
    static std::optional<std::vector<MakeHeroData>> MakeTeamData(const std::vector<CombatPrepareHero>& heroes,
                                                                 const IHeroSystem* heroSystem,
                                                                 const ICheatsSystem* cheatsSystem);
    static std::optional<std::vector<MakeHeroDataV2>>
    MakeTeamDataV2(const std::vector<CombatPrepareHero>& heroes, const IHeroSystem* heroSystem,
                   const ICheatsSystem* cheatsSystem);
    static std::optional<std::vector<MakeHeroDataV2>>
    MakeInitialTeamDataV2(const std::vector<CombatPrepareHero>& heroes, const IHeroSystem* heroSystem);
    // The manuals' percentage for the hero x 100, truncated; 0 without an entry.
    static int64_t GetAddSkillHurtP(int32_t heroId, const std::map<int32_t, float>* map);
    static std::vector<int32_t> GetKungFuBattleSkillList(const IArtifactModel* artifactModel,
                                                         const ICombatPrepareSystem* combatPrepareSystem,
                                                         const std::vector<MakeHeroDataV2>& heroes);
    static std::optional<PlayerBattleDataV2>
    PlayerBattleDataToPlayerBattleDataV2(const PlayerBattleData* data);

private:
    static bool Register(std::string_view name, std::type_index type,
                         std::function<Engine::Component*(Engine::SceneObject&)> getOrAdd,
                         std::function<Engine::Component*(const Engine::SceneObject&)> get);
    static void SendScore(PopupTextType type, const BattleRole& target, int64_t damage);
};

} // namespace Game::Battle
