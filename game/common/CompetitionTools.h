#pragma once
// The tools that produce the competition's backend data (its groups by date and the weekly
// boosted careers) and the banded rating rule by which a fight changes a score.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "startup/backend/GameRecords.h"
#include "startup/backend/SharedRecords.h"

namespace Game::Runtime {

struct GroupData {
    int32_t Id = 0;
    std::chrono::sys_seconds LimitDateTime{}; // no time zone
};

struct IntegralData {
    int32_t Score = 0; // the band holds the scores below it
    double MK = 0;
    double MX = 0;
    double MY = 0;
};

struct CompetitionTools {
    static constexpr int32_t s_divide = 15;
    static constexpr int32_t s_multi = 6;
    static constexpr int32_t s_dayUnit = 3;
    // 2023-05-26 00:00:00
    static std::chrono::sys_seconds BeginDateTime();
    static const std::vector<IntegralData>& IntegralRuleList();

    // Rebuilds the group table for a span of dayCount days: wide groups first, 3-day groups in the
    // tail, and group 0 dated a year before the start.
    static const std::vector<GroupData>& MakeGroup(int32_t dayCount);
    static const std::vector<GroupData>& GroupDataList();
    // The table up to 8 days from `today` (local midnight) as JSON: [{"Id":0,"LimitDateTime":"..."}].
    static std::string MakeGroupSetting2DataBase(std::chrono::sys_seconds today);
    // Three different careers of 1 to 16, in draw order.
    static std::vector<int32_t> MakeBattleIncreaseCareer();
    // "careerList: a, b, c, endTime: <end>resetTime: <reset>" for a period starting `today`.
    static std::string MakeIncreaseCareer2DataBase(std::chrono::sys_seconds today);
    // The change of A's score after a fight against B.
    static int32_t CalcScoreChange(int32_t scoreA, int32_t scoreB, bool isWin);
    // The text form of a date-time: "2023-06-07 00:00:00".
    static std::string DateText(std::chrono::sys_seconds t);

    // Uploads one robot opponent from its row (Id, Name, Icon, InitScore). A failed call gives the
    // failure record; an answer that is not JSON fails the task.
    template <class RobotRow>
    static Engine::Task<Lumo::Service::Protocol::ResponseBase> CreateOrUpdateRobotData(const RobotRow& cfg) {
        Game::Service::Protocol::CreateOrUpdateRobotDataReq req;
        req.id = cfg.Id;
        req.name = cfg.Name;
        req.icon = cfg.Icon;
        req.initScore = cfg.InitScore;
        return CreateOrUpdateRobotData(std::move(req));
    }
    static Engine::Task<Lumo::Service::Protocol::ResponseBase>
    CreateOrUpdateRobotData(Game::Service::Protocol::CreateOrUpdateRobotDataReq req);
    // The total recharge of an account.
    static Engine::Task<Game::Service::Protocol::QueryPlayerRechargeResult>
    QueryPlayerTotalRecharge(int32_t userId);
};

} // namespace Game::Runtime
