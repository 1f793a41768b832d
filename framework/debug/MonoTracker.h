#pragma once
// Tells its owner when the scene object carrying it is destroyed, and carries the owner's key for
// the entry (the asset key, the pool's record). Owners add to OnDestroyed and never remove.
#include <any>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace Lumo::Utils::Tracker {

class MonoTracker : public Engine::Behaviour {
public:
    MonoTracker() = default;
    // A copy of a tracked object is not tracked: its copy of the tracker is blank.
    MonoTracker(const MonoTracker& o) : Engine::Behaviour(o) {}

    const char* TypeName() const override { return "MonoTracker"; }

    // Called once, with this tracker, when the carrying object is destroyed.
    Engine::ActionList<MonoTracker*> OnDestroyed;
    std::any Key;

protected:
    void OnDestroy() override;
};

} // namespace Lumo::Utils::Tracker
