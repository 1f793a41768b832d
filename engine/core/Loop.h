#pragma once
// Driving the frame loop: on the wall clock for the game, on the virtual clock for tests.
#include <functional>

namespace Engine {

class Loop {
public:
    // Runs frames at the target frame rate until Quit() or until `seconds` (0: no limit) have
    // passed on the world's clock: real time on the wall clock, game time played on the virtual
    // clock. Then the game quits (Application::Quit, unless it is quitting already), however the
    // loop ended. Returns the number of frames run.
    static long Run(double seconds);
    // Whether the last Run() ended at its time limit rather than by Quit().
    static bool TimeLimitReached();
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
    // Runs frames until `done` holds; gives up (returns false) after `maxFrames` frames. In lockstep
    // (MainThread.h) work on other threads lands on fixed frames, so the verdict does not depend on
    // how fast the machine is; off lockstep each frame first gives other threads a moment.
    static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 100000);
};

} // namespace Engine
