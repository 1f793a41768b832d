#include "framework/events/UnregisterOnDestroyTrigger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Event {

UnregisterOnDestroyTrigger::~UnregisterOnDestroyTrigger() {
    // The engine sends no destroy notice to a component whose object was never active; its
    // listeners must still end, or they would call into a dead view.
    UnregisterAll();
}

void UnregisterOnDestroyTrigger::AddUnregister(const UnregisterPtr& unregister) {
    if (!unregister) return;
    if (std::find(_unregisters.begin(), _unregisters.end(), unregister) == _unregisters.end())
        _unregisters.push_back(unregister);
}

void UnregisterOnDestroyTrigger::RemoveUnregister(const UnregisterPtr& unregister) {
    std::erase(_unregisters, unregister);
}

void UnregisterOnDestroyTrigger::OnDestroy() {
    UnregisterAll();
}

void UnregisterOnDestroyTrigger::UnregisterAll() noexcept {
    auto handles = std::move(_unregisters);
    _unregisters.clear();
    for (auto& h : handles) {
        try {
            h->Unregister();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        }
    }
}

void UnregisterExtension::UnregisterWhenObjectDestroyed(const UnregisterPtr& self,
                                                        Engine::SceneObject* gameObject) {
    if (Engine::IsNull(gameObject))
        throw NullReferenceError("Object reference not set to an instance of an object.");
    gameObject->GetOrAddComponent<UnregisterOnDestroyTrigger>()->AddUnregister(self);
}

} // namespace Lumo::Event
