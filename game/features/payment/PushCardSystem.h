#pragma once
// Push cards: reward schedules of the daily-login, month and permanent cards a backend could push
// to players. Carried dormant: the start-up asks whether it takes over (never), the upload of a
// card's configuration exists without a caller (the backend allows it to administrators only),
// and nothing listens to PushCardDataEvent.
#include <optional>
#include <string>
#include <vector>

#include "config/tables/gifts/GiftTables.h"
#include "engine/tasks/Task.h"
#include "framework/architecture/Architecture.h"
#include "startup/backend/PushCardRecords.h"

namespace Game::Runtime {

// A card's reward was taken (global bus); `data` is left empty by every sender.
struct PushCardDataEvent {
    cfg::PushCardType pushCardType = cfg::PushCardType::DayLogin;
    std::string data;
};

class PushCardSystem : public Lumo::Architecture::AbstractSystem {
public:
    static constexpr const char* kUploadFunction = "CreateOrUpdatePushCardCfgData";
    // Always false: the start-up goes on with its normal first view.
    bool DoAction() const { return false; }
    static Engine::Task<Lumo::Service::Protocol::ResponseBase>
    CreateOrUpdatePushCardCfgData(cfg::PushCardCfg row);
    // None for an empty schedule.
    static std::optional<Lumo::Service::Protocol::PushCardServerData>
    PushCardDataListToServerData(const std::vector<cfg::PushCardData>& list);
    // The upload's request of a card.
    static Lumo::Service::Protocol::PushCardCfgReq MakeRequest(const cfg::PushCardCfg& row);

protected:
    void OnInit() override {}
};

} // namespace Game::Runtime
