/*
 * Hands work from other threads to the main thread through one locked queue. Expect gives out a
 * ticket with a due frame, Post queues a function with or without a ticket, and Drain picks what
 * may run and runs it after unlocking. Off lockstep Drain takes the whole queue; in lockstep it
 * blocks for due tickets and holds early ones back.
 */
#include "engine/core/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct Item {
    MainThread::Ticket ticket = 0; // 0: not expected
    std::function<void()> fn;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<Item> items;
    // Expected tickets by number, with the frame their completion is due at (main thread only).
    std::map<MainThread::Ticket, int64_t> expected;
    // Starts at 1 because 0 marks untied work.
    MainThread::Ticket nextTicket = 1;
    int lockstep = 0;
    std::chrono::seconds hangTimeout{300};
    std::thread::id main = std::this_thread::get_id();
};
Queue& Q() {
    static Queue q;
    return q;
}

// A std::exception from one item is logged and the rest still run. Must be called without the
// queue's mutex, since an item may post again; that work waits for the next drain.
void RunAll(std::deque<Item>& items) {
    for (auto& item : items) {
        try {
            item.fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

// The caller holds the queue's mutex.
bool Arrived(const Queue& q, MainThread::Ticket t) {
    return std::any_of(q.items.begin(), q.items.end(), [t](const Item& i) { return i.ticket == t; });
}

[[noreturn]] void Hung(MainThread::Ticket t, int64_t due, std::chrono::seconds waited) {
    std::fprintf(stderr,
                 "hung: the completion of ticket %llu, due at frame %lld, has not arrived after %lld s of "
                 "real time\n",
                 static_cast<unsigned long long>(t), static_cast<long long>(due),
                 static_cast<long long>(waited.count()));
    std::fflush(stderr);
    std::abort();
}

} // namespace

void MainThread::Post(std::function<void()> fn) {
    Post(Ticket{0}, std::move(fn));
}

MainThread::Ticket MainThread::Expect() {
    auto& q = Q();
    const int64_t frame = Time::FrameCount(); // before the lock: it may make the world
    std::lock_guard lock(q.mutex);
    Ticket t = q.nextTicket++;
    // With lockstep 3, a ticket taken in frame 10 is due at 13. The minimum of 1 keeps a ticket
    // from falling due in the frame that took it.
    q.expected.emplace(t, frame + std::max(q.lockstep, 1));
    return t;
}

void MainThread::Post(Ticket ticket, std::function<void()> fn) {
    {
        std::lock_guard lock(Q().mutex);
        Q().items.push_back({ticket, std::move(fn)});
    }
    Q().cv.notify_all();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == Q().main;
}
void MainThread::BindToCurrentThread() {
    Q().main = std::this_thread::get_id();
}

void MainThread::Drain(int64_t frame) {
    auto& q = Q();
    std::deque<Item> now;
    {
        std::unique_lock lock(q.mutex);
        if (q.lockstep == 0) {
            // Whatever has come, in the order it came.
            q.expected.clear();
            now.swap(q.items);
        } else {
            // Every due completion is waited for, then run in the order its work started, after
            // what was posted untied to a ticket.
            std::vector<Ticket> due;
            // The map is ordered by ticket, so `due` is ascending.
            for (auto& [t, at] : q.expected)
                if (at <= frame) due.push_back(t);
            for (Ticket t : due) {
                auto waitStart = std::chrono::steady_clock::now();
                // The wait releases the mutex, which lets the other thread post. Each ticket gets
                // the full timeout of its own.
                if (!q.cv.wait_for(lock, q.hangTimeout, [&] { return Arrived(q, t); }))
                    Hung(t, q.expected[t],
                         std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                          waitStart));
                // Has to happen before the sorting below, where a ticket still in `expected` means
                // not yet due.
                q.expected.erase(t);
            }
            std::deque<Item> tied, later;
            for (auto& item : q.items) {
                if (q.expected.contains(item.ticket))
                    later.push_back(std::move(item)); // came early: it waits for its frame
                else if (std::find(due.begin(), due.end(), item.ticket) != due.end())
                    tied.push_back(std::move(item));
                else
                    now.push_back(std::move(item)); // untied, or a ticket of an old world
            }
            q.items.swap(later);
            // Arrival order must not show: if ticket 5 arrived before 4 and both are due, 4 still
            // runs first.
            std::sort(tied.begin(), tied.end(),
                      [](const Item& a, const Item& b) { return a.ticket < b.ticket; });
            for (auto& item : tied)
                now.push_back(std::move(item));
        }
    }
    RunAll(now);
}

// `nextTicket` is left alone, so a late completion from before the clear cannot match a ticket
// taken after it.
void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
    Q().expected.clear();
}

void MainThread::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Q().mutex);
    // Returns at once if anything is already queued, including early completions held back by
    // Drain; it runs nothing itself.
    Q().cv.wait_for(lock, timeout, [] { return !Q().items.empty(); });
}

// Negative counts become 0. Tickets already taken keep their due frame, unless lockstep is off at
// the next drain, which forgets them and runs completions as they come.
void MainThread::SetLockstep(int frames) {
    std::lock_guard lock(Q().mutex);
    Q().lockstep = std::max(frames, 0);
}
int MainThread::Lockstep() {
    std::lock_guard lock(Q().mutex);
    return Q().lockstep;
}
void MainThread::SetHangTimeout(std::chrono::seconds timeout) {
    std::lock_guard lock(Q().mutex);
    Q().hangTimeout = timeout;
}

} // namespace Engine
