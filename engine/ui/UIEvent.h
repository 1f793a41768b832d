#pragma once
// The listener list of a control's event (click, value changed, end edit). Listeners are
// comparable actions, so one added as (object, member) is removed with a freshly built equal one;
// invoking works on a snapshot, so a listener may remove itself or others while being called (the
// removal counts from the next invocation).
#include "engine/core/Action.h"

namespace Engine {

template <class... Args> class UIEvent {
public:
    UIEvent() = default;
    // A copied control starts without listeners: they belong to the objects that added them.
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) = delete;

    void AddListener(Action<Args...> listener) { listeners_.Add(std::move(listener)); }
    // Takes out the most recently added equal listener; false when there was none.
    bool RemoveListener(const Action<Args...>& listener) { return listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.Count()); }
    bool HasListener(const Action<Args...>& listener) const { return listeners_.Contains(listener); }
    void Invoke(Args... args) const { listeners_.Invoke(args...); }

private:
    ActionList<Args...> listeners_;
};

} // namespace Engine
