#pragma once
// What the tutorial asks of the condition-triggered gift packs (payments): their GiftTriggerSystem
// sets the hook while it lives; without it no gift pack waits on the home screen.
#include <functional>

namespace Game::Runtime {

struct GuideNeighbours {
    // GiftTriggerSystem.IsHaveGiftShowInMainView.
    static inline std::function<bool()> HaveGiftShowInMainView;

    static bool IsHaveGiftShowInMainView() { return HaveGiftShowInMainView && HaveGiftShowInMainView(); }
};

} // namespace Game::Runtime
