#pragma once
// The state behind tween handles. Every tween, plain or sequence, is a position on its own
// timeline (delay, then its loops); GoTo moves it there and renders, firing callbacks on the way.
// A sequence renders by moving its children along its inner timeline.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine::detail {

class TweenCore;

enum class TweenStep {
    Ok,
    Interrupted, // a callback moved or killed the top-level tween: the outer move stops
    TargetLost,  // a target died (or its getter or setter threw): the top-level tween is killed
};

// One move of a top-level tween. A callback that moves or kills that tween again bumps its move
// counter; the outer move sees it and stops without touching anything further.
struct TweenDrive {
    TweenCore* root;
    uint32_t token;
    bool Interrupted() const;
};

class TweenCore {
public:
    // Shared so that a callback may replace itself while it runs.
    using Callback = std::shared_ptr<const std::function<void()>>;

    virtual ~TweenCore() = default;
    virtual bool IsSequence() const { return false; }
    // Seconds of one loop.
    virtual double LoopDuration() const = 0;

    // Delay plus every loop; infinity with infinite loops.
    double Span() const;
    // Loops as played: -1 for infinite, and a nested or zero-length tween never loops forever.
    int64_t LoopCount() const { return LoopCountFor(LoopDuration()); }
    int64_t LoopCountFor(double loopDuration) const;
    TweenCore* Root();

    // Moves to `to` seconds on its own timeline (delay included).
    TweenStep GoTo(double to, bool callbacks, const TweenDrive& drive);
    // Back to how things were before it started.
    TweenStep Rewind(const TweenDrive& drive);

    bool TargetAlive() const { return !targetLife || targetLife->alive; }
    bool HasTarget(const Object* target) const { return targetLife && target && targetAddress == target; }
    TweenStep Fire(const Callback& fn, const TweenDrive& drive);

    // Settings.
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool autoKill = true;
    std::shared_ptr<Lifetime> targetLife; // null: no target
    const void* targetAddress = nullptr;  // compared, never dereferenced
    Callback onStart, onUpdate, onComplete, onKill;

    // State.
    double pos = 0;       // seconds on its own timeline
    bool started = false; // start values read, OnStart fired
    bool atEnd = false;
    bool pristine = true; // showing nothing of itself yet (before start, or rewound)
    bool paused = false;
    bool killed = false;
    TweenCore* parent = nullptr; // the sequence driving it
    uint32_t moves = 0;

protected:
    // Reads the start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Shows loop `loop` at `loopTime` seconds into it.
    virtual TweenStep Advance(int64_t loop, double loopTime, bool callbacks, const TweenDrive& drive) = 0;
    // Shows the state before the start.
    virtual TweenStep RenderStart(const TweenDrive& drive) = 0;
};

// A tween of one value, without its value type.
class TweenerBase : public TweenCore {
public:
    double LoopDuration() const override { return duration; }
    virtual void From() = 0;
    float Progress(int64_t loop, double loopTime) const;

    float duration = 0;
    Ease ease = kDefaultEase;
    EaseFunction curve; // overrides `ease` when set
    bool relative = false;
    bool startFixed = false; // From() has set the start and end
};

inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Calls user code (getter, setter, callbacks); an exception is logged and reported as false.
template <class F> bool Guarded(F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("A tween callback threw a non-standard exception");
    }
    return false;
}

template <class T> class Tweener final : public TweenerBase {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    std::function<T(T start, T end)> adjustEnd; // e.g. the short way round for rotations
    T given{};                                  // the end as the caller gave it
    T start{}, end{};

    void From() override {
        if (!TargetAlive()) return;
        T current{};
        if (!Guarded([&] { current = getter(); })) return;
        start = relative ? Add(current, given) : given;
        end = current;
        startFixed = true;
        Guarded([&] { setter(start); });
    }

protected:
    bool Startup() override {
        if (!TargetAlive()) return false;
        if (startFixed) return true;
        return Guarded([&] {
            start = getter();
            end = relative ? Add(start, given) : given;
            if (adjustEnd && !relative) end = adjustEnd(start, end);
        });
    }
    TweenStep Advance(int64_t loop, double loopTime, bool, const TweenDrive&) override {
        return Set(Lerp(start, end, Progress(loop, loopTime)));
    }
    TweenStep RenderStart(const TweenDrive&) override { return Set(start); }

private:
    TweenStep Set(T value) {
        if (!TargetAlive()) return TweenStep::TargetLost;
        return Guarded([&] { setter(value); }) ? TweenStep::Ok : TweenStep::TargetLost;
    }
};

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double at;                        // seconds from the start of the inner timeline
        std::shared_ptr<TweenCore> tween; // or
        std::function<void()> callback;
    };

    bool IsSequence() const override { return true; }
    double LoopDuration() const override;

    // False (with an error logged) once the sequence has started.
    bool CanChange(const char* operation) const;
    void Add(double at, std::shared_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> fn);
    void AddInterval(double seconds);
    void Prepend(double seconds);

    std::vector<Entry> entries;
    double intervalEnd = 0; // end of the last appended interval
    double lastAt = 0;      // start of the last thing added, for Join

protected:
    bool Startup() override;
    TweenStep Advance(int64_t loop, double loopTime, bool callbacks, const TweenDrive& drive) override;
    TweenStep RenderStart(const TweenDrive& drive) override;

private:
    // Moves the inner play head to x (-1: before the start) within one loop.
    TweenStep MoveInner(double x, bool callbacks, const TweenDrive& drive);
    double InnerOf(int64_t loop, double loopTime, double duration) const;

    std::vector<size_t> order_; // entries by start time, ties in the order added
    double inner_ = -1;
    int64_t innerLoop_ = 0;
};

} // namespace Engine::detail
