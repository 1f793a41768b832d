#pragma once
// The awaitable task. A Task coroutine starts at once, runs on the main thread and resumes inside
// the frame loop. A failure inside is rethrown to whoever awaits it; Forget() detaches it and logs
// a failure instead (a cancellation ends it quietly); a failure nobody awaited is logged when the
// last handle goes. The coroutine frame is freed as soon as the coroutine ends.
//
// Lambda coroutines: captures live in the lambda object, not the frame. A lambda that suspends must
// outlive the task (Routines::Start keeps its callable alive for you), or take what it needs as
// parameters, which are copied into the frame.
//
// GCC 12 destroys a lambda or a braced temporary that sits inside a co_await expression twice
// (co_await RunOnWorker([path] { ... })). Name it first: auto job = RunOnWorker(...); co_await job;
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/tasks/detail/TaskCore.h"

namespace Engine {

// Hook order of the task scheduler in every frame phase (before other module hooks at 0).
inline constexpr int kTaskHookOrder = -1000;

template <class T = void> class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a pointer");

public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    // An empty handle: IsValid() is false and awaiting it is an error.
    Task() noexcept = default;
    Task(const Task& o) noexcept : s_(o.s_) {
        if (s_) s_->AddRef();
    }
    Task(Task&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    Task& operator=(Task o) noexcept {
        std::swap(s_, o.s_);
        return *this;
    }
    ~Task() {
        if (s_) s_->Release();
    }

    bool IsValid() const noexcept { return s_ != nullptr; }
    TaskStatus Status() const noexcept { return s_ ? s_->status : TaskStatus::Pending; }
    // Finished in any way: succeeded, faulted or cancelled.
    bool IsCompleted() const noexcept { return s_ && s_->IsDone(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

    // The failure of a faulted or cancelled task (null otherwise); reading it counts as observing it.
    std::exception_ptr Exception() const noexcept {
        if (!s_) return nullptr;
        if (s_->IsDone()) s_->observed = true;
        return s_->error;
    }

    // The result of a completed task; rethrows its failure. Reading a pending task is an error.
    decltype(auto) Result() const {
        if (!IsCompleted())
            throw std::logic_error(
                "Task::Result read before the task completed; await it or test IsCompleted()");
        s_->observed = true;
        if (s_->error) std::rethrow_exception(s_->error);
        if constexpr (std::is_void_v<T>)
            return;
        else
            return static_cast<const T&>(*s_->value);
    }

    // Detaches the task: nobody awaits it, a failure is logged, a cancellation is quiet.
    void Forget() noexcept {
        if (!s_) return;
        s_->Forget();
        std::exchange(s_, nullptr)->Release();
    }

    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) static Task FromResult(U&& value) {
        auto* s = new detail::TaskState<T>();
        s->value.emplace(std::forward<U>(value));
        s->status = TaskStatus::Succeeded;
        return Task(s);
    }
    static Task Completed() requires std::is_void_v<T> {
        auto* s = new detail::TaskState<T>();
        s->status = TaskStatus::Succeeded;
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto* s = new detail::TaskState<T>();
        s->SetError(std::move(e));
        return Task(s);
    }
    static Task FromCanceled() {
        auto* s = new detail::TaskState<T>();
        s->SetCanceled();
        return Task(s);
    }

    // Awaiting: from a Task coroutine the awaiter takes the coroutine's token.
    detail::TaskAwaiter<T, false> MakeAwaiter(detail::PromiseBase* p) const& { return {*this, p}; }
    detail::TaskAwaiter<T, true> MakeAwaiter(detail::PromiseBase* p) && { return {std::move(*this), p}; }
    detail::TaskAwaiter<T, false> operator co_await() const& { return {*this, nullptr}; }
    detail::TaskAwaiter<T, true> operator co_await() && { return {std::move(*this), nullptr}; }

    friend bool operator==(const Task& a, const Task& b) noexcept { return a.s_ == b.s_; }

private:
    friend struct detail::TaskAccess;
    explicit Task(detail::TaskState<T>* s) noexcept : s_(s) {} // adopts one reference
    detail::TaskState<T>* s_ = nullptr;
};

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    state_->AddRef();
    return TaskAccess::Adopt(static_cast<TaskState<void>*>(state_));
}

// Tasks created inside the scope also stop when `token` is cancelled (on top of the owner they
// already belong to). For plain code: do not co_await inside the scope.
class CancellationScope {
public:
    explicit CancellationScope(const CancellationToken& token)
        : token_(detail::g_ambient ? CancellationToken::Linked(*detail::g_ambient, token) : token),
          prev_(detail::g_ambient) {
        detail::g_ambient = &token_;
    }
    ~CancellationScope() {
        assert(detail::g_ambient == &token_ && "a CancellationScope must not span a co_await");
        detail::g_ambient = prev_;
    }
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

private:
    CancellationToken token_;
    const CancellationToken* prev_;
};

// Tasks created inside the scope belong to nobody: work shared by many callers (one load for many
// requests) must not stop because the first caller's owner went away.
class DetachedScope {
public:
    DetachedScope() : prev_(detail::g_ambient) { detail::g_ambient = nullptr; }
    ~DetachedScope() {
        assert(detail::g_ambient == nullptr && "a DetachedScope must not span a co_await");
        detail::g_ambient = prev_;
    }
    DetachedScope(const DetachedScope&) = delete;
    DetachedScope& operator=(const DetachedScope&) = delete;

private:
    const CancellationToken* prev_;
};

// The token that tasks created here would inherit (to hand to callbacks and requests).
inline CancellationToken AmbientCancellation() {
    return detail::g_ambient ? *detail::g_ambient : CancellationToken{};
}

} // namespace Engine
