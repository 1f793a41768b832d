#pragma once
// The listener list of a control's event (click, value changed, end edit). Listeners are
// comparable actions, so one added as (object, member) is removed with a freshly built equal one;
// invoking works on a snapshot, so a listener may remove itself or others while being called (the
// removal counts from the next invocation). AddListener hands back the same kind of unregister
// handle as the framework's event lists; it holds the list weakly, so it is safe to keep after the
// control is gone.
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Unregister.h"

namespace Engine {

template <class... Args> class UIEvent {
public:
    UIEvent() : listeners_(std::make_shared<ActionList<Args...>>()) {}
    // A copied control starts without listeners: they belong to the objects that added them.
    UIEvent(const UIEvent&) : UIEvent() {}
    UIEvent& operator=(const UIEvent&) = delete;

    // The handle takes this listener off (the most recently added equal one) when used.
    UnregisterPtr AddListener(Action<Args...> listener) {
        listeners_->Add(listener);
        return std::make_shared<CustomUnregister>(
            [weak = std::weak_ptr<ActionList<Args...>>(listeners_), listener = std::move(listener)] {
                if (auto list = weak.lock()) list->Remove(listener);
            });
    }
    // Takes out the most recently added equal listener; false when there was none.
    bool RemoveListener(const Action<Args...>& listener) { return listeners_->Remove(listener); }
    void RemoveAllListeners() { listeners_->Clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_->Count()); }
    bool HasListener(const Action<Args...>& listener) const { return listeners_->Contains(listener); }
    void Invoke(Args... args) const { listeners_->Invoke(args...); }

private:
    std::shared_ptr<ActionList<Args...>> listeners_;
};

} // namespace Engine
