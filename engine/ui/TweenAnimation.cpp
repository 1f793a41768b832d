/*
 * Builds one tween from the component's settings and keeps its handle in tween_, which the
 * playback methods act on. Make picks the animated property, then CreateTween applies delay,
 * loops, ease and direction before storing the result. The static readers fill the curve and the
 * end value from template JSON. The end value must be read after the animation type, which decides
 * the field it goes to.
 */
#include "engine/ui/TweenAnimation.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void TweenAnimation::Start() {
    if (autoPlay) CreateTween();
}

void TweenAnimation::OnDestroy() {
    // The target may be another object that outlives this one, so the tween is ended here rather
    // than left running without its owner.
    tween_.Kill();
}

// Returns an inactive Tween when the target lacks the needed component; CreateTween takes that as
// failure.
Tween TweenAnimation::Make() {
    SceneObject* obj = target.Get() ? target.Get() : GetSceneObject();
    Transform* t = obj->GetTransform();
    // Null for a plain transform; the two rect cases test it before use.
    auto* rt = dynamic_cast<RectTransform*>(t);
    auto fail = [&](const char* what) {
        Log::Error("TweenAnimation on '" + GetSceneObject()->name + "': '" + obj->name + "' has no " + what +
                   " to animate");
        return Tween();
    };
    switch (animationType) {
    case TweenAnimationType::LocalMove:
        return Tweens::LocalMove(t, endValueV3, duration);
    case TweenAnimationType::Move:
        return Tweens::Move(t, endValueV3, duration);
    case TweenAnimationType::LocalScale:
        return Tweens::LocalScale(t, endValueV3, duration);
    case TweenAnimationType::LocalRotate:
        return Tweens::LocalRotate(t, endValueV3, duration);
    case TweenAnimationType::AnchorPos:
        if (!rt) return fail("rect transform");
        return Tweens::AnchorPos(rt, {endValueV3.x, endValueV3.y}, duration);
    case TweenAnimationType::SizeDelta:
        if (!rt) return fail("rect transform");
        return Tweens::SizeDelta(rt, {endValueV3.x, endValueV3.y}, duration);
    case TweenAnimationType::Color:
        if (auto* g = obj->GetComponent<Graphic>())
            return Tweens::To<Color>(
                g, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, endValueColor, duration);
        return fail("graphic");
    case TweenAnimationType::Fade:
        // A canvas group wins over a graphic: on an object with both, the group's alpha fades and
        // the graphic's own colour is left alone.
        if (auto* group = obj->GetComponent<CanvasGroup>())
            return Tweens::To<float>(
                group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                endValueFloat, duration);
        if (auto* g = obj->GetComponent<Graphic>())
            return Tweens::To<float>(
                g, [g] { return g->GetColor().a; },
                [g](float a) {
                    // The colour is read afresh at each step, so red, green and blue changed by
                    // other code during the fade are kept.
                    Color c = g->GetColor();
                    c.a = a;
                    g->SetColor(c);
                },
                endValueFloat, duration);
        return fail("graphic or canvas group");
    }
    return Tween();
}

void TweenAnimation::CreateTween() {
    // A tween made by hand before Start is kept, because Start's own call ends here.
    if (tween_.IsActive()) return;
    Tween tw = Make();
    if (!tw.IsActive()) return;
    tw.SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(autoKill).SetUnscaledTime(ignoreTimeScale);
    // When code sets both, the curve wins over the named ease; templates refuse the pair in
    // ReadCurve.
    if (curve)
        tw.SetEase(curve->AsEase());
    else
        tw.SetEase(ease);
    if (isRelative) tw.SetRelative();
    if (isFrom) tw.From();
    if (!autoPlay) tw.Pause();
    tween_ = tw;
}

void TweenAnimation::Restart() {
    if (!tween_.IsActive()) {
        CreateTween();
        // With autoPlay off, CreateTween leaves the new tween paused, so it has to be started
        // explicitly.
        tween_.Play();
        return;
    }
    tween_.Restart();
}

void TweenAnimation::Play() {
    if (!tween_.IsActive()) CreateTween();
    tween_.Play();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Kill(bool complete) {
    tween_.Kill(complete);
}

void TweenAnimation::CheckSeconds(float seconds) {
    // Written as a negated test so that NaN is refused too: -0.5 and NaN throw, 0 passes.
    if (!(seconds >= 0))
        throw std::invalid_argument("must be 0 or more seconds, got " + std::to_string(seconds));
}

void TweenAnimation::ReadCurve(TweenAnimation& a, const nlohmann::json& fields, TemplateContext&) {
    if (fields.contains("ease"))
        throw TemplateError("a 'TweenAnimation' eases by \"ease\" or by \"curve\", not both");
    const nlohmann::json& j = fields.at("curve");
    // Read into a local first, so a value that fails to parse leaves the component's curve as it
    // was.
    AnimationCurve c;
    try {
        ReadTemplateValue(j, c);
    } catch (const TemplateError& e) {
        detail::FailField("curve", e);
    }
    a.curve = std::move(c);
}

void TweenAnimation::ReadEndValue(TweenAnimation& a, const nlohmann::json& fields, TemplateContext&) {
    const nlohmann::json& j = fields.at("endValue");
    try {
        switch (a.animationType) {
        case TweenAnimationType::Color:
            TemplateFields::ReadValue(j, a.endValueColor);
            break;
        case TweenAnimationType::Fade:
            TemplateFields::ReadValue(j, a.endValueFloat);
            break;
        case TweenAnimationType::AnchorPos:
        case TweenAnimationType::SizeDelta: {
            Vector2 v;
            TemplateFields::ReadValue(j, v);
            // Make uses only x and y for these types: a size of 200 by 50 is kept as {200, 50, 0}.
            a.endValueV3 = {v.x, v.y, 0};
            break;
        }
        // Covers the moves, the scale and the rotation. A new type whose end value is not a
        // Vector3 needs its own case here and in Make.
        default:
            TemplateFields::ReadValue(j, a.endValueV3);
        }
    } catch (const TemplateFields::WrongForm& e) {
        detail::FailField("endValue", j, e.expected);
    } catch (const TemplateError& e) {
        detail::FailField("endValue", e);
    }
}

} // namespace Engine
