#pragma once
// Main-chapter progress in the archive ("Game.Runtime.Model.ChapterModleData"). A new save
// starts at chapter 1 level 1.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct ChapterModleData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.ChapterModleData";

    int32_t HighestChapter = 1;
    int32_t HighestLevel = 1;
    tsl::ordered_map<int32_t, bool> PassReWardIsAchivedList; // claimed pass-reward row ids
    int32_t FastChallengeStatus = 0;

    template <class V> void Fields(V& v) {
        v("HighestChapter", HighestChapter);
        v("HighestLevel", HighestLevel);
        v("PassReWardIsAchivedList", PassReWardIsAchivedList);
        v("FastChallengeStatus", FastChallengeStatus);
    }
};

} // namespace Game::Runtime
