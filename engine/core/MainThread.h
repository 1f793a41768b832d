#pragma once
// Work posted from other threads runs on the main thread at the start of a frame.
//
// Work that another thread will hand back (a worker job, a web answer) takes a ticket when it
// starts. In lockstep, the virtual clock's mode, a ticket's completion runs a fixed number of
// frames after the frame that took it, however long the thread needs: the frame that is due waits
// for it. So how many frames pass before an answer lands does not depend on the machine's speed or
// load, and one seed replays a whole session. Off lockstep (the wall clock) completions run at the
// first frame start after they arrive.
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace Engine {

class MainThread {
public:
    using Ticket = uint64_t;

    // Safe from any thread. Runs at the next drain, untied to any ticket.
    static void Post(std::function<void()> fn);
    // Main thread: a completion that another thread will post with Post(ticket, fn).
    static Ticket Expect();
    // Safe from any thread; once per ticket.
    static void Post(Ticket ticket, std::function<void()> fn);
    static bool IsMainThread();

    // Runs what has been posted and, in lockstep, what is due at `frame` (waiting for it).
    static void Drain(int64_t frame);
    // Blocks until something is posted or the time passes.
    static void WaitForWork(std::chrono::milliseconds timeout);
    // Drops what is queued and expected (a world reset: it belonged to the old world).
    static void Clear();
    // Marks the calling thread as the main thread (done once at start-up and by tests).
    static void BindToCurrentThread();

    // Frames between taking a ticket and running its completion; 0 turns lockstep off.
    static void SetLockstep(int frames);
    static int Lockstep();
    // How long a due completion is waited for before the process stops as hung.
    static void SetHangTimeout(std::chrono::seconds timeout);
};

} // namespace Engine
