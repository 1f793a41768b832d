#pragma once
// The boss dungeons in the archive ("Game.Runtime.Model.Dungeon.DungeonData"): per dungeon its
// unlock value, hero team and first-battle flag, and the challenge pass (points, claimed cells,
// bought tracks, season start). A new save has every map empty, the flags false and the numbers 0.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

#include "game/features/competition/OrderRecords.h"
#include "game/features/prepare/TeamList.h"
#include "game/features/stages/FlagList.h"

namespace Game::Runtime {

// One dungeon team as saved: the filled places and the ten places.
struct TeamListData {
    int32_t NumFreePosition = 0;
    std::vector<CombatPrepareHero> HeroList;

    template <class V> void Fields(V& v) {
        v("NumFreePosition", NumFreePosition);
        v("HeroList", HeroList);
    }
};

struct DungeonData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.Dungeon.DungeonData";

    tsl::ordered_map<int32_t, int32_t> DungeonPassCustomsDic;
    tsl::ordered_map<int32_t, TeamListData> DungeonTeamDic;
    tsl::ordered_map<int32_t, bool> FirstEnterBattleDic;
    // Kept for the growth funds; the dungeons write it back as it was read.
    tsl::ordered_map<int32_t, GrowthUpSaveItem> GrowththUpItemDic;
    // Claimed flags of the pass cells per pass row, in track order; rows with a claim only.
    tsl::ordered_map<int32_t, FlagList> OrderItemDic;
    tsl::ordered_map<int32_t, bool> ChallengeOrderUnLockDic;
    // The second track's bought flag of saves from before the track map; read once.
    bool IsActive = false;
    int32_t ChallengeOrder = 0;
    double DataTimeRefresh = 0; // Unix seconds of the season start
    bool IsHaveEnterCustoms = false;
    bool IsNewFirstEnter = false;
    // The stamina charged for a dungeon battle still going on; a stop before its result gives it
    // back at the next start.
    int32_t ChargedTiLi = 0;

    template <class V> void Fields(V& v) {
        v("DungeonPassCustomsDic", DungeonPassCustomsDic);
        v("DungeonTeamDic", DungeonTeamDic);
        v("FirstEnterBattleDic", FirstEnterBattleDic);
        v("GrowththUpItemDic", GrowththUpItemDic);
        v("OrderItemDic", OrderItemDic);
        v("ChallengeOrderUnLockDic", ChallengeOrderUnLockDic);
        v("IsActive", IsActive);
        v("ChallengeOrder", ChallengeOrder);
        v("DataTimeRefresh", DataTimeRefresh);
        v("IsHaveEnterCustoms", IsHaveEnterCustoms);
        v("IsNewFirstEnter", IsNewFirstEnter);
        v("ChargedTiLi", ChargedTiLi);
    }
};

} // namespace Game::Runtime
