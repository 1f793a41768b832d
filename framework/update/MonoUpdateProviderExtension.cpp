/*
 * Passes each call on to the matching method of the update hub. The method travels as a member
 * pointer to one helper, so the null check on the hub stands in a single place.
 */
#include "framework/update/MonoUpdateProviderExtension.h"

namespace Lumo::Manager::MonoUpdateProviderExtension {

namespace {
// Without a hub the call is dropped, not queued: a listener added at that moment is not registered
// later by itself.
template <class Op> void Forward(Op op, const UpdateManager::Callback& fn) {
    if (UpdateManager* hub = UpdateManager::Instance()) (hub->*op)(fn);
}
} // namespace

void AddUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::AddUpdateListener, fn);
}
void RemoveUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::RemoveUpdateListener, fn);
}
void AddLateUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::AddLateUpdateListener, fn);
}
void RemoveLateUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::RemoveLateUpdateListener, fn);
}
void AddFixedUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::AddFixedUpdateListener, fn);
}
void RemoveFixedUpdateListener(const void*, const UpdateManager::Callback& fn) {
    Forward(&UpdateManager::RemoveFixedUpdateListener, fn);
}

} // namespace Lumo::Manager::MonoUpdateProviderExtension
