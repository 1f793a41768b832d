/*
 * Holds one shared set of callbacks for the whole process and swaps in an empty set on reset.
 */
#include "game/features/growth/advice/StrengthenAssistantServices.h"
#include "engine/core/ProcessReset.h"

namespace Game::Runtime {

StrengthenAssistantNeighbours& StrengthenAssistantServices::Neighbours() {
    static StrengthenAssistantNeighbours n;
    return n;
}

bool StrengthenAssistantServices::IsFirstFailureGiftShow() {
    auto& ask = Neighbours().IsFirstFailureGiftShow;
    // An unset callback gives false, as calling an empty std::function would throw.
    return ask && ask();
}

void StrengthenAssistantServices::Reset() {
    Neighbours() = StrengthenAssistantNeighbours{};
}

namespace {
const Engine::ProcessReset kReset(&StrengthenAssistantServices::Reset);
} // namespace

} // namespace Game::Runtime
