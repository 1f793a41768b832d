#pragma once
// Main and elite chapters level by level: rewards and recruit odds per level, team places and
// home-screen art per chapter, home-screen button locks, and the elite chapters' difficulty effects
// with their pass rewards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"

namespace cfg {

// Main chapter n has the id n, elite chapter n the id 10000 + n; 10000 itself is neither.
inline constexpr int32_t kEliteChapterBase = 10000;
constexpr bool IsMainChapterId(int32_t id) {
    return id < kEliteChapterBase;
}
constexpr bool IsEliteChapterId(int32_t id) {
    return id > kEliteChapterBase;
}

namespace Chapter {

struct ChapterRewardCfg final : Record<ChapterRewardCfg> {
    static constexpr std::string_view TypeName = "Chapter.ChapterRewardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0; // the running level id across the table
    int32_t ChapterID = 0;
    int32_t Level = 0; // within the chapter, from 1
    std::vector<item::Simple> FirstPassGift;
    std::vector<std::unique_ptr<item::RandomRewardItem>> GuaJiGain; // idle income per minute
    std::vector<item::RondomRange> InnerReward;
    std::vector<std::unique_ptr<item::RandomRewardItem>> OuterReward;
    std::vector<int32_t> RankProbability; // recruit weight of quality i

    // The Silver idle rate per minute: Item.Num of the first idle entry whose item is the Silver
    // item, 0 without one.
    int64_t SilverIdleRate() const;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("ChapterID", ChapterID);
        v("Level", Level);
        v("FirstPassGift", FirstPassGift);
        v("GuaJiGain", GuaJiGain);
        v("InnerReward", InnerReward);
        v("OuterReward", OuterReward);
        v("RankProbability", RankProbability);
    }
};

struct UnLockByChapterCfg final : Record<UnLockByChapterCfg> {
    static constexpr std::string_view TypeName = "Chapter.UnLockByChapterCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ChapterID = 0;
    int32_t HeroPlaceByChapter = 0;
    std::string MainViewChapterImageRes;
    std::string ChapterSkeletonRes;
    std::string ChapterSkeletonAnimName;

    template <class V> void Fields(V& v) {
        v("ChapterID", ChapterID);
        v("HeroPlaceByChapter", HeroPlaceByChapter);
        v("MainViewChapterImageRes", MainViewChapterImageRes);
        v("ChapterSkeletonRes", ChapterSkeletonRes);
        v("ChapterSkeletonAnimName", ChapterSkeletonAnimName);
    }
};

struct MainViewLockBtnCfg final : Record<MainViewLockBtnCfg> {
    static constexpr std::string_view TypeName = "Chapter.MainViewLockBtnCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ID = 0;
    int32_t UnlockYear = 0; // the highest main chapter that unlocks the button

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("UnlockYear", UnlockYear);
    }
};

class ChapterReward final : public UnionKeyTable<ChapterReward, ChapterRewardCfg,
                                                 &ChapterRewardCfg::ChapterID, &ChapterRewardCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "Chapter.ChapterReward";
    explicit ChapterReward(TableBuffer& buf);

    const std::vector<const ChapterRewardCfg*>& MainRows() const { return main_; }
    const std::vector<const ChapterRewardCfg*>& EliteRows() const { return elite_; }
    // The main row with that running id, or null.
    const ChapterRewardCfg* MainById(int32_t id) const;
    // The main flow's level: the row, or the last main row for a main chapter without one.
    const ChapterRewardCfg* MainLevel(int32_t chapterId, int32_t level) const;
    // The elite flow's level: the row, or the last elite row.
    const ChapterRewardCfg* EliteLevel(int32_t chapterId, int32_t level) const;
    // Whether the row ends its chapter: the next running id is missing or in a later chapter.
    bool IsLastOfChapter(const ChapterRewardCfg& row) const;
    // The pass-reward track: main rows with a first-pass gift, in file order.
    std::vector<const ChapterRewardCfg*> PassRewardTrack() const;

private:
    std::vector<const ChapterRewardCfg*> main_, elite_;
    std::unordered_map<int32_t, const ChapterRewardCfg*> mainById_, byId_;
};

class UnLockByChapter final
    : public MapTable<UnLockByChapter, UnLockByChapterCfg, &UnLockByChapterCfg::ChapterID> {
public:
    static constexpr std::string_view RegistryName = "Chapter.UnLockByChapter";
    using MapTable::MapTable;

    // Team places with that highest chapter; 0 without its row.
    int32_t HeroPlaces(int32_t highestChapter) const;
};

class MainViewLockBtn final : public MapTable<MainViewLockBtn, MainViewLockBtnCfg, &MainViewLockBtnCfg::ID> {
public:
    static constexpr std::string_view RegistryName = "Chapter.MainViewLockBtn";
    using MapTable::MapTable;

    // The button's row exists and the highest main chapter reaches its UnlockYear.
    bool IsUnlocked(int32_t id, int32_t highestChapter) const;
};

} // namespace Chapter

// The seven difficulty effects an elite chapter may name, spelled as the elite flow's classes.
inline constexpr std::string_view kEliteEffectNames[] = {
    "LimitCareer",       "LimitArtifact",      "AddEliteRate",     "PointAddEnemyCountPer",
    "ShortenedInterval", "AddSpawnPointCount", "AddSpawnBossCount"};
bool IsEliteEffectName(std::string_view name);

struct ElitLimit final : Record<ElitLimit> {
    static constexpr std::string_view TypeName = "ElitLimit";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string Type; // one of kEliteEffectNames
    std::vector<int32_t> Params;

    // What an additive effect writes: Params[0]; nothing when Params is empty.
    std::optional<int32_t> Amount() const {
        if (Params.empty()) return std::nullopt;
        return Params.front();
    }

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Params", Params);
    }
};

struct EliteChapterCfg final : Record<EliteChapterCfg> {
    static constexpr std::string_view TypeName = "EliteChapterCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ChapterId = 0; // 10000 + the elite chapter number
    std::vector<ElitLimit> ElitLimits;
    std::vector<item::Simple> PassReward1; // at least one effect chosen
    std::vector<item::Simple> PassReward2; // at least two
    std::vector<item::Simple> PassReward3; // at least three

    // Pass reward k's id: ChapterId × 100 + k.
    int64_t RewardId(int32_t k) const { return static_cast<int64_t>(ChapterId) * 100 + k; }
    const std::vector<item::Simple>* PassReward(int32_t k) const;
    // The rewards (1 to 3) a finish with that many effects chosen grants, leaving out those whose
    // ids were granted before.
    std::vector<int32_t> EarnedRewards(int32_t chosen, const std::vector<int64_t>& granted) const;

    template <class V> void Fields(V& v) {
        v("ChapterId", ChapterId);
        v("ElitLimits", ElitLimits);
        v("PassReward1", PassReward1);
        v("PassReward2", PassReward2);
        v("PassReward3", PassReward3);
    }
};

class EliteChapter final : public MapTable<EliteChapter, EliteChapterCfg, &EliteChapterCfg::ChapterId> {
public:
    static constexpr std::string_view RegistryName = "EliteChapter";
    using MapTable::MapTable;
};

template <class R> void RegisterChapterTables(R& r) {
    r.Add(&Tables::ChapterReward);
    r.Add(&Tables::UnLockByChapter);
    r.Add(&Tables::MainViewLockBtn);
    r.Add(&Tables::EliteChapter);
}

} // namespace cfg
