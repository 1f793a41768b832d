/*
 * Moves tweens and sequences along their timelines and turns each position into setter calls and
 * callbacks. GoTo splits a position into a loop and a time within it, then Advance shows it: a
 * value tween sets its value, a sequence calls GoTo or Rewind on its children. One TweenDrive
 * travels down the whole tree, so a callback at any depth that moves or kills the root stops the
 * outer move. State is therefore written before callbacks run.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine::detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whether moving `c` to `local` would leave it exactly as it is.
bool Unchanged(const TweenCore& c, double local) {
    return c.started && c.pos == local && c.atEnd == (local >= c.Span()) && c.pristine == (local < c.delay);
}

} // namespace

bool TweenDrive::Interrupted() const {
    return root->killed || root->moves != token;
}

// ---- any tween ----------------------------------------------------------------------------

int64_t TweenCore::LoopCountFor(double loopDuration) const {
    if (loopDuration <= 0) return 1;
    if (loops < 0) return parent ? 1 : -1;
    return std::max(loops, 1);
}

// With a delay of 0.5, a loop of 2 seconds and 3 loops this gives 6.5.
double TweenCore::Span() const {
    const double d = LoopDuration();
    const int64_t n = LoopCountFor(d);
    if (n < 0) return kInfinity;
    return delay + (d <= 0 ? 0.0 : d * static_cast<double>(n));
}

TweenCore* TweenCore::Root() {
    TweenCore* c = this;
    while (c->parent)
        c = c->parent;
    return c;
}

TweenStep TweenCore::Fire(const Callback& fn, const TweenDrive& drive) {
    // The local copy keeps the function alive if the callback replaces itself. An exception is
    // logged and does not stop the tween.
    if (Callback keep = fn) Guarded(*keep);
    return drive.Interrupted() ? TweenStep::Interrupted : TweenStep::Ok;
}

TweenStep TweenCore::GoTo(double to, bool callbacks, const TweenDrive& drive) {
    const double span = Span();
    to = std::clamp(to, 0.0, span);
    // Remembered so that onComplete fires on arrival at the end, not on another move to it.
    const bool wasAtEnd = atEnd;
    // State first: a callback below may move this tween again, and its move must win.
    pos = to;
    atEnd = to >= span;
    if (to < delay) {
        // Moving back into the delay restores the start value once; before the first start there
        // is nothing to restore.
        if (!started || pristine) return TweenStep::Ok;
        pristine = true;
        return RenderStart(drive);
    }
    // Runs once per tween: Rewind leaves started set, so a replay reuses the start values and does
    // not fire onStart again.
    if (!started) {
        started = true;
        if (!Startup()) return TweenStep::TargetLost;
        if (callbacks)
            if (auto s = Fire(onStart, drive); s != TweenStep::Ok) return s;
    }
    const double d = LoopDuration();
    const int64_t n = LoopCountFor(d);
    int64_t loop = 0;
    double loopTime = 0;
    if (d > 0) {
        // The end belongs to the last loop. With 3 loops of 2 seconds, plain division would give
        // loop 3 at time 0 instead of loop 2 at time 2. Before the end, 2.5 seconds after the
        // delay is loop 1 at 0.5.
        if (atEnd) {
            loop = n - 1;
            loopTime = d;
        } else {
            const double t = to - delay;
            loop = static_cast<int64_t>(std::floor(t / d));
            loopTime = std::max(0.0, t - static_cast<double>(loop) * d);
            // Rounding in the division can reach n just short of the end.
            if (n > 0 && loop >= n) {
                loop = n - 1;
                loopTime = d;
            }
        }
    }
    pristine = false;
    if (auto s = Advance(loop, loopTime, callbacks, drive); s != TweenStep::Ok) return s;
    if (callbacks)
        if (auto s = Fire(onUpdate, drive); s != TweenStep::Ok) return s;
    if (callbacks && atEnd && !wasAtEnd) return Fire(onComplete, drive);
    return TweenStep::Ok;
}

// Fires no callbacks. Clearing atEnd lets the tween complete again.
TweenStep TweenCore::Rewind(const TweenDrive& drive) {
    pos = 0;
    atEnd = false;
    if (!started || pristine) {
        pristine = true;
        return TweenStep::Ok;
    }
    pristine = true;
    return RenderStart(drive);
}

// ---- value tweens -------------------------------------------------------------------------

float TweenerBase::Progress(int64_t loop, double loopTime) const {
    if (duration <= 0) return 1;
    // Odd yoyo loops mirror the time before easing, so they retrace the same curve: 0.5 seconds
    // into loop 1 of a 2 second tween gives 0.75.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double local = backwards ? duration - loopTime : loopTime;
    const float t = static_cast<float>(std::clamp(local / duration, 0.0, 1.0));
    if (!curve) return EvaluateEase(ease, t);
    // If the curve throws, this linear value is used and the tween goes on.
    float eased = t;
    Guarded([&] { eased = curve(t); });
    return eased;
}

// ---- sequences ----------------------------------------------------------------------------

double SequenceCore::LoopDuration() const {
    double d = intervalEnd;
    for (auto& e : entries)
        d = std::max(d, e.tween ? e.at + e.tween->Span() : e.at);
    return d;
}

bool SequenceCore::CanChange(const char* operation) const {
    // A running ancestor counts too, and pos above 0 catches a sequence still in its delay.
    // Startup fixes the play order, so later entries would be missing from it.
    for (const TweenCore* c = this; c; c = c->parent) {
        if (c->started || c->pos > 0) {
            Log::Error(std::string("Sequence::") + operation +
                       ": the sequence has started playing; build it in the frame it is made");
            return false;
        }
    }
    return true;
}

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    // Having a parent makes the service drop the tween from its own list; from then on the entry's
    // shared pointer holds it.
    tween->parent = this;
    entries.push_back({at, std::move(tween), {}});
    lastAt = at;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
    entries.push_back({at, nullptr, std::move(fn)});
    lastAt = at;
}

void SequenceCore::AddInterval(double seconds) {
    // Measured before intervalEnd changes: adding 0.5 to a 2 second sequence ends it at 2.5 and
    // leaves lastAt at 2.
    const double d = LoopDuration();
    intervalEnd = d + seconds;
    lastAt = d;
}

void SequenceCore::Prepend(double seconds) {
    for (auto& e : entries)
        e.at += seconds;
    intervalEnd += seconds;
    lastAt += seconds;
}

bool SequenceCore::Startup() {
    // Sorts indices so that entries keep their order. Children start later, when the play head
    // reaches them.
    order_.resize(entries.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return entries[a].at < entries[b].at; });
    return TargetAlive();
}

double SequenceCore::InnerOf(int64_t loop, double loopTime, double duration) const {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    return backwards ? duration - loopTime : loopTime;
}

TweenStep SequenceCore::Advance(int64_t loop, double loopTime, bool callbacks, const TweenDrive& drive) {
    if (!TargetAlive()) return TweenStep::TargetLost;
    const double d = LoopDuration();
    // Loop by loop, so every child and callback sees each loop it was part of.
    while (innerLoop_ < loop) {
        if (auto s = MoveInner(InnerOf(innerLoop_, d, d), callbacks, drive); s != TweenStep::Ok) return s;
        ++innerLoop_;
        if (loopType == LoopType::Restart)
            if (auto s = MoveInner(-1, false, drive); s != TweenStep::Ok) return s;
    }
    while (innerLoop_ > loop) {
        if (auto s = MoveInner(InnerOf(innerLoop_, 0, d), callbacks, drive); s != TweenStep::Ok) return s;
        --innerLoop_;
        if (loopType == LoopType::Restart)
            if (auto s = MoveInner(d, false, drive); s != TweenStep::Ok) return s;
    }
    return MoveInner(InnerOf(loop, loopTime, d), callbacks, drive);
}

TweenStep SequenceCore::RenderStart(const TweenDrive& drive) {
    innerLoop_ = 0;
    return MoveInner(-1, false, drive);
}

TweenStep SequenceCore::MoveInner(double x, bool callbacks, const TweenDrive& drive) {
    const double from = inner_;
    if (x == from) return TweenStep::Ok;
    // Set before any callback, since a callback may move this sequence again.
    inner_ = x;
    if (x > from) {
        // Forward: earlier entries first, so a later tween of the same value has the last word.
        for (size_t i : order_) {
            Entry& e = entries[i];
            if (!e.tween) {
                // The start is excluded and the target included: moving from 1 to 3 fires
                // callbacks at 2 and 3, and going back fires those at 2 and 1. Starting from -1
                // lets one at 0 fire.
                if (callbacks && e.at > from && e.at <= x && e.callback) {
                    Guarded(e.callback);
                    if (drive.Interrupted()) return TweenStep::Interrupted;
                }
                continue;
            }
            if (x < e.at) continue;
            TweenCore& c = *e.tween;
            // Past its end a child stays at its span, and Unchanged then skips it, so it stops
            // writing its value.
            const double local = std::min(x - e.at, c.Span());
            if (Unchanged(c, local)) continue;
            if (auto s = c.GoTo(local, callbacks, drive); s != TweenStep::Ok) return s;
        }
    } else {
        // Reverse order lets the earliest tween of a shared value have the last word when undoing.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            Entry& e = entries[*it];
            if (!e.tween) {
                if (callbacks && e.at >= x && e.at < from && e.callback) {
                    Guarded(e.callback);
                    if (drive.Interrupted()) return TweenStep::Interrupted;
                }
                continue;
            }
            TweenCore& c = *e.tween;
            if (!c.started) continue;
            TweenStep s = TweenStep::Ok;
            if (x < e.at) {
                if (!c.pristine || c.pos != 0 || c.atEnd) s = c.Rewind(drive);
            } else {
                const double local = std::min(x - e.at, c.Span());
                if (!Unchanged(c, local)) s = c.GoTo(local, callbacks, drive);
            }
            if (s != TweenStep::Ok) return s;
        }
    }
    return TweenStep::Ok;
}

} // namespace Engine::detail
