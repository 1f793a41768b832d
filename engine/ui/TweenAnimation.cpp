#include "engine/ui/TweenAnimation.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

TweenAnimation::TweenAnimation(const TweenAnimation& o)
    : Behaviour(o), animationType(o.animationType), target(o.target), duration(o.duration), delay(o.delay),
      ease(o.ease), curve(o.curve), loops(o.loops), loopType(o.loopType), endValueV3(o.endValueV3),
      endValueColor(o.endValueColor), endValueFloat(o.endValueFloat), isRelative(o.isRelative),
      isFrom(o.isFrom), autoPlay(o.autoPlay), autoKill(o.autoKill), ignoreTimeScale(o.ignoreTimeScale) {}

void TweenAnimation::Start() {
    if (autoPlay) CreateTween();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

Tween TweenAnimation::Make() {
    SceneObject* obj = target.Get() ? target.Get() : GetSceneObject();
    Transform* t = obj->GetTransform();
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
        if (auto* group = obj->GetComponent<CanvasGroup>())
            return Tweens::To<float>(
                group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                endValueFloat, duration);
        if (auto* g = obj->GetComponent<Graphic>())
            return Tweens::To<float>(
                g, [g] { return g->GetColor().a; },
                [g](float a) {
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
    if (tween_.IsActive()) return;
    Tween tw = Make();
    if (!tw.IsActive()) return;
    tw.SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(autoKill).SetUnscaledTime(ignoreTimeScale);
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

namespace {

using nlohmann::json;

// An enumeration member by name; `names` in the order of the enumeration's values.
template <class E, size_t N>
void ReadEnum(const json& j, const char* member, const char* const (&names)[N], E& out,
              TemplateContext& ctx) {
    std::string s;
    if (!TemplateFields::Read(j, member, s)) return;
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    ctx.Fail(std::string("\"") + member + "\" of 'TweenAnimation' has no member \"" + s + "\"");
}

void ReadTweenAnimation(TweenAnimation& a, const json& j, TemplateContext& ctx) {
    static const char* const kTypes[] = {"LocalMove", "Move",      "LocalScale", "LocalRotate",
                                         "AnchorPos", "SizeDelta", "Color",      "Fade"};
    static const char* const kEases[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    static_assert(std::size(kEases) == static_cast<size_t>(Ease::InOutBounce) + 1);
    static const char* const kLoops[] = {"Restart", "Yoyo"};
    ReadEnum(j, "animationType", kTypes, a.animationType, ctx);
    std::string path;
    if (TemplateFields::Read(j, "target", path) && !path.empty()) a.target = &ctx.FindObject(path);
    if (TemplateFields::Read(j, "duration", a.duration) && !(a.duration >= 0))
        ctx.Fail("\"duration\" of 'TweenAnimation' must be 0 or more seconds");
    if (TemplateFields::Read(j, "delay", a.delay) && !(a.delay >= 0))
        ctx.Fail("\"delay\" of 'TweenAnimation' must be 0 or more seconds");
    if (j.contains("ease") && j.contains("curve"))
        ctx.Fail("a 'TweenAnimation' eases by \"ease\" or by \"curve\", not both");
    ReadEnum(j, "ease", kEases, a.ease, ctx);
    if (auto c = j.find("curve"); c != j.end()) {
        try {
            a.curve = ReadAnimationCurve(*c);
        } catch (const std::invalid_argument& e) {
            ctx.Fail(std::string("\"curve\" of 'TweenAnimation': ") + e.what());
        }
    }
    TemplateFields::Read(j, "loops", a.loops);
    ReadEnum(j, "loopType", kLoops, a.loopType, ctx);
    if (auto e = j.find("endValue"); e != j.end()) {
        if (a.animationType == TweenAnimationType::Color)
            a.endValueColor = TemplateFields::ToColor(*e);
        else if (a.animationType == TweenAnimationType::Fade)
            TemplateFields::Read(j, "endValue", a.endValueFloat);
        else if (a.animationType == TweenAnimationType::AnchorPos ||
                 a.animationType == TweenAnimationType::SizeDelta) {
            Vector2 v = TemplateFields::ToVector2(*e);
            a.endValueV3 = {v.x, v.y, 0};
        } else
            a.endValueV3 = TemplateFields::ToVector3(*e);
    }
    TemplateFields::Read(j, "isRelative", a.isRelative);
    TemplateFields::Read(j, "isFrom", a.isFrom);
    TemplateFields::Read(j, "autoPlay", a.autoPlay);
    TemplateFields::Read(j, "autoKill", a.autoKill);
    TemplateFields::Read(j, "ignoreTimeScale", a.ignoreTimeScale);
}

} // namespace

void RegisterTweenAnimation() {
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation", &ReadTweenAnimation);
}

} // namespace Engine
