/*
 * Computes competition data: group deadlines counted from a fixed start date, randomly drawn
 * careers, and score changes after a fight. The group functions share one static table, which
 * MakeGroup rebuilds and GroupDataList exposes, so the list is empty until a rebuild has run. The
 * text builders turn these results into strings, and two coroutines send requests to the backend
 * and parse the JSON answers.
 */
#include "game/common/CompetitionTools.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "startup/backend/TapTapService.h"
#include "startup/backend/WireFormat.h"

namespace Game::Runtime {

namespace {

using Days = std::chrono::days;

struct Table {
    std::vector<GroupData> groups;
    int32_t accumulateDay = 0;
};

Table& State() {
    static Table t;
    return t;
}

// The id comes from the current size, so numbering starts at 1 on a cleared table. Group 0 must be
// inserted last, or the ids would shift by one.
void AddGroupData(int32_t accumulateDay) {
    Table& t = State();
    t.groups.push_back(GroupData{static_cast<int32_t>(t.groups.size()) + 1,
                                 CompetitionTools::BeginDateTime() + Days(accumulateDay)});
}

} // namespace

std::chrono::sys_seconds CompetitionTools::BeginDateTime() {
    using namespace std::chrono;
    return sys_seconds(sys_days(year(2023) / May / 26).time_since_epoch());
}

// Rows must stay in ascending Score order, because CalcScoreChange takes the first one above the
// player's score.
const std::vector<IntegralData>& CompetitionTools::IntegralRuleList() {
    static const std::vector<IntegralData> rules = {
        {1000, 32, 1.1, 0}, {1100, 32, 1.1, 0},  {1200, 32, 1.1, 0},  {1300, 32, 1.1, 0},
        {1400, 32, 1.1, 0}, {1500, 32, 1.1, 0},  {1600, 16, 1.1, 0},  {1700, 16, 1.1, 0},
        {1800, 16, 1.1, 0}, {1900, 16, 1.05, 0}, {2000, 16, 1.05, 0}, {10000000, 16, 1.0, 0},
    };
    return rules;
}

// For 40 days the loop takes steps of 12, 6, 6 and 6, giving limits at days 12, 18, 24 and 30. The
// 10 days left round up to four 3-day groups at days 33, 36, 39 and 42. The returned reference is
// to the shared table, which the next call overwrites.
const std::vector<GroupData>& CompetitionTools::MakeGroup(int32_t dayCount) {
    Table& t = State();
    t.accumulateDay = 0;
    t.groups.clear();
    // Exactly 15 days go to the tail. Inside the loop the truncated quotient is at least 1, so
    // each pass removes 6 days or more and the loop ends.
    while (static_cast<float>(dayCount) / static_cast<float>(s_divide) > 1.0f) {
        const int32_t b =
            s_multi * static_cast<int32_t>(static_cast<float>(dayCount) / static_cast<float>(s_divide));
        t.accumulateDay += b;
        AddGroupData(t.accumulateDay);
        dayCount -= b;
    }
    const int32_t n =
        static_cast<int32_t>(std::ceil(static_cast<float>(dayCount) / static_cast<float>(s_dayUnit)));
    for (int32_t i = 0; i < n; ++i) {
        t.accumulateDay += s_dayUnit;
        AddGroupData(t.accumulateDay);
    }
    using namespace std::chrono;
    // Goes through calendar fields because chrono's years duration is an average length, not a
    // whole number of days. The result is 2022-05-26.
    const auto begin = year_month_day(floor<days>(BeginDateTime()));
    const sys_days yearBefore{begin - years(1)};
    t.groups.insert(t.groups.begin(), GroupData{0, sys_seconds(yearBefore.time_since_epoch())});
    return t.groups;
}

const std::vector<GroupData>& CompetitionTools::GroupDataList() {
    return State().groups;
}

std::string CompetitionTools::DateText(std::chrono::sys_seconds t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> time(t - day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buf;
}

std::string CompetitionTools::MakeGroupSetting2DataBase(std::chrono::sys_seconds today) {
    using namespace std::chrono;
    // For midnight on 2023-06-01 this is 6 + 8 = 14 days, which makes five groups ending at day
    // 15, plus group 0. A part day is rounded up.
    const double days = duration<double, std::ratio<86400>>(today - BeginDateTime()).count() + 8;
    MakeGroup(static_cast<int32_t>(std::ceil(days)));
    std::string out = "[";
    for (const GroupData& g : GroupDataList()) {
        if (out.size() > 1) out += ",";
        std::string date = DateText(g.LimitDateTime);
        // Index 10 is the space between date and time; replacing it gives the ISO 8601 form.
        date[10] = 'T';
        out += "{\"Id\":" + std::to_string(g.Id) + ",\"LimitDateTime\":\"" + date + "\"}";
    }
    return out + "]";
}

std::vector<int32_t> CompetitionTools::MakeBattleIncreaseCareer() {
    std::vector<int32_t> pool;
    for (int32_t i = 1; i <= 16; ++i)
        pool.push_back(i);
    std::vector<int32_t> out;
    for (int k = 0; k < 3; ++k) {
        const int index = Engine::Random::Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<size_t>(index)]);
        // Removing the drawn number keeps the three careers different; the next draw uses the
        // smaller pool.
        pool.erase(pool.begin() + index);
    }
    return out;
}

std::string CompetitionTools::MakeIncreaseCareer2DataBase(std::chrono::sys_seconds today) {
    using namespace std::chrono;
    // A period starting 2023-06-01 00:00 ends on 2023-06-09 00:00 and resets two hours earlier, at
    // 22:00 on 2023-06-08.
    const sys_seconds end = today + days(1) + days(7);
    const sys_seconds reset = end - hours(2);
    std::string out = "careerList: ";
    for (int32_t c : MakeBattleIncreaseCareer())
        out += std::to_string(c) + ", ";
    out += "endTime: " + DateText(end);
    out += "resetTime: " + DateText(reset);
    return out;
}

// Uses the Elo expected score e, which is 0.5 for equal scores. At 1500 against 1500 the 1600 row
// applies: a win gives 16 * (1.1 - 0.5) = 9.6, cut to 9, and a loss gives -8. The cast truncates
// toward zero.
int32_t CompetitionTools::CalcScoreChange(int32_t scoreA, int32_t scoreB, bool isWin) {
    const double e = 1.0 / (1.0 + std::pow(10.0, (static_cast<double>(scoreB) - scoreA) / 400.0));
    const auto& rules = IntegralRuleList();
    const IntegralData* band = &rules.front();
    for (const IntegralData& r : rules)
        if (r.Score > scoreA) {
            band = &r;
            break;
        }
    const double change = band->MK * ((isWin ? band->MX : band->MY) - e);
    return static_cast<int32_t>(change);
}

// The request is taken by value so that the coroutine owns it however late the task runs.
Engine::Task<Lumo::Service::Protocol::ResponseBase>
CompetitionTools::CreateOrUpdateRobotData(Game::Service::Protocol::CreateOrUpdateRobotDataReq req) {
    using namespace Lumo::Service;
    auto call = TapTapService::CallFunc("CreateOrUpdateRobotData", Protocol::ToJson(req));
    const std::string answer = co_await call;
    Protocol::ResponseBase resp;
    Protocol::FromJson(answer, resp);
    co_return resp;
}

Engine::Task<Game::Service::Protocol::QueryPlayerRechargeResult>
CompetitionTools::QueryPlayerTotalRecharge(int32_t userId) {
    using namespace Lumo::Service;
    Game::Service::Protocol::UpdatePlayerDataReq req;
    // Only the account id is filled in; the other request fields keep their defaults.
    req.userId = userId;
    auto call = TapTapService::CallFunc("QueryPlayerTotalRecharge", Protocol::ToJson(req));
    const std::string answer = co_await call;
    Game::Service::Protocol::QueryPlayerRechargeResult resp;
    Protocol::FromJson(answer, resp);
    co_return resp;
}

namespace {
// Empties the groups and the day count together; the constant rule list is unaffected.
const Engine::ProcessReset kReset([] { State() = Table{}; });
} // namespace

} // namespace Game::Runtime
