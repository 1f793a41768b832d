/*
 * Keeps the table of handles by id; routines reach it already started.
 */
#include "framework/update/RoutineManager.h"

#include "engine/core/Log.h"

namespace Lumo::Manager {

void RoutineManager::File(const std::string& id, const Engine::RoutineHandle& handle) {
    auto it = _routines.find(id);
    if (it == _routines.end()) {
        _routines.emplace(id, handle);
        return;
    }
    // Stop must come before the overwrite, which replaces the table's handle to the old routine.
    it->second.Stop();
    it->second = handle;
}

void RoutineManager::StopRoutineById(const std::string& id) {
    auto it = _routines.find(id);
    if (it == _routines.end()) {
        Engine::Log::Warning("未找到协程: '" + id + "'");
        return;
    }
    it->second.Stop();
    _routines.erase(it);
}

} // namespace Lumo::Manager
