#pragma once
// Shrinks its button a little while it is pressed; a mirrored button stays mirrored.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace Game::Runtime {

class ButtonEffect final : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "ButtonEffect"; }
    template <class V> void Fields(V&) {}
    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override;

protected:
    void Start() override;

private:
    void Run(float from, float to);
    void Apply(float r);
    bool hasButton_ = false;
    float r_ = 1;
    Engine::Tween tween_;
};

} // namespace Game::Runtime
