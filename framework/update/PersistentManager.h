#pragma once
// Owns the persistent root "PersistentRoot", the scene object that survives scene changes and
// under which framework services hang their own objects.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lumo::Manager {

class PersistentManager : public Engine::Behaviour {
public:
    // The root's component, or null before Init (and once the root is gone).
    static PersistentManager* Instance() { return _instance.Get(); }
    // Creates the root when there is no live one; a second call does nothing.
    static void Init();
    // The start-up hook: the application calls it once, before the first scene loads.
    static void OnInitialized() { Init(); }

    const char* TypeName() const override { return "PersistentManager"; }

private:
    static inline Engine::Ref<PersistentManager> _instance;
};

} // namespace Lumo::Manager
