/*
 * Derives hero copies, story-step checks and the strengthening order from single rows, and
 * collects a stage's levels or story steps by scanning the whole table. The row lists hold
 * pointers to the tables' own rows and are empty for an unknown stage.
 */
#include "config/tables/custom/CustomTables.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterCustomTables(TableRegistry&);

namespace {

// True for an empty string too. The unsigned char parameter matters: isspace is undefined for
// negative char values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

int32_t CustomLevelCfg::HeroCopies(const ConfigMap<int32_t, int32_t>& heroUpStarNeedNum) const {
    int64_t copies = 1;
    for (auto& [star, need] : heroUpStarNeedNum) {
        // Stops at the first higher star, so the result depends on the map's order: needs 2, 3, 5
        // for stars 1, 2, 3 with HeroStar 2 give 1 + 2 + 3 = 6.
        if (star > HeroStar) break;
        copies += need;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(copies, 0, std::numeric_limits<int32_t>::max()));
}

bool CustomStoryCfg::KeepsMusic() const {
    return IsBlank(BGM);
}

bool CustomStoryCfg::HasDialog() const {
    return !IsBlank(DialogContent);
}

std::array<StrengthenProgress, 4> StrengthenOrder(const StrengthenAssistantCfg& row,
                                                  const std::array<float, 4>& current) {
    // Must stay in StrengthenType order, since the index is cast to the type and also picks the
    // current value.
    const int32_t targets[4] = {row.EquipAveLevel, row.XiuWeiLevel, row.CheatsAveLevel, row.HeroAveLevel};
    std::array<StrengthenProgress, 4> out{};
    for (int i = 0; i < 4; ++i) {
        float p = targets[i] > 0 ? current[static_cast<size_t>(i)] / static_cast<float>(targets[i])
                                 : std::numeric_limits<float>::infinity();
        out[static_cast<size_t>(i)] = {static_cast<StrengthenType>(i), p};
    }
    // Targets 10, 20, 0, 5 with current values 5, 5, 3, 5 give 0.5, 0.25, infinity, 1, so the
    // order is XiuWei, Equip, Hero, Cheats.
    std::stable_sort(out.begin(), out.end(), [](const StrengthenProgress& a, const StrengthenProgress& b) {
        return a.progress < b.progress;
    });
    return out;
}

std::vector<const CustomLevelCfg*> CustomLevel::OfStage(int32_t stage) const {
    std::vector<const CustomLevelCfg*> rows;
    for (const CustomLevelCfg* row : DataList())
        if (row->Stage == stage) rows.push_back(row);
    return rows;
}

std::vector<const CustomStoryCfg*> CustomStory::OfStage(int32_t stage) const {
    std::vector<const CustomStoryCfg*> rows;
    for (const CustomStoryCfg* row : DataList())
        if (row->Stage == stage) rows.push_back(row);
    return rows;
}

} // namespace cfg
