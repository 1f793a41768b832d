#pragma once
// Handles that end a registration, and lists of them that end together.
#include <memory>
#include <vector>

#include "engine/core/Unregister.h"
#include "framework/base/Action.h"

namespace Lumo::Event {

// The handle types live in the engine, whose UI events hand them out too.
using Engine::CustomUnregister;
using Engine::IUnregister;
using Engine::UnregisterPtr;

class IUnregisterList {
public:
    virtual ~IUnregisterList() = default;
    virtual std::vector<UnregisterPtr>& UnregisterList() = 0;
};

struct UnregisterListExtension {
    static void AddToUnregisterList(const UnregisterPtr& self, IUnregisterList& list) {
        list.UnregisterList().push_back(self);
    }
    // In list order, then the list is emptied.
    static void UnregisterAll(IUnregisterList& self) {
        auto& list = self.UnregisterList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) list[i]->Unregister();
        list.clear();
    }
};

} // namespace Lumo::Event
