#include "framework/components/FPSDisplay.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/Time.h"

namespace Lumo::Components::Common {

void FPSDisplay::Start() {
    if (setTargetFPSTo60) Engine::Time::SetTargetFrameRate(60);
}

void FPSDisplay::Update() {
    deltaTime_ += (Engine::Time::UnscaledDeltaTime() - deltaTime_) * 0.1f;
    if (Engine::Time::FrameCount() % 3 != 0) return;
    // Half away from zero, as the device's number format rounds.
    double ms = std::round(static_cast<double>(deltaTime_) * 1000.0 * 10.0) / 10.0;
    double fps = std::round(1.0 / static_cast<double>(deltaTime_));
    text_ = fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

} // namespace Lumo::Components::Common
