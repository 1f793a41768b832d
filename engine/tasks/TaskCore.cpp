/*
 * Completes a task's shared state and resumes the coroutines that wait for it. An awaiter passes
 * through Ready, Suspend and Resumed; while suspended it is known both to the state's awaiter list
 * and to the scheduler, so completion or cancellation can wake it, and whichever comes first
 * detaches it from the other. Status and error must be set before Finish wakes the awaiters.
 */
#include "engine/tasks/detail/TaskCore.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine::detail {

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed && !forgotten) LogFailure("Unobserved task failure: ");
}

void TaskStateBase::AddAwaiter(AwaitNode* n) noexcept {
    n->prev = tail_;
    n->next = nullptr;
    if (tail_)
        tail_->next = n;
    else
        head_ = n;
    tail_ = n;
}

void TaskStateBase::RemoveAwaiter(AwaitNode* n) noexcept {
    if (n->prev)
        n->prev->next = n->next;
    else if (head_ == n)
        head_ = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else if (tail_ == n)
        tail_ = n->prev;
    n->prev = n->next = nullptr;
    n->producer = nullptr;
}

void TaskStateBase::SetError(std::exception_ptr e) noexcept {
    error = std::move(e);
    status = TaskStatus::Faulted;
    // Rethrowing is how the stored type is found; e must not be null, and an exception other than
    // a cancellation leaves the task faulted.
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        status = TaskStatus::Canceled;
    } catch (...) {
    }
}

void TaskStateBase::SetCanceled() noexcept {
    error = std::make_exception_ptr(OperationCanceledException());
    status = TaskStatus::Canceled;
}

std::coroutine_handle<> TaskStateBase::Finish() noexcept {
    AwaitNode* n = head_;
    head_ = tail_ = nullptr;
    if (!n) {
        // Detached and nobody else waiting: the failure would go unseen.
        if (forgotten && status == TaskStatus::Faulted && !observed) {
            observed = true;
            LogFailure("");
        }
        return std::noop_coroutine();
    }
    // All are unhooked before the first resume; otherwise the scheduler could still cancel and
    // resume a later one in between.
    for (AwaitNode* x = n; x; x = x->next) {
        x->Unwatch();
        x->producer = nullptr;
    }
    // Nothing else resumes these any more; each frame stays put until its own resume.
    while (n->next) {
        // The node can live in the awaiting frame, so next is read before the resume may free it.
        // Of A, B, C, this loop resumes A and B; the caller must resume the returned C.
        AwaitNode* next = n->next;
        n->next = nullptr;
        next->prev = nullptr;
        n->handle.resume();
        n = next;
    }
    return n->handle;
}

void TaskStateBase::CompleteNow() noexcept {
    // Resumed code may drop the last handle; this reference keeps the state alive until the call
    // is over.
    AddRef();
    Finish().resume();
    Release();
}

void TaskStateBase::Forget() noexcept {
    forgotten = true;
    if (status == TaskStatus::Faulted && !observed) {
        observed = true;
        LogFailure("");
    }
}

void TaskStateBase::LogFailure(const char* prefix) const noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (*prefix)
                Log::Exception(std::string(prefix) + e.what());
            else
                Log::Exception(e);
        } catch (...) {
            Log::Exception(std::string(prefix) + "task failed with an exception of unknown type");
        }
    } catch (...) {
        // Logging itself failed; nothing more can be done from a destructor.
    }
}

bool TaskWait::Ready(TaskStateBase* s) {
    if (!s) throw std::logic_error("co_await on an empty Task; it was moved from or default-constructed");
    // Cancellation wins even over a finished task: Resumed then throws instead of letting the
    // result through.
    if (CancelRequested()) {
        canceled = true;
        return true;
    }
    return s->IsDone();
}

bool TaskWait::Suspend(std::coroutine_handle<> h, TaskStateBase* s) {
    handle = h;
    if (!LinkWait(this)) {
        // Returning false lets the coroutine run on at once into Resumed, which throws.
        canceled = true;
        return false;
    }
    producer = s;
    s->AddAwaiter(this);
    if (promise) promise->Leave();
    return true;
}

void TaskWait::Resumed() {
    if (promise) promise->Reenter();
    if (canceled || CancelRequested()) throw OperationCanceledException();
}

PromiseBase::~PromiseBase() {
    // Only when a frame is destroyed before it ends (by a foreign owner of the handle): the task
    // counts as cancelled so its awaiters do not hang.
    if (!state_) return;
    if (!state_->IsDone()) state_->SetCanceled();
    state_->CompleteNow();
    state_->Release();
}

} // namespace Engine::detail
