#pragma once
// Making tweens and acting on all tweens of an object. Tweens advance once per frame in the update
// phase, after the behaviours; a callback may create or kill tweens (its own included) safely.
// A tween reads its start value when it starts playing (after its delay; inside a sequence, when
// the sequence first reaches it) and never touches its target after the target is destroyed.
// Durations are in seconds; 0 sets the end value at the next update.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;
class Transform;
class RectTransform;

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

class Tweens {
public:
    // Any value reached through a getter and a setter. `target` (may be null) is what kill by
    // target matches and whose destruction stops the tween; the getter and setter are called only
    // while it lives. Example: To(group, [group] { return group->Alpha(); },
    //                             [group](float a) { group->SetAlpha(a); }, 1.0f, 0.3f)
    template <TweenValue T>
    static Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // Transform shortcuts; the transform is the target.
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    static Tween Move(Transform* t, Vector3 worldEnd, float duration);
    static Tween LocalScale(Transform* t, Vector3 end, float duration);
    static Tween LocalScale(Transform* t, float uniformEnd, float duration);
    // Euler angles in degrees; each axis turns the short way round unless the tween is relative.
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration);

    static Sequence NewSequence();

    // Kills the tweens and sequences whose target is `target` (tweens nested in a sequence belong to
    // the sequence and are left alone). Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Top-level tweens of `target` that are playing (not paused, not complete).
    static int PlayingCount(const Object* target);
    // Top-level tweens and sequences alive.
    static int ActiveCount();

private:
    static Tween Wrap(std::shared_ptr<detail::TweenCore> core) { return Tween(std::move(core)); }
    static Sequence WrapSequence(std::shared_ptr<detail::TweenCore> core) {
        return Sequence(std::move(core));
    }
    template <TweenValue T>
    static Tween Make(const char* what, Object* target, std::function<T()> getter,
                      std::function<void(T)> setter, T end, float duration);
};

} // namespace Engine
