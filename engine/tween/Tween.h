#pragma once
// Handles of tweens and sequences. A handle is weak: once its tween is killed (by a call, by kill
// by target, by its target's destruction or on completion) every call on it does nothing and
// IsActive() is false, so it is safe to keep a handle after the tween ended.
//
// Settings return the handle, so they chain: Tweens::LocalScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack)
// .SetUnscaledTime(). A new tween plays from the next tween update on (the update phase, after the
// behaviours), unless paused. Times are in seconds.
#include <functional>
#include <memory>
#include <span>

#include "engine/core/EnumMembers.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class Tweens;
class Sequence;
namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart, // every loop runs from the start again
    Yoyo,    // every other loop runs backwards
};
constexpr EnumMember<LoopType> kLoopTypeNames[] = {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}};
constexpr std::span<const EnumMember<LoopType>> EnumMembers(LoopType) {
    return kLoopTypeNames;
}

class TweenHandle {
public:
    TweenHandle() = default;

    // Not killed. A nested tween is active as long as its sequence is.
    bool IsActive() const;
    // Active, not paused and not complete (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Reached its end and was kept alive (SetAutoKill(false)).
    bool IsComplete() const;
    // Seconds played after the delay, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinity with infinite loops) or of one loop; the delay is not counted.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Controls work on top-level tweens and sequences; a tween inside a sequence is driven by the
    // sequence and refuses them with a warning.
    void Pause() const;
    void Play() const;
    // Back to the start values, delay included, and playing. OnStart does not run again.
    void Restart() const;
    // Jumps to the end and runs OnComplete. With infinite loops it ends the current loop.
    void Complete() const;
    // OnKill runs; with `complete`, the tween completes first.
    void Kill(bool complete = false) const;

    explicit operator bool() const { return IsActive(); }

protected:
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core);
    std::shared_ptr<detail::TweenCore> Lock() const;

    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetUnscaledTimeImpl(bool unscaled) const;
    void SetAutoKillImpl(bool autoKill) const;
    void SetTargetImpl(Object* target) const;
    enum class Callback { Start, Update, Complete, Kill };
    void SetCallbackImpl(Callback which, std::function<void()> fn) const;

    std::weak_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

// Settings shared by tweens and sequences; Self is the handle type they return.
template <class Self> class TweenOptions : public TweenHandle {
public:
    TweenOptions() = default;

    // Seconds before it starts playing (start values are read when the delay is over).
    Self SetDelay(float seconds) const {
        SetDelayImpl(seconds);
        return self();
    }
    // 1 plays once; -1 (any negative count) loops until killed; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        SetLoopsImpl(loops, type);
        return self();
    }
    // Runs on unscaled frame time, so it plays on while the time scale is 0. Ignored inside a sequence.
    Self SetUnscaledTime(bool unscaled = true) const {
        SetUnscaledTimeImpl(unscaled);
        return self();
    }
    // Off: the tween stays alive once complete, for Restart() later. Default on.
    Self SetAutoKill(bool autoKill) const {
        SetAutoKillImpl(autoKill);
        return self();
    }
    // The object for kill by target; the tween stops (and is killed) once that object is destroyed.
    Self SetTarget(Object* target) const {
        SetTargetImpl(target);
        return self();
    }

    // Once, when it first plays after its delay (start values are read just before).
    Self OnStart(std::function<void()> fn) const {
        SetCallbackImpl(Callback::Start, std::move(fn));
        return self();
    }
    // After every frame in which it moved.
    Self OnUpdate(std::function<void()> fn) const {
        SetCallbackImpl(Callback::Update, std::move(fn));
        return self();
    }
    // On reaching the end of its last loop (a nested tween: every time its sequence passes its end).
    Self OnComplete(std::function<void()> fn) const {
        SetCallbackImpl(Callback::Complete, std::move(fn));
        return self();
    }
    // When it is killed, for whatever reason (not when the world shuts down).
    Self OnKill(std::function<void()> fn) const {
        SetCallbackImpl(Callback::Kill, std::move(fn));
        return self();
    }

protected:
    explicit TweenOptions(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// A tween of one value (made by Tweens).
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    Tween SetEase(EaseFunction curve) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // Plays from the given value to the current one: the value jumps to the given one now.
    // Call it after SetRelative.
    Tween From() const;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}
};

// A timeline of tweens, intervals and callbacks (made by Tweens::NewSequence). Build it before its
// first frame; a tween added to it is driven by it from then on. Nested sequences are fine.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(const TweenHandle& tween) const;
    // At the start time of the last thing added (so it plays together with it).
    Sequence Join(const TweenHandle& tween) const;
    // At `seconds` from the start of the timeline.
    Sequence Insert(float seconds, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything added so far later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float seconds, std::function<void()> fn) const;

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}
};

} // namespace Engine
