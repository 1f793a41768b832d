/*
 * Selects the rows of one dungeon or sweep difficulty by scanning the whole table, and totals a
 * sweep run's reward. RunReward builds on SweepDifCountLevel::OfDungeon, so the file order of the
 * rows decides which levels count as won first. The returned row pointers refer to the tables' own
 * rows.
 */
#include "config/tables/dungeons/DungeonTables.h"

#include "config/TableRegistration.h"
#include "config/tables/Rules.h"

namespace cfg {

template void RegisterDungeonTables(TableRegistry&);

std::vector<const DungeonDifficultCfg*> DungeonDifficult::OfDungeon(int32_t dungeonId) const {
    std::vector<const DungeonDifficultCfg*> rows;
    for (const DungeonDifficultCfg* row : DataList())
        if (row->DungeonId == dungeonId) rows.push_back(row);
    return rows;
}

std::vector<const SweepDifCountLevelCfg*> SweepDifCountLevel::OfDungeon(int32_t dungeonId) const {
    std::vector<const SweepDifCountLevelCfg*> rows;
    for (const SweepDifCountLevelCfg* row : DataList())
        if (row->DungeonId == dungeonId) rows.push_back(row);
    return rows;
}

std::vector<item::Simple> SweepDifCountLevel::RunReward(int32_t dungeonId, int32_t levelsWon,
                                                        float cardLift) const {
    std::vector<std::pair<int32_t, int64_t>> sums;
    int32_t n = 0;
    for (const SweepDifCountLevelCfg* row : OfDungeon(dungeonId)) {
        // Zero or negative levelsWon yields no reward; a number above the row count takes every
        // row.
        if (n++ >= levelsWon) break;
        for (auto& s : row->LevelRewards) {
            auto it = sums.begin();
            // A linear search over a vector keeps the items in order of first appearance, which a
            // hash map would lose.
            while (it != sums.end() && it->first != s.Id)
                ++it;
            if (it == sums.end())
                sums.emplace_back(s.Id, s.Num);
            else
                it->second += s.Num;
        }
    }
    std::vector<item::Simple> out;
    // The lift applies to each item's sum, so fractions are cut once: 5 and 10 with lift 0.5 give
    // 22, not 7 + 15. Without a lift the integer skips the double conversion and stays exact.
    for (auto& [id, num] : sums)
        out.emplace_back(id,
                         cardLift == 0 ? num : TruncateToInt64(static_cast<double>(num) * (1.0 + cardLift)));
    return out;
}

std::vector<const SweepFirstPassRewardsCfg*> SweepFirstPassRewards::Reached(int32_t dungeonId,
                                                                            int64_t bestKills) const {
    std::vector<const SweepFirstPassRewardsCfg*> rows;
    // Each tier is tested on its own, so the rows need not be sorted by kill count.
    for (const SweepFirstPassRewardsCfg* row : DataList())
        if (row->DungeonId == dungeonId && bestKills >= row->DefeatEnemyCount) rows.push_back(row);
    return rows;
}

} // namespace cfg
