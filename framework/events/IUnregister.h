#pragma once
// Handles that end a registration, and lists of them that end together.
#include <memory>
#include <vector>

#include "framework/base/Action.h"

namespace Lumo::Event {

class IUnregister {
public:
    virtual ~IUnregister() = default;
    virtual void Unregister() = 0;
};

// Handles are shared: the registrar, a destroy trigger and an unregister list may all hold one,
// and whichever uses it first spends it.
using UnregisterPtr = std::shared_ptr<IUnregister>;

class CustomUnregister final : public IUnregister {
public:
    explicit CustomUnregister(Action<> onUnregister) : _onUnregister(std::move(onUnregister)) {}
    // Acts at most once.
    void Unregister() override {
        Action<> call = std::move(_onUnregister);
        _onUnregister = Action<>();
        if (call) call();
    }

private:
    Action<> _onUnregister;
};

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
