#pragma once
// The competition in the archive ("Game.Runtime.Model.KungFuCompetitionModelData"): tokens, the
// defence team, group, last settled rank and reward claim, and the ZodEzu order's experience,
// content and artifact picks. The shared members are the model's own objects once loaded.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

#include "game/features/competition/OrderContentData.h"
#include "game/features/prepare/TeamList.h"
#include "startup/backend/GameRecords.h"

namespace Game::Runtime {

using ArtifactPickMap = tsl::ordered_map<int32_t, int32_t>; // level row id -> chosen item id

struct KungFuCompetitionModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.KungFuCompetitionModelData";

    double FirstBattleTime = 0; // Unix seconds of the first challenge; -1 before any
    double LastLoginTime = 0;   // Unix seconds of the last daily token reset; below 1: never used
    int32_t ChallengeTokenNum = 0;
    std::shared_ptr<std::vector<CombatPrepareHero>> HeroTeam; // null: never uploaded
    double LastReceiveTime = 0;   // Unix seconds of the last rank-reward claim; -1 before any
    int64_t ClaimedSettledAt = 0; // the settlement instant whose rank reward was claimed; 0: none
    std::shared_ptr<Game::Service::Protocol::GetPlayerLastRankResp> LastRank =
        std::make_shared<Game::Service::Protocol::GetPlayerLastRankResp>();
    double LoadLastRankTime = 0; // Unix seconds when LastRank was fetched
    int32_t GroupId = 0;
    std::shared_ptr<std::vector<Game::Service::Protocol::PlayerRankData>> Top3Player =
        std::make_shared<std::vector<Game::Service::Protocol::PlayerRankData>>();
    bool IsOtherSystemDataChange = false;
    std::shared_ptr<Game::Runtime::OrderContentSaveData> OrderContentSaveData =
        std::make_shared<Game::Runtime::OrderContentSaveData>();
    std::shared_ptr<ArtifactPickMap> ArtifactSelectRewardDic = std::make_shared<ArtifactPickMap>();
    std::shared_ptr<ArtifactPickMap> ArtifactSelectPrimaryRewardDic = std::make_shared<ArtifactPickMap>();
    int32_t ZodEzuOrderExpNum = 0;
    float TimeScale = 0; // battle speed of competition battles
    bool IsNewFirstEnter = false;

    template <class V> void Fields(V& v) {
        v("FirstBattleTime", FirstBattleTime);
        v("LastLoginTime", LastLoginTime);
        v("ChallengeTokenNum", ChallengeTokenNum);
        v("HeroTeam", HeroTeam);
        v("LastReceiveTime", LastReceiveTime);
        v("ClaimedSettledAt", ClaimedSettledAt);
        v("LastRank", LastRank);
        v("LoadLastRankTime", LoadLastRankTime);
        v("GroupId", GroupId);
        v("Top3Player", Top3Player);
        v("IsOtherSystemDataChange", IsOtherSystemDataChange);
        v("OrderContentSaveData", OrderContentSaveData);
        v("ArtifactSelectRewardDic", ArtifactSelectRewardDic);
        v("ArtifactSelectPrimaryRewardDic", ArtifactSelectPrimaryRewardDic);
        v("ZodEzuOrderExpNum", ZodEzuOrderExpNum);
        v("TimeScale", TimeScale);
        v("IsNewFirstEnter", IsNewFirstEnter);
    }
};

} // namespace Game::Runtime
