#pragma once
// Ends registrations when a scene object is destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "framework/events/IUnregister.h"

namespace Engine {
class SceneObject;
}

namespace Lumo::Event {

class UnregisterOnDestroyTrigger final : public Engine::Component {
public:
    UnregisterOnDestroyTrigger() = default;
    UnregisterOnDestroyTrigger(const UnregisterOnDestroyTrigger&) = delete;
    ~UnregisterOnDestroyTrigger() override;

    // A handle already held is not added twice.
    void AddUnregister(const UnregisterPtr& unregister);
    void RemoveUnregister(const UnregisterPtr& unregister);

protected:
    void OnDestroy() override;

private:
    void UnregisterAll() noexcept;

    std::vector<UnregisterPtr> _unregisters; // a set; kept in insertion order
};

struct UnregisterExtension {
    // Throws NullReferenceError for a null or destroyed object.
    static void UnregisterWhenObjectDestroyed(const UnregisterPtr& self, Engine::SceneObject* gameObject);
};

} // namespace Lumo::Event
