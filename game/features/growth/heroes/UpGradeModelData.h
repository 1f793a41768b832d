#pragma once
// The cultivation rank in the archive ("Game.Runtime.Model.UpGradeModelData"); 0 in a new archive.
#include <cstdint>
#include <string_view>

namespace Game::Runtime {

struct UpGradeModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.UpGradeModelData";

    int32_t Id = 0;

    template <class V> void Fields(V& v) { v("Id", Id); }
};

} // namespace Game::Runtime
