/*
 * Turns a configured card row into the backend's upload request and sends it as a cloud function
 * call. The steps nest: the upload builds the request, the request builds the reward schedule, and
 * no state is kept between calls.
 */
#include "game/features/payment/PushCardSystem.h"

#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"

namespace Game::Runtime {

namespace Protocol = Lumo::Service::Protocol;

std::optional<Protocol::PushCardServerData>
PushCardSystem::PushCardDataListToServerData(const std::vector<cfg::PushCardData>& list) {
    if (list.empty()) return std::nullopt;
    Protocol::PushCardServerData data;
    data.RewardDataList.emplace();
    for (const cfg::PushCardData& entry : list)
        data.RewardDataList->push_back({entry.RewardIndex, entry.RewardCountList});
    return data;
}

Protocol::PushCardCfgReq PushCardSystem::MakeRequest(const cfg::PushCardCfg& row) {
    Protocol::PushCardCfgReq req;
    req.id = row.Id;
    req.type = static_cast<int32_t>(row.Type);
    req.cardId = row.CardId;
    auto schedule = PushCardDataListToServerData(row.PushCardDataList);
    // An empty schedule is sent as the text "null", so the backend gets JSON text in either case.
    req.rewardDataList = schedule ? Protocol::ToJson(*schedule) : "null";
    req.startTime = row.StartTime;
    req.endTime = row.EndTime;
    return req;
}

// The row is taken by value, so the coroutine holds a copy of its own.
Engine::Task<Protocol::ResponseBase> PushCardSystem::CreateOrUpdatePushCardCfgData(cfg::PushCardCfg row) {
    auto call = Lumo::Service::TapTapService::CallFunc<Protocol::ResponseBase>(
        kUploadFunction, Protocol::ToJson(MakeRequest(row)));
    co_return co_await call;
}

} // namespace Game::Runtime
