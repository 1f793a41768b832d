#pragma once
// The producer side of a task, for callbacks: whoever holds the source completes the task, any
// number of coroutines await it. Copies share one task. When the last copy goes while the task is
// still pending, the task is cancelled at the start of the next frame, so its awaiters do not hang.
// Awaiters resume inside the Set call. Main thread only.
#include <exception>
#include <stdexcept>

#include "engine/tasks/Task.h"

namespace Engine {

template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : s_(new detail::TaskState<T>()) { s_->producers = 1; }
    TaskCompletionSource(const TaskCompletionSource& o) noexcept : s_(o.s_) {
        s_->AddRef();
        ++s_->producers;
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& o) noexcept {
        TaskCompletionSource copy(o);
        std::swap(s_, copy.s_);
        return *this;
    }
    ~TaskCompletionSource() {
        if (--s_->producers == 0 && !s_->IsDone()) detail::Abandon(s_);
        s_->Release();
    }

    Task<T> GetTask() const {
        s_->AddRef();
        return detail::TaskAccess::Adopt(s_);
    }
    bool IsCompleted() const noexcept { return s_->IsDone(); }

    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) bool TrySetResult(U&& value) {
        if (s_->IsDone()) return false;
        s_->value.emplace(std::forward<U>(value));
        s_->status = TaskStatus::Succeeded;
        s_->CompleteNow();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (s_->IsDone()) return false;
        s_->status = TaskStatus::Succeeded;
        s_->CompleteNow();
        return true;
    }
    // An OperationCanceledException makes the task cancelled rather than faulted.
    bool TrySetException(std::exception_ptr e) {
        if (s_->IsDone()) return false;
        if (!e)
            e = std::make_exception_ptr(std::invalid_argument("TaskCompletionSource::SetException(nullptr)"));
        s_->SetError(std::move(e));
        s_->CompleteNow();
        return true;
    }
    bool TrySetCanceled() {
        if (s_->IsDone()) return false;
        s_->SetCanceled();
        s_->CompleteNow();
        return true;
    }

    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) Fail();
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) Fail();
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) Fail();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) Fail();
    }

    // Awaiting the source is awaiting its task.
    detail::TaskAwaiter<T, false> MakeAwaiter(detail::PromiseBase* p) const { return {GetTask(), p}; }
    detail::TaskAwaiter<T, false> operator co_await() const { return {GetTask(), nullptr}; }

private:
    [[noreturn]] static void Fail() {
        throw std::logic_error(
            "TaskCompletionSource already completed; use the TrySet form when that can happen");
    }
    detail::TaskState<T>* s_;
};

} // namespace Engine
