#pragma once
// What the strengthen assistant needs of the gift packs: whether the one-time gift of a first lost
// battle would show now.
#include <cstdint>
#include <functional>

namespace Game::Runtime {

// The gift kind a lost main-chapter battle arms (RecordGiftProgressEvent.Type).
inline constexpr int32_t kGiftTouchFirstFailureInBattle = 6;

struct StrengthenAssistantNeighbours {
    // GiftTriggerSystem.IsHaveOnlyGiftShow(FirstFailureInBattle), set while that system lives;
    // without it no gift shows.
    std::function<bool()> IsFirstFailureGiftShow;
};

struct StrengthenAssistantServices {
    static StrengthenAssistantNeighbours& Neighbours();
    // False while no gift trigger answers.
    static bool IsFirstFailureGiftShow();
    static void Reset();
};

} // namespace Game::Runtime
