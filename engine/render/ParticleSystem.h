#pragma once
// A particle effect's playback on the frame clock. No particle is simulated one by one: a playing
// system emits for `main.duration` seconds (again and again when looping) after its start delay,
// and what it emitted lives `main.startLifetime` seconds more, so IsAlive holds until then.
// Stopping ends the emission; clearing removes what was emitted.
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public Renderer {
public:
    template <class V> void Fields(V& v) {
        Renderer::Fields(v);
        v("main", main);
    }
    struct MainModule {
        template <class V> void Fields(V& v) {
            v("duration", duration);
            v("loop", loop);
            v("startDelay", startDelay);
            v("startLifetime", startLifetime);
            v("simulationSpeed", simulationSpeed);
            v("playOnAwake", playOnAwake);
            v("useUnscaledTime", useUnscaledTime);
        }
        float duration = 5; // seconds of one emission cycle
        bool loop = true;
        // The start delay, seconds. Delays here are constants, so the delay and its multiplier
        // are one number: StartDelayMultiplier() reads and writes it.
        float startDelay = 0;
        float startLifetime = 5;   // seconds an emitted particle lives
        float simulationSpeed = 1; // playback speed factor
        bool playOnAwake = true;
        bool useUnscaledTime = false;

        float StartDelayMultiplier() const { return startDelay; }
        void SetStartDelayMultiplier(float v) { startDelay = v; }
    };

    MainModule main;

    // Starts (or resumes when paused) this system, and with `withChildren` the systems on the
    // active objects below. A system that plays goes on as it is.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes what was emitted; emission goes on.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && emitting_ && delayLeft_ <= 0; }
    bool IsStopped() const { return !playing_ && !paused_ && lingering_ <= 0; }
    // Playing, or with emitted particles still living; with children, any of them.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current emission cycle.
    float Time() const { return static_cast<float>(time_); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderStep;
    void Advance(float scaledDelta, float unscaledDelta);
    template <class F> void ForEach(bool withChildren, F&& fn);

    bool playing_ = false, paused_ = false, emitting_ = false;
    bool emittedAny_ = false; // emission time has passed since Play
    double time_ = 0;
    double delayLeft_ = 0;
    double lingering_ = 0; // seconds the emitted particles still live once emission has ended
};

} // namespace Engine
