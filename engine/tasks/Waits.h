#pragma once
// Waits on the frame loop. Each function returns a description; the wait starts when it is
// awaited, so one description can be awaited again and again (a routine's one-second tick).
// Every wait ends early with OperationCanceledException when its token, or the token of the task
// awaiting it, is cancelled (at the next tick of its phase), or when the world shuts down.
#include <cstdint>
#include <functional>

#include "engine/core/World.h"
#include "engine/tasks/detail/TaskCore.h"

namespace Engine {

enum class DelayType {
    Scaled,   // game time: frozen at time scale 0
    Unscaled, // frame time without the time scale
    Realtime, // Time::RealtimeSinceStartup: the clock itself, not limited by the maximum frame time
};

// Seconds on that clock (the clock timers and delays measure against).
double TimeNow(DelayType type);

namespace detail {

enum class WaitKind : uint8_t { Frames, Tick, Delay, Predicate };

struct WaitDesc {
    WaitKind kind = WaitKind::Frames;
    FramePhase phase = FramePhase::Update;
    DelayType delayType = DelayType::Scaled;
    bool until = true; // predicate: wait until it gives this value
    int frames = 1;
    double seconds = 0;
    std::function<bool()> predicate;
    CancellationToken token;
};

class PhaseAwaiter : public AwaitNode {
public:
    PhaseAwaiter(const WaitDesc& d, PromiseBase* p);
    PhaseAwaiter(WaitDesc&& d, PromiseBase* p);
    bool await_ready();
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume();

    // Scheduler side.
    WaitKind kind;
    FramePhase phase;
    DelayType delayType;
    bool until;
    int frames;
    double seconds;
    int64_t target = 0;  // frame starts or phase ticks to reach
    double deadline = 0; // on the delay's clock
    std::function<bool()> predicate;
    std::exception_ptr error; // a predicate that threw
};

} // namespace detail

class FrameWait {
public:
    explicit FrameWait(detail::WaitDesc d) : d_(std::move(d)) {}
    detail::PhaseAwaiter MakeAwaiter(detail::PromiseBase* p) const& { return {d_, p}; }
    detail::PhaseAwaiter MakeAwaiter(detail::PromiseBase* p) && { return {std::move(d_), p}; }
    detail::PhaseAwaiter operator co_await() const& { return {d_, nullptr}; }
    detail::PhaseAwaiter operator co_await() && { return {std::move(d_), nullptr}; }

private:
    detail::WaitDesc d_;
};

// Resumes at `timing` of the next frame.
FrameWait NextFrame(FramePhase timing = FramePhase::Update, CancellationToken token = {});
// Resumes at the next occurrence of `timing`, which may be in this frame.
FrameWait Yield(FramePhase timing = FramePhase::Update, CancellationToken token = {});
// Resumes at `timing` after `frames` frames have started (1 is NextFrame; 0 or less is Yield).
FrameWait DelayFrame(int frames, FramePhase timing = FramePhase::Update, CancellationToken token = {});
// Resumes at the end of this frame, after every update and late update.
FrameWait WaitForEndOfFrame(CancellationToken token = {});
// Resumes in the update phase once `seconds` have passed on that clock (at the next update when 0).
FrameWait Delay(double seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
// Goes on at once when the predicate already holds, else tests it at every `timing`.
// A predicate that throws ends the wait with its exception.
FrameWait WaitUntil(std::function<bool()> predicate, FramePhase timing = FramePhase::Update,
                    CancellationToken token = {});
FrameWait WaitWhile(std::function<bool()> predicate, FramePhase timing = FramePhase::Update,
                    CancellationToken token = {});

} // namespace Engine
