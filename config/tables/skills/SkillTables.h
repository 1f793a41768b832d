/*
 * Defines the rows of the skill data and the keyed tables that hold them. Each row names its
 * members once in a Fields template, which hands them to whatever visitor it is given. An id that
 * points at another row goes through v.Ref, together with a RowRef and the name of the target
 * table. A skill owns its deploy and generate records; the generate record names the object to
 * spawn, and that object names impacts, a camera shake and possibly another skill.
 * RegisterSkillTables passes the tables to a registry or to the JSON importer.
 */
#pragma once
// The battle's skill tables: skills and skill families, the objects skills spawn with the fan
// patterns of the bullet generators, impacts, buffs and camera shakes. The deploy and generate
// records are polymorphic: their class names select the battle classes of the same names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Role.h"
#include "engine/core/Math.h"

namespace cfg {

// ---- enums -----------------------------------------------------------------------------------

enum class SkillTarget : int32_t {
    // The numbers are written out, so members can be reordered without changing a value. A new
    // selector needs an entry here and one in kSkillTargetMembers.
    Invalid = 0,
    Self = 1,
    Friends = 2,
    FriendsExceptSelf = 3,
    HeroByOrder = 4,
    LowestHPFriend = 5,
    NearestEnemys = 6,
    AllEnemy = 7,
    RandomCountFriends = 8,
    HeroByFetter = 9,
    HeroByCareerIDAndRandomOne = 10,
    HeroBySex = 11,
    FriendsByRadius = 12,
};
// Pairs each value with its spelling, because the language gives no way to list an enum's members
// here. A forgotten entry still compiles; the value is then just absent from what EnumMembers
// returns.
inline constexpr EnumMember<SkillTarget> kSkillTargetMembers[] = {
    {SkillTarget::Invalid, "Invalid"},
    {SkillTarget::Self, "Self"},
    {SkillTarget::Friends, "Friends"},
    {SkillTarget::FriendsExceptSelf, "FriendsExceptSelf"},
    {SkillTarget::HeroByOrder, "HeroByOrder"},
    {SkillTarget::LowestHPFriend, "LowestHPFriend"},
    {SkillTarget::NearestEnemys, "NearestEnemys"},
    {SkillTarget::AllEnemy, "AllEnemy"},
    {SkillTarget::RandomCountFriends, "RandomCountFriends"},
    {SkillTarget::HeroByFetter, "HeroByFetter"},
    {SkillTarget::HeroByCareerIDAndRandomOne, "HeroByCareerIDAndRandomOne"},
    {SkillTarget::HeroBySex, "HeroBySex"},
    {SkillTarget::FriendsByRadius, "FriendsByRadius"},
};
// The unnamed argument picks the overload by its enum type and its value is ignored. The span
// refers to a namespace-scope array, so it stays valid for the whole run.
constexpr std::span<const EnumMember<SkillTarget>> EnumMembers(SkillTarget) {
    return kSkillTargetMembers;
}

enum class ImpactType : int32_t { Normal = 0, AddUpdate = 1 };
inline constexpr EnumMember<ImpactType> kImpactTypeMembers[] = {
    {ImpactType::Normal, "Normal"},
    {ImpactType::AddUpdate, "AddUpdate"},
};
constexpr std::span<const EnumMember<ImpactType>> EnumMembers(ImpactType) {
    return kImpactTypeMembers;
}

enum class NextSkillDeploy : int32_t { Same = 0, RightNowOnce = 1 };
inline constexpr EnumMember<NextSkillDeploy> kNextSkillDeployMembers[] = {
    {NextSkillDeploy::Same, "Same"},
    {NextSkillDeploy::RightNowOnce, "RightNowOnce"},
};
constexpr std::span<const EnumMember<NextSkillDeploy>> EnumMembers(NextSkillDeploy) {
    return kNextSkillDeployMembers;
}

enum class SkillSoundType : int32_t { Attack = 0, Deploy = 1 };
inline constexpr EnumMember<SkillSoundType> kSkillSoundTypeMembers[] = {
    {SkillSoundType::Attack, "Attack"},
    {SkillSoundType::Deploy, "Deploy"},
};
constexpr std::span<const EnumMember<SkillSoundType>> EnumMembers(SkillSoundType) {
    return kSkillSoundTypeMembers;
}

// This enum starts at 1, unlike the others here, so a zero-initialised value matches no member.
// SkillGenerateObjectCfg::Type is given Normal explicitly for that reason to hold from the start.
enum class SceneObjectType : int32_t { Normal = 1, Copper = 2, Pellet = 3, Missile = 4 };
inline constexpr EnumMember<SceneObjectType> kSceneObjectTypeMembers[] = {
    {SceneObjectType::Normal, "Normal"},
    {SceneObjectType::Copper, "Copper"},
    {SceneObjectType::Pellet, "Pellet"},
    {SceneObjectType::Missile, "Missile"},
};
constexpr std::span<const EnumMember<SceneObjectType>> EnumMembers(SceneObjectType) {
    return kSceneObjectTypeMembers;
}

// The rows refer to one another in circles: a skill's generator names an object, and the object's
// SkillID names a skill again. No order of definitions could satisfy that, so the names are
// declared first and RowRef members can use them before the full types exist.
struct SkillMainCfg;
struct BattleSkillCfg;
struct ImpactCfg;
struct FireInfoCfg;
struct SkillGenerateObjectCfg;
struct CameraSharkCfg;

// ---- records read in place -------------------------------------------------------------------

namespace Skill {

// Sits by value inside each BattleSkillCfg. The single Value serves every selector, so it can only
// be read together with Type.
struct SelectTarget final : Record<SelectTarget> {
    static constexpr std::string_view TypeName = "Skill.SelectTarget";
    // Hashed at compile time from TypeName, so the two cannot drift apart. Changing the type
    // string therefore changes the id as well.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    SkillTarget Type = SkillTarget::Invalid;
    int32_t Value = 0; // the selector's parameter

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Value", Value);
    }
};

// One behaviour component of a spawned object or an enemy, by the battle component's class name.
struct Comp final : Record<Comp> {
    static constexpr std::string_view TypeName = "Skill.Comp";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string Type;
    // Plain numbers without names, so they can be told apart only by position, and what they mean
    // depends on Type.
    std::vector<int32_t> Params;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Params", Params);
    }
};

} // namespace Skill

struct SkillEffect final : Record<SkillEffect> {
    static constexpr std::string_view TypeName = "SkillEffect";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string LogicName;   // the battle effect controller's class name; empty: none
    std::string SkeletonRes; // the name banner's skeletal animation

    template <class V> void Fields(V& v) {
        v("LogicName", LogicName);
        v("SkeletonRes", SkeletonRes);
    }
};

// ---- the deploy family -----------------------------------------------------------------------

struct SkillDeployPA;
// CompBase's KindList has to name these types before they can be defined, since each of them
// derives from CompBase and needs it complete. A declaration is enough for the list.
struct SkillDeployPAEach;
struct SkillDeployAD;
struct SkillDeployRole;
struct SkillDeployRoleAddTargetNum;
struct SkillDeployRoleAttackTimeReq;
struct SkillDeployRoleHeroDistanceReq;
struct SkillDeployRoleHPReq;
struct SkillDeployCoppersReqOne;
struct SkillDeployCoppersReqThree;

namespace Skill {

// Common base of the deploy records, through which BattleSkillCfg owns one without knowing its
// concrete type. KindTypes is the closed list of those types, so a new deploy record needs a
// forward declaration above, an entry here and its definition below.
class CompBase : public ConfigRecord {
public:
    using KindTypes =
        KindList<SkillDeployPA, SkillDeployPAEach, SkillDeployAD, SkillDeployRole,
                 SkillDeployRoleAddTargetNum, SkillDeployRoleAttackTimeReq, SkillDeployRoleHeroDistanceReq,
                 SkillDeployRoleHPReq, SkillDeployCoppersReqOne, SkillDeployCoppersReqThree>;
    // Visits nothing, but gives the deploy kinds without fields a Fields to inherit.
    template <class V> void Fields(V&) {}
};

} // namespace Skill

// Defines a concrete kind that adds no members to Base and inherits its Fields unchanged. The #
// operator turns the macro argument into the type string, so the class name and TypeName are
// always the same text. Having no fields of its own does not mean having none: a kind built on
// SkillRepeatGenerate still visits GenId, Times and Interval.
#define CFG_FIELDLESS_KIND(Name, Base)                                                                       \
    struct Name final : Record<Name, Base> {                                                                 \
        static constexpr std::string_view TypeName = #Name;                                                  \
        static constexpr int32_t TypeId = HashTypeName(TypeName);                                            \
    };

CFG_FIELDLESS_KIND(SkillDeployPA, Skill::CompBase)
CFG_FIELDLESS_KIND(SkillDeployPAEach, Skill::CompBase)
CFG_FIELDLESS_KIND(SkillDeployAD, Skill::CompBase)
CFG_FIELDLESS_KIND(SkillDeployRole, Skill::CompBase)
CFG_FIELDLESS_KIND(SkillDeployRoleAddTargetNum, Skill::CompBase)

struct SkillDeployRoleAttackTimeReq final : Record<SkillDeployRoleAttackTimeReq, Skill::CompBase> {
    static constexpr std::string_view TypeName = "SkillDeployRoleAttackTimeReq";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t AttackTimeReq = 0;
    // The id and its RowRef belong together: v.Ref below receives both, along with the name of the
    // table in which the id is a key.
    int32_t SkillId = 0;
    RowRef<BattleSkillCfg> SkillId_Ref;

    // CompBase::Fields is not called because it has nothing to visit. The generate records further
    // down do have base fields and must call theirs.
    template <class V> void Fields(V& v) {
        v("AttackTimeReq", AttackTimeReq);
        v.Ref("SkillId", SkillId, SkillId_Ref, "BattleSkill");
    }
};

struct SkillDeployRoleHeroDistanceReq final : Record<SkillDeployRoleHeroDistanceReq, Skill::CompBase> {
    static constexpr std::string_view TypeName = "SkillDeployRoleHeroDistanceReq";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    float DistanceReq = 0;

    template <class V> void Fields(V& v) { v("DistanceReq", DistanceReq); }
};

struct SkillDeployRoleHPReq final : Record<SkillDeployRoleHPReq, Skill::CompBase> {
    static constexpr std::string_view TypeName = "SkillDeployRoleHPReq";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // With 20 and a maximum of 500 HP, a deploy takes a loss of 100 HP.
    int32_t HPReq = 0; // percent of the caster's maximum HP lost before a deploy

    template <class V> void Fields(V& v) { v("HPReq", HPReq); }
};

// Read by the out-of-battle hero skill, never cast in battle.
struct SkillDeployCoppersReqOne final : Record<SkillDeployCoppersReqOne, Skill::CompBase> {
    static constexpr std::string_view TypeName = "SkillDeployCoppersReqOne";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // Bonus pays Interrest for each full InterrestBase in the total and stops at InterrestMax.
    // With 100, 5 and 20, a total of 350 pays 3 * 5 = 15, and a total of 900 pays 20 instead of
    // 45. A maximum of 0 means no bonus for a positive total, not an unlimited one.
    int32_t InterrestBase = 0;
    int32_t Interrest = 0;
    int32_t InterrestMax = 0;

    // The interest added to a level's Coppers reward for a Coppers total; a base of 0 gives none.
    int64_t Bonus(int64_t coppersTotal) const;

    template <class V> void Fields(V& v) {
        v("InterrestBase", InterrestBase);
        v("Interrest", Interrest);
        v("InterrestMax", InterrestMax);
    }
};

struct SkillDeployCoppersReqThree final : Record<SkillDeployCoppersReqThree, Skill::CompBase> {
    static constexpr std::string_view TypeName = "SkillDeployCoppersReqThree";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Times = 0;     // grants per level
    // Shares its name with the field of SkillDeployCoppersReqOne but not its use: no base or
    // maximum goes with it here.
    int32_t Interrest = 0; // Coppers per paid refresh

    template <class V> void Fields(V& v) {
        v("Times", Times);
        v("Interrest", Interrest);
    }
};

// ---- the generate family ---------------------------------------------------------------------

struct SkillGenerateDefault;
// Declared ahead for the same reason as the deploy family: the KindList of SkillGenerate names
// classes that derive from it.
struct SkillGenerateNormal;
struct SkillGenerateDirect;
struct SkillGenerateBeads;
struct SkillGenerateEnemyBeads;
struct SkillGenerateNearest;
struct SkillGenerateRepeatNewTarget;
struct SkillGenerateRepeatSameTarget;
struct SkillGenerateRandomRange;
struct SkillGenerateBullet;
struct SkillGenerateBulletTwo;
struct SkillGenerateBulletPos;

// Base of everything a skill's Generate pointer can hold, single and repeating kinds alike. The
// repeating ones appear both in this list and in the shorter one of SkillRepeatGenerate, so a new
// repeating kind has to be added to both.
class SkillGenerate : public ConfigRecord {
public:
    using KindTypes =
        KindList<SkillGenerateDefault, SkillGenerateNormal, SkillGenerateDirect, SkillGenerateBeads,
                 SkillGenerateEnemyBeads, SkillGenerateNearest, SkillGenerateRepeatNewTarget,
                 SkillGenerateRepeatSameTarget, SkillGenerateRandomRange, SkillGenerateBullet,
                 SkillGenerateBulletTwo, SkillGenerateBulletPos>;

    int32_t GenId = 0; // the object every spawn makes
    RowRef<SkillGenerateObjectCfg> GenId_Ref;

    // Kinds with members of their own call this first, so GenId is visited ahead of whatever they
    // add.
    template <class V> void Fields(V& v) { v.Ref("GenId", GenId, GenId_Ref, "SkillGenerateObject"); }
};

// The repeating generators: `Times` steps `Interval` milliseconds apart (below 0: until the skill ends,
// the first step one interval after the deploy).
class SkillRepeatGenerate : public SkillGenerate {
public:
    using KindTypes = KindList<SkillGenerateNearest, SkillGenerateRepeatNewTarget,
                               SkillGenerateRepeatSameTarget, SkillGenerateRandomRange, SkillGenerateBullet,
                               SkillGenerateBulletTwo, SkillGenerateBulletPos>;

    // Times 3 with Interval 500 makes three steps, the last one 1000 milliseconds after the first.
    int32_t Times = 0;
    int32_t Interval = 0;

    template <class V> void Fields(V& v) {
        // This Fields hides the one in the base, so the base has to be called by name. Without the
        // call, GenId and its reference would never reach the visitor for any repeating kind.
        SkillGenerate::Fields(v);
        v("Times", Times);
        v("Interval", Interval);
    }
};

// The macro can be used only once its base is complete, so these stand after both generator bases.
// The first four carry GenId alone, while the three on SkillRepeatGenerate also carry Times and
// Interval.
CFG_FIELDLESS_KIND(SkillGenerateDefault, SkillGenerate)
CFG_FIELDLESS_KIND(SkillGenerateNormal, SkillGenerate)
CFG_FIELDLESS_KIND(SkillGenerateDirect, SkillGenerate)
CFG_FIELDLESS_KIND(SkillGenerateBeads, SkillGenerate)
CFG_FIELDLESS_KIND(SkillGenerateNearest, SkillRepeatGenerate)
CFG_FIELDLESS_KIND(SkillGenerateRepeatNewTarget, SkillRepeatGenerate)
CFG_FIELDLESS_KIND(SkillGenerateRepeatSameTarget, SkillRepeatGenerate)
#undef CFG_FIELDLESS_KIND

struct SkillGenerateEnemyBeads final : Record<SkillGenerateEnemyBeads, SkillGenerate> {
    static constexpr std::string_view TypeName = "SkillGenerateEnemyBeads";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t BallCount = 0;

    template <class V> void Fields(V& v) {
        // Calls the plain generator base: this kind has no Times or Interval, and BallCount is its
        // only addition to GenId.
        SkillGenerate::Fields(v);
        v("BallCount", BallCount);
    }
};

struct SkillGenerateRandomRange final : Record<SkillGenerateRandomRange, SkillRepeatGenerate> {
    static constexpr std::string_view TypeName = "SkillGenerateRandomRange";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Width = 0;
    int32_t Height = 0;

    template <class V> void Fields(V& v) {
        // Calls the nearest base only, which in turn calls SkillGenerate. The visitor sees GenId,
        // Times, Interval, Width and Height in that order; calling both bases here would visit
        // GenId twice.
        SkillRepeatGenerate::Fields(v);
        v("Width", Width);
        v("Height", Height);
    }
};

// The three bullet generators: a fan of a FireInfo row per step.
template <class Self> struct BulletGenerate : Record<Self, SkillRepeatGenerate> {
    // The three classes below share these members and add only their type names. Each passes
    // itself as Self, which goes on to Record, so every leaf gets a Record base of its own while
    // the field list is written once.
    int32_t FireInfo = 0;
    RowRef<FireInfoCfg> FireInfo_Ref;

    template <class V> void Fields(V& v) {
        SkillRepeatGenerate::Fields(v);
        v.Ref("FireInfo", FireInfo, FireInfo_Ref, "FireInfo");
    }
};
// Has the same data as the two generators after it. Only the type name tells them apart, and it is
// what selects the battle class.
struct SkillGenerateBullet final : BulletGenerate<SkillGenerateBullet> {
    static constexpr std::string_view TypeName = "SkillGenerateBullet";
    static constexpr int32_t TypeId = HashTypeName(TypeName);
};
struct SkillGenerateBulletTwo final : BulletGenerate<SkillGenerateBulletTwo> {
    static constexpr std::string_view TypeName = "SkillGenerateBulletTwo";
    static constexpr int32_t TypeId = HashTypeName(TypeName);
};
struct SkillGenerateBulletPos final : BulletGenerate<SkillGenerateBulletPos> {
    static constexpr std::string_view TypeName = "SkillGenerateBulletPos";
    static constexpr int32_t TypeId = HashTypeName(TypeName);
};

// ---- rows ------------------------------------------------------------------------------------

struct SkillMainCfg final : Record<SkillMainCfg> {
    static constexpr std::string_view TypeName = "SkillMainCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // The family does not list its skills. The link runs the other way, from
    // BattleSkillCfg::MainID to this key, so finding a family's skills means looking through the
    // BattleSkill rows.
    int32_t ID = 0;
    std::string Name;
    std::string Icon;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Name", Name);
        v("Icon", Icon);
    }
};

// One skill at one level, the row from which the other skill data is reached. It owns Deploy and
// Generate and holds the target and effect records by value, while the family, the impacts and the
// follow-up are references to rows kept elsewhere. The owning pointers make the row impossible to
// copy, so code should pass it by pointer or reference.
struct BattleSkillCfg final : Record<BattleSkillCfg> {
    static constexpr std::string_view TypeName = "BattleSkillCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    int32_t MainID = 0;
    RowRef<SkillMainCfg> MainID_Ref;
    int32_t Level = 0;
    // Null until a record is read into it. The concrete type is one of CompBase::KindTypes.
    std::unique_ptr<Skill::CompBase> Deploy;
    Skill::SelectTarget Target;
    // The member takes the name of its own type and hides it inside this class, so the type has to
    // be written with cfg:: in front. SkillEffect below needs the same.
    cfg::ImpactType ImpactType = cfg::ImpactType::Normal;
    std::vector<int32_t> Impacts; // the first impact of each chain
    // Goes to v.Ref together with Impacts. Each reference leads only to the head of a chain;
    // SkillImpact::Chain collects the impacts behind it.
    std::vector<RowRef<ImpactCfg>> Impacts_Ref;
    float HurtRatio = 0;
    std::unique_ptr<SkillGenerate> Generate;
    NextSkillDeploy NextSkillType = NextSkillDeploy::Same;
    // The follow-up is a full BattleSkill row with a NextSkillID of its own, so skills can be
    // strung together at any length. BattleSkill::FollowUpChain walks them.
    int32_t NextSkillID = 0; // 0 or less: no follow-up
    RowRef<BattleSkillCfg> NextSkillID_Ref;
    float SoundDelay = 0;
    SkillSoundType SoundType = SkillSoundType::Attack;
    std::string SoundEff;
    cfg::SkillEffect SkillEffect;

    // The quoted names are separate from the C++ members. Renaming a member leaves the name given
    // to the visitor as it was, and changing a string changes what the visitor looks for or
    // writes.
    template <class V> void Fields(V& v) {
        v("ID", ID);
        v.Ref("MainID", MainID, MainID_Ref, "SkillMain");
        v("Level", Level);
        v("Deploy", Deploy);
        v("Target", Target);
        v("ImpactType", ImpactType);
        v.Ref("Impacts", Impacts, Impacts_Ref, "SkillImpact");
        v("HurtRatio", HurtRatio);
        v("Generate", Generate);
        v("NextSkillType", NextSkillType);
        v.Ref("NextSkillID", NextSkillID, NextSkillID_Ref, "BattleSkill");
        v("SoundDelay", SoundDelay);
        v("SoundType", SoundType);
        v("SoundEff", SoundEff);
        v("SkillEffect", SkillEffect);
    }
};

struct FireInfoCfg final : Record<FireInfoCfg> {
    static constexpr std::string_view TypeName = "FireInfoCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    float StartAngle = 0; // degrees
    // With Num 3 and AddAngle 15 there are two gaps, so the fan spans 30 degrees from the first
    // shot to the last. With a single shot there is no gap and this value plays no part.
    float AddAngle = 0;   // degrees between shots
    int32_t Num = 0;      // shots per step
    float OffsetX = 0;
    float OffsetY = 0;
    bool IsConsiderAngle = false;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("StartAngle", StartAngle);
        v("AddAngle", AddAngle);
        v("Num", Num);
        v("OffsetX", OffsetX);
        v("OffsetY", OffsetY);
        v("IsConsiderAngle", IsConsiderAngle);
    }
};

// The object a generator's GenId points to. Hierarchy and LayerMask are independent: the first
// sets only the drawing order through SortOrder, the second only the physics layer through
// LayerName.
struct SkillGenerateObjectCfg final : Record<SkillGenerateObjectCfg> {
    static constexpr std::string_view TypeName = "SkillGenerateObjectCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string Res; // the object template's key
    std::vector<Skill::Comp> Comps;
    float LiveTime = 0; // 0 or less: no limit
    std::string AnimName;
    bool AnimLoop = false;
    // SortOrder tests for 0 alone, so every other value, negative ones included, gives the upper
    // order of 70.
    int32_t Hierarchy = 0; // 0: the lower layer
    std::vector<int32_t> AttImpacts;
    std::vector<RowRef<ImpactCfg>> AttImpacts_Ref;
    // Leads back into BattleSkill and so closes the circle from skill to generator to object. Code
    // that follows these references needs its own stop against going round.
    int32_t SkillID = 0;
    RowRef<BattleSkillCfg> SkillID_Ref;
    std::string HitEffect;
    // The key of a CameraShark row, not a strength; the strengths and the duration are in that
    // row.
    int32_t SharkLvl = 0;
    RowRef<CameraSharkCfg> SharkLvl_Ref;
    // LayerName compares this as a whole number, not bit by bit. Values 0 and 3 give the same
    // layer for both sides, while 2 and all remaining values depend on the side: for an enemy-side
    // hero 2 gives PlayerCast and 1 gives EnemyCast, and for the other side the reverse.
    int32_t LayerMask = 0;
    SceneObjectType Type = SceneObjectType::Normal;
    bool IsTriHitEvent = false;
    int32_t PreMulti = 0;

    // The sorting order of the object's renderers: LowEffect (55) or HighEffect (70).
    int32_t SortOrder() const { return Hierarchy == 0 ? 55 : 70; }
    // The physics layer's name; an enemy-side hero's objects swap the two cast layers.
    std::string_view LayerName(bool enemySideHero) const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Res", Res);
        v("Comps", Comps);
        v("LiveTime", LiveTime);
        v("AnimName", AnimName);
        v("AnimLoop", AnimLoop);
        v("Hierarchy", Hierarchy);
        v.Ref("AttImpacts", AttImpacts, AttImpacts_Ref, "SkillImpact");
        v.Ref("SkillID", SkillID, SkillID_Ref, "BattleSkill");
        v("HitEffect", HitEffect);
        v.Ref("SharkLvl", SharkLvl, SharkLvl_Ref, "CameraShark");
        v("LayerMask", LayerMask);
        v("Type", Type);
        v("IsTriHitEvent", IsTriHitEvent);
        v("PreMulti", PreMulti);
    }
};

// One link of an impact chain. Rows can be shared: several skills, objects or earlier impacts may
// name the same ID, so an edit here reaches all of them.
struct ImpactCfg final : Record<ImpactCfg> {
    static constexpr std::string_view TypeName = "ImpactCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::string LogicName; // the impact class's name
    std::vector<int32_t> Params;
    Role::AddAttr AddAttr;
    // The chain ends at an id that has no row. SkillImpact::Chain gives 0 no special treatment, so
    // a row with ID 0 would be appended to every chain whose last link holds the default.
    int32_t NextImpactID = 0;
    RowRef<ImpactCfg> NextImpactID_Ref;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("LogicName", LogicName);
        v("Params", Params);
        v("AddAttr", AddAttr);
        v.Ref("NextImpactID", NextImpactID, NextImpactID_Ref, "SkillImpact");
    }
};

struct SkillBuffCfg final : Record<SkillBuffCfg> {
    static constexpr std::string_view TypeName = "SkillBuffCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    int32_t Type = 0;
    std::vector<int32_t> Impacts;
    std::vector<RowRef<ImpactCfg>> Impacts_Ref;
    bool EffectRightNow = false;
    float EffectTimeInterval = 0; // 0 or less: no ticks
    // Seconds; below 0: no limit. The one field the battle writes (a curse buff takes the duration of
    // the skill's own buff), so it is mutable on a shared row.
    mutable float EffectTime = 0;
    bool CanOverlap = false;
    int32_t StackNum = 0;
    std::string Icon;
    int32_t Category = 0;
    std::string OnceFXName;
    Engine::Vector3 OnceFXOffset;
    std::string LoopFXName;
    Engine::Vector3 LoopFXOffset;
    Engine::Vector3 BOSSFXOffset;
    Engine::Vector3 BOSSEffScale;
    // Works the opposite way to the field of the same name in SkillGenerateObjectCfg: 0 gives the
    // higher order here (75 against 59) and the lower one there (55 against 70).
    int32_t Hierarchy = 0;

    // BuffEffect (75) above the role, LowBuffEffect (59) below it.
    int32_t SortOrder() const { return Hierarchy == 0 ? 75 : 59; }

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Type", Type);
        v.Ref("Impacts", Impacts, Impacts_Ref, "SkillImpact");
        v("EffectRightNow", EffectRightNow);
        v("EffectTimeInterval", EffectTimeInterval);
        v("EffectTime", EffectTime);
        v("CanOverlap", CanOverlap);
        v("StackNum", StackNum);
        v("Icon", Icon);
        v("Category", Category);
        v("OnceFXName", OnceFXName);
        v("OnceFXOffset", OnceFXOffset);
        v("LoopFXName", LoopFXName);
        v("LoopFXOffset", LoopFXOffset);
        v("BOSSFXOffset", BOSSFXOffset);
        v("BOSSEffScale", BOSSEffScale);
        v("Hierarchy", Hierarchy);
    }
};

// Reached through SkillGenerateObjectCfg::SharkLvl, whose value is looked up as the ID of a row
// here.
struct CameraSharkCfg final : Record<CameraSharkCfg> {
    static constexpr std::string_view TypeName = "CameraSharkCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0; // the shake level; 0 never shakes
    float StrengthX = 0;
    float StrengthY = 0;
    float Duration = 0;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("StrengthX", StrengthX);
        v("StrengthY", StrengthY);
        v("Duration", Duration);
    }
};

// ---- tables ----------------------------------------------------------------------------------

class SkillMain final : public MapTable<SkillMain, SkillMainCfg, &SkillMainCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "SkillMain";
    using MapTable::MapTable;
};

class SkillImpact final : public MapTable<SkillImpact, ImpactCfg, &ImpactCfg::ID> {
public:
    // The same string that skills, objects, buffs and impacts pass to v.Ref for their impact ids.
    // Changing it means changing it in all of those Fields as well.
    static constexpr std::string_view RegistryName = "SkillImpact";
    using MapTable::MapTable;

    // The impacts of the chain that starts at `firstId`: following NextImpactID until an id without
    // a row. A chain that comes back to one of its rows stops there (the data must not loop).
    std::vector<const ImpactCfg*> Chain(int32_t firstId) const;
};

// The third template argument makes ID the key, so the lookups in FollowUpChain go by skill ID and
// not by MainID or Level. Each level of a family needs its own ID.
class BattleSkill final : public MapTable<BattleSkill, BattleSkillCfg, &BattleSkillCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "BattleSkill";
    using MapTable::MapTable;

    // The skill and its follow-ups, as the preload walks them: until an id below 1 or without a
    // row, and never a row twice (a looping chain stops where it would come back).
    std::vector<const BattleSkillCfg*> FollowUpChain(int32_t id) const;
};

class FireInfo final : public MapTable<FireInfo, FireInfoCfg, &FireInfoCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "FireInfo";
    using MapTable::MapTable;
};

class SkillGenerateObject final
    : public MapTable<SkillGenerateObject, SkillGenerateObjectCfg, &SkillGenerateObjectCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "SkillGenerateObject";
    using MapTable::MapTable;
    // A key of this table, to be compared with a generator's GenId.
    static constexpr int32_t CoppersGenId = 10006; // the coin enemies drop
};

class SkillBuff final : public MapTable<SkillBuff, SkillBuffCfg, &SkillBuffCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "SkillBuff";
    using MapTable::MapTable;
};

class CameraShark final : public MapTable<CameraShark, CameraSharkCfg, &CameraSharkCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "CameraShark";
    using MapTable::MapTable;
};

// Being a template, this one list serves both TableRegistry and JsonDomainImporter, so the game's
// tables and the pack writer's import cover the same set. A new skill table needs a line here, or
// neither of them learns of it.
template <class R> void RegisterSkillTables(R& r) {
    r.Add(&Tables::SkillMain);
    r.Add(&Tables::SkillImpact);
    r.Add(&Tables::BattleSkill);
    r.Add(&Tables::FireInfo);
    r.Add(&Tables::SkillGenerateObject);
    r.Add(&Tables::SkillBuff);
    r.Add(&Tables::CameraShark);
}

} // namespace cfg
