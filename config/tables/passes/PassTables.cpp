/*
 * Builds a robot's battle team from hero rows, and prints and looks up the rank ranges of the
 * rewards. Heroes come through the robot's references, and one that yields no row is dropped, so a
 * team can be shorter than its id list. The reward code reads a range without Max as open-ended.
 */
#include "config/tables/passes/PassTables.h"

#include "config/TableRegistration.h"
#include "config/tables/Rules.h"
#include "engine/core/Log.h"

namespace cfg {

template void RegisterPassTables(TableRegistry&);

namespace KungFuCompetition {

std::vector<RobotMember> RobotTeam::BuildTeam(const RobotTeamCfg& robot) {
    std::vector<RobotMember> team;
    for (size_t i = 0; i < robot.HeroTeam.size(); ++i) {
        // The references run parallel to the ids; a slot past their end counts as unresolved
        // instead of being read out of bounds.
        const Heros::HeroCfg* hero = i < robot.HeroTeam_Ref.size() ? robot.HeroTeam_Ref[i].Get() : nullptr;
        if (!hero) {
            Engine::Log::Warning("[RobotTeam] robot " + std::to_string(robot.Id) + " names the hero " +
                                 std::to_string(robot.HeroTeam[i]) +
                                 ", which has no row; the member is left out");
            continue;
        }
        RobotMember m;
        m.HeroId = hero->ID;
        // A bonus of 0.5 on a base of 201 gives 301.5, stored as 301.
        m.Attack = TruncateToInt64((1.0f + robot.AttackAddPer) * static_cast<float>(hero->BaseAttack));
        m.Def = TruncateToInt64((1.0f + robot.DefAddPer) * static_cast<float>(hero->BaseDef));
        m.Hp = TruncateToInt64((1.0f + robot.HPAddPer) * static_cast<float>(hero->BaseHP));
        team.push_back(m);
    }
    return team;
}

std::string KungFuRankingRewardCfg::RankLabel() const {
    if (!Ranking.Max) return std::to_string(static_cast<int64_t>(Ranking.Min) - 1) + "+";
    if (*Ranking.Max == Ranking.Min) return std::to_string(Ranking.Min);
    return std::to_string(Ranking.Min) + "-" + std::to_string(*Ranking.Max);
}

const KungFuRankingRewardCfg* KungFuRankingReward::ForRank(int32_t rank) const {
    const auto& rows = DataList();
    if (rows.empty()) return nullptr;
    // The last row is not range-checked, so a rank in a gap between rows ends there too.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const RangeValue& r = rows[i]->Ranking;
        if (r.Min <= rank && r.Max && rank <= *r.Max) return rows[i];
    }
    return rows.back();
}

} // namespace KungFuCompetition

} // namespace cfg
