#pragma once
// The saved state of the activity hall, "Game.Runtime.Model.ActivityModelData": the stamina flags,
// the wishing box, the treasure exchange with its limits and daily login reward, and the two
// recharge activities. Field names are the archive's keys; date-times are local.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

#include <nlohmann/json.hpp>

#include "framework/utils/DateTime.h"
#include "framework/utils/TimeUtil.h"
#include "game/common/SavedDate.h"

// The archive's form of a local date-time: ISO 8601 with the zone offset; the zero date-time (never
// set) has none. Text that does not read is the zero date-time, which the model counts as a new day
// at most (the day of a stage's start or of the last recharge).
namespace Lumo::Utils {
inline void to_json(nlohmann::json& j, const DateTime& dt) {
    j = TimeUtil::ToISO8601String(dt);
}
inline void from_json(const nlohmann::json& j, DateTime& dt) {
    dt = DateTime();
    if (j.is_string())
        ::Game::Runtime::ReadSavedDate(j.get<std::string>(), dt, "activities", "date-time",
                                       "it counts as never set and the rest is kept");
}
} // namespace Lumo::Utils

namespace Game::Runtime {

struct WishingBox {
    int32_t BoxId = 0;
    uint8_t FreeNum = 0;                 // free draws left today
    uint8_t UseYuanBaoTenLotteryNum = 0; // ten-draws left today at the first-ten price
    int32_t TargetSSRId = 0;
    Lumo::Utils::DateTime CurrWishingActivityStartTime; // local midnight the stage began
    double CurrWishingActivityEndTime = 0;              // Unix seconds
    template <class V> void Fields(V& v) {
        v("BoxId", BoxId);
        v("FreeNum", FreeNum);
        v("UseYuanBaoTenLotteryNum", UseYuanBaoTenLotteryNum);
        v("TargetSSRId", TargetSSRId);
        v("CurrWishingActivityStartTime", CurrWishingActivityStartTime);
        v("CurrWishingActivityEndTime", CurrWishingActivityEndTime);
    }
};

struct ExchangeTreasure {
    int32_t Id = 0;
    int16_t MaxExchangeNum = 0;
    int16_t AlreadyExchangeNum = 0;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("MaxExchangeNum", MaxExchangeNum);
        v("AlreadyExchangeNum", AlreadyExchangeNum);
    }
};

namespace Model {

struct TreasureExchange {
    int32_t Id = 0;
    Lumo::Utils::DateTime CurrActivityStartTime;
    double CurrActivityEndTime = 0; // Unix seconds
    int16_t AlreadyReceiveRewardNum = 0;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("CurrActivityStartTime", CurrActivityStartTime);
        v("CurrActivityEndTime", CurrActivityEndTime);
        v("AlreadyReceiveRewardNum", AlreadyReceiveRewardNum);
    }
};

struct Recharge {
    int32_t Id = 0;
    bool IsReceived = false;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("IsReceived", IsReceived);
    }
};

struct AccumulativeRecharge {
    int32_t Id = 0;
    tsl::ordered_map<int32_t, Recharge> RechargeStatus; // by AccumulativeRechargeRewards row
    Lumo::Utils::DateTime StartTime;
    double EndTime = 0; // Unix seconds
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("RechargeStatus", RechargeStatus);
        v("StartTime", StartTime);
        v("EndTime", EndTime);
    }
};

} // namespace Model

struct ActivityModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.ActivityModelData";
    // Local, ISO 8601; the zero date-time: never opened. Kept as text so that a date that does not
    // read is told from a first start.
    std::string LastLoginTime{kNeverSetDateText};
    bool IsReceivedNoonEnergy = false;
    bool IsReceivedNightEnergy = false;
    bool IsCanReceiveNightEnergy = false;
    bool IsCanReceiveFreeWishHerBox = false;
    WishingBox CurrWishingBox;
    Model::TreasureExchange CurrTreasureExchange;
    bool TreasureExchangheTodayRewardIsReceive = false;
    tsl::ordered_map<int32_t, ExchangeTreasure> ExchangeTreasures; // by TreasureExchangeItem row
    Model::AccumulativeRecharge AccumulativeRecharge;
    int32_t LastClearPreRechargeAmount = 0; // whole yuan
    // The mall's exact total at the start of the stage, beside the yuan; absent in older saves,
    // which count from LastClearPreRechargeAmount × 100.
    std::optional<int64_t> LastClearPreRechargeCents;
    tsl::ordered_map<int32_t, Model::Recharge> SustainRewards; // by SustainRecharge row
    int32_t SustainRechargeDays = 0;
    Lumo::Utils::DateTime LastRechargeTime;

    template <class V> void Fields(V& v) {
        v("LastLoginTime", LastLoginTime);
        v("IsReceivedNoonEnergy", IsReceivedNoonEnergy);
        v("IsReceivedNightEnergy", IsReceivedNightEnergy);
        v("IsCanReceiveNightEnergy", IsCanReceiveNightEnergy);
        v("IsCanReceiveFreeWishHerBox", IsCanReceiveFreeWishHerBox);
        v("CurrWishingBox", CurrWishingBox);
        v("CurrTreasureExchange", CurrTreasureExchange);
        v("TreasureExchangheTodayRewardIsReceive", TreasureExchangheTodayRewardIsReceive);
        v("ExchangeTreasures", ExchangeTreasures);
        v("AccumulativeRecharge", AccumulativeRecharge);
        v("LastClearPreRechargeAmount", LastClearPreRechargeAmount);
        v("LastClearPreRechargeCents", LastClearPreRechargeCents);
        v("SustainRewards", SustainRewards);
        v("SustainRechargeDays", SustainRechargeDays);
        v("LastRechargeTime", LastRechargeTime);
    }
};

} // namespace Game::Runtime
