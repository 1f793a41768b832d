#pragma once
// A listener registration a test holds for its scope: ended when the holder goes, on every path
// out of the case (a failed assertion included), so a listener never outlives what it captured.
//     TestSupport::Registration statuses = bus.Register<Event>(listener);
#include <utility>

#include "engine/core/Unregister.h"

namespace TestSupport {

class Registration {
public:
    Registration() = default;
    Registration(Engine::UnregisterPtr handle) : handle_(std::move(handle)) {}
    Registration(Registration&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            End();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Registration() { End(); }

    // Ends it now; again: nothing.
    void End() {
        if (auto handle = std::exchange(handle_, nullptr)) handle->Unregister();
    }

private:
    Engine::UnregisterPtr handle_;
};

} // namespace TestSupport
