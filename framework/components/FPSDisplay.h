#pragma once
// A frame-time readout: the unscaled frame time smoothed every frame, shown as
// "16.7 ms (60 fps)" on every third frame, on a label given in the template or made under the first
// canvas at start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Lumo::Components::Common {

class FPSDisplay : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("setTargetFPSTo60", setTargetFPSTo60);
        v.Ref("_text", _text);
    }

    // Asks the engine for 60 frames per second before the first frame.
    bool setTargetFPSTo60 = true;
    // The label; made at start when not set (none when the scene has no canvas).
    Engine::Ref<Engine::Text> _text;

    // Seconds, smoothed.
    float SmoothedDeltaTime() const { return deltaTime_; }
    // What the label shows; empty before the first update.
    const std::string& DisplayedText() const { return text_; }

protected:
    void Start() override;
    void Update() override;

private:
    float deltaTime_ = 0;
    std::string text_;
};

} // namespace Lumo::Components::Common
