#pragma once
// Boss dungeons with their difficulties, and the sweep challenge: its difficulties, their timed
// kill-count levels and the kill-count reward tiers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/skills/SkillTables.h"

namespace cfg {

namespace Heros {
struct FettersCfg;
} // namespace Heros

struct DungeonCfg final : Record<DungeonCfg> {
    static constexpr std::string_view TypeName = "DungeonCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::vector<int32_t> CareersList; // recommended careers
    std::vector<RowRef<Heros::FettersCfg>> CareersList_Ref;
    std::string HeroSkeletonPath;
    std::string AltasName;
    std::string Icon;
    int32_t CoinId = 0;
    RowRef<Items::ItemCfg> CoinId_Ref;
    int32_t UnLockPassChapter = 0; // fully passed main chapters needed

    bool IsUnlocked(int32_t passedChapters) const { return passedChapters >= UnLockPassChapter; }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("CareersList", CareersList, CareersList_Ref, "Heros.Fetters");
        v("HeroSkeletonPath", HeroSkeletonPath);
        v("AltasName", AltasName);
        v("Icon", Icon);
        v.Ref("CoinId", CoinId, CoinId_Ref, "Items.Item");
        v("UnLockPassChapter", UnLockPassChapter);
    }
};

struct DungeonDifficultCfg final : Record<DungeonDifficultCfg> {
    static constexpr std::string_view TypeName = "DungeonDifficultCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t DungeonId = 0;
    RowRef<DungeonCfg> DungeonId_Ref;
    int32_t DungeonDifCount = 0; // the difficulty's number within its dungeon, from 1
    std::string Des;
    std::string Des_l10n_key;
    std::vector<item::RondomRange> RondomRangeList;         // sure rewards
    std::vector<item::RondomRangeProb> RondomRangeProbList; // chance rewards
    std::string ArtifactProDesc;
    int32_t BossLevel = 0;
    int32_t TiLi = 0; // stamina, charged on a win
    int32_t Coppers = 0;
    int32_t ChapterId = 0;
    RowRef<EnemyChapterCfg> ChapterId_Ref;
    int32_t LevelId = 0;
    RowRef<EnemyLevelCfg> LevelId_Ref;
    std::vector<int32_t> SkillList;
    std::vector<RowRef<BattleSkillCfg>> SkillList_Ref;

    // Open while its number is at most the dungeon's progress value (1 at first).
    bool IsUnlocked(int32_t progress) const { return DungeonDifCount <= progress; }
    // A win at or beyond the progress value is a first pass and raises it by one.
    int32_t ProgressAfterWin(int32_t progress) const {
        return DungeonDifCount >= progress ? progress + 1 : progress;
    }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("DungeonId", DungeonId, DungeonId_Ref, "Dungeon");
        v("DungeonDifCount", DungeonDifCount);
        v.Text("Des", Des, Des_l10n_key);
        v("RondomRangeList", RondomRangeList);
        v("RondomRangeProbList", RondomRangeProbList);
        v("ArtifactProDesc", ArtifactProDesc);
        v("BossLevel", BossLevel);
        v("TiLi", TiLi);
        v("Coppers", Coppers);
        v.Ref("ChapterId", ChapterId, ChapterId_Ref, "EnemyChapter");
        v.Ref("LevelId", LevelId, LevelId_Ref, "EnemyLevel");
        v.Ref("SkillList", SkillList, SkillList_Ref, "BattleSkill");
    }
};

// A chance reward drops when a uniform draw in [0, 1] is at most its probability.
inline bool ChanceRewardDrops(const item::RondomRangeProb& r, float draw) {
    return draw <= r.Probability;
}

struct SweepDungeonCfg final : Record<SweepDungeonCfg> {
    static constexpr std::string_view TypeName = "SweepDungeonCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Des;
    std::string Des_l10n_key;
    int32_t ChapterId = 0;
    RowRef<EnemyChapterCfg> ChapterId_Ref;
    int32_t CurChapter = 0; // the main chapter the run's rewards and odds follow
    int32_t RecommendChapter = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Text("Des", Des, Des_l10n_key);
        v.Ref("ChapterId", ChapterId, ChapterId_Ref, "EnemyChapter");
        v("CurChapter", CurChapter);
        v("RecommendChapter", RecommendChapter);
    }
};

struct SweepDifCountLevelCfg final : Record<SweepDifCountLevelCfg> {
    static constexpr std::string_view TypeName = "SweepDifCountLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t DungeonId = 0;
    RowRef<SweepDungeonCfg> DungeonId_Ref;
    int32_t LevelId = 0;
    RowRef<EnemyLevelCfg> LevelId_Ref;
    std::vector<item::Simple> LevelRewards;
    int32_t DurationTime = 0;           // seconds
    int32_t DefeatTargetEnemyCount = 0; // kills of the whole run

    // When the time runs out the level is won once the run's kills reach the target.
    bool WinsOnTimeout(int64_t runKills) const { return runKills >= DefeatTargetEnemyCount; }

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("DungeonId", DungeonId, DungeonId_Ref, "SweepDungeon");
        v.Ref("LevelId", LevelId, LevelId_Ref, "EnemyLevel");
        v("LevelRewards", LevelRewards);
        v("DurationTime", DurationTime);
        v("DefeatTargetEnemyCount", DefeatTargetEnemyCount);
    }
};

struct SweepFirstPassRewardsCfg final : Record<SweepFirstPassRewardsCfg> {
    static constexpr std::string_view TypeName = "SweepFirstPassRewardsCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t DungeonId = 0;
    RowRef<SweepDungeonCfg> DungeonId_Ref;
    std::vector<item::Simple> FirstPassRewards;
    int32_t DefeatEnemyCount = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("DungeonId", DungeonId, DungeonId_Ref, "SweepDungeon");
        v("FirstPassRewards", FirstPassRewards);
        v("DefeatEnemyCount", DefeatEnemyCount);
    }
};

class Dungeon final : public MapTable<Dungeon, DungeonCfg, &DungeonCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "Dungeon";
    using MapTable::MapTable;
};

class DungeonDifficult final
    : public MapTable<DungeonDifficult, DungeonDifficultCfg, &DungeonDifficultCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "DungeonDifficult";
    using MapTable::MapTable;

    // A dungeon's difficulties, in file order.
    std::vector<const DungeonDifficultCfg*> OfDungeon(int32_t dungeonId) const;
};

class SweepDungeon final : public MapTable<SweepDungeon, SweepDungeonCfg, &SweepDungeonCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "SweepDungeon";
    using MapTable::MapTable;
};

class SweepDifCountLevel final
    : public MapTable<SweepDifCountLevel, SweepDifCountLevelCfg, &SweepDifCountLevelCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "SweepDifCountLevel";
    using MapTable::MapTable;

    // A difficulty's levels, in file order.
    std::vector<const SweepDifCountLevelCfg*> OfDungeon(int32_t dungeonId) const;
    // A run's reward: the level rewards of the difficulty's first `levelsWon` rows summed per item
    // (in order of first appearance), × (1 + cardLift) truncated.
    std::vector<item::Simple> RunReward(int32_t dungeonId, int32_t levelsWon, float cardLift = 0) const;
};

class SweepFirstPassRewards final
    : public MapTable<SweepFirstPassRewards, SweepFirstPassRewardsCfg, &SweepFirstPassRewardsCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "SweepFirstPassRewards";
    using MapTable::MapTable;

    // A difficulty's tiers that its best run kill total reaches, in file order.
    std::vector<const SweepFirstPassRewardsCfg*> Reached(int32_t dungeonId, int64_t bestKills) const;
};

template <class R> void RegisterDungeonTables(R& r) {
    r.Add(&Tables::Dungeon);
    r.Add(&Tables::DungeonDifficult);
    r.Add(&Tables::SweepDungeon);
    r.Add(&Tables::SweepDifCountLevel);
    r.Add(&Tables::SweepFirstPassRewards);
}

} // namespace cfg
