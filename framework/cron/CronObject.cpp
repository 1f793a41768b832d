#include "framework/cron/CronObject.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "framework/base/Exceptions.h"

namespace Lumo::Core::Cron {

namespace {

using Utils::TimeSpan;

// The device's local wall-clock time. The worker cannot use the game clock, which belongs to the
// main thread; schedules are wall-clock by nature.
DateTime LocalNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    return DateTime(DateTime::UnixEpochTicks + ticks, Utils::DateTimeKind::Utc).ToLocalTime();
}

std::string NewGuid() {
    std::random_device device;
    std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device());
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = gen();
        for (int j = 0; j < 8; ++j)
            b[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// Long spans (monthly and yearly schedules) are waited in slices, re-reading the clock each time.
constexpr auto kLongestWait = std::chrono::hours(1);

} // namespace

// One worker's state, shared with it so that an abandoned worker never reaches a destroyed object.
struct CronObject::Run {
    std::mutex mutex;
    std::condition_variable wake;
    bool signalled = false; // an auto-reset event
    bool finished = false;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> abandoned{false};
    std::thread::id worker;

    void Signal() {
        std::lock_guard lock(mutex);
        signalled = true;
        wake.notify_all();
    }
    // True when signalled (and resets the event); false when the time passed.
    bool Wait(std::chrono::nanoseconds span) {
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, span, [&] { return signalled; })) return false;
        signalled = false;
        return true;
    }
    bool WaitFinished(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, timeout, [&] { return finished; });
    }
    void Finish() {
        std::lock_guard lock(mutex);
        finished = true;
        wake.notify_all();
    }
};

void CronObject::EventList::Add(CronEvent handler) {
    std::lock_guard lock(_mutex);
    auto next = _handlers ? std::make_shared<std::vector<CronEvent>>(*_handlers)
                          : std::make_shared<std::vector<CronEvent>>();
    next->push_back(std::move(handler));
    _handlers = std::move(next);
}

void CronObject::EventList::Remove(const CronEvent& handler) {
    std::lock_guard lock(_mutex);
    if (!_handlers) return;
    for (size_t i = _handlers->size(); i-- > 0;) {
        if ((*_handlers)[i] == handler) {
            auto next = std::make_shared<std::vector<CronEvent>>(*_handlers);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            _handlers = std::move(next);
            return;
        }
    }
}

void CronObject::EventList::Invoke(CronObject& sender, const std::atomic<bool>* stop) const {
    std::shared_ptr<const std::vector<CronEvent>> handlers;
    {
        std::lock_guard lock(_mutex);
        handlers = _handlers;
    }
    if (!handlers) return;
    for (const auto& h : *handlers) {
        if (stop && *stop) return;
        h(sender);
    }
}

CronObject::CronObject(std::shared_ptr<CronObjectDataContext> cronObjectDataContext,
                       std::chrono::milliseconds stopTimeout)
    : _id(NewGuid()), _context(std::move(cronObjectDataContext)), _stopTimeout(stopTimeout) {
    if (!_context) throw ArgumentNullError("cronObjectDataContext");
    if (!_context->Object.has_value()) throw ArgumentError("cronObjectDataContext.Object");
    if (_context->CronSchedules.empty()) throw ArgumentError("cronObjectDataContext.CronSchedules");
}

CronObject::~CronObject() {
    Stop();
}

DateTime CronObject::LastTrigger() const {
    std::lock_guard lock(*_contextMutex);
    return _context->LastTrigger;
}

bool CronObject::Start() {
    {
        std::lock_guard lock(_startStopLock);
        if (_isStarted) return false;
        _isStarted = true;
        _run = std::make_shared<Run>();
        _thread = std::thread(&CronObject::Work, this, _run);
    }
    OnStarted.Invoke(*this);
    return true;
}

bool CronObject::Stop() {
    {
        std::lock_guard lock(_startStopLock);
        if (!_isStarted) return false;
        _isStarted = false;
        _run->stopRequested = true;
        _run->Signal();
        if (_thread.get_id() == std::this_thread::get_id()) {
            // Stopped from its own handler: the worker ends once the handler returns.
            _thread.detach();
        } else if (_run->WaitFinished(_stopTimeout)) {
            _thread.join();
        } else {
            _run->abandoned = true;
            _thread.detach();
            OnThreadAbort.Invoke(*this);
        }
        _run.reset();
    }
    OnStopped.Invoke(*this);
    return true;
}

void CronObject::Work(CronObject* self, std::shared_ptr<Run> run) {
    // Everything the loop reads is held here, not reached through `self`, except the handlers.
    const std::shared_ptr<CronObjectDataContext> context = self->_context;
    const std::shared_ptr<std::mutex> contextMutex = self->_contextMutex;
    try {
        while (!run->stopRequested) {
            DateTime last;
            {
                std::lock_guard lock(*contextMutex);
                last = context->LastTrigger;
            }
            DateTime nextTrigger = CronSchedule::MaxDateTime();
            for (const auto& schedule : context->CronSchedules) {
                DateTime next;
                if (schedule.GetNext(last, next) && next < nextTrigger) nextTrigger = next;
            }

            bool signalled = false;
            const TimeSpan span = nextTrigger - LocalNow();
            if (span.Ticks < 0) {
                signalled = run->Wait(std::chrono::milliseconds(50));
            } else {
                for (;;) {
                    const int64_t remaining = (nextTrigger - LocalNow()).Ticks;
                    if (remaining <= 0) break;
                    auto slice = std::chrono::microseconds(remaining / 10);
                    if (slice > kLongestWait) slice = kLongestWait;
                    if ((signalled = run->Wait(slice))) break;
                }
            }
            if (signalled) continue;

            self->OnCronTrigger.Invoke(*self, &run->abandoned);
            if (run->abandoned) return;
            std::lock_guard lock(*contextMutex);
            context->LastTrigger = LocalNow();
        }
    } catch (const std::exception& e) {
        // A failing handler or search ends the worker; the error must not end the process.
        Engine::Log::Exception(e);
    }
    run->Finish();
}

} // namespace Lumo::Core::Cron
