/*
 * Implements the tween and sequence handles as thin calls on a shared TweenCore. A call first
 * locks the weak reference and does nothing if the tween is gone or killed. Playback controls then
 * go through TopLevel, which refuses tweens nested in a sequence, while settings write straight
 * into the core's fields. Sequence methods check that the timeline may still change, then the
 * seconds, then the tween to add, before placing it. Bad arguments are logged, and the chain goes
 * on with the handle unchanged.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenService.h"

namespace Engine {

using detail::SequenceCore;
using detail::TweenCore;
using detail::TweenerBase;

namespace {

// Lets a null tween through without a warning, so calls on an ended tween stay silent and only
// nested ones are reported.
std::shared_ptr<TweenCore> TopLevel(const std::shared_ptr<TweenCore>& c, const char* operation) {
    if (c && c->parent) {
        Log::Warning(std::string("Tween::") + operation +
                     ": the tween is inside a sequence and follows it; control the sequence instead");
        return nullptr;
    }
    return c;
}

// isfinite comes first because it also turns away NaN and infinity; 0 is allowed.
bool ValidSeconds(float seconds, const char* operation) {
    if (std::isfinite(seconds) && seconds >= 0) return true;
    Log::Error(std::string(operation) + ": seconds must be a finite number of at least 0, got " +
               std::to_string(seconds));
    return false;
}

} // namespace

TweenHandle::TweenHandle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

// A killed core can still be in memory while something else holds it, so the flag is checked as
// well as the pointer. The returned pointer keeps the core alive for as long as the caller holds
// it.
std::shared_ptr<TweenCore> TweenHandle::Lock() const {
    auto c = core_.lock();
    return c && !c->killed ? c : nullptr;
}

bool TweenHandle::IsActive() const {
    return Lock() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto c = Lock();
    return c && !c->paused && !c->atEnd;
}

bool TweenHandle::IsComplete() const {
    auto c = Lock();
    return c && c->atEnd;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    auto c = Lock();
    if (!c) return 0;
    // `pos` counts the delay too, so it is below `delay` while the tween waits; the max turns that
    // into 0 played seconds.
    const double t = std::max(0.0, c->pos - c->delay);
    const double d = c->LoopDuration();
    // With a delay of 1, loops of 2 seconds and pos 6, this is 5 over all loops and 1 within the
    // current one. A zero-length loop also leaves here, since fmod by 0 is NaN.
    if (includeLoops || d <= 0) return static_cast<float>(t);
    // At the end fmod would wrap to 0, though the last loop has been played in full.
    if (c->atEnd) return static_cast<float>(d);
    return static_cast<float>(std::fmod(t, d));
}

float TweenHandle::Duration(bool includeLoops) const {
    auto c = Lock();
    if (!c) return 0;
    const double d = c->LoopDuration();
    if (!includeLoops) return static_cast<float>(d);
    const int64_t n = c->LoopCount();
    // A negative loop count stands for infinite loops.
    return n < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(d * static_cast<double>(n));
}

int TweenHandle::CompletedLoops() const {
    auto c = Lock();
    if (!c) return 0;
    // Taken from the count rather than the division below, which could round down to one loop less
    // at the end.
    if (c->atEnd) return static_cast<int>(c->LoopCount());
    const double d = c->LoopDuration();
    if (d <= 0) return 0;
    // A delay of 1, loops of 2 seconds and pos 6 give floor(2.5) = 2.
    return static_cast<int>(std::floor(std::max(0.0, c->pos - c->delay) / d));
}

void TweenHandle::Pause() const {
    if (auto c = TopLevel(Lock(), "Pause")) c->paused = true;
}

void TweenHandle::Play() const {
    if (auto c = TopLevel(Lock(), "Play")) c->paused = false;
}

void TweenHandle::Restart() const {
    // The detail:: prefix is needed here and in the next two methods: the plain name would find
    // the member function itself.
    if (auto c = TopLevel(Lock(), "Restart")) detail::Restart(*c);
}

void TweenHandle::Complete() const {
    if (auto c = TopLevel(Lock(), "Complete")) detail::Complete(*c);
}

void TweenHandle::Kill(bool complete) const {
    auto c = TopLevel(Lock(), "Kill");
    if (!c) return;
    // Completing can run user callbacks. `c` holds the core through both calls, so it is still in
    // memory for Kill whatever they do.
    if (complete) detail::Complete(*c);
    detail::Kill(*c);
}

void TweenHandle::SetDelayImpl(float seconds) const {
    // Settings use Lock rather than TopLevel, so they also work on a nested tween. Invalid seconds
    // leave the old delay in place.
    if (auto c = Lock(); c && ValidSeconds(seconds, "Tween::SetDelay")) c->delay = seconds;
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) const {
    auto c = Lock();
    if (!c) return;
    // Stores every negative count as -1 and raises 0 to 1, so the field is never 0.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}

void TweenHandle::SetUnscaledTimeImpl(bool unscaled) const {
    if (auto c = Lock()) c->unscaledTime = unscaled;
}

void TweenHandle::SetAutoKillImpl(bool autoKill) const {
    if (auto c = Lock()) c->autoKill = autoKill;
}

void TweenHandle::SetTargetImpl(Object* target) const {
    auto c = Lock();
    if (!c) return;
    // The address alone cannot tell whether the object still exists, so its lifetime state is
    // stored beside it. Null clears both.
    c->targetLife = target ? target->LifetimeState() : nullptr;
    c->targetAddress = target;
}

void TweenHandle::SetCallbackImpl(Callback which, std::function<void()> fn) const {
    auto c = Lock();
    if (!c) return;
    // An empty function becomes a null pointer, so passing one removes the callback. Each event
    // has one slot: setting it again replaces the earlier function.
    TweenCore::Callback cb = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
    switch (which) {
    case Callback::Start:
        c->onStart = std::move(cb);
        break;
    case Callback::Update:
        c->onUpdate = std::move(cb);
        break;
    case Callback::Complete:
        c->onComplete = std::move(cb);
        break;
    case Callback::Kill:
        c->onKill = std::move(cb);
        break;
    }
}

// ---- value tweens -------------------------------------------------------------------------

namespace {
// Null for an ended tween and for a sequence, which makes the cast valid. The raw pointer does not
// keep the tween alive.
TweenerBase* AsTweener(const std::shared_ptr<TweenCore>& c) {
    return c && !c->IsSequence() ? static_cast<TweenerBase*>(c.get()) : nullptr;
}
} // namespace

Tween Tween::SetEase(Ease ease) const {
    if (auto* t = AsTweener(Lock())) {
        t->ease = ease;
        // Drops a curve set earlier, so that the latest SetEase call decides.
        t->curve = nullptr;
    }
    return *this;
}

Tween Tween::SetEase(EaseFunction curve) const {
    auto* t = AsTweener(Lock());
    if (!t) return *this;
    // Calling an empty std::function throws, so it is refused here and the previous ease stays.
    if (!curve) {
        Log::Error("Tween::SetEase: the curve is empty");
        return *this;
    }
    t->curve = std::move(curve);
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (auto* t = AsTweener(Lock())) t->relative = relative;
    return *this;
}

Tween Tween::From() const {
    if (auto* t = AsTweener(Lock())) {
        // From moves the value at once, so it is refused once playback has begun.
        if (t->started)
            Log::Error("Tween::From: the tween has started playing; call From where it is made");
        else
            t->From();
    }
    return *this;
}

// ---- sequences ----------------------------------------------------------------------------

namespace {

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& c) {
    return c && c->IsSequence() ? static_cast<SequenceCore*>(c.get()) : nullptr;
}

// The tween to add, or null (with the reason logged).
std::shared_ptr<TweenCore> Addable(SequenceCore& seq, const std::shared_ptr<TweenCore>& c,
                                   const char* operation) {
    // The nullptr converts to the empty result, so each check below can log and leave in one
    // statement.
    auto fail = [&](const char* why) {
        Log::Error(std::string("Sequence::") + operation + ": " + why);
        return nullptr;
    };
    if (!c) return fail("the tween is not active");
    if (c->parent) return fail("the tween is in a sequence already");
    // `pos` includes the delay, so a tween that has been waiting out its delay is refused too,
    // even if it has not started.
    if (c->started || c->pos > 0)
        return fail("the tween has started playing; add it in the frame it is made");
    // Walks from the sequence up through its parents. If A contains B, adding A to B passes the
    // parent check above, as A is top-level, but is caught here before it forms a cycle.
    for (TweenCore* p = &seq; p; p = p->parent)
        if (p == c.get()) return fail("a sequence cannot contain itself");
    // Such a tween has no end, so the timeline could not give it a length.
    if (c->loops < 0) return fail("a tween with infinite loops cannot be nested");
    return c;
}

} // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
    auto* seq = AsSequence(Lock());
    if (!seq || !seq->CanChange("Append")) return *this;
    // The current length is the start time: after one tween of 0.5 seconds, the next starts at
    // 0.5.
    if (auto c = Addable(*seq, tween.Lock(), "Append")) seq->Add(seq->LoopDuration(), std::move(c));
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    auto* seq = AsSequence(Lock());
    if (!seq || !seq->CanChange("Join")) return *this;
    // Reuses the start time of the last addition. After appending A (1 second) and B, a joined C
    // starts at 1 together with B.
    if (auto c = Addable(*seq, tween.Lock(), "Join")) seq->Add(seq->lastAt, std::move(c));
    return *this;
}

Sequence Sequence::Insert(float seconds, const TweenHandle& tween) const {
    auto* seq = AsSequence(Lock());
    // The order matters: the null check guards the calls after it, and a sequence that can no
    // longer change is reported before its arguments are looked at.
    if (!seq || !seq->CanChange("Insert") || !ValidSeconds(seconds, "Sequence::Insert")) return *this;
    if (auto c = Addable(*seq, tween.Lock(), "Insert")) seq->Add(seconds, std::move(c));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    auto* seq = AsSequence(Lock());
    if (seq && seq->CanChange("AppendInterval") && ValidSeconds(seconds, "Sequence::AppendInterval"))
        seq->AddInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    auto* seq = AsSequence(Lock());
    // Negative seconds are refused, so this can only move the existing entries later, never before
    // the start.
    if (seq && seq->CanChange("PrependInterval") && ValidSeconds(seconds, "Sequence::PrependInterval"))
        seq->Prepend(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    auto* seq = AsSequence(Lock());
    // The position is the length at the time of this call; tweens appended afterwards do not move
    // the callback.
    if (seq && seq->CanChange("AppendCallback")) seq->AddCallback(seq->LoopDuration(), std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> fn) const {
    auto* seq = AsSequence(Lock());
    if (seq && seq->CanChange("InsertCallback") && ValidSeconds(seconds, "Sequence::InsertCallback"))
        seq->AddCallback(seconds, std::move(fn));
    return *this;
}

} // namespace Engine
