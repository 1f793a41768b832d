/*
 * Each public add or remove picks one of three lists, and each engine phase runs its own. Changes
 * swap in a new list, so a running pass is not disturbed.
 */
#include "framework/update/UpdateManager.h"

namespace Lumo::Manager {

void UpdateManager::Add(List& list, const Callback& fn) {
    Lumo::Manager::SnapshotAdd(list, fn);
}

void UpdateManager::Remove(List& list, const Callback& fn) {
    Lumo::Manager::SnapshotRemove(list, fn);
}

void UpdateManager::Run(const List& list) {
    if (!list) return;
    // This copy shares ownership. A callback that removes itself as the sole listener resets the
    // member list, and without this reference the vector would be freed in mid-loop.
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
