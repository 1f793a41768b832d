#pragma once
// Work posted from other threads runs on the main thread at the start of the next frame.
#include <chrono>
#include <functional>
#include <thread>

namespace Engine {

class MainThread {
public:
    // Safe from any thread.
    static void Post(std::function<void()> fn);
    static bool IsMainThread();
    // Runs what has been posted (the frame loop calls this).
    static void Drain();
    // Blocks until something is posted or the time passes.
    static void WaitForWork(std::chrono::milliseconds timeout);
    // Drops what is queued (a world reset: it belonged to the old world).
    static void Clear();
    // Marks the calling thread as the main thread (done once at start-up and by tests).
    static void BindToCurrentThread();
};

} // namespace Engine
