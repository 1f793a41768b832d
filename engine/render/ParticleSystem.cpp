/*
 * Tracks playback with a few flags and timers. Play arms the start delay, and Advance then spends
 * each frame's time in order: first on the delay, next on emission, last on the lifetime of what
 * was emitted. A system without looping ends by itself when that lifetime has run out. Enabling
 * enters the system in the render service's list, and disabling stops it, clears it and takes it
 * out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/detail/RenderService.h"

namespace Engine {

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& fn) {
    fn(*this);
    if (!withChildren || !GetSceneObject()) return;
    // The search covers this object too, so this system is skipped to keep fn from running on it
    // twice.
    for (ParticleSystem* p : GetSceneObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the time and remaining delay as they were.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.emittedAny_ = false;
        p.time_ = 0;
        p.delayLeft_ = std::max(0.0f, p.main.startDelay);
    });
}

// The lifetime restarts only if emission was under way. A system still in its delay has nothing to
// leave behind, and one that had finished emitting keeps its remaining time.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        // What is still being emitted lives its lifetime from now.
        if (p.playing_ && p.emitting_ && p.emittedAny_) p.lingering_ = std::max(0.0f, p.main.startLifetime);
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.lingering_ = 0;
        p.playing_ = p.paused_ = p.emitting_ = false;
        p.time_ = 0;
        p.delayLeft_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.playing_ || p.lingering_ > 0) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.lingering_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || lingering_ > 0) return true;
    if (!withChildren || !GetSceneObject()) return false;
    for (ParticleSystem* p : GetSceneObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this && (p->playing_ || p->lingering_ > 0)) return true;
    return false;
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
    if (paused_) return;
    double d = static_cast<double>(main.useUnscaledTime ? unscaledDelta : scaledDelta) *
               std::max(0.0f, main.simulationSpeed);
    // Written as a negation so that NaN is turned away along with zero.
    if (!(d > 0)) return;
    if (playing_ && delayLeft_ > 0) {
        // With 0.3 seconds of delay left and a step of 0.5, 0.2 seconds go on to emission in the
        // same frame.
        double used = std::min(delayLeft_, d);
        delayLeft_ -= used;
        d -= used;
    }
    if (playing_ && emitting_ && d > 0) {
        emittedAny_ = true;
        double duration = std::max(0.0f, main.duration);
        time_ += d;
        d = 0;
        if (time_ >= duration) {
            if (main.loop) {
                // Keeps the overshoot: at duration 5, a time of 5.2 wraps to 0.2. A zero duration
                // must not reach fmod, which would give NaN.
                time_ = duration > 0 ? std::fmod(time_, duration) : 0;
            } else {
                // At duration 5, a time of 5.2 leaves 0.2, so a lifetime of 5 drops to 4.8 below.
                d = time_ - duration; // what is left of the frame counts against the lifetime
                time_ = duration;
                emitting_ = false;
                lingering_ = std::max(0.0f, main.startLifetime);
            }
        }
    }
    if (!emitting_ && lingering_ > 0 && d > 0) lingering_ = std::max(0.0, lingering_ - d);
    // A finished system stops by itself once its last particles are gone.
    if (playing_ && !emitting_ && lingering_ <= 0) {
        playing_ = false;
        time_ = 0;
    }
}

void ParticleSystem::OnEnable() {
    detail::RenderService::Get().particles.Add(this);
    // Starts this system alone, as each child follows its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* s = detail::RenderService::Find()) s->particles.Remove(this);
}

} // namespace Engine
