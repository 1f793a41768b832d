/*
 * Advances the listed top-level tweens each frame and carries out moves, completion, restarts and
 * kills. Killing just sets a flag, and Update sweeps the list after its loop, so indices stay
 * valid while callbacks run.
 */
#include "engine/tween/detail/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace Engine::detail {

namespace {

// Marks the whole tree killed without firing onKill, unlike Kill.
void Drop(TweenCore& c) {
    c.killed = true;
    if (c.IsSequence())
        for (auto& e : static_cast<SequenceCore&>(c).entries)
            if (e.tween) Drop(*e.tween);
}

} // namespace

TweenService::TweenService() {
    World::Get().AddHook(FramePhase::Update, kHookOrder, [this] { Update(); });
}

void TweenService::Update() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this pass are past `n` and wait for the next frame.
    const size_t n = active.size();
    for (size_t i = 0; i < n && !shutDown_; ++i) {
        // The copy keeps the core alive and reachable if a callback grows or clears the list.
        std::shared_ptr<TweenCore> c = active[i];
        if (c->killed || c->parent) continue;
        if (!c->TargetAlive()) {
            Kill(*c);
            continue;
        }
        if (c->paused || c->atEnd) continue;
        const float dt = c->unscaledTime ? unscaled : scaled;
        // With time stopped, a new tween still gets one move, while started ones are not shown
        // again.
        if (dt <= 0 && c->started) continue;
        Drive(*c, c->pos + dt);
    }
    std::erase_if(active, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->parent; });
}

void TweenService::OnShutdown() {
    shutDown_ = true;
    for (auto& c : active)
        Drop(*c);
    active.clear();
}

TweenStep Drive(TweenCore& root, double to) {
    // Raising the counter makes the token of any outer move stale, so that move stops. The caller
    // must keep root alive throughout.
    const TweenDrive drive{&root, ++root.moves};
    const TweenStep s = root.GoTo(to, true, drive);
    if (!root.killed && (s == TweenStep::TargetLost || (root.atEnd && root.autoKill))) Kill(root);
    return s;
}

void Complete(TweenCore& root) {
    if (root.killed || root.atEnd) return;
    if (!root.TargetAlive()) {
        Kill(root);
        return;
    }
    if (root.LoopCount() < 0) {
        // Infinite loops end with the loop under way.
        const double d = root.LoopDuration();
        // With delay 1, loops of 2 seconds and pos 6, two loops are done, so loops becomes 3 and
        // the end is 7.
        const double loopsDone = std::floor(std::max(0.0, root.pos - root.delay) / d);
        root.loops = static_cast<int>(std::min(loopsDone + 1, double(std::numeric_limits<int>::max())));
    }
    Drive(root, root.Span());
}

void Restart(TweenCore& root) {
    if (root.killed) return;
    if (!root.TargetAlive()) {
        Kill(root);
        return;
    }
    root.paused = false;
    // Called from onComplete, this clears atEnd, so Drive does not auto-kill the tween.
    const TweenDrive drive{&root, ++root.moves};
    if (root.Rewind(drive) == TweenStep::TargetLost && !root.killed) Kill(root);
}

void Kill(TweenCore& core) {
    if (core.killed) return;
    // Set before onKill, so a nested Kill returns at once.
    core.killed = true;
    if (TweenCore::Callback keep = core.onKill) Guarded(*keep);
    if (core.IsSequence())
        for (auto& e : static_cast<SequenceCore&>(core).entries)
            if (e.tween) Kill(*e.tween);
}

} // namespace Engine::detail
