#pragma once
// Driving the frame loop: on the wall clock for the game, on the virtual clock for tests.
#include <functional>

namespace Engine {

class Loop {
public:
    // Runs frames at the target frame rate until Quit() or `seconds` of real time (0: no limit).
    // Returns the number of frames run.
    static long Run(double seconds);
    static void Quit();
    static bool QuitRequested();
};

// Tests and headless runs: every frame advances the virtual clock by one frame time. In debug
// builds each frame ends with TreeValidator::Validate (TreeValidator.h).
class TestLoop {
public:
    // Frame time used by Frames(): 1 / target frame rate unless set.
    static void SetFrameTime(double seconds);
    static double FrameTime();
    static void Frames(int count);
    // Runs whole frames until at least `seconds` of virtual time have passed.
    static void Seconds(double seconds);
    // Runs frames until `done` holds; work on other threads is given real time to finish.
    // Gives up (returns false) after `maxFrames` frames or `realTimeoutSeconds` of wall time.
    static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 100000,
                            double realTimeoutSeconds = 10.0);
};

} // namespace Engine
