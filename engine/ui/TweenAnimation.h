#pragma once
// A tween set on a template: what it animates (a transform, a rect, a graphic's colour or
// alpha), to what end, for how long and how it eases (a named ease, or an authored curve). It is
// created once (at start when it plays by itself, or by the first CreateTween/Restart), can be
// restarted from its start values any number of times, and is killed with its object.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Engine {

class SceneObject;

enum class TweenAnimationType { LocalMove, Move, LocalScale, LocalRotate, AnchorPos, SizeDelta, Color, Fade };

class TweenAnimation final : public Behaviour {
public:
    TweenAnimation() = default;
    TweenAnimation(const TweenAnimation& o);
    const char* TypeName() const override { return "TweenAnimation"; }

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
    Tween tween_;
};

// Registers the component under "TweenAnimation" with its template reader (the UI's Register does).
// Template members: "animationType" (a TweenAnimationType name), "target" (a path, "" for this
// object), "duration", "delay", "ease" (an Ease name) or "curve" (a keyframe curve), "loops",
// "loopType" ("Restart", "Yoyo"), "endValue" (a vector, a colour for "Color", a number for
// "Fade"), "isRelative", "isFrom", "autoPlay", "autoKill", "ignoreTimeScale".
void RegisterTweenAnimation();

} // namespace Engine
