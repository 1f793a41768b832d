#pragma once
// One-shot and repeating timers owned by a component (they die with it) or by the world (a null
// owner: they run until cancelled by their handle or until the world is reset). Ticked in the
// update phase, after the tasks. To restart a one-shot timer, cancel it and start a new one. Main
// thread only.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/tasks/Waits.h"

namespace Engine {

// Hook order of the timers in the update phase (after the task scheduler).
inline constexpr int kTimerHookOrder = -900;

struct TimerDef {
    double seconds = 0; // one-shot: delay; repeating: interval (above 0)
    bool repeat = false;
    DelayType time = DelayType::Scaled; // Scaled stops at time scale 0
};

namespace detail {
struct TimerState {
    std::function<void()> onElapsed;
    std::shared_ptr<Lifetime> ownerLife;
    const Component* owner = nullptr;
    double seconds = 0;
    double deadline = 0;
    DelayType time = DelayType::Scaled;
    bool repeat = false;
    bool active = true;
};
} // namespace detail

// Safe to hold after the timer ended or its owner died.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerState> s) : s_(std::move(s)) {}

    // Still going to fire: not cancelled, not fired (one-shot), owner alive.
    bool IsActive() const { return s_ && s_->active && s_->ownerLife->alive; }
    // Cancelling an ended timer does nothing; a timer may cancel itself from its callback.
    void Cancel() const {
        if (s_) s_->active = false;
    }
    friend bool operator==(const TimerHandle& a, const TimerHandle& b) { return a.s_ == b.s_; }

private:
    std::shared_ptr<detail::TimerState> s_;
};

namespace Timers {

// `onElapsed` runs when the time has passed (each interval when repeating; at most once per frame,
// skipping intervals a long frame missed). A null owner gives a timer of the world; an invalid
// definition or a destroyed owner logs an error and gives an inactive handle.
TimerHandle Start(Component* owner, const TimerDef& def, std::function<void()> onElapsed);
TimerHandle Once(Component* owner, double seconds, std::function<void()> onElapsed,
                 DelayType time = DelayType::Scaled);
TimerHandle Repeat(Component* owner, double interval, std::function<void()> onElapsed,
                   DelayType time = DelayType::Scaled);
// Cancels every timer of that component (null: every ownerless timer).
void CancelAll(const Component* owner);

} // namespace Timers

} // namespace Engine
