#include "engine/core/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> items;
    std::thread::id main = std::this_thread::get_id();
};
Queue& Q() {
    static Queue q;
    return q;
}
} // namespace

void MainThread::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(Q().mutex);
        Q().items.push_back(std::move(fn));
    }
    Q().cv.notify_all();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == Q().main;
}
void MainThread::BindToCurrentThread() {
    Q().main = std::this_thread::get_id();
}

void MainThread::Drain() {
    std::deque<std::function<void()>> items;
    {
        std::lock_guard lock(Q().mutex);
        items.swap(Q().items);
    }
    for (auto& fn : items) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

void MainThread::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Q().mutex);
    Q().cv.wait_for(lock, timeout, [] { return !Q().items.empty(); });
}

} // namespace Engine
