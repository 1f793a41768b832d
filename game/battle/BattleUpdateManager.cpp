#include "game/battle/BattleUpdateManager.h"

namespace Game::Battle {

void BattleUpdateManager::Add(List& list, const Callback& fn) {
    if (fn.IsEmpty()) return;
    auto next =
        list ? std::make_shared<std::vector<Callback>>(*list) : std::make_shared<std::vector<Callback>>();
    next->push_back(fn);
    list = std::move(next);
}

void BattleUpdateManager::Remove(List& list, const Callback& fn) {
    if (!list) return;
    for (size_t i = list->size(); i-- > 0;) {
        if (!((*list)[i] == fn)) continue;
        if (list->size() == 1) {
            list.reset();
            return;
        }
        auto next = std::make_shared<std::vector<Callback>>(*list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list = std::move(next);
        return;
    }
}

void BattleUpdateManager::Run(const List& list) const {
    if (_isPause || !list) return;
    List snapshot = list;
    for (const Callback& fn : *snapshot)
        fn();
}

} // namespace Game::Battle
