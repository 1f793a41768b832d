#pragma once
// A frame-time readout: the unscaled frame time smoothed every frame, shown as
// "16.7 ms (60 fps)" on every third frame.
// FIXME: the on-screen label (found on or made under the first screen-space canvas, upper centre,
// white, size 15, built-in font "Arial.ttf", no rich text, no pointer hits) waits for the engine's
// canvas UI; until then the text is only kept here.
#include <string>

#include "engine/core/Component.h"

namespace Lumo::Components::Common {

class FPSDisplay : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSDisplay"; }

    // Asks the engine for 60 frames per second before the first frame.
    bool setTargetFPSTo60 = true;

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
