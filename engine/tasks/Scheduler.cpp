/*
 * Resumes suspended coroutines from the world's frame hooks and runs worker jobs for them. Phase
 * waits sit in one list per phase and are tested in that phase's tick. Waits on another task are
 * resumed by that task, and the scheduler links them to cancel them early or at shutdown. Jobs run
 * on pool threads, but their results come back through the main thread's queue; the mutex covers
 * the job queue and the stop flag. Shutdown closes registration first, then stops the workers and
 * resumes what is pending as cancelled.
 */
#include "engine/tasks/detail/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine::detail {

namespace {
Scheduler* g_scheduler = nullptr;

// Slack for float frame times adding up to a delay.
constexpr double kTimeEpsilon = 1e-6;

void InitList(AwaitNode& sentinel) {
    sentinel.wprev = sentinel.wnext = &sentinel;
}
bool ListEmpty(const AwaitNode& sentinel) {
    return sentinel.wnext == &sentinel;
}
void PushBack(AwaitNode& sentinel, AwaitNode* n) {
    n->wprev = sentinel.wprev;
    n->wnext = &sentinel;
    sentinel.wprev->wnext = n;
    sentinel.wprev = n;
}
// Detaches a linked wait from everything that could resume it, ready to resume as cancelled.
void DetachCanceled(AwaitNode* n) {
    // All three belong together: a wait still known to its producer or to a list could be resumed
    // a second time, after its frame is gone.
    n->Unwatch();
    if (n->producer) n->producer->RemoveAwaiter(n);
    n->canceled = true;
}
} // namespace

Scheduler::Scheduler() : world_(&World::Get()), inbox_(std::make_shared<Inbox>()) {
    InitList(watched_);
    InitList(passive_);
    // Posted deliveries share the inbox and can outlive the scheduler, so they use this pointer
    // only while the inbox is alive.
    inbox_->scheduler = this;
    const FramePhase phases[kPhases] = {FramePhase::Initialization, FramePhase::FixedUpdate,
                                        FramePhase::Update, FramePhase::LateUpdate, FramePhase::EndOfFrame};
    for (size_t i = 0; i < kPhases; ++i) {
        FramePhase p = phases[i];
        hookIds_[i] = world_->AddHook(p, kTaskHookOrder, [this, p] { Tick(p); });
    }
    g_scheduler = this;
}

Scheduler::~Scheduler() {
    if (!shuttingDown_) OnShutdown();
    for (int id : hookIds_)
        world_->RemoveHook(id);
    if (g_scheduler == this) g_scheduler = nullptr;
}

Scheduler* Scheduler::Current() {
    return g_scheduler;
}

Scheduler* Scheduler::Acquire() {
    // Null during shutdown is what makes LinkWait and SubmitWork refuse, so no new wait or job
    // gets in.
    if (g_scheduler) return g_scheduler->shuttingDown_ ? nullptr : g_scheduler;
    World& w = World::Get();
    if (w.IsShuttingDown()) return nullptr;
    return &w.Service<Scheduler>();
}

size_t Scheduler::PendingWaits() const {
    size_t n = 0;
    for (auto& l : phaseWaits_)
        n += l.size();
    for (const AwaitNode* s : {&watched_, &passive_})
        for (const AwaitNode* x = s->wnext; x != s; x = x->wnext)
            ++n;
    return n;
}

// ---- registration -----------------------------------------------------------------------------

void Scheduler::AddPhaseWait(PhaseAwaiter* w) {
    assert(MainThread::IsMainThread() && "tasks run on the main thread; use RunOnWorker for other threads");
    switch (w->kind) {
    case WaitKind::Frames:
        w->target = FrameStarts() + std::max(w->frames, 1);
        break;
    case WaitKind::Tick:
        // Tick counts before it looks at its waits, so one added while count 5 is running gets
        // target 6 and is due in the next tick of its phase.
        w->target = Ticks(w->phase) + 1;
        break;
    case WaitKind::Delay:
        w->deadline = TimeNow(w->delayType) + w->seconds;
        break;
    case WaitKind::Predicate:
        break;
    }
    phaseWaits_[static_cast<size_t>(w->phase)].push_back(w);
}

void Scheduler::Link(AwaitNode* n) {
    assert(MainThread::IsMainThread() && "tasks run on the main thread; use RunOnWorker for other threads");
    // Watched waits are scanned for cancellation on every tick; those without a cancellable token
    // go to the passive list, which keeps that scan short.
    bool cancellable = n->token.CanBeCanceled() || (n->promise && n->promise->Token().CanBeCanceled());
    PushBack(cancellable ? watched_ : passive_, n);
}

void Scheduler::Abandon(TaskStateBase* s) {
    // The caller is about to drop its reference; this one keeps the state alive until
    // CancelAbandoned releases it.
    s->AddRef();
    abandoned_.push_back(s);
}

bool LinkWait(AwaitNode* n) {
    Scheduler* s = Scheduler::Acquire();
    if (!s) return false;
    s->Link(n);
    return true;
}

void Abandon(TaskStateBase* s) {
    Scheduler* sch = Scheduler::Current();
    if (sch && !sch->ShuttingDown()) {
        sch->Abandon(s);
        return;
    }
    // No scheduler, or it has already resumed every wait: nobody can be waiting any more.
    s->SetCanceled();
    s->CompleteNow();
}

WorkerJob::~WorkerJob() {
    // The pointer is null once Delivered, PollJobs or OnShutdown has taken the reference;
    // otherwise, as for a refused job, it is released here.
    if (state) state->Release();
}

bool SubmitWork(std::shared_ptr<WorkerJob> job) {
    Scheduler* s = Scheduler::Acquire();
    return s && s->Submit(std::move(job));
}

bool WaitsClosed() {
    Scheduler* s = Scheduler::Current();
    if (s) return s->ShuttingDown();
    return World::Get().IsShuttingDown();
}

// ---- the frame --------------------------------------------------------------------------------

bool Scheduler::Ready(PhaseAwaiter* w, FramePhase p) {
    switch (w->kind) {
    case WaitKind::Frames:
        return FrameStarts() >= w->target;
    case WaitKind::Tick:
        return Ticks(p) >= w->target;
    case WaitKind::Delay:
        // With a deadline of 10.5 a clock at 10.4999995 counts as arrived; without the slack the
        // wait would last another tick.
        return TimeNow(w->delayType) + kTimeEpsilon >= w->deadline;
    case WaitKind::Predicate:
        try {
            return w->predicate() == w->until;
        } catch (...) {
            // A throwing predicate ends the wait with its exception stored, so it does not escape
            // into the frame loop.
            w->error = std::current_exception();
            return true;
        }
    }
    return true;
}

void Scheduler::Tick(FramePhase p) {
    auto i = static_cast<size_t>(p);
    ++ticks_[i];
    AmbientOverride ambient(nullptr);
    if (p == FramePhase::Initialization) CancelAbandoned();

    auto& list = phaseWaits_[i];
    if (!list.empty()) {
        // Waits added while resuming go to `list` and wait for the next tick. A resumed or taken
        // wait leaves a hole, so a wait cancelled by what runs here is resumed once.
        std::vector<PhaseAwaiter*> batch;
        batch.swap(list);
        // Publishing the batch lets TakeCanceledPhaseWait find waits that are no longer in the
        // phase lists.
        auto* outer = std::exchange(ticking_, &batch);
        for (size_t k = 0; k < batch.size(); ++k) {
            PhaseAwaiter* w = batch[k];
            if (!w) continue;
            if (w->CancelRequested()) {
                batch[k] = nullptr;
                w->canceled = true;
                w->handle.resume();
            } else if (Ready(w, p) && batch[k] == w) {
                // Ready can run a predicate whose side effects take this wait, hence the second
                // look at the slot before w is touched again. The slot is cleared first because
                // resuming may free w.
                batch[k] = nullptr;
                w->handle.resume();
            }
        }
        ticking_ = outer;
        std::erase(batch, nullptr);
        // Older waits keep their place: if B of A, B, C resumes and adds D, the list becomes A, C,
        // D.
        batch.insert(batch.end(), list.begin(), list.end());
        list.swap(batch);
    }
    PollWatched();
    if (p == FramePhase::Update) PollJobs();
}

// One at a time: what a resumed wait does may free the owner of another cancelled one, which must
// not be resumed after that.
AwaitNode* Scheduler::TakeCanceledWatched() {
    for (AwaitNode* n = watched_.wnext; n != &watched_; n = n->wnext)
        if (n->CancelRequested()) {
            DetachCanceled(n);
            return n;
        }
    return nullptr;
}

void Scheduler::PollWatched() {
    // The search restarts from the head after each resume, since the resumed code may add or
    // remove nodes.
    while (AwaitNode* n = TakeCanceledWatched())
        n->handle.resume();
}

AwaitNode* Scheduler::TakeCanceledPhaseWait() {
    for (auto& list : phaseWaits_)
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->CancelRequested()) {
                PhaseAwaiter* w = *it;
                list.erase(it);
                w->canceled = true;
                return w;
            }
    if (ticking_)
        for (PhaseAwaiter*& w : *ticking_)
            if (w && w->CancelRequested()) {
                w->canceled = true;
                // Tick is walking this vector by index, so the slot becomes null instead of being
                // erased.
                return std::exchange(w, nullptr);
            }
    return nullptr;
}

void Scheduler::OnObjectsDestroyed() {
    if (shuttingDown_) return;
    AmbientOverride ambient(nullptr);
    for (;;) {
        AwaitNode* n = TakeCanceledPhaseWait();
        if (!n) n = TakeCanceledWatched();
        if (!n) return;
        n->handle.resume();
    }
}

void Scheduler::CancelAbandoned() {
    if (abandoned_.empty()) return;
    // States abandoned by code resumed below land in the emptied member and wait for the next
    // call.
    auto list = std::move(abandoned_);
    abandoned_.clear();
    for (TaskStateBase* s : list) {
        if (!s->IsDone()) {
            s->SetCanceled();
            s->CompleteNow();
        }
        s->Release();
    }
}

// ---- worker pool --------------------------------------------------------------------------------

bool Scheduler::Submit(std::shared_ptr<WorkerJob> job) {
    if (shuttingDown_) return false;
    // The ticket and the outstanding entry are set before the queue sees the job, as a worker may
    // take it at once.
    job->ticket = MainThread::Expect();
    outstanding_.push_back(job);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (workers_.empty()) {
            // The pool starts with the first job and has two to four threads: an unknown count of
            // 0 gives 2, 16 gives 4.
            unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
            for (unsigned k = 0; k < n; ++k)
                workers_.emplace_back([this] { WorkerLoop(); });
        }
    }
    cv_.notify_one();
    return true;
}

void Scheduler::WorkerLoop() {
    for (;;) {
        std::shared_ptr<WorkerJob> job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopWorkers_ || !queue_.empty(); });
            if (stopWorkers_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->Run();
        // The inbox tells a delivery drained after a world reset that its world is gone.
        const auto ticket = job->ticket;
        // The ticket is copied beforehand because the capture empties job, and the order in which
        // arguments are evaluated is unspecified.
        MainThread::Post(ticket, [job = std::move(job), inbox = inbox_]() {
            if (inbox->alive) inbox->scheduler->Delivered(job);
        });
    }
}

void Scheduler::Delivered(const std::shared_ptr<WorkerJob>& job) {
    auto it = std::find(outstanding_.begin(), outstanding_.end(), job);
    if (it == outstanding_.end()) return; // cancelled before it finished
    outstanding_.erase(it);
    job->Deliver();
    std::exchange(job->state, nullptr)->Release();
}

void Scheduler::PollJobs() {
    // A job whose token is cancelled gives up its task now; its late result is dropped.
    for (size_t k = 0; k < outstanding_.size();) {
        // The copy keeps the job alive past the erase. With A cancelled in A, B, C, B slides to
        // index 0, so k stays; indexing also survives jobs submitted by the resumed code.
        auto job = outstanding_[k];
        if (job->token.IsCancellationRequested()) {
            outstanding_.erase(outstanding_.begin() + static_cast<std::ptrdiff_t>(k));
            TaskStateBase* s = std::exchange(job->state, nullptr);
            s->SetCanceled();
            s->CompleteNow();
            s->Release();
        } else {
            ++k;
        }
    }
}

void Scheduler::StopWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker between its test and its sleep cannot miss the
        // notification.
        stopWorkers_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    // A job already running is not interrupted; the join waits for it to return.
    for (auto& t : workers_)
        t.join();
    workers_.clear();
}

// ---- shutdown -----------------------------------------------------------------------------------

void Scheduler::OnShutdown() {
    if (shuttingDown_) return;
    // Must come before anything is resumed: from here on LinkWait returns false, so code that
    // awaits another task is cancelled instead of suspended.
    shuttingDown_ = true;
    AmbientOverride ambient(nullptr);

    StopWorkers();
    // Deliveries already posted find the inbox dead and do nothing.
    inbox_->alive = false;
    auto jobs = std::move(outstanding_);
    outstanding_.clear();
    for (auto& job : jobs) {
        TaskStateBase* s = std::exchange(job->state, nullptr);
        if (!s->IsDone()) {
            s->SetCanceled();
            s->CompleteNow();
        }
        s->Release();
    }
    CancelAbandoned();

    // Every pending wait resumes as cancelled, so every frame unwinds. Waits cannot suspend any more,
    // so this ends once the waits already there are gone.
    for (;;) {
        std::vector<AwaitNode*> all;
        for (auto& list : phaseWaits_) {
            for (PhaseAwaiter* w : list) {
                w->canceled = true;
                all.push_back(w);
            }
            list.clear();
        }
        for (AwaitNode* s : {&watched_, &passive_})
            while (!ListEmpty(*s)) {
                AwaitNode* n = s->wnext;
                DetachCanceled(n);
                all.push_back(n);
            }
        if (all.empty()) break;
        for (AwaitNode* n : all)
            n->handle.resume();
    }
}

} // namespace Engine::detail
