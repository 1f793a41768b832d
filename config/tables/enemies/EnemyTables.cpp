/*
 * Turns enemy rows into battle numbers: a draw from a weighted pool, shares of a spawn count,
 * scaled stats, and the row or boss that fits a chapter or level. EnemyPreCreateCounts builds on
 * ShareByWeight, once per pool, while DrawEnemy and DrawsElite take their randomness from the
 * caller's roll. Nothing here changes a table, and returned pointers refer to the entries or rows
 * searched.
 */
#include "config/tables/enemies/EnemyTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterEnemyTables(TableRegistry&);

const EnemyRandom* DrawEnemy(const std::vector<EnemyRandom>& pool, const RollInt& roll) {
    if (pool.empty()) return nullptr;
    // A lone entry wins whatever its weight, and no roll is used up.
    if (pool.size() == 1) return &pool.front();
    int64_t total = 0;
    for (auto& e : pool)
        total += e.Weight;
    // Outside this range the 32-bit roll below has no valid bounds.
    if (total < 1 || total > INT32_MAX) return &pool.front();
    int64_t r = roll(1, static_cast<int32_t>(total));
    int64_t s = 0;
    for (auto& e : pool) {
        // With weights 30 and 70, a roll of 30 takes the first entry and 31 the second; a zero
        // weight never matches.
        if (s < r && r <= s + e.Weight) return &e;
        s += e.Weight;
    }
    return &pool.front();
}

bool DrawsElite(int32_t eliteRate, const RollInt& roll) {
    return roll(1, 100) <= eliteRate;
}

std::vector<std::pair<int32_t, int32_t>> ShareByWeight(const std::vector<EnemyRandom>& pool, int64_t total) {
    std::vector<std::pair<int32_t, int32_t>> shares;
    int64_t sum = 0;
    for (auto& e : pool)
        sum += e.Weight;
    if (sum <= 0) return shares;
    // Remainders are dropped, so the counts can add up to less than the total: 10 over weights 1,
    // 1, 1 gives 3 each.
    for (auto& e : pool)
        shares.emplace_back(e.Id, static_cast<int32_t>(total * e.Weight / sum));
    return shares;
}

EnemyStats EnemyStatsFor(const EnemyCfg& enemy, const EnemyChapterCfg* chapter, const EnemyLevelCfg* level) {
    float lHP = level ? level->AddHPPer : 0, lAtt = level ? level->AddAttackPer : 0;
    float lDef = level ? level->AddDefinePer : 0, lMove = level ? level->AddMovePer : 0;
    float cHP = chapter ? chapter->AddHPPer : 0, cAtt = chapter ? chapter->AddAttackPer : 0;
    float cDef = chapter ? chapter->AddDefinePer : 0;
    EnemyStats s;
    // Single-precision results depend on the grouping, and truncation can turn a tiny difference
    // into a whole point, so keep each formula's order.
    s.HP = TruncateToInt64((1 + lHP) * static_cast<float>(enemy.BaseHP) * (1 + cHP));
    s.Attack = TruncateToInt64((1 + cAtt) * ((1 + lAtt) * static_cast<float>(enemy.BaseAttack)));
    s.Def = TruncateToInt64((1 + cDef) * ((1 + lDef) * static_cast<float>(enemy.BaseDefine)));
    s.MoveSpeed = TruncateToInt64((1 + lMove) * static_cast<float>(enemy.MoveSpeed));
    return s;
}

EnemyPreCreate EnemyPreCreateCounts(const EnemyChapterCfg& chapter, const EnemyLevelCfg& level, int32_t m) {
    EnemyPreCreate p;
    int64_t b = static_cast<int64_t>(level.SpawnCount) * m * level.EnemyCount;
    p.normal = ShareByWeight(chapter.EnemyInfo, b);
    // m × ceiling(EliteRate / 100 × b), in whole numbers
    int64_t eliteBase = level.EliteRate > 0 ? (static_cast<int64_t>(level.EliteRate) * b + 99) / 100 : 0;
    // With SpawnCount 2, m 3 and EnemyCount 5, b is 30; an EliteRate of 10 gives (300 + 99) / 100
    // = 3, then 3 × 3 = 9 to share.
    p.elite = ShareByWeight(chapter.EliteInfo, m * eliteBase);
    if (level.HasFlyFormation())
        p.flying = ShareByWeight(chapter.FlyEnemyInfo,
                                 static_cast<int64_t>(level.FlyEnemyInfo[1]) * level.FlyEnemyInfo[2]);
    p.bosses = level.IsBossLvl ? 1 : 0;
    return p;
}

const EnemyChapterCfg* EnemyChapter::ForChapter(int32_t chapterId) const {
    for (const EnemyChapterCfg* row : DataList())
        if (row->ChapterID == chapterId) return row;
    return nullptr;
}

const EnemyLevelCfg* EnemyLevel::ForLevel(int32_t level) const {
    for (const EnemyLevelCfg* row : DataList())
        if (row->Level == level) return row;
    return nullptr;
}

const EnemyLevelCfg* EnemyLevel::ForFastChallenge(int32_t level) const {
    for (const EnemyLevelCfg* row : DataList())
        if (row->Type == 0 && row->Level == level) return row;
    return nullptr;
}

std::optional<int32_t> EnemyLevel::BossId(const EnemyChapterCfg& chapter, const EnemyLevelCfg* current,
                                          bool bossChallenge) const {
    if (bossChallenge) {
        if (chapter.BossList.empty()) return std::nullopt;
        return chapter.BossList.front();
    }
    int32_t level = current ? current->Level : 1;
    // Ladder boss levels 5 and 10 with a current level of 7 count one, which picks element 0;
    // below the first boss level the count stays 0 and there is no boss.
    size_t count = 0;
    for (const EnemyLevelCfg* row : DataList())
        if (row->Type == 0 && row->IsBossLvl && row->Level <= level) ++count;
    if (count == 0 || count > chapter.BossList.size()) return std::nullopt;
    return chapter.BossList[count - 1];
}

int64_t BossDefenseAIBehavior::Shield(int64_t maxHP) const {
    return TruncateToInt64(static_cast<double>(DefValue) * static_cast<double>(maxHP));
}

} // namespace cfg
