#pragma once
// The build recommendations the player has looked at, in the archive
// ("Game.Runtime.Model.GenreRecommend.GenreRecommendData"; older builds wrote it as
// "Game.Runtime.Model.GenreRecommendData", which is still read): recommendation id -> seen. Empty for a new
// player; a missing id is unseen, and a flag only ever moves to true.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct GenreRecommendData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.GenreRecommend.GenreRecommendData";
    static constexpr std::string_view FormerStorageType = "Game.Runtime.Model.GenreRecommendData";

    tsl::ordered_map<int32_t, bool> RedDotShowDic;

    template <class V> void Fields(V& v) { v("RedDotShowDic", RedDotShowDic); }
};

} // namespace Game::Runtime
