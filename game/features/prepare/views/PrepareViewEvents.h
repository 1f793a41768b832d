#pragma once
// The events the run's screens define, on the architecture's bus.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace cfg::Heros {
struct HeroCfg;
}

namespace Game::Runtime {

// The recruit view's refresh controls shown or hidden (a guide step).
struct ShowRefreshEvent {
    bool IsShow = false;
};
// Offers a guide step hands the recruit view.
struct ChangeRecruitHerosEvent {
    std::vector<const cfg::Heros::HeroCfg*> HeroCfgList;
};
struct GenRefreshViewOpenCompleteEvent {};
struct GenRefreshViewCloseCompleteEvent {};
// A paid gen refresh: the offer cards play their refresh effect at the next fill.
struct GenRefreshEvent {};
// The career popup closed (a guide step waits for it).
struct CareerTipsOverEvent {};

// The formation view's drag: the place entered, the place dragged, the finger's point, the drop.
struct RefreshPointStayHeroCfgEvent {
    int32_t position = 0;
};
struct RefreshDragingPointHeroCfgEvent {
    int32_t position = 0;
};
struct HeroPositionOnDratEvent {
    Engine::Vector3 Pdelta;
};
struct HeroPositionExChangeEvent {};

} // namespace Game::Runtime
