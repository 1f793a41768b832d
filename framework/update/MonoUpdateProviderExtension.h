#pragma once
// The hub's six operations for any caller, guarded: while the application quits the hub is gone
// and the call does nothing (a view closing during quit must not recreate it). The first argument
// is whoever calls and plays no part.
#include "framework/update/UpdateManager.h"

namespace Lumo::Manager::MonoUpdateProviderExtension {

void AddUpdateListener(const void* self, const UpdateManager::Callback& fn);
void RemoveUpdateListener(const void* self, const UpdateManager::Callback& fn);
void AddLateUpdateListener(const void* self, const UpdateManager::Callback& fn);
void RemoveLateUpdateListener(const void* self, const UpdateManager::Callback& fn);
void AddFixedUpdateListener(const void* self, const UpdateManager::Callback& fn);
void RemoveFixedUpdateListener(const void* self, const UpdateManager::Callback& fn);

} // namespace Lumo::Manager::MonoUpdateProviderExtension
