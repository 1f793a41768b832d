#pragma once
// Records of the push-card upload: a card's reward schedule as the backend keeps it. The upload is
// an administration call; the game carries it without calling it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "startup/backend/SharedRecords.h"

namespace Lumo::Service::Protocol {

struct PushCardServerRewardData {
    int32_t reward_index = 0;
    std::optional<std::vector<int32_t>> reward_count;
    template <class V> void Fields(V& v) {
        v("reward_index", reward_index);
        v("reward_count", reward_count);
    }
};

struct PushCardServerData {
    std::optional<std::vector<PushCardServerRewardData>> RewardDataList;
    template <class V> void Fields(V& v) { v("RewardDataList", RewardDataList); }
};

struct PushCardCfgReq {
    int32_t id = 0;
    int32_t type = 0;
    int32_t cardId = 0;
    std::string rewardDataList; // the JSON text of a PushCardServerData, or "null"
    int64_t startTime = 0;
    int64_t endTime = 0;
    template <class V> void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("cardId", cardId);
        v("rewardDataList", rewardDataList);
        v("startTime", startTime);
        v("endTime", endTime);
    }
};

} // namespace Lumo::Service::Protocol
