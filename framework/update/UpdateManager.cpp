#include "framework/update/UpdateManager.h"

namespace Lumo::Manager {

void UpdateManager::Add(List& list, const Callback& fn) {
    if (fn.IsEmpty()) return;
    auto next =
        list ? std::make_shared<std::vector<Callback>>(*list) : std::make_shared<std::vector<Callback>>();
    next->push_back(fn);
    list = std::move(next);
}

void UpdateManager::Remove(List& list, const Callback& fn) {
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

void UpdateManager::Run(const List& list) {
    if (!list) return;
    List snapshot = list;
    for (const Callback& fn : *snapshot)
        fn();
}

void UpdateManager::AddUpdateListener(const Callback& fn) {
    Add(_updateList, fn);
}
void UpdateManager::RemoveUpdateListener(const Callback& fn) {
    Remove(_updateList, fn);
}
void UpdateManager::AddLateUpdateListener(const Callback& fn) {
    Add(_lateUpdateList, fn);
}
void UpdateManager::RemoveLateUpdateListener(const Callback& fn) {
    Remove(_lateUpdateList, fn);
}
void UpdateManager::AddFixedUpdateListener(const Callback& fn) {
    Add(_fixedUpdateList, fn);
}
void UpdateManager::RemoveFixedUpdateListener(const Callback& fn) {
    Remove(_fixedUpdateList, fn);
}

void UpdateManager::Update() {
    Run(_updateList);
}
void UpdateManager::LateUpdate() {
    Run(_lateUpdateList);
}
void UpdateManager::FixedUpdate() {
    Run(_fixedUpdateList);
}

} // namespace Lumo::Manager
