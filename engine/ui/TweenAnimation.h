#pragma once
// A tween set on a template: what it animates (a transform, a rect, a graphic's colour or
// alpha), to what end, for how long and how it eases (a named ease, or an authored curve). It is
// created once (at start when it plays by itself, or by the first CreateTween/Restart), can be
// restarted from its start values any number of times, and is killed with its object.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/EnumMembers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {

class SceneObject;
class TemplateContext;

enum class TweenAnimationType { LocalMove, Move, LocalScale, LocalRotate, AnchorPos, SizeDelta, Color, Fade };
constexpr EnumMember<TweenAnimationType> kTweenAnimationTypeNames[] = {
    {TweenAnimationType::LocalMove, "LocalMove"},   {TweenAnimationType::Move, "Move"},
    {TweenAnimationType::LocalScale, "LocalScale"}, {TweenAnimationType::LocalRotate, "LocalRotate"},
    {TweenAnimationType::AnchorPos, "AnchorPos"},   {TweenAnimationType::SizeDelta, "SizeDelta"},
    {TweenAnimationType::Color, "Color"},           {TweenAnimationType::Fade, "Fade"},
};
constexpr std::span<const EnumMember<TweenAnimationType>> EnumMembers(TweenAnimationType) {
    return kTweenAnimationTypeNames;
}

class TweenAnimation final : public Behaviour {
public:
    // "endValue" is read after "animationType", in the form that type takes: a vector (x and y for
    // rect positions and sizes), a colour for Color, a number for Fade. "target" "" is this object.
    template <class V> void Fields(V& v) {
        v("animationType", animationType);
        v.Ref("target", target);
        v("duration", duration, &TweenAnimation::SetSeconds<&TweenAnimation::duration>);
        v("delay", delay, &TweenAnimation::SetSeconds<&TweenAnimation::delay>);
        v("ease", ease);
        v.Custom("curve", &TweenAnimation::ReadCurve, curve);
        v("loops", loops);
        v("loopType", loopType);
        v.Custom("endValue", &TweenAnimation::ReadEndValue, endValueV3, endValueColor, endValueFloat);
        v("isRelative", isRelative);
        v("isFrom", isFrom);
        v("autoPlay", autoPlay);
        v("autoKill", autoKill);
        v("ignoreTimeScale", ignoreTimeScale);
    }

    // Settings (a template sets them; changes apply to the next tween created).
    TweenAnimationType animationType = TweenAnimationType::LocalMove;
    Ref<SceneObject> target;             // whose transform or graphic moves; null: this object
    float duration = 1;                  // seconds
    float delay = 0;                     // seconds
    Ease ease = kDefaultEase;            // unless `curve` is set
    std::optional<AnimationCurve> curve; // the eased progress over [0, 1]
    int loops = 1;                       // -1: until killed
    LoopType loopType = LoopType::Restart;
    Vector3 endValueV3; // moves, scales, rotations (degrees); x and y for rect positions and sizes
    Color endValueColor = Color::White();
    float endValueFloat = 0; // Fade: the alpha
    bool isRelative = false; // the end value is an offset from the start value
    bool isFrom = false;     // plays from the end value to the current one
    bool autoPlay = true;    // created and played at start
    bool autoKill = true;    // killed once complete (Restart makes a new one)
    bool ignoreTimeScale = false;

    // Makes the tween unless it is alive; it plays when `autoPlay` is set, else it waits paused.
    // Logs an error and makes nothing when the target has nothing of the kind to animate.
    void CreateTween();
    // From the start values again (making the tween when there is none alive), playing.
    void Restart();
    void Play();
    void Pause();
    // Kills the tween; `complete` first sets its end values.
    void Kill(bool complete = false);
    // The current tween (inactive once killed or completed with autoKill).
    const Tween& GetTween() const { return tween_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween Make();
    // Template readers: times are never negative; "ease" and "curve" exclude each other.
    template <float TweenAnimation::*M> static void SetSeconds(TweenAnimation& a, float seconds) {
        CheckSeconds(seconds);
        a.*M = seconds;
    }
    static void CheckSeconds(float seconds);
    static void ReadCurve(TweenAnimation& a, const nlohmann::json& fields, TemplateContext& ctx);
    static void ReadEndValue(TweenAnimation& a, const nlohmann::json& fields, TemplateContext& ctx);

    Tween tween_;
};

} // namespace Engine
