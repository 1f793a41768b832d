/*
 * Runs callbacks once or at an interval from a per-world service hooked into the Update phase.
 * Timers::Start checks the request and creates a TimerState that the service's list and the
 * returned handle share; Tick compares each deadline with the timer's own clock and fires those
 * that are due. Cancelling through CancelAll only clears the active flag, and the sweep at the end
 * of Tick drops the entry.
 */
#include "engine/timers/Timer.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Absorbs rounding in the clock sums: a deadline of 2.0 is already due at 1.9999995.
constexpr double kTimeEpsilon = 1e-6;

class TimerService final : public WorldService {
public:
    TimerService() : world_(&World::Get()) {
        hook_ = world_->AddHook(FramePhase::Update, kTimerHookOrder, [this] { Tick(); });
    }
    ~TimerService() override {
        OnShutdown();
        worldLife_->alive = false;
        world_->RemoveHook(hook_);
    }

    void Add(std::shared_ptr<detail::TimerState> t) { timers_.push_back(std::move(t)); }

    // Flags entries instead of erasing them, since a callback may call this while Tick is indexing
    // the list. The lifetime comparison keeps a new component at a reused address from matching an
    // older one's timers; a null owner selects the ownerless timers.
    void CancelAll(const Component* owner) {
        for (auto& t : timers_)
            if (t->owner == owner && (!owner || t->ownerLife == owner->LifetimeState())) t->active = false;
    }

    // What ownerless timers hang on: it lives as long as this world.
    const std::shared_ptr<Lifetime>& WorldLife() const { return worldLife_; }

    void OnShutdown() override {
        // Drop the callbacks now: they may hold what the world is about to destroy.
        for (auto& t : timers_) {
            t->active = false;
            t->onElapsed = nullptr;
        }
        timers_.clear();
    }

private:
    void Tick() {
        // Timers started by a callback wait for the next tick.
        size_t n = timers_.size();
        for (size_t i = 0; i < n; ++i) {
            // Holds a copy because the callback may start a timer, and that push_back can
            // reallocate the vector.
            std::shared_ptr<detail::TimerState> t = timers_[i];
            if (!t->active) continue;
            if (!t->ownerLife->alive) {
                t->active = false;
                continue;
            }
            double now = TimeNow(t->time);
            if (now + kTimeEpsilon < t->deadline) continue;
            if (t->repeat) {
                // Skips missed intervals: with deadline 10, interval 2 and now 15, missed is 2 and
                // the deadline becomes 16, so the callback runs once and keeps its original
                // rhythm.
                double missed = std::floor((now + kTimeEpsilon - t->deadline) / t->seconds);
                t->deadline += (missed + 1) * t->seconds;
            } else {
                t->active = false;
            }
            try {
                t->onElapsed();
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        std::erase_if(timers_, [](const auto& t) {
            if (t->active) return false;
            // A handle can keep the state alive after the sweep, so the callback's captures are
            // released here.
            t->onElapsed = nullptr;
            return true;
        });
    }

    World* world_;
    int hook_ = 0;
    std::shared_ptr<Lifetime> worldLife_ = std::make_shared<Lifetime>();
    std::vector<std::shared_ptr<detail::TimerState>> timers_;
};

} // namespace

TimerHandle Timers::Start(Component* owner, const TimerDef& def, std::function<void()> onElapsed) {
    const char* problem = nullptr;
    if (owner && !owner->IsAlive())
        problem = "the owner component is destroyed";
    else if (!onElapsed)
        problem = "no callback";
    else if (!std::isfinite(def.seconds) || def.seconds < 0)
        problem = "seconds must be a finite number, 0 or more";
    else if (def.repeat && def.seconds <= 0)
        problem = "a repeating timer needs an interval above 0";
    World& w = World::Get();
    if (problem) {
        Log::Error(std::string("Timers::Start: ") + problem + "; the timer does not run");
        return {};
    }
    if (w.IsShuttingDown()) return {};
    auto t = std::make_shared<detail::TimerState>();
    t->onElapsed = std::move(onElapsed);
    TimerService& svc = w.Service<TimerService>();
    t->owner = owner;
    t->ownerLife = owner ? owner->LifetimeState() : svc.WorldLife();
    t->seconds = def.seconds;
    t->repeat = def.repeat;
    t->time = def.time;
    // An absolute time on the same clock Tick reads for this timer, so a scaled timer gets no
    // closer while game time is frozen.
    t->deadline = TimeNow(def.time) + def.seconds;
    svc.Add(t);
    return TimerHandle(std::move(t));
}

TimerHandle Timers::Once(Component* owner, double seconds, std::function<void()> onElapsed, DelayType time) {
    return Start(owner, TimerDef{seconds, false, time}, std::move(onElapsed));
}

TimerHandle Timers::Repeat(Component* owner, double interval, std::function<void()> onElapsed,
                           DelayType time) {
    return Start(owner, TimerDef{interval, true, time}, std::move(onElapsed));
}

void Timers::CancelAll(const Component* owner) {
    if (auto* s = World::Get().FindService<TimerService>()) s->CancelAll(owner);
}

} // namespace Engine
