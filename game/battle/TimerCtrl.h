#pragma once
// Runs an action a fixed number of times at a fixed interval of game time (scaled: frozen at time
// scale 0). Used by the wave spawner and by impacts that cast again after a delay.
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/timers/Timer.h"

namespace Game::Battle {

template <class TData> class TimerCtrl {
public:
    using Callback = std::function<void(const TData&)>;

    // Starts at once.
    TimerCtrl(TData data, Callback action, int32_t times, float interval)
        : _data(std::move(data)), _times(times), _interval(interval), _action(std::move(action)) {
        Run();
    }
    TimerCtrl(const TimerCtrl&) = delete;
    TimerCtrl& operator=(const TimerCtrl&) = delete;
    ~TimerCtrl() { StopTimer(); }

    // Restarts from a count of 0. A count of 0 or 1 ticks once.
    void Run() {
        _curTimes = 0;
        StopTimer();
        // The timer utility refuses an interval that is not above 0: such a timer ticks every frame.
        double interval = std::isfinite(_interval) && _interval > 0 ? _interval : 1e-6;
        _timer = Engine::Timers::Repeat(nullptr, interval, [this] { DoRun(); });
    }
    void StopTimer() {
        _timer.Cancel();
        _timer = {};
    }
    void Clear() {
        StopTimer();
        _data = TData{};
    }

    bool IsRunning() const { return _timer.IsActive(); }
    int32_t CurTimes() const { return _curTimes; }
    const TData& Data() const { return _data; }

private:
    void DoRun() {
        // The action may clear or restart this timer: count first, against the current run.
        Engine::TimerHandle running = _timer;
        if (_action) _action(_data);
        if (!(running == _timer)) return;
        ++_curTimes;
        if (_curTimes >= _times) StopTimer();
    }

    TData _data;
    int32_t _curTimes = 0;
    int32_t _times = 0;
    float _interval = 0;
    Engine::TimerHandle _timer;
    Callback _action;
};

} // namespace Game::Battle
