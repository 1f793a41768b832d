#pragma once
// The manuals in the archive ("Game.Runtime.Model.CheatsModelData"): every owned manual by id, and
// a copy of the manual in use, null until a manual is first put in use.
#include <cstdint>
#include <optional>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct CheatsAtrData {
    int32_t Id = 0;
    bool IsHave = false;
    int32_t Level = 1;
    int32_t BookNum = 0; // spare copies that pay for level-ups

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("IsHave", IsHave);
        v("Level", Level);
        v("BookNum", BookNum);
    }
};

struct CheatsModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.CheatsModelData";

    tsl::ordered_map<int32_t, CheatsAtrData> RecordHaveCheats;
    std::optional<CheatsAtrData> CheatsUse;

    template <class V> void Fields(V& v) {
        v("RecordHaveCheats", RecordHaveCheats);
        v("CheatsUse", CheatsUse);
    }
};

} // namespace Game::Runtime
