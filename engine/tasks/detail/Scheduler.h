#pragma once
// The world's task scheduler: waits per frame phase, waits on tasks (watched for cancellation),
// abandoned completion sources and the worker pool. A world service, so a world reset starts clean.
#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Waits.h"
#include "engine/tasks/Worker.h"
#include "engine/tasks/detail/TaskCore.h"

namespace Engine::detail {

class Scheduler final : public WorldService {
public:
    Scheduler();
    ~Scheduler() override;

    // The live scheduler of the current world, or null.
    static Scheduler* Current();
    // The current world's scheduler, created on first use; null once the world shuts down.
    static Scheduler* Acquire();

    void OnShutdown() override;
    // Waits whose owner is gone resume now, as cancelled, before the owner is freed.
    void OnObjectsDestroyed() override;
    bool ShuttingDown() const { return shuttingDown_; }

    void AddPhaseWait(PhaseAwaiter* w);
    void Link(AwaitNode* n);
    void Abandon(TaskStateBase* s);
    // False when the job cannot run (shutting down); the caller cancels its task.
    bool Submit(std::shared_ptr<WorkerJob> job);

    // Frame starts seen (Initialization ticks), and ticks of each phase.
    int64_t FrameStarts() const { return ticks_[0]; }
    int64_t Ticks(FramePhase p) const { return ticks_[static_cast<size_t>(p)]; }
    // Waits not yet resumed (tests).
    size_t PendingWaits() const;

private:
    static constexpr size_t kPhases = 5;
    struct Inbox {
        bool alive = true;
        Scheduler* scheduler = nullptr;
    };

    void Tick(FramePhase p);
    void PollWatched();
    AwaitNode* TakeCanceledPhaseWait();
    AwaitNode* TakeCanceledWatched();
    void CancelAbandoned();
    void PollJobs();
    void Delivered(const std::shared_ptr<WorkerJob>& job);
    void StopWorkers();
    void WorkerLoop();
    bool Ready(PhaseAwaiter* w, FramePhase p);

    World* world_;
    std::array<int, kPhases> hookIds_{};
    std::array<int64_t, kPhases> ticks_{};
    std::array<std::vector<PhaseAwaiter*>, kPhases> phaseWaits_;
    // The phase waits a tick is going through (null where resumed or taken), or null.
    std::vector<PhaseAwaiter*>* ticking_ = nullptr;
    AwaitNode watched_; // sentinel: linked waits with a token that can be cancelled
    AwaitNode passive_; // sentinel: linked waits that only shutdown can end
    std::vector<TaskStateBase*> abandoned_;
    bool shuttingDown_ = false;

    // Worker pool.
    std::shared_ptr<Inbox> inbox_;
    std::vector<std::shared_ptr<WorkerJob>> outstanding_; // submitted, not yet delivered
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<WorkerJob>> queue_;
    std::vector<std::thread> workers_;
    bool stopWorkers_ = false;
};

} // namespace Engine::detail
