#pragma once
// What the tutorial asks of features that are not built yet. FIXME: the condition-triggered gift
// packs (payments) answer "no gift pack waits on the home screen" until they land and set the hook.
#include <functional>

namespace Game::Runtime {

struct GuideNeighbours {
    // GiftTriggerSystem.IsHaveGiftShowInMainView.
    static inline std::function<bool()> HaveGiftShowInMainView;

    static bool IsHaveGiftShowInMainView() { return HaveGiftShowInMainView && HaveGiftShowInMainView(); }
};

} // namespace Game::Runtime
