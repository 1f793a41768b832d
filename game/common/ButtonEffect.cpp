/*
 * Animates the object's scale on pointer events: the handlers call Run, whose tween writes r_ and
 * hands each value on to Apply.
 */
#include "game/common/ButtonEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace Game::Runtime {

void ButtonEffect::Start() {
    hasButton_ = GetSceneObject()->GetComponent<Engine::Button>() != nullptr;
}

// Takes the sign of x and y from the current scale, so x = -1 with r = 0.95 becomes -0.95; z is
// kept.
void ButtonEffect::Apply(float r) {
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 s = t->LocalScale();
    t->SetLocalScale(Engine::Vector3{s.x < 0 ? -r : r, s.y < 0 ? -r : r, s.z});
}

void ButtonEffect::Run(float from, float to) {
    if (!hasButton_) return;
    // A tween still running would go on writing r_ and the scale beside the new one.
    tween_.Kill();
    r_ = from;
    Apply(r_);
    tween_ = Engine::Tweens::To<float>(
        this, [this] { return r_; },
        [this](float r) {
            r_ = r;
            Apply(r);
        },
        to, 0.1f);
}

void ButtonEffect::OnPointerDown(Engine::PointerEventData&) {
    Run(1.0f, 0.95f);
}

void ButtonEffect::OnPointerUp(Engine::PointerEventData&) {
    Run(1.0f, 1.0f);
}

} // namespace Game::Runtime
