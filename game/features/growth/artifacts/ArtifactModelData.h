#pragma once
// The artifacts in the archive ("Game.Runtime.Model.ArtifactModelData"): the undressed owned
// artifacts by id, the dressed ones by slot (from 1) and the quench counts of at least 1. The
// unlocked slot count is never saved: it follows the chapter progress.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct ArtifactData {
    int32_t Id = 0;
    int32_t Level = 0;
    int16_t Star = 1;
    int32_t Num = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("Star", Star);
        v("Num", Num);
    }
};

struct ArtifactModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.ArtifactModelData";

    tsl::ordered_map<int32_t, ArtifactData> AlreadyHaveArtifacts; // by artifact id
    tsl::ordered_map<int32_t, ArtifactData> DressedArtifacts;     // by slot number
    tsl::ordered_map<int32_t, int32_t> ArtifactQuenChing;         // by artifact id

    template <class V> void Fields(V& v) {
        v("AlreadyHaveArtifacts", AlreadyHaveArtifacts);
        v("DressedArtifacts", DressedArtifacts);
        v("ArtifactQuenChing", ArtifactQuenChing);
    }
};

} // namespace Game::Runtime
