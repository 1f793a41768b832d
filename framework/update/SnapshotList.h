#pragma once
// A callback list that is replaced, never edited, so a run that holds the old list keeps walking
// what it started with while listeners come and go.
#include <cstddef>
#include <memory>
#include <vector>

namespace Lumo::Manager {

template <class Callback> using SnapshotList = std::shared_ptr<const std::vector<Callback>>;

template <class Callback> void SnapshotAdd(SnapshotList<Callback>& list, const Callback& fn) {
    if (fn.IsEmpty()) return;
    auto next =
        list ? std::make_shared<std::vector<Callback>>(*list) : std::make_shared<std::vector<Callback>>();
    next->push_back(fn);
    list = std::move(next);
}

// Removes the most recent entry equal to fn.
template <class Callback> void SnapshotRemove(SnapshotList<Callback>& list, const Callback& fn) {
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

} // namespace Lumo::Manager
