/*
 * Builds tweens and sequences, registers them with the TweenService, and finds, counts or kills
 * those already registered. The transform shortcuts refuse a null pointer, then pass a getter and
 * a setter to Make, which checks the arguments and creates the core that the service later
 * advances. The lambdas hold a raw transform pointer, which works because the core also keeps the
 * target's lifetime state and checks it before calling them. Bulk operations walk a snapshot of
 * the top-level tweens, so callbacks that run meanwhile may add or kill others.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/detail/TweenService.h"

namespace Engine {

using detail::TweenCore;
using detail::TweenService;

namespace {

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// input, so both sides need a correction: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Has to run before Make, which accepts a null target as a tween without one, while the shortcuts'
// lambdas would dereference it.
bool Refused(const char* what, const Object* target) {
    if (target) return false;
    Log::Error(std::string("Tweens::") + what + ": the transform is null");
    return true;
}

} // namespace

// Returns an empty handle during shutdown, for a missing getter or setter, or for a destroyed
// target. With a null target the tween is treated as having a living one, and Kill by target does
// not match it.
template <TweenValue T>
Tween Tweens::Make(const char* what, Object* target, std::function<T()> getter, std::function<void(T)> setter,
                   T end, float duration) {
    if (World::Get().IsShuttingDown()) return {};
    auto& service = TweenService::Get();
    if (service.IsShutDown()) return {};
    if (!getter || !setter) {
        Log::Error(std::string("Tweens::") + what + ": the getter and the setter are required");
        return {};
    }
    // A bad duration still yields a tween: -1, NaN or infinity is logged and becomes 0, for which
    // Progress returns 1, so the end value shows in one step.
    if (!std::isfinite(duration) || duration < 0) {
        Log::Error(std::string("Tweens::") + what +
                   ": the duration must be a finite number of at least 0, got " + std::to_string(duration));
        duration = 0;
    }
    if (target && !target->IsAlive()) {
        Log::Warning(std::string("Tweens::") + what + ": the target is destroyed; nothing to tween");
        return {};
    }
    auto core = std::make_shared<detail::Tweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    // This is the value as requested. Startup reads the start and works out the real end when the
    // tween first plays.
    core->given = end;
    core->duration = duration;
    if (target) {
        // The lifetime state tells whether the target still exists; the address is there for
        // matching it in Kill and PlayingCount.
        core->targetLife = target->LifetimeState();
        core->targetAddress = target;
    }
    service.Add(core);
    return Wrap(std::move(core));
}

template <TweenValue T>
Tween Tweens::To(Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Make<T>("To", target, std::move(getter), std::move(setter), end, duration);
}

// The template's body lives in this source file, so each type that TweenValue admits needs an
// instantiation here, or callers elsewhere fail to link.
template Tween Tweens::To<float>(Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                   float);
template Tween Tweens::To<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                   float);
template Tween Tweens::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    if (Refused("LocalMove", t)) return {};
    return Make<Vector3>(
        "LocalMove", t, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

namespace {
// One axis of the local position, leaving the others to whoever else moves them.
std::function<void(float)> LocalAxisSetter(Transform* t, int axis) {
    // Reads the position again on each call, so tweens of x and y can run together on one
    // transform. A position captured once would undo the other axis's movement.
    return [t, axis](float v) {
        Vector3 p = t->LocalPosition();
        p[axis] = v;
        t->SetLocalPosition(p);
    };
}
} // namespace

Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    if (Refused("LocalMoveX", t)) return {};
    return Make<float>(
        "LocalMoveX", t, [t] { return t->LocalPosition().x; }, LocalAxisSetter(t, 0), end, duration);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    if (Refused("LocalMoveY", t)) return {};
    return Make<float>(
        "LocalMoveY", t, [t] { return t->LocalPosition().y; }, LocalAxisSetter(t, 1), end, duration);
}

Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    if (Refused("LocalMoveZ", t)) return {};
    return Make<float>(
        "LocalMoveZ", t, [t] { return t->LocalPosition().z; }, LocalAxisSetter(t, 2), end, duration);
}

Tween Tweens::Move(Transform* t, Vector3 worldEnd, float duration) {
    if (Refused("Move", t)) return {};
    return Make<Vector3>(
        "Move", t, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, worldEnd, duration);
}

Tween Tweens::LocalScale(Transform* t, Vector3 end, float duration) {
    if (Refused("LocalScale", t)) return {};
    return Make<Vector3>(
        "LocalScale", t, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
        duration);
}

Tween Tweens::LocalScale(Transform* t, float uniformEnd, float duration) {
    return LocalScale(t, Vector3(uniformEnd, uniformEnd, uniformEnd), duration);
}

Tween Tweens::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    if (Refused("LocalRotate", t)) return {};
    Tween tween = Make<Vector3>(
        "LocalRotate", t, [t] { return t->LocalEulerAngles(); },
        [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler, duration);
    // Lock gives null when Make returned an empty handle. The cast holds because Make was called
    // for Vector3.
    if (auto c = tween.Lock()) {
        // From 350 to 10 the difference is -340, which wraps to 20, so the end becomes 370 and the
        // axis turns 20 degrees forward.
        static_cast<detail::Tweener<Vector3>&>(*c).adjustEnd = [](Vector3 from, Vector3 to) {
            return Vector3(from.x + WrapDegrees(to.x - from.x), from.y + WrapDegrees(to.y - from.y),
                           from.z + WrapDegrees(to.z - from.z));
        };
    }
    return tween;
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float duration) {
    if (Refused("AnchorPos", t)) return {};
    return Make<Vector2>(
        "AnchorPos", t, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); },
        end, duration);
}

Tween Tweens::AnchorPosX(RectTransform* t, float end, float duration) {
    if (Refused("AnchorPosX", t)) return {};
    return Make<float>(
        "AnchorPosX", t, [t] { return t->AnchoredPosition().x; },
        [t](float v) {
            // Reading y at call time lets AnchorPosY run on the same transform at the same time.
            t->SetAnchoredPosition({v, t->AnchoredPosition().y});
        },
        end, duration);
}

Tween Tweens::AnchorPosY(RectTransform* t, float end, float duration) {
    if (Refused("AnchorPosY", t)) return {};
    return Make<float>(
        "AnchorPosY", t, [t] { return t->AnchoredPosition().y; },
        [t](float v) {
            t->SetAnchoredPosition({t->AnchoredPosition().x, v});
        },
        end, duration);
}

Tween Tweens::SizeDelta(RectTransform* t, Vector2 end, float duration) {
    if (Refused("SizeDelta", t)) return {};
    return Make<Vector2>(
        "SizeDelta", t, [t] { return t->SizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, end,
        duration);
}

Sequence Tweens::NewSequence() {
    if (World::Get().IsShuttingDown()) return {};
    auto& service = TweenService::Get();
    if (service.IsShutDown()) return {};
    auto core = std::make_shared<detail::SequenceCore>();
    service.Add(core);
    return WrapSequence(std::move(core));
}

namespace {

using Cores = std::vector<std::shared_ptr<TweenCore>>;

// Copying the shared pointers keeps the cores alive and the caller's loop valid while callbacks
// change the service's list. When all is set, target is ignored.
Cores TopLevel(const Object* target, bool all) {
    Cores out;
    if (auto* service = TweenService::Find())
        for (auto& c : service->active)
            if (!c->killed && !c->parent && (all || c->HasTarget(target))) out.push_back(c);
    return out;
}

int KillEach(const Cores& cores, bool complete) {
    int killed = 0;
    for (auto& c : cores) {
        // An earlier one's callbacks may have killed it already.
        if (c->killed) continue;
        // Complete may already kill the core through autoKill; the Kill below then returns at
        // once, and the core still counts.
        if (complete) detail::Complete(*c);
        detail::Kill(*c);
        ++killed;
    }
    return killed;
}

} // namespace

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillEach(TopLevel(target, false), complete);
}

int Tweens::KillAll(bool complete) {
    return KillEach(TopLevel(nullptr, true), complete);
}

int Tweens::PlayingCount(const Object* target) {
    int n = 0;
    // A tween whose target has died can stay listed until the next update, hence the TargetAlive
    // test.
    for (auto& c : TopLevel(target, false))
        if (!c->paused && !c->atEnd && c->TargetAlive()) ++n;
    return n;
}

// Unlike PlayingCount, this includes paused tweens and finished ones that stay because autoKill is
// off.
int Tweens::ActiveCount() {
    return static_cast<int>(TopLevel(nullptr, true).size());
}

} // namespace Engine
