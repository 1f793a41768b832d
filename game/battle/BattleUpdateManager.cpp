/*
 * Swaps in edited callback lists and runs one of them per call.
 */
#include "game/battle/BattleUpdateManager.h"

namespace Game::Battle {

void BattleUpdateManager::Add(List& list, const Callback& fn) {
    Lumo::Manager::SnapshotAdd(list, fn);
}

void BattleUpdateManager::Remove(List& list, const Callback& fn) {
    Lumo::Manager::SnapshotRemove(list, fn);
}

void BattleUpdateManager::Run(const List& list) const {
    if (_isPause || !list) return;
    // This copy keeps the list alive if a callback replaces it.
    List snapshot = list;
    for (const Callback& fn : *snapshot)
        fn();
}

} // namespace Game::Battle
