/*
 * Turns each broken data rule into one line of text. CommerceDataProblems wraps a single result
 * vector in a Problems object and passes it to one check after another, so findings come out in
 * call order. A check reports and carries on instead of stopping at its first finding, which lets
 * one run list everything. The tables are only read.
 */
#include "config/tables/CommerceChecks.h"

#include <map>
#include <string>

#include "config/tables/events/EventTables.h"
#include "config/tables/passes/PassTables.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/stores/StoreTables.h"
#include "config/tables/tasks/TaskTables.h"

namespace cfg {

namespace {

// Formats findings and appends them to the caller's vector. It keeps a reference, not a copy, so
// that vector must outlive it.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    // The index is the row's zero-based position in DataList, not its key: table T, index 2, key
    // "Id 5" and text "x" give "T[2] (Id 5): x".
    void Row(std::string_view table, size_t index, const std::string& key, const std::string& what) {
        out_.push_back(std::string(table) + "[" + std::to_string(index) + "] (" + key + "): " + what);
    }
    // For findings that no single row can carry, such as a missing row or too few rows.
    void Table(std::string_view table, const std::string& what) {
        out_.push_back(std::string(table) + ": " + what);
    }

private:
    std::vector<std::string>& out_;
};

// Levels 0, 1, 2 ... in file order, the first at experience 0, experience never falling.
void CheckPrivilegeLadder(const Shop::TeQuanLevel& t, Problems& p) {
    const auto& rows = t.DataList();
    // An empty table is reported here, because the loop below then has no row to complain about.
    if (rows.empty()) p.Table(t.RegistryName, "no row for level 0");
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = *rows[i];
        std::string key = "Level " + std::to_string(row.Level);
        // Each level is compared with its position, not with its neighbour, so one gap marks every
        // row behind it: levels 0, 1, 3, 4 report rows 2 and 3.
        if (row.Level != static_cast<int32_t>(i))
            p.Row(t.RegistryName, i, key,
                  "levels must run 0, 1, 2 ... in file order; expected " + std::to_string(i));
        if (i == 0 && row.Exp != 0) p.Row(t.RegistryName, i, key, "the first level needs Exp 0");
        // Equal experience passes and only a drop is reported: 0, 100, 100, 80 flags row 3 alone.
        // The test on i keeps rows[i - 1] in range.
        if (i > 0 && row.Exp < rows[i - 1]->Exp)
            p.Row(t.RegistryName, i, key, "Exp is below the level before");
    }
}

void CheckStaminaPrices(const ShopTiLi& t, Problems& p) {
    const auto& rows = t.DataList();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Id != static_cast<int32_t>(i + 1))
            p.Row(t.RegistryName, i, "Id " + std::to_string(rows[i]->Id),
                  "purchase ordinals must run 1, 2, 3 ... in file order; expected " + std::to_string(i + 1));
}

void CheckCards(const Shop::Card& t, Problems& p) {
    // Each id is looked up on its own, so two absent cards give two findings.
    for (int32_t id : {CardCfg::kMonthCard, CardCfg::kPermanentCard, CardCfg::kSevenDayFreeAdCard})
        if (!t.GetOrDefault(id))
            p.Table(t.RegistryName, "the shop's card " + std::to_string(id) + " has no row");
}

void CheckPools(const Shop::CardPool& t, Problems& p) {
    const auto& rows = t.DataList();
    // Four is a minimum; a pool with more buckets passes.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->ItemPools.size() < 4)
            p.Row(t.RegistryName, i, "ID " + std::to_string(rows[i]->ID),
                  "a pool needs its four quality buckets, has " + std::to_string(rows[i]->ItemPools.size()));
}

// A refresh draws three goods per line and leaves out the current offer, so every line needs six
// candidates of its type.
void CheckTreasureLines(const StoreColumn& lines, const TreasurePlace& goods, Problems& p) {
    // Goods are counted per type up front, so each line below needs only a lookup.
    std::map<ItemType, size_t> candidates;
    for (const TreasurePlaceCfg* row : goods.DataList())
        ++candidates[row->Type];
    std::map<ItemType, size_t> seen;
    const auto& rows = lines.DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The need grows with each line of the same type, since those lines share one set of
        // goods. With 10 goods of a type, its first line needs 6 and passes, its second needs 12
        // and is reported.
        size_t need = 6 * ++seen[rows[i]->NeedType];
        // A type without goods is absent from the map; operator[] then inserts it with 0, so the
        // line is reported as having none.
        size_t have = candidates[rows[i]->NeedType];
        if (have < need)
            p.Row(lines.RegistryName, i, "Id " + std::to_string(rows[i]->Id),
                  "its line needs " + std::to_string(need) +
                      " TreasurePlace rows of its type, the table has " + std::to_string(have));
    }
}

template <class T> void CheckTwoTracks(const T& t, Problems& p) {
    // Counts rows only; the keys they carry are not looked at.
    if (t.DataList().size() < 2)
        p.Table(T::RegistryName,
                "a pass needs its two track rows, has " + std::to_string(t.DataList().size()));
}

// Works for a table type that offers GetByStage and a RegistryName; each absent stage gives its
// own finding.
template <class T> void CheckBothStages(const T& t, Problems& p) {
    for (auto stage : {Activity::StageType::Stage1, Activity::StageType::Stage2})
        if (!t.GetByStage(stage)) p.Table(T::RegistryName, "no row for " + std::string(EnumName(stage)));
}

void CheckWishingBoxes(const Activity::WishingTreasureBox& t, Problems& p) {
    for (auto type : {CardPoolType::HeroPool, CardPoolType::CheatsPool})
        if (!t.GetByType(type)) p.Table(t.RegistryName, "no box for " + std::string(EnumName(type)));
}

void CheckLoginDays(const SevenLogins::SevenLogin& t, Problems& p) {
    const auto& rows = t.DataList();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Id != static_cast<int32_t>(i + 1))
            p.Row(t.RegistryName, i, "Id " + std::to_string(rows[i]->Id),
                  "login days must run 1, 2, 3 ... in file order; expected " + std::to_string(i + 1));
}

// Every task has a stage; the stages of a dungeon-difficulty task name their difficulty.
template <class T> void CheckStages(const T& t, Problems& p) {
    const auto& rows = t.DataList();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = *rows[i];
        std::string key = "Id " + std::to_string(row.Id);
        // With no stages the loop below makes no pass, so such a task gets this one finding.
        if (row.TargetValueAndReward.empty()) p.Row(T::RegistryName, i, key, "a task needs a stage");
        if (row.TaskCondition == Tasks::TaskConType::PassDungeonDifficult)
            for (size_t s = 0; s < row.TargetValueAndReward.size(); ++s)
                if (!row.TargetValueAndReward[s].TargetId)
                    p.Row(T::RegistryName, i, key,
                          "stage " + std::to_string(s) + " names no dungeon difficulty");
    }
}

} // namespace

std::vector<std::string> CommerceDataProblems(const Tables& tables) {
    std::vector<std::string> out;
    Problems p(out);
    // A table whose pointer is null is skipped without a finding, so an empty result does not
    // prove that every table was present.
    if (tables.TeQuanLevel) CheckPrivilegeLadder(*tables.TeQuanLevel, p);
    if (tables.CardPool) CheckPools(*tables.CardPool, p);
    if (tables.Card) CheckCards(*tables.Card, p);
    if (tables.ShopTiLi) CheckStaminaPrices(*tables.ShopTiLi, p);
    // This rule compares two tables and runs only when both are there.
    if (tables.StoreColumn && tables.TreasurePlace)
        CheckTreasureLines(*tables.StoreColumn, *tables.TreasurePlace, p);
    if (tables.ChallengeOrderLevel) CheckTwoTracks(*tables.ChallengeOrderLevel, p);
    if (tables.ZodEzuOrderBuy) CheckTwoTracks(*tables.ZodEzuOrderBuy, p);
    if (tables.WishingTreasureBox) CheckWishingBoxes(*tables.WishingTreasureBox, p);
    if (tables.TreasureExchange) CheckBothStages(*tables.TreasureExchange, p);
    if (tables.AccumulativeRecharge) CheckBothStages(*tables.AccumulativeRecharge, p);
    if (tables.SevenLogin) CheckLoginDays(*tables.SevenLogin, p);
    if (tables.Task) CheckStages(*tables.Task, p);
    if (tables.CelebrationTask) CheckStages(*tables.CelebrationTask, p);
    return out;
}

} // namespace cfg
