#include "engine/core/Loop.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Time.h"
#include "engine/core/TreeValidator.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
bool g_quit = false;
bool g_timeLimit = false;
double g_frameTime = 0;
} // namespace

void Loop::Quit() {
    g_quit = true;
}
bool Loop::QuitRequested() {
    return g_quit;
}
bool Loop::TimeLimitReached() {
    return g_timeLimit;
}

long Loop::Run(double seconds) {
    g_quit = false;
    g_timeLimit = false;
    auto& w = World::Get();
    auto start = std::chrono::steady_clock::now();
    auto next = start;
    long frames = 0;
    while (!g_quit) {
        w.Frame();
        ++frames;
        int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        next += std::chrono::microseconds(1000000 / fps);
        if (seconds > 0 && !g_quit && std::chrono::duration<double>(next - start).count() >= seconds) {
            g_timeLimit = true;
            break;
        }
        if (w.GetClock().IsVirtual()) {
            static_cast<VirtualClock&>(w.GetClock()).Advance(1.0 / fps);
        } else {
            std::this_thread::sleep_until(next);
        }
    }
    // However the loop ended (its time limit, a quit asked for), the game quits one way: the
    // quitting flag is up before anyone hears of the quit, so a final save writes at once.
    if (!Application::IsQuitting()) Application::Quit();
    return frames;
}

void TestLoop::SetFrameTime(double seconds) {
    g_frameTime = seconds;
}
double TestLoop::FrameTime() {
    if (g_frameTime > 0) return g_frameTime;
    int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    return 1.0 / fps;
}

static VirtualClock& Virtual() {
    auto* v = dynamic_cast<VirtualClock*>(&World::Get().GetClock());
    if (!v) throw std::logic_error("TestLoop needs the virtual clock (World::Reset without a clock)");
    return *v;
}

void TestLoop::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Virtual().Advance(FrameTime());
        World::Get().Frame();
#ifndef NDEBUG
        // Tests build in debug: a frame that broke the scene graph fails the test that ran it.
        TreeValidator::Validate();
#endif
    }
}

void TestLoop::Seconds(double seconds) {
    double end = Virtual().Now() + seconds - 1e-9;
    while (Virtual().Now() < end)
        Frames(1);
}

bool TestLoop::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    const bool lockstep = MainThread::Lockstep() > 0;
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!lockstep) MainThread::WaitForWork(std::chrono::milliseconds(1));
        Frames(1);
    }
    return done();
}

namespace {
const Engine::ProcessReset kReset([] {
    g_quit = false;
    g_timeLimit = false;
});
} // namespace

} // namespace Engine
