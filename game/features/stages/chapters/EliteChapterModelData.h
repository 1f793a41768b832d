#pragma once
// Elite-chapter progress in the archive ("Game.Runtime.Model.EliteChapter.EliteChapterModelData").
// A new save starts at elite chapter 1 (10001), level 1, with nothing granted.
#include <cstdint>
#include <optional>
#include <string_view>
#include <tsl/ordered_map.h>

#include <vector>

#include "game/features/stages/FlagList.h"

namespace Game::Runtime {

struct EliteChapterModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.EliteChapter.EliteChapterModelData";

    int32_t EliteHighestChapter = 10001;
    int32_t EliteHighestLevel = 1;
    // Granted pass-reward keys (chapter id × 100 + index + 1); null in an old archive.
    std::optional<tsl::ordered_map<int32_t, bool>> PassReWardIsAchivedMap = tsl::ordered_map<int32_t, bool>();
    // The effect choice of the elite run in progress; null loads as three chosen effects.
    std::optional<FlagList> SelectEffectList = FlagList();

    template <class V> void Fields(V& v) {
        v("EliteHighestChapter", EliteHighestChapter);
        v("EliteHighestLevel", EliteHighestLevel);
        v("PassReWardIsAchivedMap", PassReWardIsAchivedMap);
        v("SelectEffectList", SelectEffectList);
    }
};

} // namespace Game::Runtime
