#pragma once
// Which newcomer help prompt was already shown ("Game.Runtime.Model.NewComerHero.
// NewComerHeroModelData"): each is shown at most once per save.
#include <string_view>

namespace Game::Runtime {

struct NewComerHeroModelData {
    static constexpr std::string_view StorageType = "Game.Runtime.Model.NewComerHero.NewComerHeroModelData";

    bool HaveBeenToHero = false;   // the hero recruit prompt was shown
    bool HaveBeenToBattle = false; // the first-battle prompt was shown

    template <class V> void Fields(V& v) {
        v("HaveBeenToHero", HaveBeenToHero);
        v("HaveBeenToBattle", HaveBeenToBattle);
    }
};

} // namespace Game::Runtime
