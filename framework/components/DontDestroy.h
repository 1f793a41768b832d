#pragma once
#include "engine/core/Component.h"

namespace Lumo::Components::Common {

// Keeps its scene object (its root, for a child) alive across scene changes.
class DontDestroy : public Engine::Behaviour {
public:
protected:
    void Awake() override;
};

} // namespace Lumo::Components::Common
