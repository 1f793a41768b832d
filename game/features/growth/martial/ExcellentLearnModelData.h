#pragma once
// Martial studies in the archive ("Game.Runtime.Model.ExcellentLearn.ExcellentLearnModelData"):
// the study tier, the books of the study list, the package and the career slots, the quick
// decomposition ticks, the freed instance ids and the daily tier jumps. A new archive holds empty
// collections and zeros.
#include <cstdint>
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

namespace Game::Runtime {

// One martial-study book. `Id` is its ExcellentLearn row and also its item id; `OnlyId` tells the
// books apart (0 for a book shown from the store, which has none).
struct JueXueItem {
    int32_t Id = 0;
    int32_t OnlyId = 0;
    int16_t Level = 1;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("OnlyId", OnlyId);
        v("Level", Level);
    }
};

// Where a book lives, for the detail popup and the operations it offers.
enum class ElEquipType : int32_t { Study = 0, JueXue = 1, Store = 2 };

// Instance ids freed by decomposition, oldest first; saved as an array in that order.
struct OnlyIdQueue : std::deque<int32_t> {
    using std::deque<int32_t>::deque;
};
void to_json(nlohmann::json& j, const OnlyIdQueue& queue);
void from_json(const nlohmann::json& j, OnlyIdQueue& queue);
void from_json(const nlohmann::ordered_json& j, OnlyIdQueue& queue);

struct ExcellentLearnModelData {
    static constexpr std::string_view StorageType =
        "Game.Runtime.Model.ExcellentLearn.ExcellentLearnModelData";

    int32_t CurStudyHeroIndex = 0;
    std::vector<JueXueItem> GainBookList; // newest first
    std::vector<JueXueItem> Package;
    // Worn books by career id; careers wearing nothing are left out.
    tsl::ordered_map<int32_t, std::vector<JueXueItem>> EquipSlots;
    tsl::ordered_map<int32_t, bool> QualityCheckStatus; // by TypeQuality value
    OnlyIdQueue OnlyIds;
    int32_t OnlyId = 0; // the highest instance id issued
    int32_t UseGuoHeroRemainCount = 0;
    double DataTimeRefresh = 0; // Unix seconds of the last daily refresh
    int64_t TotalConsumZHYNum = 0;

    template <class V> void Fields(V& v) {
        v("CurStudyHeroIndex", CurStudyHeroIndex);
        v("GainBookList", GainBookList);
        v("Package", Package);
        v("EquipSlots", EquipSlots);
        v("QualityCheckStatus", QualityCheckStatus);
        v("OnlyIds", OnlyIds);
        v("OnlyId", OnlyId);
        v("UseGuoHeroRemainCount", UseGuoHeroRemainCount);
        v("DataTimeRefresh", DataTimeRefresh);
        v("TotalConsumZHYNum", TotalConsumZHYNum);
    }
};

} // namespace Game::Runtime
