/*
 * Forwards to the time state held by the World, fetched anew on each call, so no time value is
 * kept here.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

static World::TimeState& T() {
    return World::Get().time;
}

float Time::DeltaTime() {
    return T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float s) {
    // A negative scale becomes 0, and so does NaN, because max keeps its first argument when the
    // comparison is false.
    T().timeScale = std::max(0.0f, s);
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float s) {
    T().fixedDeltaTime = std::max(0.0001f, s);
}
float Time::MaximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float s) {
    T().maximumDeltaTime = std::max(0.0001f, s);
}
double Time::GameTime() {
    // Inside a fixed step this reads the fixed clock, so code shared by both kinds of update gets
    // the time of its own step.
    return T().inFixedStep ? T().fixedTime : T().gameTime;
}
double Time::UnscaledTime() {
    return T().unscaledTime;
}
double Time::FixedTime() {
    return T().fixedTime;
}
double Time::RealtimeSinceStartup() {
    return World::Get().GetClock().Now();
}
int64_t Time::FrameCount() {
    return T().frameCount;
}
int Time::TargetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}
bool Time::InFixedTimeStep() {
    return T().inFixedStep;
}

} // namespace Engine
