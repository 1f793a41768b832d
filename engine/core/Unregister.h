#pragma once
// Handles that end a registration: what a listener list hands back so its listener can be taken
// off without rebuilding the listener (UI events, the framework's event lists).
#include <memory>

#include "engine/core/Action.h"

namespace Engine {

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
    explicit CustomUnregister(Action<> onUnregister) : onUnregister_(std::move(onUnregister)) {}
    // Acts at most once.
    void Unregister() override {
        Action<> call = std::move(onUnregister_);
        onUnregister_ = Action<>();
        if (call) call();
    }

private:
    Action<> onUnregister_;
};

} // namespace Engine
