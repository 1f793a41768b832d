/*
 * Builds descriptions of frame-loop waits and implements the awaiter that carries one out. The
 * factory functions only fill in a WaitDesc; nothing reaches the Scheduler until a co_await turns
 * it into a PhaseAwaiter and await_suspend registers that. Cancellation and predicate failures are
 * recorded in the awaiter's canceled and error fields, and await_resume turns them into
 * exceptions.
 */
#include "engine/tasks/Waits.h"

#include "engine/core/Time.h"
#include "engine/tasks/detail/Scheduler.h"

namespace Engine {

double TimeNow(DelayType type) {
    switch (type) {
    case DelayType::Scaled:
        return Time::GameTime();
    case DelayType::Unscaled:
        return Time::UnscaledTime();
    case DelayType::Realtime:
        return Time::RealtimeSinceStartup();
    }
    return Time::GameTime();
}

namespace detail {

PhaseAwaiter::PhaseAwaiter(const WaitDesc& d, PromiseBase* p)
    : kind(d.kind), phase(d.phase), delayType(d.delayType), until(d.until), frames(d.frames),
      seconds(d.seconds), predicate(d.predicate) {
    promise = p;
    token = d.token;
}

PhaseAwaiter::PhaseAwaiter(WaitDesc&& d, PromiseBase* p)
    : kind(d.kind), phase(d.phase), delayType(d.delayType), until(d.until), frames(d.frames),
      seconds(d.seconds), predicate(std::move(d.predicate)) {
    promise = p;
    token = std::move(d.token);
}

bool PhaseAwaiter::await_ready() {
    // Tested first, so the predicate is not called here once the wait is cancelled. Returning true
    // skips suspension and leaves the throw to await_resume.
    if (CancelRequested() || WaitsClosed()) {
        canceled = true;
        return true;
    }
    if (kind == WaitKind::Predicate) {
        try {
            return predicate() == until;
        } catch (...) {
            error = std::current_exception();
            return true;
        }
    }
    return false;
}

bool PhaseAwaiter::await_suspend(std::coroutine_handle<> h) {
    Scheduler* s = Scheduler::Acquire();
    if (!s) {
        canceled = true;
        return false;
    }
    handle = h;
    s->AddPhaseWait(this);
    // Gives back the ambient token. The early return above skips this, and Reenter then does
    // nothing because the promise was not marked suspended.
    if (promise) promise->Leave();
    return true;
}

void PhaseAwaiter::await_resume() {
    if (promise) promise->Reenter();
    // Tested again because a token may be cancelled while the wait is suspended; cancellation wins
    // over a stored predicate error.
    if (canceled || CancelRequested()) throw OperationCanceledException();
    if (error) std::rethrow_exception(error);
}

} // namespace detail

namespace {
detail::WaitDesc Desc(detail::WaitKind kind, FramePhase phase, CancellationToken token) {
    detail::WaitDesc d;
    d.kind = kind;
    d.phase = phase;
    d.token = std::move(token);
    return d;
}
} // namespace

FrameWait NextFrame(FramePhase timing, CancellationToken token) {
    return FrameWait(Desc(detail::WaitKind::Frames, timing, std::move(token)));
}

FrameWait Yield(FramePhase timing, CancellationToken token) {
    return FrameWait(Desc(detail::WaitKind::Tick, timing, std::move(token)));
}

FrameWait DelayFrame(int frames, FramePhase timing, CancellationToken token) {
    if (frames <= 0) return Yield(timing, std::move(token));
    auto d = Desc(detail::WaitKind::Frames, timing, std::move(token));
    d.frames = frames;
    return FrameWait(std::move(d));
}

FrameWait WaitForEndOfFrame(CancellationToken token) {
    return Yield(FramePhase::EndOfFrame, std::move(token));
}

FrameWait Delay(double seconds, DelayType type, CancellationToken token) {
    auto d = Desc(detail::WaitKind::Delay, FramePhase::Update, std::move(token));
    d.delayType = type;
    // Negative values and NaN both fail the comparison and become 0.
    d.seconds = seconds > 0 ? seconds : 0;
    return FrameWait(std::move(d));
}

FrameWait WaitUntil(std::function<bool()> predicate, FramePhase timing, CancellationToken token) {
    auto d = Desc(detail::WaitKind::Predicate, timing, std::move(token));
    d.predicate = std::move(predicate);
    return FrameWait(std::move(d));
}

FrameWait WaitWhile(std::function<bool()> predicate, FramePhase timing, CancellationToken token) {
    auto d = Desc(detail::WaitKind::Predicate, timing, std::move(token));
    d.predicate = std::move(predicate);
    // await_ready compares the predicate's result with this, so a first result of false ends the
    // wait without suspending.
    d.until = false;
    return FrameWait(std::move(d));
}

} // namespace Engine
