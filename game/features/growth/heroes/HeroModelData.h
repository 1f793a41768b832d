#pragma once
// The hero roster in the archive ("Game.Runtime.Model.HeroModelData"): one entry per hero that has
// ever been saved, keyed by hero id. A new save holds every table hero at level 1.
#include <cstdint>
#include <string_view>
#include <tsl/ordered_map.h>

namespace Game::Runtime {

struct HeroData {
    int32_t Id = 0;
    int16_t Level = 1;
    int32_t Num = 0; // spare copies held toward upgrades
    bool IsHave = false;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Level", Level);
        v("Num", Num);
        v("IsHave", IsHave);
    }
};

struct HeroModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.HeroModelData";

    tsl::ordered_map<int32_t, HeroData> Heroes;

    template <class V> void Fields(V& v) { v("Heroes", Heroes); }
};

} // namespace Game::Runtime
