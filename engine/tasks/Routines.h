#pragma once
// Timed routines owned by a component. A routine is a Task coroutine whose first step runs at once;
// each step ends with a wait (NextFrame(), WaitForEndOfFrame(), Delay(s), Delay(s, Realtime),
// co_await of another task). It stops when it ends, when stopped by handle, when its component's
// routines are stopped, or when the component is destroyed: its current wait then ends with
// OperationCanceledException at the next tick, the frame unwinds and no code after the wait runs.
// Tasks the routine starts inherit the same token. A failure inside is logged.
//
//     Routines::Start(this, [this]() -> Task<> {
//         for (;;) { Blink(); co_await Delay(0.5, DelayType::Realtime); }
//     });
//
// The callable is kept alive until the routine ends, so a lambda may capture.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace Engine {

namespace detail {

struct RoutineState {
    CancellationTokenSource stop;
    CancellationToken token; // owner destroyed or stopped
    const Component* owner = nullptr;
    std::shared_ptr<Lifetime> ownerLife;
    bool finished = false;
};

// Null (with an error logged) when the owner is null or destroyed.
std::shared_ptr<RoutineState> NewRoutine(Component* owner);

template <class Fn> Task<void> RunRoutine(std::shared_ptr<RoutineState> state, Fn fn) {
    try {
        co_await std::invoke(fn);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("A routine failed with an exception of unknown type");
    }
    state->finished = true;
}

} // namespace detail

// Safe to hold after the routine ended or its owner died.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : s_(std::move(s)) {}

    bool IsRunning() const {
        return s_ && !s_->finished && !s_->stop.IsCancellationRequested() && s_->ownerLife->alive;
    }
    // Stopping a routine that already ended does nothing; a routine may stop itself.
    void Stop() const {
        if (s_) s_->stop.Cancel();
    }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.s_ == b.s_; }

private:
    std::shared_ptr<detail::RoutineState> s_;
};

namespace Routines {

// `fn()` returns a Task (a coroutine); it runs now, up to its first wait.
template <class F> RoutineHandle Start(Component* owner, F&& fn) {
    using Fn = std::decay_t<F>;
    static_assert(detail::EngineAwaitable<std::invoke_result_t<Fn&>>,
                  "Routines::Start takes a callable that returns a Task");
    auto state = detail::NewRoutine(owner);
    if (!state) return {};
    {
        // The routine belongs to its owner alone, not to whoever started it.
        detail::AmbientOverride ambient(&state->token);
        detail::RunRoutine<Fn>(state, Fn(std::forward<F>(fn))).Forget();
    }
    return RoutineHandle(std::move(state));
}

inline void Stop(const RoutineHandle& handle) {
    handle.Stop();
}

// Stops every routine running on that component.
void StopAll(const Component* owner);

} // namespace Routines

} // namespace Engine
