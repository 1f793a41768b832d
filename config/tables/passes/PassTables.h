#pragma once
// The two seasonal passes (the boss dungeons' challenge pass and the competition pass) with their
// paid tracks, and the competition's robots, rank rewards and score rules.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/items/ItemTables.h"
#include "config/records/Rewards.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/shop/ShopTables.h"

namespace cfg {

// One level of a pass ladder: a free reward and the rewards of the two paid tracks.
template <class Self> struct PassLevelFields : Record<Self> {
    int32_t Id = 0;
    int32_t Level = 0;
    int32_t RequiredExp = 0; // points from the start of the season
    item::Simple FreeItem;
    item::Simple PayItemOne;
    item::Simple PayItemTwo;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("RequiredExp", RequiredExp);
        v("FreeItem", FreeItem);
        v("PayItemOne", PayItemOne);
        v("PayItemTwo", PayItemTwo);
    }
};

// A paid track of a pass, sold as a card.
template <class Self> struct PassTrackFields : Record<Self> {
    int32_t Id = 0;
    int32_t PackageId = 0;
    RowRef<CardCfg> PackageId_Ref;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v.Ref("PackageId", PackageId, PackageId_Ref, "Shop.Card");
    }
};

// How the readers walk a ladder, in file order.
template <class Self, class Row> class PassLadder : public MapTable<Self, Row, &Row::Id> {
public:
    using MapTable<Self, Row, &Row::Id>::MapTable;
    using MapTable<Self, Row, &Row::Id>::DataList;

    // The last row before the first whose RequiredExp is above the points; null below the first.
    const Row* CurrentRow(int64_t points) const {
        const Row* current = nullptr;
        for (const Row* row : DataList()) {
            if (row->RequiredExp > points) break;
            current = row;
        }
        return current;
    }
    // The current row's Level, 0 below the first row.
    int32_t CurrentLevel(int64_t points) const {
        const Row* row = CurrentRow(points);
        return row ? row->Level : 0;
    }
    // The row after the current one (the first row below it); null at the top.
    const Row* NextRow(int64_t points) const {
        const auto& rows = DataList();
        const Row* current = CurrentRow(points);
        if (!current) return rows.empty() ? nullptr : rows.front();
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i] == current) return rows[i + 1];
        return nullptr;
    }
};

// The first track row unlocks PayItemOne of every level, the second PayItemTwo.
template <class Self, class Row> class PassTracks : public MapTable<Self, Row, &Row::Id> {
public:
    using MapTable<Self, Row, &Row::Id>::MapTable;
    using MapTable<Self, Row, &Row::Id>::DataList;

    const Row* Primary() const { return DataList().size() > 0 ? DataList()[0] : nullptr; }
    const Row* High() const { return DataList().size() > 1 ? DataList()[1] : nullptr; }
};

struct ChallengeOrderCfg final : PassLevelFields<ChallengeOrderCfg> {
    static constexpr std::string_view TypeName = "ChallengeOrderCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);
};

class ChallengeOrder final : public PassLadder<ChallengeOrder, ChallengeOrderCfg> {
public:
    static constexpr std::string_view RegistryName = "ChallengeOrder";
    using PassLadder::PassLadder;
};

struct ChallengeOrderLevelCfg final : PassTrackFields<ChallengeOrderLevelCfg> {
    static constexpr std::string_view TypeName = "ChallengeOrderLevelCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);
};

class ChallengeOrderLevel final : public PassTracks<ChallengeOrderLevel, ChallengeOrderLevelCfg> {
public:
    static constexpr std::string_view RegistryName = "ChallengeOrderLevel";
    using PassTracks::PassTracks;
};

namespace KungFuCompetition {

// The type ids of the competition pass records keep the older class names of their table files.
struct ZodEzuOrderCfg final : PassLevelFields<ZodEzuOrderCfg> {
    static constexpr std::string_view TypeName = "KungFuCompetition.ZodEzuOrderCfg";
    static constexpr int32_t TypeId = -1230838735;

    // The player's artifact picks land in the paid cells whose item id is 0; nothing else of the
    // configuration changes after loading.
    void SetPayItemOne(const item::Simple& pick) const { Mutable().PayItemOne = pick; }
    void SetPayItemTwo(const item::Simple& pick) const { Mutable().PayItemTwo = pick; }

private:
    ZodEzuOrderCfg& Mutable() const { return const_cast<ZodEzuOrderCfg&>(*this); }
};

class ZodEzuOrder final : public PassLadder<ZodEzuOrder, ZodEzuOrderCfg> {
public:
    static constexpr std::string_view RegistryName = "KungFuCompetition.ZodEzuOrder";
    using PassLadder::PassLadder;
};

struct ZodEzuOrderBuyCfg final : PassTrackFields<ZodEzuOrderBuyCfg> {
    static constexpr std::string_view TypeName = "KungFuCompetition.ZodEzuOrderBuyCfg";
    static constexpr int32_t TypeId = -1795120879;
};

class ZodEzuOrderBuy final : public PassTracks<ZodEzuOrderBuy, ZodEzuOrderBuyCfg> {
public:
    static constexpr std::string_view RegistryName = "KungFuCompetition.ZodEzuOrderBuy";
    using PassTracks::PassTracks;
};

// A robot opponent; its members' stats are the heroes' base stats raised by the three bonuses.
struct RobotTeamCfg final : Record<RobotTeamCfg> {
    static constexpr std::string_view TypeName = "KungFuCompetition.RobotTeamCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t InitScore = 0;
    std::string Name;
    std::string Icon;
    std::vector<int32_t> HeroTeam;
    std::vector<RowRef<Heros::HeroCfg>> HeroTeam_Ref;
    float AttackAddPer = 0; // fractions
    float DefAddPer = 0;
    float HPAddPer = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("InitScore", InitScore);
        v("Name", Name);
        v("Icon", Icon);
        v.Ref("HeroTeam", HeroTeam, HeroTeam_Ref, "Heros.Hero");
        v("AttackAddPer", AttackAddPer);
        v("DefAddPer", DefAddPer);
        v("HPAddPer", HPAddPer);
    }
};

// A robot's team member as the battle builds it.
struct RobotMember {
    int32_t HeroId = 0;
    int32_t Star = 3;
    int64_t Attack = 0;
    int64_t Def = 0;
    int64_t Hp = 0;
};

class RobotTeam final : public MapTable<RobotTeam, RobotTeamCfg, &RobotTeamCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "KungFuCompetition.RobotTeam";
    using MapTable::MapTable;

    // One member per resolved hero of the team, in order: (1 + bonus) × base stat in single
    // precision, truncated. A hero id without a row is skipped with a warning.
    static std::vector<RobotMember> BuildTeam(const RobotTeamCfg& robot);
};

struct KungFuIntegralCfg final : Record<KungFuIntegralCfg> {
    static constexpr std::string_view TypeName = "KungFuCompetition.KungFuIntegralCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RangeValue Interval;
    int32_t MMR = 0;
    float SuccessValue = 0;
    float FailValue = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Interval", Interval);
        v("MMR", MMR);
        v("SuccessValue", SuccessValue);
        v("FailValue", FailValue);
    }
};

class KungFuIntegral final : public MapTable<KungFuIntegral, KungFuIntegralCfg, &KungFuIntegralCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "KungFuCompetition.KungFuIntegral";
    using MapTable::MapTable;
};

struct KungFuRankingRewardCfg final : Record<KungFuRankingRewardCfg> {
    static constexpr std::string_view TypeName = "KungFuCompetition.KungFuRankingRewardCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    RangeValue Ranking; // Min to Max inclusive; open-ended without Max
    std::vector<item::Simple> Rewards;

    // "7" for a single rank, "2-3" for a range, "100+" from 101 on.
    std::string RankLabel() const;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Ranking", Ranking);
        v("Rewards", Rewards);
    }
};

class KungFuRankingReward final
    : public MapTable<KungFuRankingReward, KungFuRankingRewardCfg, &KungFuRankingRewardCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "KungFuCompetition.KungFuRankingReward";
    using MapTable::MapTable;

    // The first row but the last whose closed range holds the rank, else the last row as the
    // catch-all; null for an empty table.
    const KungFuRankingRewardCfg* ForRank(int32_t rank) const;
};

} // namespace KungFuCompetition

template <class R> void RegisterPassTables(R& r) {
    r.Add(&Tables::RobotTeam);
    r.Add(&Tables::KungFuIntegral);
    r.Add(&Tables::KungFuRankingReward);
    r.Add(&Tables::ChallengeOrder);
    r.Add(&Tables::ZodEzuOrder);
    r.Add(&Tables::ChallengeOrderLevel);
    r.Add(&Tables::ZodEzuOrderBuy);
}

} // namespace cfg
