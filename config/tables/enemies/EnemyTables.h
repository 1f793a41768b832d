#pragma once
// The enemy side of the wave battles: enemy kinds, battle chapters with their weighted pools and
// bosses, levels with their waves, and the bosses' behaviour lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/tables/Rules.h"
#include "config/tables/skills/SkillTables.h"

namespace cfg {

struct EnemyCfg final : Record<EnemyCfg> {
    static constexpr std::string_view TypeName = "EnemyCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    bool IsElite = false;
    std::string Res; // the object template's key
    int32_t SortOrder = 0;
    std::string MainComp; // "BattleEnemy", "BattleBoss" or "BattleFlyEnemy"
    std::vector<Skill::Comp> Comps;
    int32_t SkillId = 0; // not resolved at load
    float SkillCoolTime = 0;
    int32_t MoveSpeed = 0; // hundredths of a world unit per second
    int32_t BaseHP = 0;
    int32_t BaseAttack = 0;
    int32_t BaseDefine = 0;
    float MoveAnimScale = 0;
    float PushDrag = 0;
    std::vector<int32_t> ResistPhyX; // 1: no knock-back, 2: ignores applied forces
    std::vector<int32_t> ResistBuffCategoryList;
    std::string DeadEff;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("IsElite", IsElite);
        v("Res", Res);
        v("SortOrder", SortOrder);
        v("MainComp", MainComp);
        v("Comps", Comps);
        v("SkillId", SkillId);
        v("SkillCoolTime", SkillCoolTime);
        v("MoveSpeed", MoveSpeed);
        v("BaseHP", BaseHP);
        v("BaseAttack", BaseAttack);
        v("BaseDefine", BaseDefine);
        v("MoveAnimScale", MoveAnimScale);
        v("PushDrag", PushDrag);
        v("ResistPhyX", ResistPhyX);
        v("ResistBuffCategoryList", ResistBuffCategoryList);
        v("DeadEff", DeadEff);
    }
};

// One weighted entry of an enemy pool.
struct EnemyRandom final : Record<EnemyRandom> {
    static constexpr std::string_view TypeName = "EnemyRandom";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RowRef<EnemyCfg> Id_Ref;
    int32_t Weight = 0;

    template <class V> void Fields(V& v) {
        v.Ref("Id", Id, Id_Ref, "Enemy");
        v("Weight", Weight);
    }
};

// An entry of a pool by weight: none from an empty pool, the only entry of a one-entry pool, else
// r in [1, total] and the first entry with s < r <= s + Weight, the first entry when none qualifies.
const EnemyRandom* DrawEnemy(const std::vector<EnemyRandom>& pool, const RollInt& roll);
// Whether a wave enemy comes from the elite pool: a roll of 1 to 100 at or below the rate.
bool DrawsElite(int32_t eliteRate, const RollInt& roll);
// `total` shared among a pool's entries by weight, integer division (entry id, count).
std::vector<std::pair<int32_t, int32_t>> ShareByWeight(const std::vector<EnemyRandom>& pool, int64_t total);

struct EnemyChapterCfg final : Record<EnemyChapterCfg> {
    static constexpr std::string_view TypeName = "EnemyChapterCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    int32_t ChapterID = 0; // the main chapter this row serves
    std::string ChapterMap;
    float AddHPPer = 0; // fractions: a stat × (1 + value)
    float AddAttackPer = 0;
    float AddDefinePer = 0;
    std::vector<EnemyRandom> EnemyInfo;
    std::vector<EnemyRandom> FlyEnemyInfo;
    std::vector<EnemyRandom> EliteInfo;
    std::vector<int32_t> BossList;
    std::vector<RowRef<EnemyCfg>> BossList_Ref;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("ChapterID", ChapterID);
        v("ChapterMap", ChapterMap);
        v("AddHPPer", AddHPPer);
        v("AddAttackPer", AddAttackPer);
        v("AddDefinePer", AddDefinePer);
        v("EnemyInfo", EnemyInfo);
        v("FlyEnemyInfo", FlyEnemyInfo);
        v("EliteInfo", EliteInfo);
        v.Ref("BossList", BossList, BossList_Ref, "Enemy");
    }
};

struct EnemyLevelCfg final : Record<EnemyLevelCfg> {
    static constexpr std::string_view TypeName = "EnemyLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    int32_t Level = 0;
    int32_t Type = 0; // 0: the main level ladder
    float AddHPPer = 0;
    float AddAttackPer = 0;
    float AddDefinePer = 0;
    float AddMovePer = 0;
    float TrackFactor = 0;
    int32_t WaveCount = 0;
    float WaveInterval = 0;
    bool IsBossLvl = false;
    int32_t SpawnCount = 0;
    int32_t EnemyCount = 0;
    std::vector<int32_t> FlyEnemyInfo; // wave, columns, rows
    int32_t EliteRate = 0;
    int32_t IsGenRefresh = 0; // only 1 offers Gen perks
    int32_t IsCrowd = 0;      // only 1 shows the crowd banner

    bool OffersGens() const { return IsGenRefresh == 1; }
    bool ShowsCrowd() const { return IsCrowd == 1 && !IsBossLvl && !OffersGens(); }
    bool HasFlyFormation() const { return FlyEnemyInfo.size() >= 3; }

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Level", Level);
        v("Type", Type);
        v("AddHPPer", AddHPPer);
        v("AddAttackPer", AddAttackPer);
        v("AddDefinePer", AddDefinePer);
        v("AddMovePer", AddMovePer);
        v("TrackFactor", TrackFactor);
        v("WaveCount", WaveCount);
        v("WaveInterval", WaveInterval);
        v("IsBossLvl", IsBossLvl);
        v("SpawnCount", SpawnCount);
        v("EnemyCount", EnemyCount);
        v("FlyEnemyInfo", FlyEnemyInfo);
        v("EliteRate", EliteRate);
        v("IsGenRefresh", IsGenRefresh);
        v("IsCrowd", IsCrowd);
    }
};

// A spawned enemy's base stats under the chapter's and the level's multipliers (either may be
// absent), each in single precision and truncated.
struct EnemyStats {
    int64_t HP = 0;
    int64_t Attack = 0;
    int64_t Def = 0;
    int64_t MoveSpeed = 0;
};
EnemyStats EnemyStatsFor(const EnemyCfg& enemy, const EnemyChapterCfg* chapter, const EnemyLevelCfg* level);

// How many of each enemy a battle pre-creates, with the battle's multiplier m.
struct EnemyPreCreate {
    std::vector<std::pair<int32_t, int32_t>> normal, elite, flying;
    int32_t bosses = 0;
};
EnemyPreCreate EnemyPreCreateCounts(const EnemyChapterCfg& chapter, const EnemyLevelCfg& level, int32_t m);

class Enemy final : public MapTable<Enemy, EnemyCfg, &EnemyCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Enemy";
    using MapTable::MapTable;
};

class EnemyChapter final : public MapTable<EnemyChapter, EnemyChapterCfg, &EnemyChapterCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "EnemyChapter";
    using MapTable::MapTable;

    // The main chapter flow's row: the first with that chapter number, or null.
    const EnemyChapterCfg* ForChapter(int32_t chapterId) const;
};

class EnemyLevel final : public MapTable<EnemyLevel, EnemyLevelCfg, &EnemyLevelCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "EnemyLevel";
    using MapTable::MapTable;

    // The main chapter flow's row: the first with that level number, whatever its Type, or null.
    const EnemyLevelCfg* ForLevel(int32_t level) const;
    // The fast challenge's row: the first of the main ladder (Type 0) with that level number.
    const EnemyLevelCfg* ForFastChallenge(int32_t level) const;
    // The boss of a battle: element 0 of BossList in a boss challenge, else the element counted by
    // the main ladder's boss levels up to the current level (a battle without a level row is at
    // level 1). Empty when the list is too short.
    std::optional<int32_t> BossId(const EnemyChapterCfg& chapter, const EnemyLevelCfg* current,
                                  bool bossChallenge) const;
};

// ---- boss behaviours -------------------------------------------------------------------------

struct BossNormalAIBehavior;
struct BossDefenseAIBehavior;

class AIBehaviorData : public ConfigRecord {
public:
    using KindTypes = KindList<BossNormalAIBehavior, BossDefenseAIBehavior>;
    template <class V> void Fields(V&) {}
};

// Wait, then cast one skill once.
struct BossNormalAIBehavior final : Record<BossNormalAIBehavior, AIBehaviorData> {
    static constexpr std::string_view TypeName = "BossNormalAIBehavior";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t SkillId = 0;
    RowRef<BattleSkillCfg> SkillId_Ref;
    float Interval = 0;

    template <class V> void Fields(V& v) {
        v.Ref("SkillId", SkillId, SkillId_Ref, "BattleSkill");
        v("Interval", Interval);
    }
};

// Walk to the field's centre, raise a shield, cast two skills.
struct BossDefenseAIBehavior final : Record<BossDefenseAIBehavior, AIBehaviorData> {
    static constexpr std::string_view TypeName = "BossDefenseAIBehavior";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t DefSkillId = 0;
    RowRef<BattleSkillCfg> DefSkillId_Ref;
    float DefValue = 0; // the shield as a fraction of the maximum HP
    int64_t DefAddMoveSpeed = 0;
    int32_t SkillId = 0;
    RowRef<BattleSkillCfg> SkillId_Ref;
    float Interval = 0;

    // The shield for a maximum HP: in double precision, truncated.
    int64_t Shield(int64_t maxHP) const;

    template <class V> void Fields(V& v) {
        v.Ref("DefSkillId", DefSkillId, DefSkillId_Ref, "BattleSkill");
        v("DefValue", DefValue);
        v("DefAddMoveSpeed", DefAddMoveSpeed);
        v.Ref("SkillId", SkillId, SkillId_Ref, "BattleSkill");
        v("Interval", Interval);
    }
};

struct AICfg final : Record<AICfg> {
    static constexpr std::string_view TypeName = "AICfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    std::vector<std::unique_ptr<AIBehaviorData>> AIBehaviorDatas; // run in this order, repeating

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("AIBehaviorDatas", AIBehaviorDatas);
    }
};

class AIData final : public MapTable<AIData, AICfg, &AICfg::ID> {
public:
    static constexpr std::string_view RegistryName = "AIData";
    using MapTable::MapTable;
};

template <class R> void RegisterEnemyTables(R& r) {
    r.Add(&Tables::Enemy);
    r.Add(&Tables::EnemyChapter);
    r.Add(&Tables::EnemyLevel);
    r.Add(&Tables::AIData);
}

} // namespace cfg
