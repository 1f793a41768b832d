#pragma once
// Runs cron schedules on a worker thread of its own and raises OnCronTrigger at each matching
// moment (on the worker: handlers hand work to the main thread themselves).
//
// C++ cannot end a thread from outside. Stop() asks the worker to stop and waits for it (5 s by
// default); a worker still busy in a handler after that is abandoned instead of killed: it is
// detached, raises nothing more, touches nothing of this object once its handler returns, and
// OnThreadAbort is raised. Such a handler must not rely on the CronObject outliving it.
#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/Action.h"
#include "framework/cron/CronSchedule.h"

namespace Lumo::Core::Cron {

class CronObjectDataContext {
public:
    // The payload the scheduler carries for its user; must be set.
    std::any Object;
    // Where the search for the next trigger starts; a fresh context holds the minimum date-time.
    DateTime LastTrigger;
    // At least one.
    std::vector<CronSchedule> CronSchedules;
};

class CronObject {
public:
    using CronEvent = Action<CronObject&>;

    // Listeners may be added and removed from any thread.
    class EventList {
    public:
        void Add(CronEvent handler);
        void Remove(const CronEvent& handler);
        // Stops early once `stop` is set (an abandoned worker calls no further handler).
        void Invoke(CronObject& sender, const std::atomic<bool>* stop = nullptr) const;

    private:
        mutable std::mutex _mutex;
        std::shared_ptr<const std::vector<CronEvent>> _handlers;
    };

    explicit CronObject(std::shared_ptr<CronObjectDataContext> cronObjectDataContext,
                        std::chrono::milliseconds stopTimeout = std::chrono::milliseconds(5000));
    CronObject(const CronObject&) = delete;
    CronObject& operator=(const CronObject&) = delete;
    // Stops a running worker.
    ~CronObject();

    // False when already running. OnStarted is raised on the caller's thread.
    bool Start();
    // False when not running. OnThreadAbort (when the worker had to be abandoned) and then
    // OnStopped are raised on the caller's thread.
    bool Stop();

    EventList OnCronTrigger, OnStarted, OnStopped, OnThreadAbort;

    // A random version-4 identifier in its usual text form.
    const std::string& Id() const { return _id; }
    const std::any& Object() const { return _context->Object; }
    DateTime LastTrigger() const;

private:
    struct Run;
    static void Work(CronObject* self, std::shared_ptr<Run> run);

    const std::string _id;
    const std::shared_ptr<CronObjectDataContext> _context;
    const std::chrono::milliseconds _stopTimeout;
    // Guards the context's LastTrigger, which the worker writes.
    std::shared_ptr<std::mutex> _contextMutex = std::make_shared<std::mutex>();

    std::mutex _startStopLock;
    bool _isStarted = false;
    std::shared_ptr<Run> _run; // the current worker's stop flag and wake-up event
    std::thread _thread;
};

} // namespace Lumo::Core::Cron
