#pragma once
// Work off the main thread: RunOnWorker(fn) runs fn on the world's worker pool and completes its task
// back on the main thread (through MainThread::Post, at the start of a frame), with fn's result or
// exception. fn must not touch engine objects. A world shutdown joins the workers and cancels the
// tasks whose work has not been delivered; a delivery drained after a world reset is dropped.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/tasks/Task.h"

namespace Engine {

namespace detail {

class WorkerJob;
bool SubmitWork(std::shared_ptr<WorkerJob> job);

class WorkerJob {
public:
    virtual ~WorkerJob();
    virtual void Run() noexcept = 0;
    // Completes the task with what Run() produced (as cancelled when the token was cancelled).
    virtual void Deliver() noexcept = 0;

    TaskStateBase* state = nullptr; // main thread only
    CancellationToken token;        // main thread only
    uint64_t ticket = 0;            // the main thread's expectation of its delivery
};

template <class F, class R> class WorkerJobFor final : public WorkerJob {
public:
    explicit WorkerJobFor(F fn) : fn_(std::move(fn)) {}
    void Run() noexcept override {
        try {
            if constexpr (std::is_void_v<R>)
                fn_();
            else
                result_.emplace(fn_());
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    void Deliver() noexcept override {
        auto* s = static_cast<TaskState<R>*>(state);
        if (token.IsCancellationRequested()) {
            s->SetCanceled();
        } else if (error_) {
            s->SetError(error_);
        } else {
            if constexpr (!std::is_void_v<R>) s->value.emplace(std::move(*result_));
            s->status = TaskStatus::Succeeded;
        }
        s->CompleteNow();
    }

private:
    F fn_;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result_{};
    std::exception_ptr error_;
};

} // namespace detail

template <class F>
auto RunOnWorker(F&& fn, CancellationToken token = {}) -> Task<std::invoke_result_t<std::decay_t<F>&>> {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    static_assert(!std::is_reference_v<R>, "RunOnWorker: return a value, not a reference");
    if (token.IsCancellationRequested()) return Task<R>::FromCanceled();
    auto job = std::make_shared<detail::WorkerJobFor<std::decay_t<F>, R>>(std::forward<F>(fn));
    auto* s = new detail::TaskState<R>();
    s->AddRef(); // the job's reference
    job->state = s;
    job->token = std::move(token);
    Task<R> task = detail::TaskAccess::Adopt(s);
    if (!detail::SubmitWork(std::move(job))) return Task<R>::FromCanceled();
    return task;
}

} // namespace Engine
