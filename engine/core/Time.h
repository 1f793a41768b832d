#pragma once
// Frame time. Scaled time stops at time scale 0; unscaled and real time keep running.
#include <cstdint>

namespace Engine {

class Time {
public:
    // Seconds of the current frame (the fixed step inside fixed update), scaled.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Seconds since start-up: scaled game time, unscaled time, and the real-time counter.
    static double GameTime();
    static double UnscaledTime();
    static double FixedTime();
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedTimeStep();
};

} // namespace Engine
